// Moving a language data file between the file and the page. The file holds two flattened
// records as resources: the descriptor (id 0) and the word sets (id 1); reading finds them by
// name, writing keeps whatever else the file holds.
#include "language_page/LanguageEditorView.h"

#include "language_page/LanguageAlerts.h"
#include "language_page/LanguageEditorView_TextView.h"

#include "documents/Alerts.h"
#include "documents/DocumentSave.h"
#include "documents/RecordResources.h"
#include "text/TextUtils.h"

#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char* const kDescriptorName = "Quorin_language_data_file_descriptor";
const char* const kWordSetsName = "wordsets";
const int32 kDescriptorId = 0;
const int32 kWordSetsId = 1;

// White space of the "C" locale; bytes of UTF-8 characters never are.
bool is_separator(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Records of the word-set field, shown or not.
int32 count_word_sets(const BMessage& wordSets)
{
	type_code type = 0;
	int32 count = 0;
	if (wordSets.GetInfo("wordset", &type, &count) != B_OK || type != B_MESSAGE_TYPE)
		return 0;
	return count;
}

// Once after a load: how many sets were not shown, because their identification repeats an
// earlier set's or is none of the nine.
void report_left_out(int32 count)
{
	if (count == 1) {
		error(kOneWordSetLeftOutText);
		return;
	}
	char text[256];
	snprintf(text, sizeof(text), kWordSetsLeftOutFormat, static_cast<int>(count));
	error(text);
}

} // namespace

DocumentCommands::LoadResult LanguageEditorView::Load(const BFile* file)
{
	BResources resources(file, false);
	if (refused_as_too_large(resources.InitCheck()))
		return DocumentCommands::LoadResult::kNotLoaded;

	BMessage descriptor;
	if (!read_record(resources, kDescriptorName, &descriptor)) {
		// Nothing is read without the descriptor, and nothing cleared.
		error(kNotALanguageFileText);
		return DocumentCommands::LoadResult::kNotLoaded;
	}

	Clear();
	const char* name = nullptr;
	if (descriptor.FindString("name", &name) == B_OK)
		fNameControl->SetText(name);
	bool caseSensitive = false;
	if (descriptor.FindBool("case_sensitive", &caseSensitive) != B_OK)
		caseSensitive = false;
	fCaseSensitiveBox->SetValue(caseSensitive ? B_CONTROL_ON : B_CONTROL_OFF);
	float version = 0;
	if (descriptor.FindFloat("version", &version) != B_OK)
		version = 0;
	char versionText[kVersionTextSize];
	version_to_text(version, versionText);
	fVersionControl->SetText(versionText);

	BMessage wordSets;
	if (!read_record(resources, kWordSetsName, &wordSets)) {
		// The descriptor's values stay shown.
		_MarkSaved();
		error(kDamagedDataFileText);
		return DocumentCommands::LoadResult::kDamaged;
	}
	int32 shown = 0;
	for (int32 set = 0; set < kWordSetCount; set++) {
		if (OpenWordSet(&wordSets, static_cast<language_wordset>(set), fWordSetViews[set]))
			shown++;
	}
	// The inserts carried each caret to the end; a new document is read from its start.
	_ShowStartOfWordSets();
	// Sets that no box shows would be gone at the next save: the user is told, and the page
	// holds less than the file, so it counts as changed.
	int32 leftOut = count_word_sets(wordSets) - shown;
	fChanged = leftOut > 0;
	_MarkSaved();
	if (leftOut > 0)
		report_left_out(leftOut);
	return DocumentCommands::LoadResult::kLoaded;
}

bool LanguageEditorView::_CanLoad(const BFile* file) const
{
	BResources resources(file, false);
	if (refused_as_too_large(resources.InitCheck()))
		return false;
	BMessage descriptor;
	if (read_record(resources, kDescriptorName, &descriptor))
		return true;
	error(kNotALanguageFileText);
	return false;
}

status_t LanguageEditorView::Save(BFile* file, DocumentCommands::SaveMode mode)
{
	status_t status = _WriteFile(file, mode);
	if (status != B_OK) {
		// The edits are still only on the page.
		report_save_failure(status, file);
		return status;
	}
	// The histories stay: undoing after a save leads away from the file again.
	fChanged = false;
	_MarkSaved();
	return B_OK;
}

status_t LanguageEditorView::_WriteFile(BFile* file, DocumentCommands::SaveMode mode) const
{
	if (file == nullptr)
		return B_BAD_VALUE;
	// Either way the file is replaced as a whole at Sync, never written in place.
	BResources resources(file, mode == DocumentCommands::SaveMode::kReplaceContent);
	status_t status = resources.InitCheck();
	if (status != B_OK)
		return status;

	BMessage descriptor(0);
	descriptor.AddString("name", fNameControl->Text());
	descriptor.AddBool("case_sensitive", fCaseSensitiveBox->Value() == B_CONTROL_ON);
	descriptor.AddFloat("version", version_from_text(fVersionControl->Text()));
	descriptor.AddFloat("editor_version", 1.0f);
	status = store_record(&resources, kDescriptorId, kDescriptorName, descriptor);
	if (status != B_OK)
		return status;

	BMessage wordSets(0);
	for (int32 set = 0; set < kWordSetCount; set++) {
		std::unique_ptr<BMessage> record(
			MakeWordSet(fWordSetViews[set], static_cast<language_wordset>(set)));
		if (record != nullptr) {
			status = wordSets.AddMessage("wordset", record.get());
			if (status != B_OK)
				return status;
		}
	}
	status = store_record(&resources, kWordSetsId, kWordSetsName, wordSets);
	if (status != B_OK)
		return status;
	return sync_document(&resources);
}

bool LanguageEditorView::IsLanguageDataFile(const BFile* file)
{
	BResources resources;
	return file != nullptr && resources.SetTo(file, false) == B_OK
		&& resources.HasResource(B_MESSAGE_TYPE, kDescriptorName);
}

bool LanguageEditorView::OpenWordSet(const BMessage* wordSets, language_wordset set,
	BTextView* view)
{
	BMessage record;
	for (int32 index = 0; wordSets->FindMessage("wordset", index, &record) == B_OK; index++) {
		int32 identification = 0;
		if (record.FindInt32("wordset_identification", &identification) != B_OK
			|| identification != set) {
			continue;
		}
		// Nests with the window thread's own lock; while it is held the text view gathers the
		// insertions into one edit.
		if (view->LockLooper()) {
			const char* word = nullptr;
			for (int32 i = 0; record.FindString("word", i, &word) == B_OK; i++) {
				view->Insert(word);
				view->Insert(" ");
			}
			view->UnlockLooper();
		}
		return true;
	}
	return false;
}

BMessage* LanguageEditorView::MakeWordSet(const BTextView* view, language_wordset set) const
{
	int32 length = view->TextLength();
	if (length == 0)
		return nullptr;
	const char* text = view->Text();
	BMessage* record = new BMessage(0);
	record->AddInt32("wordset_identification", set);
	std::vector<char> word;
	int32 position = 0;
	while (position < length) {
		while (position < length && is_separator(text[position]))
			position++;
		int32 start = position;
		while (position < length && !is_separator(text[position]))
			position++;
		int32 count = position - start;
		if (count > 0) {
			word.resize(static_cast<size_t>(count) + 1);
			strncpy0(word.data(), text + start, count);
			record->AddString("word", word.data());
		}
	}
	return record;
}
