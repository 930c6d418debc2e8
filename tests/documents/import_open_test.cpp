// Opening a file of another format from a page's open panel: it is read whole first, and then,
// after the save question, becomes a new, unsaved, changed document that Save as writes.
#include "tests/documents/DocumentTestSupport.h"

#include "documents/ImportFileFilter.h"

#include <storage/Node.h>

#include <fstream>
#include <sys/stat.h>

namespace quorin_test {
namespace {

// Opens or drops files on a page and checks the resulting document, the alerts shown on the way
// and the names the open panel lists. The fixture writes inputs to a scratch directory; an
// AnswerQuestions object, made before the file is opened, supplies the reply to questions and
// records their texts. Successful imports must leave the document changed and without a path,
// while a failed one must leave content, changed state and path as they were. Two aliases of the
// one fixture keep the tag page's tests apart from the language page's.
const std::string kDtdFolder = "/usr/share/xml/w3c-sgml-lib/schema/dtd/";
// These files are read from where the system installs them, so the tests that use them need them
// there, and counts such as the 89 tags depend on their content.
const std::string kTransitional = kDtdFolder + "REC-html401-19991224/loose.dtd";
const std::string kSvg = kDtdFolder + "REC-SVG11-20110816/svg11.dtd";
const std::string kHtmlData = QUORIN_SOURCE_DIR "/data/html-data/browsers.html-data.json";
const std::string kGeanyHtml = "/usr/share/geany/filedefs/filetypes.html";
const char* const kCouldNotImport = "Could not import the file.";

class ImportOpen : public DocumentTest {
protected:
	std::string Write(const std::string& name, const std::string& content)
	{
		std::string path = scratch / name;
		// The temporary stream is destroyed at the end of this statement, which flushes and closes
		// the file before the caller gets the path. A file of the same name is replaced.
		std::ofstream(path, std::ios::binary) << content;
		return path;
	}

	bool Lists(const std::string& name)
	{
		// The entry must exist before its reference, record and node can be taken. Every file
		// holds the same single byte, so different answers within a page come from the names
		// alone.
		std::string path = Write(name, "x");
		entry_ref ref;
		EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
		struct stat st;
		EXPECT_EQ(stat(path.c_str(), &st), 0);
		BNode node(&ref);
		// The filter is taken from the current page's own open panel, so the same name can be
		// listed on one page and refused on the other.
		return Document()->OpenPanel()->RefFilter()->Filter(&ref, &node, &st, "");
	}

	std::string Keywords(language_wordset set) const
	{
		return normalised(
			LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), set)->Text());
	}
};

using TagImport = ImportOpen;
using LanguageImport = ImportOpen;

