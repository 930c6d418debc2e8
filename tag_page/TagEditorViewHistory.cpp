// Undo and redo of the page's edits: each step is applied to the definitions and the tag
// list, and the lists that depend on the selection are refilled from the definitions, so
// that what the page shows after a step is what the document holds.
#include "tag_page/TagEditorView.h"

#include "tag_page/TagEditorView_ListView.h"

#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>
#include <support/List.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The element at `index` of a slot array, or the last one when `index` is past the end.
template<typename T>
T* at_or_last(T* const* slots, int32 capacity, int32 index)
{
	int32 count = 0;
	while (count < capacity && slots[count] != nullptr)
		count++;
	return count > 0 ? slots[std::min(index, count - 1)] : nullptr;
}

} // namespace

void TagEditorView::_Undo()
{
	// Text typed into a field and not entered stays there, for the item the user picks next:
	// the step may take away the one it was typed for.
	fAttributeTyped = false;
	fValueTyped = false;
	if (TagEdit* edit = fTagDocument.History().Undo())
		_Apply(*edit, true);
}

void TagEditorView::_Redo()
{
	fAttributeTyped = false;
	fValueTyped = false;
	if (TagEdit* edit = fTagDocument.History().Redo())
		_Apply(*edit, false);
}

void TagEditorView::_Record(TagEdit&& edit)
{
	fTagDocument.Record(std::move(edit));
}

void TagEditorView::_Apply(TagEdit& edit, bool undo)
{
	switch (edit.kind) {
		case TagEdit::kAddTag:
		case TagEdit::kRemoveTag:
		case TagEdit::kAddAttribute:
		case TagEdit::kRemoveAttribute:
		case TagEdit::kAddValue:
		case TagEdit::kRemoveValue:
			_ApplyPresence(edit, edit.IsAddition() != undo);
			break;
		case TagEdit::kRenameTag:
		case TagEdit::kPairTag:
		case TagEdit::kTagType:
		case TagEdit::kRenameAttribute:
		case TagEdit::kAttributeType:
		case TagEdit::kChangeValue:
			_ApplySwap(edit);
			break;
		case TagEdit::kMoveTag:
		case TagEdit::kMoveAttribute:
		case TagEdit::kMoveValue:
			_ApplyMove(edit, undo);
			break;
		case TagEdit::kLanguageFields:
			_SwapLanguageFields(edit.document.get());
			break;
		case TagEdit::kReplaceDocument:
			_SwapDocument(edit.document.get());
			break;
	}
}

void TagEditorView::_ApplyPresence(const TagEdit& edit, bool present)
{
	switch (edit.kind) {
		case TagEdit::kAddTag:
		case TagEdit::kRemoveTag:
			if (present) {
				fTagList->AddItem(edit.tag->ListItem(), edit.index);
				fTagDocument.Restore(edit.tag);
				_Show(edit.tag);
			} else {
				fTagList->RemoveItem(edit.tag->ListItem());
				fTagDocument.Keep(edit.tag);
				_ShowTagAt(edit.index);
			}
			break;
		case TagEdit::kAddAttribute:
		case TagEdit::kRemoveAttribute:
			if (present) {
				edit.tag->InsertAttribute(edit.attribute, edit.index);
				fTagDocument.Restore(edit.attribute);
				_Show(edit.tag, edit.attribute);
			} else {
				edit.tag->RemoveAttribute(edit.attribute);
				fTagDocument.Keep(edit.attribute);
				_Show(edit.tag, at_or_last(edit.tag->Attributes(), kMaxTagAttributes,
					edit.index));
			}
			break;
		default:
			if (present) {
				edit.attribute->InsertValue(edit.value, edit.index);
				fTagDocument.Restore(edit.value);
				_Show(edit.tag, edit.attribute, edit.value);
			} else {
				edit.attribute->RemoveValue(edit.value);
				fTagDocument.Keep(edit.value);
				_Show(edit.tag, edit.attribute,
					at_or_last(edit.attribute->Values(), kMaxAttributeValues, edit.index));
			}
			break;
	}
}

void TagEditorView::_ApplySwap(TagEdit& edit)
{
	int32 number = edit.number;
	switch (edit.kind) {
		case TagEdit::kRenameTag: {
			std::string name = edit.tag->Name();
			edit.tag->SetName(edit.text.c_str());
			edit.text.swap(name);
			fTagList->InvalidateItem(fTagList->IndexOf(edit.tag->ListItem()));
			break;
		}
		case TagEdit::kPairTag:
			edit.number = edit.tag->IsPairTag() ? 1 : 0;
			edit.tag->SetPairTag(number != 0);
			break;
		case TagEdit::kTagType:
			edit.number = edit.tag->Type();
			edit.tag->SetType(static_cast<tag_type>(number));
			break;
		case TagEdit::kRenameAttribute: {
			std::string name = edit.attribute->Name();
			edit.attribute->SetName(edit.text.c_str());
			edit.text.swap(name);
			break;
		}
		case TagEdit::kAttributeType:
			edit.number = edit.attribute->Type();
			edit.attribute->SetType(static_cast<tag_attribute_type>(number));
			break;
		default: {
			std::string text = edit.value->Value();
			edit.value->SetValue(edit.text.c_str());
			edit.text.swap(text);
			break;
		}
	}
	_Show(edit.tag, edit.attribute, edit.value);
}

