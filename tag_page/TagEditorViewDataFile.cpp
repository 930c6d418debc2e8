// Reading and writing the tag data file: the descriptor record (id 0) and the "tags" record
// (id 1), each a flattened message resource found by its name.
#include "tag_page/TagEditorView.h"

#include "tag_page/TagAlerts.h"
#include "tag_page/TagEditorView_ListView.h"

#include "documents/Alerts.h"
#include "documents/DocumentSave.h"
#include "documents/RecordResources.h"
#include "tags/TagContentRecord.h"
#include "tags/TagListItem.h"
#include "tags/TagRecordLayout.h"
#include "tags/TagTemplate.h"
#include "text/TextUtils.h"

#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/TextControl.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/List.h>
#include <support/TypeConstants.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kDescriptorName = "Quorin_tag_data_file_descriptor";
const char* const kTagsName = "tags";
const int32 kDescriptorId = 0;
const int32 kTagsId = 1;

// Where a tag stood in the list, in its own record: a field of one name holds all the tags
// of that name together.
const char* const kPositionField = "position";

// A record field needs a name; a tag read from a record without one is kept under this
// field, and reading takes its name from its own record.
const char* const kUnnamedTagField = "unnamed";

void set_text_if_present(BTextControl* control, const BMessage& record, const char* name)
{
	const char* text = nullptr;
	if (record.FindString(name, &text) == B_OK)
		control->SetText(text);
}

// The two records of a tag data file, each read when it is there and sound. The tags record
// is only checked: its tags are read from its bytes, shared with them.
struct TagFileRecords {
	explicit TagFileRecords(const BFile* file)
	{
		if (file != nullptr)
			resources.SetTo(file, false);
		status = resources.InitCheck();
		hasDescriptor = read_record(resources, kDescriptorName, &descriptor);
		tagsOwner = resources.ShareResource(B_MESSAGE_TYPE, kTagsName, &tagsSize);
		tags = static_cast<const char*>(tagsOwner.get());
		hasTags = tags != nullptr
			&& BMessage::CheckFlattened(tags, static_cast<ssize_t>(tagsSize)) == B_OK;
	}

	// Something of a tag data file: either record will do.
	bool HoldsDocument() const { return hasDescriptor || hasTags; }

	void ReportUnread() const
	{
		if (refused_as_too_large(status))
			return;
		if (!hasDescriptor)
			error(kNotATagFileText);
		if (!hasTags)
			error(kDamagedDataFileText);
	}

	BResources resources;
	status_t status = B_NO_INIT;
	BMessage descriptor;
	// The tags record's bytes, which the tags read from them keep.
	std::shared_ptr<const void> tagsOwner;
	const char* tags = nullptr;
	size_t tagsSize = 0;
	bool hasDescriptor = false;
	bool hasTags = false;
};

std::string count_of(int32 count, const char* what)
{
	return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

void report_omitted(int32 attributes, int32 values)
{
	std::string omitted;
	if (attributes > 0)
		omitted = count_of(attributes, "attribute");
	if (values > 0)
		omitted += (omitted.empty() ? "" : " and ") + count_of(values, "value");
	error(kOmittedOnLoadText, omitted.c_str(), kOmittedOnLoadEndText);
}

} // namespace

status_t TagEditorView::Save(BFile* file, DocumentCommands::SaveMode mode)
{
	status_t status = _WriteFile(file, mode);
	if (status != B_OK) {
		// The edits are still only on the page.
		report_save_failure(status, file);
		return status;
	}
	_SetChanged(false);
	return B_OK;
}

status_t TagEditorView::_WriteFile(BFile* file, DocumentCommands::SaveMode mode) const
{
	if (file == nullptr)
		return B_BAD_VALUE;
	status_t status = file->InitCheck();
	if (status != B_OK)
		return status;
	// Either way the file is replaced as a whole at Sync, never written in place.
	BResources resources;
	status = resources.SetTo(file, mode == DocumentCommands::SaveMode::kReplaceContent);
	if (status != B_OK)
		return status;

	BMessage descriptor;
	descriptor.AddString("name", fNameControl->Text());
	descriptor.AddBool("case_sensitive", fCaseSensitiveBox->Value() == B_CONTROL_ON);
	descriptor.AddString("doctype_name", fDoctypeNameControl->Text());
	descriptor.AddString("doctype_version", fDoctypeVersionControl->Text());
	descriptor.AddString("doctype_DTD", fDoctypeDTDControl->Text());
	descriptor.AddFloat("version", version_from_text(fVersionControl->Text()));
	descriptor.AddFloat("editor_version", 1.0f);
	status = store_record(&resources, kDescriptorId, kDescriptorName, descriptor);
	if (status != B_OK)
		return status;

	// The record refers to the tags' bytes until the resources are written.
	TagContentRecord tags;
	status = _StoreTagRecord(&resources, &tags);
	if (status != B_OK)
		return status;
	return sync_document(&resources);
}