TEST_P(TagImport, ADtdBecomesANewChangedDocumentThatSaveAsWrites)
{
	Reset();
	AnswerQuestions answers(kCancel);
	OpenFile(kTransitional);
	// The message is only evaluated when the check fails, so [0] is not reached with an empty
	// list.
	EXPECT_TRUE(answers.records.empty()) << texts_of(answers.records)[0];
	TagEditorView* page = window->TagEditor();
	EXPECT_EQ(item_texts(TagEditorViewTestAccess::TagList(page)).size(), 89u);
	// rfind with position 0 can match only at the start, which makes this a "begins with" test.
	EXPECT_EQ(Content().rfind("tt i b u s strike big small", 0), 0u) << Content();
	EXPECT_STREQ(TagEditorViewTestAccess::Name(page)->Text(), "HTML");
	EXPECT_STREQ(TagEditorViewTestAccess::DoctypeVersion(page)->Text(), "4.01");
	EXPECT_STREQ(TagEditorViewTestAccess::DoctypeDTD(page)->Text(), "Transitional");
	EXPECT_EQ(TagEditorViewTestAccess::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	// The first tag is selected and its attributes shown, as after any Open.
	ASSERT_NE(TagEditorViewTestAccess::CurrentTag(page), nullptr);
	EXPECT_STREQ(TagEditorViewTestAccess::CurrentTag(page)->Name(), "tt");
	EXPECT_GT(item_texts(TagEditorViewTestAccess::AttributeList(page)).size(), 0u);
	EXPECT_TRUE(IsChanged());
	EXPECT_EQ(CurrentPath(), "");

	// Save goes to the save panel: the import has no file of its own.
	Send(kMsgSaveFile);
	EXPECT_TRUE(Document()->SavePanel()->IsShowing());
	SaveAs(scratch.Path(), "html.Tag");
	EXPECT_FALSE(IsChanged());
	EXPECT_EQ(CurrentPath(), Path("html"));
	EXPECT_EQ(ReadDataFile(Path("html")), Content());
}

TEST_P(TagImport, TheSaveQuestionComesFirstAsForAnyOpen)
{
	Reset();
	Edit("mine");
	{
		// The block ends this object before the next one is made, so its kCancel is gone when kNo
		// is wanted. Cancel has to keep "mine"; No lets the import replace it.
		AnswerQuestions answers(kCancel);
		OpenFile(kTransitional);
		EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
		EXPECT_EQ(Content(), "mine");
	}
	AnswerQuestions answers(kNo);
	OpenFile(kTransitional);
	EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
	EXPECT_EQ(item_texts(TagEditorViewTestAccess::TagList(window->TagEditor())).size(), 89u);
}

TEST_P(TagImport, AFileThatCannotBeImportedChangesNothingAndAsksNothing)
{
	Reset();
	// A saved file with an edit on top gives a failed import three things to disturb: the text,
	// the changed flag and the path.
	WriteDataFile(Path("kept"), "kept");
	OpenFile(Path("kept"));
	Edit("mine");
	// Each row is a name, its content and a piece of the expected reason. The DTD breaks off on
	// its first line, hence "bad.dtd:1:"; the JSON parses but has a number where "/tags" needs an
	// array.
	for (const auto& [name, content, reason] : std::vector<std::tuple<std::string, std::string,
			std::string>>{{"bad.dtd", "<!ELEMENT p (a|>\n", "bad.dtd:1:"},
			{"empty.dtd", "", "declares no element"},
			{"bad.json", "{\"tags\": 1}", "/tags: expected an array"}}) {
		AnswerQuestions answers(kCancel);
		OpenFile(Write(name, content));
		// One record means the failure alert came alone: although the document has changes, no
		// save question was asked, so the file is read before asking. It also guards the [0]
		// below.
		ASSERT_EQ(answers.records.size(), 1u) << name;
		EXPECT_EQ(answers.records[0].text.rfind(kCouldNotImport, 0), 0u);
		EXPECT_NE(answers.records[0].text.find(reason), std::string::npos)
			<< answers.records[0].text;
		EXPECT_EQ(Content(), "mine");
		EXPECT_TRUE(IsChanged());
		EXPECT_EQ(CurrentPath(), Path("kept"));
	}
}

TEST_P(TagImport, WhatTheLimitsLeftOutIsShownInAnAlert)
{
	Reset();
	for (const std::string& path : {kSvg, kHtmlData}) {
		AnswerQuestions answers(kNo);
		OpenFile(path);
		std::vector<std::string> texts = texts_of(answers.records);
		// The save question about the previous import, then the report.
		ASSERT_FALSE(texts.empty()) << path;
		// On the first pass the document is unchanged and the report can stand alone; on the
		// second the save question precedes it. back() finds the report in both cases.
		EXPECT_NE(texts.back().find("was left out"), std::string::npos) << texts.back();
		EXPECT_TRUE(texts.back().find("tag svg: ") != std::string::npos
			|| texts.back().find("value set roles: ") != std::string::npos)
			<< texts.back();
		EXPECT_TRUE(IsChanged());
	}
	// The count is that of the second file alone, so tags left over from the first import would
	// show here.
	EXPECT_EQ(item_texts(TagEditorViewTestAccess::TagList(window->TagEditor())).size(), 116u);
}

TEST_P(TagImport, TheOpenPanelListsDtdsAndHtmlData)
{
	EXPECT_TRUE(Lists("a.Tag"));
	EXPECT_TRUE(Lists("b.dtd"));
	EXPECT_TRUE(Lists("c.json"));
	EXPECT_TRUE(Lists("d.DTD"));
	EXPECT_FALSE(Lists("e.txt"));
	// This name belongs to the language page's formats and is refused here.
	EXPECT_FALSE(Lists("filetypes.c"));
}

// The parameter picks the page the fixture works on, so this suite runs on the tag page only.
INSTANTIATE_TEST_SUITE_P(Page, TagImport, ::testing::Values(kTagPage));

TEST_P(LanguageImport, AGeanyFiletypeBecomesANewChangedDocument)
{
	Reset();
	AnswerQuestions answers(kCancel);
	OpenFile(kGeanyHtml);
	EXPECT_TRUE(answers.records.empty());
	EXPECT_EQ(Keywords(WORDSET_KEYWORDS).rfind("^aria- ^data- a abbr", 0), 0u);
	EXPECT_EQ(Keywords(WORDSET_CUSTOM_5), "ELEMENT DOCTYPE ATTLIST ENTITY NOTATION");
	// A word set the file gives no words for has to stay empty.
	EXPECT_EQ(Keywords(WORDSET_CUSTOM_6), "");
	EXPECT_STREQ(LanguageEditorViewTestAccess::Name(window->LanguageEditor())->Text(), "html");
	EXPECT_TRUE(IsChanged());
	EXPECT_EQ(CurrentPath(), "");
	SaveAs(scratch.Path(), "html.Language");
	EXPECT_FALSE(IsChanged());
	EXPECT_EQ(ReadDataFile(Path("html")), Content());
}

TEST_P(LanguageImport, ADroppedWordListIsImportedAndADataFileStillLoaded)
{
	Reset();
	AnswerQuestions answers(kNo);
	// A drop arrives as a message carrying "refs" rather than through the open panel, so this
	// covers the other way in.
	BMessage drop(B_SIMPLE_DATA);
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(Write("list.txt", "alpha beta\ngamma").c_str(), &ref), B_OK);
	drop.AddRef("refs", &ref);
	Send(&drop);
	EXPECT_EQ(Content(), "alpha beta gamma");
	EXPECT_TRUE(IsChanged());
	EXPECT_EQ(CurrentPath(), "");

	// The dropped list left unsaved changes, so kNo above is what lets this file replace them.
	// Being a data file, it is loaded with its path and counts as unchanged.
	WriteDataFile(Path("saved"), "one two");
	OpenFile(Path("saved"));
	EXPECT_EQ(Content(), "one two");
	EXPECT_FALSE(IsChanged());
}

