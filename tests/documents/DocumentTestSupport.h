// The main window with both pages, and what the document tests need of each page: a way to
// edit it, what it shows, and data files of its kind written and read without the page.
#ifndef QUORIN_DOCUMENT_TEST_SUPPORT_H
#define QUORIN_DOCUMENT_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/AlertResponder.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TestApplication.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include "tests/tag_page/TagPageTestSupport.h"

#include "interface/window/WindowPrivate.h"

#include "app/TWindow.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentMessages.h"
#include "documents/ExtensionsFilePanel.h"
#include "documents/RecentFolders.h"
#include "documents/RFile.h"
#include "language_page/LanguageEditorView.h"
#include "tag_page/TagEditorView.h"
#include "tags/TagTemplate.h"
#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quorin_test {

const char* const kSaveQuestion = "Do you want to save your changes?";
const char* const kCouldNotOpen = "Could not open the file.";
const char* const kCouldNotSave = "Could not save the file.";

inline std::vector<std::string> texts_of(const std::vector<AlertRecord>& records)
{
	std::vector<std::string> texts;
	for (const AlertRecord& record : records)
		texts.push_back(record.text);
	return texts;
}

// Words separated by single blanks, whatever white space stood between them.
inline std::string normalised(const std::string& text)
{
	std::istringstream in(text);
	std::string word;
	std::string result;
	while (in >> word)
		result += (result.empty() ? "" : " ") + word;
	return result;
}

