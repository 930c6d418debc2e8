// The language page in a window of its own, as the main window holds it, with what its tests
// share: writing and reading language data files without going through the page.
#ifndef QUORIN_LANGUAGE_PAGE_SUPPORT_H
#define QUORIN_LANGUAGE_PAGE_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"

#include "tests/platform/storage/StorageTestSupport.h"

#include "language_page/LanguageEditorView.h"
#include "YTabView/YTabView.h"

#include <app/Message.h>
#include <interface/TextView.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quorin_test {

using Access = LanguageEditorViewTestAccess;
using RecordingLanguagePage = Recording<LanguageEditorView>;

// The main window's arrangement: a tab view over the content area, a first page, then the
// language page as the second tab, selected and shown.
class LanguagePageTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new BWindow(BRect(50, 25, 770, 550), "language page", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		guard = std::make_unique<WindowGuard<>>(window);
		tabView = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
		tabView->SetViewColor(216, 216, 216, 255);
		window->AddChild(tabView);
		BView* first = new BView(BRect(0, 0, 720, 500), "first page", B_FOLLOW_ALL, 0);
		tabView->AddTab(first, "Tag Editor", -1);
		page = new RecordingLanguagePage(&log, tabView);
		tabView->SelectTab(1);
		window->Show();
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void TearDown() override { guard.reset(); }

	LanguageEditorView::_TextView* Box(int32 set) const
	{
		return Access::WordSet(page, static_cast<language_wordset>(set));
	}

	// Gives each word-set box its text, Keywords first; missing ones stay as they are.
	void FillBoxes(const std::vector<std::string>& texts)
	{
		for (size_t set = 0; set < texts.size(); set++)
			Box(static_cast<int32>(set))->SetText(texts[set].c_str());
	}

	std::vector<std::string> BoxTexts() const
	{
		std::vector<std::string> texts;
		for (int32 set = 0; set < kWordSetCount; set++)
			texts.push_back(Box(set)->Text());
		return texts;
	}

	DeliveryLog log;
	BWindow* window = nullptr;
	std::unique_ptr<WindowGuard<>> guard;
	YTabView* tabView = nullptr;
	RecordingLanguagePage* page = nullptr;
	storage_test::ScratchDir scratch;
};

// The flattened bytes of `record`.
inline std::string Flat(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

// One resource to put into a file: a record's bytes or any bytes at all.
struct ResourceEntry {
	type_code type;
	int32 id;
	const char* name;
	std::string bytes;
};

inline void WriteResources(const std::string& path, const std::vector<ResourceEntry>& entries)
{
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	BResources resources(&file, true);
	for (const ResourceEntry& entry : entries) {
		ASSERT_EQ(resources.AddResource(entry.type, entry.id, entry.bytes.data(),
					  entry.bytes.size(), entry.name),
			B_OK);
	}
	ASSERT_EQ(resources.Sync(), B_OK);
}

// The record stored under `name`; false when it is missing or does not unflatten.
inline bool ReadRecord(const std::string& path, const char* name, BMessage* record)
{
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	size_t size = 0;
	const void* data = resources.LoadResource(B_MESSAGE_TYPE, name, &size);
	return data != nullptr
		&& record->Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(size)) == B_OK;
}

inline BMessage Descriptor(const char* name, bool caseSensitive, float version)
{
	BMessage descriptor(0);
	descriptor.AddString("name", name);
	descriptor.AddBool("case_sensitive", caseSensitive);
	descriptor.AddFloat("version", version);
	descriptor.AddFloat("editor_version", 1.0f);
	return descriptor;
}

inline BMessage WordSet(int32 identification, const std::vector<std::string>& words)
{
	BMessage record(0);
	record.AddInt32("wordset_identification", identification);
	for (const std::string& word : words)
		record.AddString("word", word.c_str());
	return record;
}

inline BMessage WordSets(const std::vector<BMessage>& records)
{
	BMessage wordSets(0);
	for (const BMessage& record : records)
		wordSets.AddMessage("wordset", &record);
	return wordSets;
}

inline std::vector<std::string> Words(const BMessage& record)
{
	std::vector<std::string> words;
	const char* word = nullptr;
	for (int32 i = 0; record.FindString("word", i, &word) == B_OK; i++)
		words.push_back(word);
	return words;
}

constexpr const char* kDescriptorName = "Quorin_language_data_file_descriptor";
constexpr const char* kWordSetsName = "wordsets";

} // namespace quorin_test

#endif