DocumentCommands::LoadResult TagEditorView::Load(const BFile* file)
{
	TagFileRecords records(file);
	if (!records.HoldsDocument()) {
		// Read before anything is cleared: the page keeps the document it has.
		records.ReportUnread();
		return DocumentCommands::LoadResult::kNotLoaded;
	}

	_Reset();
	if (records.hasDescriptor) {
		const BMessage& descriptor = records.descriptor;
		set_text_if_present(fNameControl, descriptor, "name");
		fCaseSensitiveBox->SetValue(descriptor.GetBool("case_sensitive", false)
				? B_CONTROL_ON
				: B_CONTROL_OFF);
		set_text_if_present(fDoctypeNameControl, descriptor, "doctype_name");
		set_text_if_present(fDoctypeVersionControl, descriptor, "doctype_version");
		set_text_if_present(fDoctypeDTDControl, descriptor, "doctype_DTD");
		char version[kVersionTextSize];
		version_to_text(descriptor.GetFloat("version", 0), version);
		fVersionControl->SetText(version);
	} else
		error(kNotATagFileText);

	int32 omittedAttributes = 0;
	int32 omittedValues = 0;
	if (records.hasTags)
		_OpenTagRecordBytes(records.tagsOwner, records.tagsSize, &omittedAttributes,
			&omittedValues);
	else
		error(kDamagedDataFileText);

	// What was read is the document as it stands in the file.
	_SetChanged(false);
	if (omittedAttributes > 0 || omittedValues > 0) {
		report_omitted(omittedAttributes, omittedValues);
		// A save would drop them from the file: whether it does is the user's choice.
		_SetChanged(true);
	}
	return records.hasDescriptor && records.hasTags ? DocumentCommands::LoadResult::kLoaded
													: DocumentCommands::LoadResult::kDamaged;
}

bool TagEditorView::_CanLoad(const BFile* file) const
{
	TagFileRecords records(file);
	if (records.HoldsDocument())
		return true;
	records.ReportUnread();
	return false;
}

bool TagEditorView::IsTagDataFile(const BFile* file)
{
	BResources resources;
	return file != nullptr && resources.SetTo(file, false) == B_OK
		&& resources.HasResource(B_MESSAGE_TYPE, kDescriptorName);
}

status_t TagEditorView::_StoreTagRecord(BResources* resources,
	TagContentRecord* record) const
{
	int32 count = fTagList->CountItems();
	for (int32 i = 0; i < count; i++) {
		TagListItem* item = dynamic_cast<TagListItem*>(fTagList->ItemAt(i));
		if (item != nullptr)
			record->AddTag(item->Tag(), i);
	}
	status_t status = record->Prepare();
	if (status != B_OK)
		return status;
	// The tags that were never opened go to the file from where they keep their records.
	const std::vector<resource_piece>& pieces = record->Pieces();
	return store_record_pieces(resources, kTagsId, kTagsName, pieces.data(), pieces.size());
}

BMessage* TagEditorView::GenerateTagArchive() const
{
	BMessage* tags = new BMessage();
	int32 count = fTagList->CountItems();
	for (int32 i = 0; i < count; i++) {
		TagListItem* item = dynamic_cast<TagListItem*>(fTagList->ItemAt(i));
		if (item == nullptr)
			continue;
		const TagTemplate* tag = item->Tag();
		BMessage record;
		tag->Archive(&record);
		// Fields keep only the order of their first tag; this keeps the list's.
		record.AddInt32(kPositionField, i);
		tags->AddMessage(tag->Name()[0] != '\0' ? tag->Name() : kUnnamedTagField, &record);
	}
	return tags;
}