inline std::string flat(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

// The buttons of the save question.
enum : int32 {
	kCancel = 0,
	kNo = 1,
	kYes = 2,
};

// While it lives, the save question is answered with `answer` and any other alert with its
// only button; every alert is written down.
class AnswerQuestions {
public:
	explicit AnswerQuestions(int32 answer)
	{
		fPrevious = BAlert::SetTestResponder([this, answer](const AlertRecord& record) {
			records.push_back(record);
			return record.text == kSaveQuestion ? answer : 0;
		});
	}
	~AnswerQuestions() { BAlert::SetTestResponder(std::move(fPrevious)); }

	std::vector<AlertRecord> records;

private:
	AnswerQuestions(const AnswerQuestions&) = delete;
	AnswerQuestions& operator=(const AnswerQuestions&) = delete;

	BAlert::TestResponder fPrevious;
};

// One page of the main window as the tests handle it. The content of a document is a short
// text of words: the words of the Keywords box on the language page, the tag names on the tag
// page.
struct PageKind {
	const char* name;
	const char* extension;
	// The alerts of a file that holds no document of this kind.
	std::vector<std::string> notADataFile;
	int32 tab;
};

const PageKind kTagPage = {"tag", "Tag",
	{"This is not a valid tag data file or it is corrupted.",
		"The data file is damaged. It cannot be open."},
	0};
const PageKind kLanguagePage = {"language", "Language",
	{"This is not a valid language data file or it is corrupted."}, 1};

inline std::ostream& operator<<(std::ostream& out, const PageKind& kind)
{
	return out << kind.name;
}

class DocumentTest : public ::testing::TestWithParam<PageKind> {
protected:
	void SetUp() override
	{
		// No folder remembered by an earlier test.
		std::remove(RecentFolders::SettingsPath().c_str());
		// The window asks the application to quit; the tests' application only counts it.
		test_app()->SetQuitAnswers(std::deque<bool>(1000, false));
		test_app()->ResetQuitRequests();
		// An alert that a test did not expect must not wait for a user.
		unexpectedAlerts = std::make_unique<AnswerQuestions>(kCancel);
		window = new TWindow();
		guard = std::make_unique<WindowGuard<TWindow>>(window);
		window->TabView()->SelectTab(Kind().tab);
		window->Show();
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void TearDown() override
	{
		guard.reset();
		RunLoopersUntilIdle();
		test_app()->SetQuitAnswers({});
		unexpectedAlerts.reset();
	}

	// The page the helpers work on; the parameter unless a test says otherwise.
	virtual const PageKind& Kind() const { return GetParam(); }

	// No file, unchanged, no panel showing, nothing asked of the application.
	void Reset()
	{
		AnswerQuestions answers(kNo);
		Send(kMsgNewFile);
		HidePanels();
		ASSERT_EQ(CurrentPath(), "");
		ASSERT_FALSE(IsChanged());
		test_app()->ResetQuitRequests();
	}

	bool IsTagPage() const { return Kind().tab == 0; }

	BView* Page() const
	{
		if (IsTagPage())
			return window->TagEditor();
		return window->LanguageEditor();
	}

	DocumentCommands* Document() const
	{
		if (IsTagPage())
			return window->TagEditor()->Document();
		return window->LanguageEditor()->Document();
	}

	// The document of the page that is not under test.
	DocumentCommands* OtherDocument() const
	{
		if (IsTagPage())
			return window->LanguageEditor()->Document();
		return window->TagEditor()->Document();
	}

	bool IsChanged() const
	{
		if (IsTagPage())
			return window->TagEditor()->IsChanged();
		return window->LanguageEditor()->IsChanged();
	}

	// A text field of the page, where the user types.
	BTextView* Field() const
	{
		if (IsTagPage())
			return TagEditorViewTestAccess::TagName(window->TagEditor())->TextView();
		return LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), WORDSET_KEYWORDS);
	}

	// Edits by the user that leave `words` as the document's content.
	void Edit(const char* words)
	{
		if (IsTagPage()) {
			TagEditorView* page = window->TagEditor();
			BListView* tags = TagEditorViewTestAccess::TagList(page);
			while (tags->CountItems() > 0) {
				tags->Select(0);
				ASSERT_TRUE(RunLoopersUntilIdle());
				Send(kMsgRemoveTag);
			}
			std::istringstream in(words);
			std::string word;
			while (in >> word) {
				TagEditorViewTestAccess::TagName(page)->SetText(word.c_str());
				Send(kMsgAddTag);
			}
		} else {
			LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), WORDSET_KEYWORDS)
				->SetText(words);
			ASSERT_TRUE(RunLoopersUntilIdle());
		}
		ASSERT_TRUE(IsChanged());
		ASSERT_EQ(Content(), normalised(words));
	}

	std::string Content() const
	{
		if (IsTagPage()) {
			std::string names;
			for (const std::string& name :
				item_texts(TagEditorViewTestAccess::TagList(window->TagEditor())))
				names += (names.empty() ? "" : " ") + name;
			return names;
		}
		BTextView* keywords
			= LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), WORDSET_KEYWORDS);
		return normalised(keywords->Text());
	}

	// A data file of the page's kind holding `words`.
	void WriteDataFile(const std::string& path, const char* words) const
	{
		std::istringstream in(words);
		std::vector<std::string> list;
		for (std::string word; in >> word;)
			list.push_back(word);
		BMessage descriptor(0);
		descriptor.AddString("name", "Sample");
		descriptor.AddBool("case_sensitive", false);
		descriptor.AddFloat("version", 1.0f);
		if (IsTagPage()) {
			BMessage tags(0);
			for (const std::string& name : list) {
				BMessage record;
				TagTemplate(name.c_str()).Archive(&record);
				tags.AddMessage(name.c_str(), &record);
			}
			WriteResources(path, {{0, "Quorin_tag_data_file_descriptor", flat(descriptor)},
									 {1, "tags", flat(tags)}});
			return;
		}
		BMessage keywords(0);
		keywords.AddInt32("wordset_identification", WORDSET_KEYWORDS);
		for (const std::string& word : list)
			keywords.AddString("word", word.c_str());
		BMessage wordSets(0);
		wordSets.AddMessage("wordset", &keywords);
		WriteResources(path, {{0, "Quorin_language_data_file_descriptor", flat(descriptor)},
								 {1, "wordsets", flat(wordSets)}});
	}

	// A sound data file of the kind that the page does not edit.
	void WriteOtherKindOfDataFile(const std::string& path) const
	{
		BMessage descriptor(0);
		descriptor.AddString("name", "Other");
		if (IsTagPage()) {
			BMessage keywords(0);
			keywords.AddInt32("wordset_identification", WORDSET_KEYWORDS);
			keywords.AddString("word", "other");
			BMessage wordSets(0);
			wordSets.AddMessage("wordset", &keywords);
			WriteResources(path, {{0, "Quorin_language_data_file_descriptor", flat(descriptor)},
									 {1, "wordsets", flat(wordSets)}});
			return;
		}
		BMessage record;
		TagTemplate("other").Archive(&record);
		BMessage tags(0);
		tags.AddMessage("other", &record);
		WriteResources(path, {{0, "Quorin_tag_data_file_descriptor", flat(descriptor)},
								 {1, "tags", flat(tags)}});
	}

	// Replaces the record of `id` (0 the descriptor, 1 the content) by bytes that are none.
	void Damage(const std::string& path, int32 id) const
	{
		BFile file(path.c_str(), B_READ_WRITE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		BResources set(&file);
		const std::string garbage = "no record";
		ASSERT_EQ(set.AddResource(B_MESSAGE_TYPE, id, garbage.data(), garbage.size(),
					  id == 0 ? DescriptorName() : ContentName()),
			B_OK);
		ASSERT_EQ(set.Sync(), B_OK);
	}

	// The content that a data file holds; "?" when it holds no document of the page's kind.
	std::string ReadDataFile(const std::string& path) const
	{
		BMessage descriptor;
		BMessage content;
		if (!ReadRecord(path, DescriptorName(), &descriptor)
			|| !ReadRecord(path, ContentName(), &content))
			return "?";
		std::string words;
		auto add = [&words](const char* word) {
			words += (words.empty() ? "" : " ") + std::string(word);
		};
		if (IsTagPage()) {
			const char* name = nullptr;
			for (int32 i = 0; content.GetInfo(B_MESSAGE_TYPE, i, &name, nullptr) == B_OK; i++)
				add(name);
			return words;
		}
		BMessage record;
		for (int32 i = 0; content.FindMessage("wordset", i, &record) == B_OK; i++) {
			if (record.GetInt32("wordset_identification", -1) != WORDSET_KEYWORDS)
				continue;
			const char* word = nullptr;
			for (int32 w = 0; record.FindString("word", w, &word) == B_OK; w++)
				add(word);
		}
		return words;
	}

	const char* DescriptorName() const
	{
		return IsTagPage() ? "Quorin_tag_data_file_descriptor"
						   : "Quorin_language_data_file_descriptor";
	}

	const char* ContentName() const { return IsTagPage() ? "tags" : "wordsets"; }

	struct Resource {
		int32 id;
		const char* name;
		std::string bytes;
		type_code type = B_MESSAGE_TYPE;
	};

	static void WriteResources(const std::string& path, const std::vector<Resource>& resources)
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		BResources set(&file, true);
		for (const Resource& resource : resources) {
			ASSERT_EQ(set.AddResource(resource.type, resource.id, resource.bytes.data(),
						  resource.bytes.size(), resource.name),
				B_OK);
		}
		ASSERT_EQ(set.Sync(), B_OK);
	}

	static bool ReadRecord(const std::string& path, const char* name, BMessage* record)
	{
		BFile file(path.c_str(), B_READ_ONLY);
		BResources resources(&file);
		size_t size = 0;
		const void* data = resources.LoadResource(B_MESSAGE_TYPE, name, &size);
		return data != nullptr
			&& record->Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(size))
			== B_OK;
	}

	// (type, id, name) of every resource in the file.
	static std::vector<std::string> ResourceList(const std::string& path)
	{
		BFile file(path.c_str(), B_READ_ONLY);
		BResources resources(&file);
		std::vector<std::string> list;
		type_code type = 0;
		int32 id = 0;
		const char* name = nullptr;
		for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, nullptr); i++)
			list.push_back(std::to_string(type) + "/" + std::to_string(id) + "/" + name);
		return list;
	}

	// The file the document is kept in, "" when it has none.
	std::string CurrentPath() const
	{
		RFile* file = Document()->CurrentFile();
		if (file == nullptr)
			return "";
		return file->FullPath() != nullptr ? file->FullPath() : "(no path)";
	}

	// The page gets a record as it gets its buttons' codes and its panels' replies: through
	// the window's queue.
	void Send(BMessage* message, BHandler* target = nullptr)
	{
		window->PostMessage(message, target != nullptr ? target : Page());
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void Send(uint32 what)
	{
		BMessage message(what);
		Send(&message);
	}

	static BMessage Refs(const std::string& path)
	{
		BMessage message(B_REFS_RECEIVED);
		entry_ref ref;
		EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
		message.AddRef("refs", &ref);
		return message;
	}

	static BMessage SaveReply(const std::string& directory, const char* name)
	{
		BMessage message(B_SAVE_REQUESTED);
		entry_ref ref;
		EXPECT_EQ(get_ref_for_path(directory.c_str(), &ref), B_OK) << directory;
		message.AddRef("directory", &ref);
		message.AddString("name", name);
		return message;
	}

	void OpenFile(const std::string& path)
	{
		BMessage message = Refs(path);
		Send(&message);
	}

	void SaveAs(const std::string& directory, const std::string& name)
	{
		BMessage message = SaveReply(directory, name.c_str());
		Send(&message);
	}

	// The name of a file of the page's kind.
	std::string Name(const std::string& stem) const { return stem + "." + Kind().extension; }
	std::string Path(const std::string& stem) const { return scratch / Name(stem); }

	void HidePanels()
	{
		for (DocumentCommands* document : {Document(), OtherDocument()}) {
			document->OpenPanel()->Hide();
			document->SavePanel()->Hide();
		}
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	std::unique_ptr<AnswerQuestions> unexpectedAlerts;
	TWindow* window = nullptr;
	std::unique_ptr<WindowGuard<TWindow>> guard;
	storage_test::ScratchDir scratch;
};

} // namespace quorin_test

#endif
