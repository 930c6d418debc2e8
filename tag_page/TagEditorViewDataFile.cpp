// Reading and writing the tag data file: the descriptor record (id 0) and the "tags" record
// (id 1), each a flattened message resource found by its name.
#include "TagEditorView.h"

#include "TagEditorView_ListView.h"

#include <Alerts.h>
#include <DocumentSave.h>
#include <RecordResources.h>
#include <TagListItem.h>
#include <TagTemplate.h>
#include <TextUtils.h>

#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/TextControl.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/List.h>
#include <support/TypeConstants.h>

#include <memory>
#include <utility>

namespace {

const char* const kDescriptorName = "Quorin_tag_data_file_descriptor";
const char* const kTagsName = "tags";
const int32 kDescriptorId = 0;
const int32 kTagsId = 1;

// A record field needs a name; a tag read from a record without one is kept under this
// field, and reading takes its name from its own record.
const char* const kUnnamedTagField = "unnamed";

void set_text_if_present(BTextControl* control, const BMessage& record, const char* name)
{
	const char* text = nullptr;
	if (record.FindString(name, &text) == B_OK)
		control->SetText(text);
}

} // namespace

status_t TagEditorView::Save(BFile* file, bool replaceContent)
{
	status_t status = file != nullptr ? file->InitCheck() : B_BAD_VALUE;
	BResources resources;
	// Either way the file is replaced as a whole at Sync, never written in place.
	if (status == B_OK)
		status = resources.SetTo(file, replaceContent);

	if (status == B_OK) {
		BMessage descriptor;
		descriptor.AddString("name", fNameControl->Text());
		descriptor.AddBool("case_sensitive", fCaseSensitiveBox->Value() == B_CONTROL_ON);
		descriptor.AddString("doctype_name", fDoctypeNameControl->Text());
		descriptor.AddString("doctype_version", fDoctypeVersionControl->Text());
		descriptor.AddString("doctype_DTD", fDoctypeDTDControl->Text());
		descriptor.AddFloat("version", version_from_text(fVersionControl->Text()));
		descriptor.AddFloat("editor_version", 1.0f);
		status = store_record(&resources, kDescriptorId, kDescriptorName, descriptor);
	}
	if (status == B_OK) {
		std::unique_ptr<BMessage> tags(GenerateTagArchive());
		status = store_record(&resources, kTagsId, kTagsName, *tags);
	}
	if (status == B_OK)
		status = sync_document(&resources);

	if (status != B_OK) {
		report_save_failure(status, file);
		return status;
	}
	_SetChanged(false);
	return B_OK;
}

void TagEditorView::Load(const BFile* file)
{
	Clear();
	BResources resources;
	if (file != nullptr)
		resources.SetTo(file, false);

	BMessage descriptor;
	if (read_record(resources, kDescriptorName, &descriptor)) {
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
		error("This is not a valid tag data file or it is corrupted.");

	BMessage tags;
	if (read_record(resources, kTagsName, &tags))
		_OpenTagArchive(&tags);
	else
		error("The data file is damaged. It cannot be open.");

	// What was read is the document as it stands in the file.
	_SetChanged(false);
}

bool TagEditorView::IsTagDataFile(const BFile* file)
{
	BResources resources;
	return file != nullptr && resources.SetTo(file, false) == B_OK
		&& resources.HasResource(B_MESSAGE_TYPE, kDescriptorName);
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
		tags->AddMessage(tag->Name()[0] != '\0' ? tag->Name() : kUnnamedTagField, &record);
	}
	return tags;
}

bool TagEditorView::OpenTagArchive(const BMessage* tags)
{
	if (tags == nullptr)
		return true;
	BMessage records(*tags);
	return _OpenTagArchive(&records);
}

bool TagEditorView::_OpenTagArchive(BMessage* tags)
{
	// Every entry of every field: tags of the same name share one field. The items go in as
	// one change of the list.
	BList items;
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
			TagTemplate* tag = new TagTemplate(std::move(record));
			items.AddItem(tag->ListItem());
		}
	}
	fTagList->AddList(&items);
	if (fTagList->CountItems() > 0)
		fTagList->Select(0, false);
	return true;
}