void TagEditorView::_ApplyMove(const TagEdit& edit, bool undo)
{
	int32 from = undo ? edit.at : edit.index;
	int32 at = undo ? edit.index : edit.at;
	// MoveItem's and the model's rule: the item ends just before the one that stood at `to`.
	int32 to = at > from ? at + 1 : at;
	switch (edit.kind) {
		case TagEdit::kMoveTag:
			fTagList->MoveItem(from, to);
			break;
		case TagEdit::kMoveAttribute:
			edit.tag->MoveAttribute(edit.attribute, to);
			break;
		default:
			edit.attribute->MoveValue(edit.value, to);
			break;
	}
	_Show(edit.tag, edit.attribute, edit.value);
}

void TagEditorView::_SwapLanguageFields(TagEdit::Document* other)
{
	// Only the fields the step changed: an edit not yet committed in another one stays.
	const TagLanguageFields committed = fTagDocument.CommittedFields();
	const TagLanguageFields& wanted = other->fields;
	TagLanguageFields shown = _LanguageFields();
	if (wanted.name != committed.name)
		shown.name = wanted.name;
	if (wanted.caseSensitive != committed.caseSensitive)
		shown.caseSensitive = wanted.caseSensitive;
	if (wanted.doctypeName != committed.doctypeName)
		shown.doctypeName = wanted.doctypeName;
	if (wanted.doctypeVersion != committed.doctypeVersion)
		shown.doctypeVersion = wanted.doctypeVersion;
	if (wanted.doctypeDTD != committed.doctypeDTD)
		shown.doctypeDTD = wanted.doctypeDTD;
	if (wanted.version != committed.version)
		shown.version = wanted.version;
	_SetLanguageFields(shown);
	fTagDocument.SetCommittedFields(wanted);
	other->fields = committed;
}

void TagEditorView::_SwapDocument(TagEdit::Document* other)
{
	TagEdit::Document shown;
	shown.fields = _LanguageFields();
	int32 count = fTagList->CountItems();
	shown.tags.reserve(count);
	for (int32 i = 0; i < count; i++) {
		TagTemplate* tag = static_cast<TagListItem*>(fTagList->ItemAt(i))->Tag();
		shown.tags.push_back(tag);
		fTagDocument.Keep(tag);
	}
	fValueList->MakeEmpty();
	fAttributeList->MakeEmpty();
	fTagList->MakeEmpty();
	_ShowNoTag();

	// The items go in as one change of the list.
	BList items(static_cast<int32>(other->tags.size()));
	for (TagTemplate* tag : other->tags) {
		fTagDocument.Restore(tag);
		items.AddItem(tag->ListItem());
	}
	fTagList->AddList(&items);
	_SetLanguageFields(other->fields);
	fTagDocument.SetCommittedFields(_LanguageFields());
	*other = std::move(shown);
	if (fTagList->CountItems() > 0)
		_ShowTagAt(0);
}

void TagEditorView::_SetLanguageFields(const TagLanguageFields& fields)
{
	// A field whose text stays keeps its own undo steps.
	auto set = [](BTextControl* control, const std::string& text) {
		if (text != control->Text())
			control->SetText(text.c_str());
	};
	set(fNameControl, fields.name);
	fCaseSensitiveBox->SetValue(fields.caseSensitive ? B_CONTROL_ON : B_CONTROL_OFF);
	set(fDoctypeNameControl, fields.doctypeName);
	set(fDoctypeVersionControl, fields.doctypeVersion);
	set(fDoctypeDTDControl, fields.doctypeDTD);
	set(fVersionControl, fields.version);
}

void TagEditorView::_Show(TagTemplate* tag, TagAttribute* attribute, TagAttributeValue* value)
{
	int32 tagIndex = tag != nullptr ? fTagList->IndexOf(tag->ListItem()) : -1;
	if (tagIndex < 0) {
		_ShowNoTag();
		return;
	}
	// Handled here and now, and refilled even when the tag is shown already: the step changed
	// what it holds. The selection messages that follow find it handled.
	fTagDocument.SetSelectedTag(-1);
	fTagList->Select(tagIndex, false);
	_Reveal(fTagList, tagIndex);
	_SelectTag();
	if (attribute == nullptr)
		return;
	int32 attributeIndex = fAttributeList->IndexOf(attribute->ListItem());
	if (attributeIndex < 0)
		return;
	fAttributeList->Select(attributeIndex, false);
	_Reveal(fAttributeList, attributeIndex);
	_SelectAttribute();
	if (value == nullptr)
		return;
	int32 valueIndex = fValueList->IndexOf(value->ListItem());
	if (valueIndex < 0)
		return;
	fValueList->Select(valueIndex, false);
	_Reveal(fValueList, valueIndex);
}

void TagEditorView::_ShowTagAt(int32 index)
{
	int32 count = fTagList->CountItems();
	if (count == 0) {
		_ShowNoTag();
		return;
	}
	TagListItem* item = static_cast<TagListItem*>(fTagList->ItemAt(std::min(index, count - 1)));
	_Show(item->Tag());
}

void TagEditorView::_ShowNoTag()
{
	fTagList->DeselectAll();
	fTagDocument.ShowNoTag();
	_DisableTagFields();
	_DisableAttributeType(fTagList);
	// What the lists showed belonged to a tag that is no longer in the document.
	fValueList->MakeEmpty();
	fAttributeList->MakeEmpty();
	_HideValueGroup(fTagList);
}

void TagEditorView::_Reveal(BListView* list, int32 index)
{
	BRect frame = list->ItemFrame(index);
	BRect bounds = list->Bounds();
	if (frame.top < bounds.top)
		list->ScrollTo(0, frame.top);
	else if (frame.bottom > bounds.bottom)
		list->ScrollTo(0, frame.bottom - bounds.Height());
}
