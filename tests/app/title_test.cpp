// The window's title names the document of the page shown and says whether it has unsaved
// changes.
#include "tests/documents/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorin_test;

namespace {

const std::string kTitle = "Quorin Tag & Language Editor";

class TitleTest : public DocumentTest {
protected:
	std::string Title() const { return window->Title(); }
	std::string Titled(const std::string& name) const { return name + " – " + kTitle; }

	void ShowOtherPage()
	{
		window->TabView()->SelectTab(1 - Kind().tab);
		// The switch comes through the window's queue, as a click on the tab does.
		window->PostMessage(kMsgDocumentChanged);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void ShowThisPage()
	{
		window->TabView()->SelectTab(Kind().tab);
		window->PostMessage(kMsgDocumentChanged);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}
};

INSTANTIATE_TEST_SUITE_P(Pages, TitleTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(TitleTest, TheTitleFollowsTheDocumentOfThePageShown)
{
	const std::string first = Path("first");
	WriteDataFile(first, "first words");
	const std::string firstName = Name("first");

	EXPECT_EQ(Title(), kTitle) << "a program with neither file nor change";

	// Edits of the language page's word sets come from the text views, not through a record
	// the window handles.
	Edit("new words");
	EXPECT_EQ(Title(), Titled("*Untitled")) << "a changed document without a file";

	AnswerQuestions answers(kNo);
	OpenFile(first);
	EXPECT_EQ(Title(), Titled(firstName)) << "a file opened";

	Edit("other words");
	EXPECT_EQ(Title(), Titled("*" + firstName)) << "the file changed";

	ShowOtherPage();
	EXPECT_EQ(Title(), kTitle) << "the other page has neither file nor change";
	ShowThisPage();
	EXPECT_EQ(Title(), Titled("*" + firstName)) << "back on the changed page";

	Send(kMsgSaveFile);
	EXPECT_EQ(Title(), Titled(firstName)) << "saved";

	SaveAs(scratch.Path(), Name("second"));
	EXPECT_EQ(Title(), Titled(Name("second"))) << "saved under another name";

	Send(kMsgNewFile);
	EXPECT_EQ(Title(), kTitle) << "a new document";
}
