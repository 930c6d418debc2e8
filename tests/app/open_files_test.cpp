// Files handed to the window from outside (the command line, a file manager): each opens on
// the page of its kind, told by what the file holds.
#include "tests/documents/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// The parameter is the page shown when the files come: it must not matter.
class OpenFilesTest : public DocumentTest {
protected:
	// Written with the tag page's kind whatever the test parameter is, and without regard to the
	// extension in `name`.
	void WriteTagFile(const std::string& name, const char* words)
	{
		OfKind(kTagPage, [&] { WriteDataFile(scratch / name, words); });
	}

	void WriteLanguageFile(const std::string& name, const char* words)
	{
		OfKind(kLanguagePage, [&] { WriteDataFile(scratch / name, words); });
	}

	// What each page holds: its file's name (or "-") and its content.
	std::string TagPage()
	{
		std::string result;
		OfKind(kTagPage, [&] { result = Describe(); });
		return result;
	}

	std::string LanguagePage()
	{
		std::string result;
		OfKind(kLanguagePage, [&] { result = Describe(); });
		return result;
	}

	// Hands over the names in one message, in the order given, which matters because the first
	// file of each kind is the one opened. Returns the texts of the alerts that came up meanwhile;
	// the answering object must exist before the message is posted.
	std::vector<std::string> OpenFiles(const std::vector<std::string>& names)
	{
		BMessage refs(B_REFS_RECEIVED);
		for (const std::string& name : names) {
			entry_ref ref(scratch.Path().c_str(), name.c_str());
			refs.AddRef("refs", &ref);
		}
		AnswerQuestions answers(kCancel);
		window->PostMessage(&refs);
		EXPECT_TRUE(RunLoopersUntilIdle());
		return texts_of(answers.records);
	}

	int32 ShownTab() const { return window->TabView()->SelectedTab(); }

private:
	// The fixture's helpers for a page of `kind`, whatever the parameter.
	template <typename Function>
	void OfKind(const PageKind& kind, Function function)
	{
		// Kind() returns this kind while `function` runs and the test parameter again afterwards.
		// Calls must not be nested: the inner one would clear the kind for the rest of the outer
		// one.
		fKind = &kind;
		function();
		fKind = nullptr;
	}

	std::string Describe()
	{
		// Gives for instance "first.Tag: alpha beta", or "-: " for a page without file or content.
		// The "(changed)" mark makes a comparison fail when opening a file leaves its page marked
		// as changed.
		std::string path = CurrentPath();
		std::string name = path.empty() ? "-" : path.substr(path.rfind('/') + 1);
		return name + ": " + Content() + (IsChanged() ? " (changed)" : "");
	}

	const PageKind* fKind = nullptr;

public:
	const PageKind& Kind() const override { return fKind != nullptr ? *fKind : GetParam(); }
};

// Each test runs twice, once starting from either page.
INSTANTIATE_TEST_SUITE_P(Shown, OpenFilesTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name) + "_page"; });

} // namespace

TEST_P(OpenFilesTest, EachFileOpensOnThePageOfItsKind)
{
	const std::vector<std::string> notATagFile = kTagPage.notADataFile;
	WriteTagFile("first.Tag", "alpha beta");
	WriteTagFile("second.Tag", "gamma");
	WriteLanguageFile("words.Language", "if else");
	WriteLanguageFile("more.Language", "while");
	// What the file holds decides, not its name.
	WriteTagFile("tags.Language", "delta");
	WriteLanguageFile("words.Tag", "until");
	storage_test::WriteBytes(scratch / "notes.txt", "no data file");
	storage_test::WriteBytes(scratch / "notes.Language", "no data file either");

	struct Case {
		const char* what;
		std::vector<std::string> files;
		std::string tagPage;
		std::string languagePage;
		std::vector<std::string> alerts;
		int32 shownTab;
	};
	// The first file decides the tab shown: "words.Language" before "first.Tag" gives 1. Where the
	// content tells no kind, as with a foreign or missing file, the extension ".Language" leads to
	// tab 1, and the other names here to tab 0. Surplus files share a single alert that names them
	// in order.
	const Case cases[] = {
		{"a tag file", {"first.Tag"}, "first.Tag: alpha beta", "-: ", {}, 0},
		{"a language file", {"words.Language"}, "-: ", "words.Language: if else", {}, 1},
		{"one of each, the page of the first shown", {"words.Language", "first.Tag"},
			"first.Tag: alpha beta", "words.Language: if else", {}, 1},
		{"names that say the other kind", {"tags.Language", "words.Tag"}, "tags.Language: delta",
			"words.Tag: until", {}, 0},
		{"the first of each kind wins", {"first.Tag", "words.Language", "second.Tag",
			"more.Language"}, "first.Tag: alpha beta", "words.Language: if else",
			{"Each page holds one file at a time. Not opened: second.Tag, more.Language."}, 0},
		{"one of each and a foreign file", {"first.Tag", "notes.txt", "words.Language"},
			"first.Tag: alpha beta", "words.Language: if else", notATagFile, 0},
		{"a foreign file named as a language file", {"notes.Language"}, "-: ", "-: ",
			kLanguagePage.notADataFile, 1},
		{"a missing file", {"missing.Tag"}, "-: ", "-: ", {kCouldNotOpen}, 0},
		{"a missing language file", {"missing.Language"}, "-: ", "-: ", {kCouldNotOpen}, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Both pages as the program starts them.
		guard.reset();
		window = new TWindow();
		guard = std::make_unique<WindowGuard<TWindow>>(window);
		// The parameter's page is in front before the files come, while the expected tab is the
		// same for both parameters.
		window->TabView()->SelectTab(GetParam().tab);
		window->Show();
		ASSERT_TRUE(RunLoopersUntilIdle());

		EXPECT_EQ(OpenFiles(c.files), c.alerts);
		EXPECT_EQ(TagPage(), c.tagPage);
		EXPECT_EQ(LanguagePage(), c.languagePage);
		// Read after both pages were described, so describing a page must not select its tab.
		EXPECT_EQ(ShownTab(), c.shownTab);
	}
}