TEST_P(LanguageImport, WhatHasNoPlaceIsShownInAnAlert)
{
	Reset();
	AnswerQuestions answers(kCancel);
	// "Keywords1" has a word set to go to, "Operators1" has none. The second is named in the
	// alert, yet the import goes ahead with the first.
	OpenFile(Write("lang.xml", "<NotepadPlus><UserLang name=\"L\"><KeywordLists>"
		"<Keywords name=\"Keywords1\">go</Keywords>"
		"<Keywords name=\"Operators1\">+ -</Keywords></KeywordLists></UserLang></NotepadPlus>"));
	ASSERT_EQ(answers.records.size(), 1u);
	EXPECT_NE(answers.records[0].text.find("Operators1"), std::string::npos)
		<< answers.records[0].text;
	EXPECT_EQ(Keywords(WORDSET_CUSTOM_1), "go");
	EXPECT_TRUE(IsChanged());
}

TEST_P(LanguageImport, TheOpenPanelListsWordLists)
{
	EXPECT_TRUE(Lists("a.Language"));
	EXPECT_TRUE(Lists("b.txt"));
	EXPECT_TRUE(Lists("c.xml"));
	// Here the start of the name decides, not its extension: "filetypes.python" is listed while
	// "types.c" is refused.
	EXPECT_TRUE(Lists("filetypes.python"));
	EXPECT_TRUE(Lists("filetypes.Kotlin.conf"));
	EXPECT_FALSE(Lists("d.dtd"));
	EXPECT_FALSE(Lists("e.json"));
	EXPECT_FALSE(Lists("types.c"));
}

INSTANTIATE_TEST_SUITE_P(Page, LanguageImport, ::testing::Values(kLanguagePage));

} // namespace
} // namespace quorin_test