bool TagEditorView::OpenTagArchive(const BMessage* tags)
{
	if (tags == nullptr)
		return true;
	BMessage records(*tags);
	return _OpenTagArchive(&records, nullptr, nullptr);
}

bool TagEditorView::_OpenTagArchive(BMessage* tags, int32* omittedAttributes,
	int32* omittedValues)
{
	// Every entry of every field: tags of the same name share one field. Where every record
	// says where it stood in the list, the list is put back in that order.
	std::vector<std::pair<int32, TagListItem*>> placed;
	bool positioned = true;
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	for (int32 index = 0;
		 tags->GetInfo(B_MESSAGE_TYPE, index, &name, &type, &count) == B_OK; index++) {
		for (int32 entry = 0; entry < count; entry++) {
			BMessage record;
			// Taken, not copied: each tag keeps its record until its attributes are needed.
			if (tags->TakeMessage(name, entry, &record) != B_OK)
				break;
			int32 position = 0;
			positioned = positioned && record.FindInt32(kPositionField, &position) == B_OK;
			if (omittedAttributes != nullptr && omittedValues != nullptr) {
				int32 attributes = 0;
				int32 values = 0;
				TagTemplate::CountOmitted(record, &attributes, &values);
				*omittedAttributes += attributes;
				*omittedValues += values;
			}
			TagTemplate* tag = new TagTemplate(std::move(record));
			placed.emplace_back(position, tag->ListItem());
		}
	}
	_PlaceTags(&placed, positioned);
	return true;
}

void TagEditorView::_OpenTagRecordBytes(const std::shared_ptr<const void>& owner, size_t size,
	int32* omittedAttributes, int32* omittedValues)
{
	const char* record = static_cast<const char*>(owner.get());
	// As _OpenTagArchive, from checked bytes: a tag that writes its record back as read
	// keeps the record's bytes and nothing else is built of it.
	std::vector<std::pair<int32, TagListItem*>> placed;
	bool positioned = true;
	const char* body = record + tag_record::kHeaderSize;
	const char* at = body + tag_record::kBodyHeaderSize;
	const char* end = record + size;
	uint32 fields = tag_record::ReadU32(body + 4);
	for (uint32 n = 0; n < fields && at < end; n++) {
		tag_record::FieldView field;
		tag_record::ReadField(at, &field);
		at = field.end;
		if (field.type != B_MESSAGE_TYPE)
			continue;
		const char* value = field.values;
		for (uint32 entry = 0; entry < field.count; entry++) {
			uint32 length = tag_record::ReadU32(value);
			const char* tagBody = value + 4;
			value += 4 + length;
			bool hasPosition = false;
			int32 position = 0;
			TagTemplate* tag
				= TagTemplate::FromRecordBody(tagBody, length, owner, &hasPosition, &position);
			if (tag == nullptr) {
				// Read as a record: the tag keeps only what it can, and says what it left.
				std::string flat(tag_record::kHeaderSize + length, '\0');
				tag_record::WriteHeader(flat.data(), uint32(flat.size()));
				memcpy(flat.data() + tag_record::kHeaderSize, tagBody, length);
				BMessage tagRecord;
				tagRecord.Unflatten(flat.data(), static_cast<ssize_t>(flat.size()));
				hasPosition = tagRecord.FindInt32(kPositionField, &position) == B_OK;
				int32 attributes = 0;
				int32 values = 0;
				TagTemplate::CountOmitted(tagRecord, &attributes, &values);
				*omittedAttributes += attributes;
				*omittedValues += values;
				tag = new TagTemplate(std::move(tagRecord));
			}
			positioned = positioned && hasPosition;
			placed.emplace_back(position, tag->ListItem());
		}
	}
	_PlaceTags(&placed, positioned);
}

void TagEditorView::_PlaceTags(std::vector<std::pair<int32, TagListItem*>>* tags,
	bool positioned)
{
	std::vector<std::pair<int32, TagListItem*>>& placed = *tags;
	if (positioned) {
		std::stable_sort(placed.begin(), placed.end(),
			[](const auto& a, const auto& b) { return a.first < b.first; });
	}
	// The items go in as one change of the list.
	BList items(static_cast<int32>(placed.size()));
	for (const auto& entry : placed)
		items.AddItem(entry.second);
	fTagList->AddList(&items);
	if (fTagList->CountItems() > 0)
		fTagList->Select(0, false);
}
