// The page's editing commands and the selection chain that refills its lists.
#include "tag_page/TagEditorView.h"

#include "tag_page/TagAlerts.h"
#include "tag_page/TagEditorView_ListView.h"
#include "tag_page/TagMessages.h"

#include "documents/Alerts.h"
#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"

#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/Menu.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/Window.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

bool is_empty(BTextControl* control)
{
	// Only the length counts: a single blank has length 1 and passes as text.
	return control->TextView()->TextLength() == 0;
}

// The item that follows a removal: the one that moves up into the removed one's place, the
// new last one when the last was removed, or none when the list is now empty.
int32 next_selection(int32 removed, int32 count)
{
	// `count` is the number of items before the removal, so callers must ask for it first. With 4
	// items, removing index 1 gives min(1, 2) = 1 and removing index 3 gives min(3, 2) = 2; with
	// one item, min(0, -1) = -1 means none.
	return std::min(removed, count - 2);
}

void select_or_clear(BListView* list, int32 index)
{
	// The false replaces the selection instead of extending it, so one item at most is selected
	// afterwards.
	if (index >= 0)
		list->Select(index, false);
	else
		list->DeselectAll();
}

// Fills in only what the step is about. The caller still adds what undoing needs: the index, the
// old number or the old text, depending on the kind.
TagEdit make_edit(TagEdit::Kind kind, TagTemplate* tag, TagAttribute* attribute = nullptr,
	TagAttributeValue* value = nullptr)
{
	TagEdit edit(kind);
	edit.tag = tag;
	edit.attribute = attribute;
	edit.value = value;
	return edit;
}

// Paired by position with kTagTypes: entry i of one belongs to entry i of the other. The loops
// take their bound from one array and index both, so an entry added here needs its partner there,
// at the same place.
const uint32 kTagTypeCommands[] = {kMsgTagInline, kMsgTagBlock, kMsgTagTable};
const tag_type kTagTypes[] = {TAG_INLINE, TAG_BLOCK, TAG_TABLE};
// Paired by position with kAttributeTypes, under the same rule as the tag arrays.
const uint32 kAttributeTypeCommands[] = {kMsgAttributePlainText, kMsgAttributeEnumerated,
	kMsgAttributeBoolean, kMsgAttributeColor};
const tag_attribute_type kAttributeTypes[] = {ATTRIBUTE_PLAIN_TEXT, ATTRIBUTE_ENUMERATED,
	ATTRIBUTE_BOOLEAN, ATTRIBUTE_COLOR};

} // namespace

void TagEditorView::_SelectTag()
{
	int32 selection = fTagList->FullListCurrentSelection(0);
	// A message for the tag already shown ends here, so its lists are not refilled and the
	// attribute selected in them stays. Code that needs a refill at the same index sets the
	// selected tag to -1 first.
	if (selection < 0 || selection == fTagDocument.SelectedTag())
		return;
	TagListItem* item = dynamic_cast<TagListItem*>(fTagList->FullListItemAt(selection));
	if (item == nullptr)
		return;
	// Both must run before ShowTag, because _AddValue and _AddAttribute add to whatever is
	// current, which until then is still the tag being left.
	_EnterTypedValue();
	_EnterTypedAttribute();

	TagTemplate* tag = item->Tag();
	fTagDocument.ShowTag(tag, selection);

	fAttributeList->MakeEmpty();
	fPairTagBox->SetValue(tag->IsPairTag() ? B_CONTROL_ON : B_CONTROL_OFF);
	// Hide and Show calls of a view are counted, so the flag makes sure that one Show answers one
	// Hide.
	if (!fPairTagShown) {
		fPairTagBox->Show();
		fPairTagShown = true;
	}
	fTagTypeField->SetEnabled(true);
	_MarkTagType(tag->Type());

	TagAttribute* const* attributes = tag->Attributes();
	if (attributes[0] != nullptr) {
		// The array ends at the first null, or at the limit when the tag is full and has no null
		// to stop at.
		for (int32 i = 0; i < kMaxTagAttributes && attributes[i] != nullptr; i++)
			fAttributeList->AddItem(attributes[i]->ListItem());
		// The attribute's own handling follows through the selection message.
		fAttributeFollowsTag = true;
		// Only queues the message; _SelectAttribute runs later and finds the flag set, which makes
		// it hand any lost focus to the tag list.
		fAttributeList->Select(0, false);
	} else {
		_HideValueGroup(fTagList);
		_DisableAttributeType(fTagList);
	}
}

void TagEditorView::_SelectAttribute()
{
	// The list is asked for its selection now rather than the message that led here, so a message
	// that arrives late acts on what is selected by then.
	int32 selection = fAttributeList->FullListCurrentSelection(0);
	if (selection < 0 || selection == fTagDocument.SelectedAttribute()
		|| fTagDocument.CurrentTag() == nullptr)
		return;
	AttributeListItem* item
		= dynamic_cast<AttributeListItem*>(fAttributeList->FullListItemAt(selection));
	if (item == nullptr)
		return;
	// Must come before ShowAttribute, so that the typed value goes to the attribute being left.
	_EnterTypedValue();

	TagAttribute* attribute = item->Attribute();
	fTagDocument.ShowAttribute(attribute, selection);
	// The flag serves one selection: it is read and cleared here, so that a later click in the
	// attribute list counts as coming from that list.
	BView* focusList = fAttributeFollowsTag ? fTagList : fAttributeList;
	fAttributeFollowsTag = false;

	fValueList->MakeEmpty();
	fAttributeTypeField->SetEnabled(true);
	_MarkAttributeType(attribute->Type());

	// Values are listed for an enumerated attribute only. With another type the list stays empty,
	// while the definition is not touched and keeps any values it has.
	if (attribute->Type() == ATTRIBUTE_ENUMERATED) {
		_ShowValueGroup();
		TagAttributeValue* const* values = attribute->Values();
		for (int32 i = 0; i < kMaxAttributeValues && values[i] != nullptr; i++)
			fValueList->AddItem(values[i]->ListItem());
		if (values[0] != nullptr)
			fValueList->Select(0, false);
	} else
		_HideValueGroup(focusList);
}

void TagEditorView::_ItemMoved(BMessage* message)
{
	BListView* list = fValueList;
	if (message->what == kMsgTagMoved)
		list = fTagList;
	else if (message->what == kMsgAttributeMoved)
		list = fAttributeList;
	// A missing field reads as -1 and is turned away below. `to` may equal the item count, which
	// names the place after the last item; `from` may not.
	int32 from = message->GetInt32("from", -1);
	int32 to = message->GetInt32("to", -1);
	BListItem* item = list->ItemAt(from);
	if (item == nullptr || to < 0 || to > list->CountItems())
		return;
	// The kind holds for a dropped tag, whose order is that of the list itself, so there is no
	// definition to reorder. The other two branches replace the edit and move the definition too,
	// to keep it in step with its list.
	TagEdit edit(TagEdit::kMoveTag);
	if (TagListItem* tagItem = dynamic_cast<TagListItem*>(item))
		edit.tag = tagItem->Tag();
	else if (AttributeListItem* attributeItem = dynamic_cast<AttributeListItem*>(item)) {
		TagAttribute* attribute = attributeItem->Attribute();
		attribute->Tag()->MoveAttribute(attribute, to);
		edit = make_edit(TagEdit::kMoveAttribute, attribute->Tag(), attribute);
	} else if (ValueListItem* valueItem = dynamic_cast<ValueListItem*>(item)) {
		fTagDocument.MoveShownValue(valueItem->AttributeValue(), to);
		edit = make_edit(TagEdit::kMoveValue, fTagDocument.CurrentTag(),
			fTagDocument.CurrentAttribute(), valueItem->AttributeValue());
	}
	// The list's move follows the model's rule: the item ends just before the one that stood
	// at `to`.
	list->MoveItem(from, to);
	edit.index = from;
	// Read back from the list after the move instead of derived from `to`, since taking the item
	// out of `from` can shift the places behind it.
	edit.at = list->IndexOf(item);
	_ItemDropped(list, item);
	_Record(std::move(edit));
}

void TagEditorView::_ItemDropped(BListView* list, BListItem* item)
{
	// The selected index may still name the place the item was picked up from, where another
	// item stands now, so that a press there would be taken as handled; and the dropped item
	// need not be the one shown.
	int32 index = list->IndexOf(item);
	bool shown = true;
	// A value leaves `shown` true, as no other list depends on it. For a tag or attribute that is
	// shown, the new index makes the selection handler return early; for one that is not, -1 makes
	// the handler go through and show it.
	if (TagListItem* tagItem = dynamic_cast<TagListItem*>(item)) {
		shown = tagItem->Tag() == fTagDocument.CurrentTag();
		fTagDocument.SetSelectedTag(shown ? index : -1);
	} else if (AttributeListItem* attributeItem = dynamic_cast<AttributeListItem*>(item)) {
		shown = attributeItem->Attribute() == fTagDocument.CurrentAttribute();
		fTagDocument.SetSelectedAttribute(shown ? index : -1);
	}
	// The selection message comes back through the queue as for any other selection; when
	// the item is selected already, Select would send none.
	if (list->CurrentSelection(0) != index)
		list->Select(index, false);
	else if (!shown)
		list->Invoke(list->SelectionMessage());
}

void TagEditorView::_AddTag()
{
	if (is_empty(fTagNameControl))
		return;
	// The new tag starts as a pair tag, and its own list item is what places it in the document.
	TagTemplate* tag = new TagTemplate(fTagNameControl->Text());
	tag->SetPairTag(true);
	fTagList->AddItem(tag->ListItem());
	TagEdit edit = make_edit(TagEdit::kAddTag, tag);
	edit.index = fTagList->IndexOf(tag->ListItem());
	// The selection is handled later through the queue, so this step is recorded before _SelectTag
	// enters any text still waiting in the other fields, which then forms steps of its own.
	fTagList->Select(edit.index, false);
	_EmptyField(fTagNameControl);
	_Record(std::move(edit));
}

void TagEditorView::_RenameTag()
{
	if (is_empty(fTagNameControl))
		return;
	int32 selection = fTagList->FullListCurrentSelection(0);
	// With nothing selected the index is -1, the lookup gives null and the typed name stays in the
	// field.
	TagListItem* item = dynamic_cast<TagListItem*>(fTagList->FullListItemAt(selection));
	if (item == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kRenameTag, item->Tag());
	// The old name has to be taken before SetName replaces it, or the step would have nothing to
	// go back to.
	edit.text = item->Tag()->Name();
	item->Tag()->SetName(fTagNameControl->Text());
	fTagList->InvalidateItem(selection);
	_EmptyField(fTagNameControl);
	_Record(std::move(edit));
}

// Copies the current tag in depth: each attribute and value is created anew with the clone as its
// owner, so that editing one tag never changes the other. The result is recorded as an added tag,
// so one undo takes the whole clone out.
void TagEditorView::_CloneTag()
{
	TagTemplate* tag = fTagDocument.CurrentTag();
	if (tag == nullptr)
		return;
	TagTemplate* clone = new TagTemplate(tag->Name());
	clone->SetPairTag(tag->IsPairTag());
	clone->SetType(tag->Type());
	fTagList->AddItem(clone->ListItem());

	TagAttribute* const* attributes = tag->Attributes();
	for (int32 i = 0; i < kMaxTagAttributes && attributes[i] != nullptr; i++) {
		const TagAttribute* source = attributes[i];
		TagAttribute* copy = new TagAttribute(source->Name(), clone);
		copy->SetType(source->Type());
		// A second attribute of the same name (possible after renaming) is refused: the
		// clone keeps the first.
		if (!clone->AddAttribute(copy)) {
			// A refused copy still belongs to this method. Skipping to the next attribute matters
			// as well, since the values below would be added to the deleted copy.
			delete copy;
			continue;
		}
		TagAttributeValue* const* values = source->Values();
		for (int32 j = 0; j < kMaxAttributeValues && values[j] != nullptr; j++) {
			TagAttributeValue* value = new TagAttributeValue(values[j]->Value(), copy);
			if (!copy->AddValue(value))
				delete value;
		}
	}

	TagEdit edit = make_edit(TagEdit::kAddTag, clone);
	edit.index = fTagList->IndexOf(clone->ListItem());
	fTagList->Select(edit.index, false);
	_Record(std::move(edit));
}

void TagEditorView::_RemoveTag()
{
	int32 selection = fTagList->FullListCurrentSelection(0);
	TagListItem* item = dynamic_cast<TagListItem*>(fTagList->FullListItemAt(selection));
	if (item == nullptr)
		return;

	// Worked out while the tag is still in the list, because next_selection expects the count
	// before the removal.
	int32 next = next_selection(selection, fTagList->FullListCountItems());
	fTagList->RemoveItem(item);
	// The step refers to the removed tag by pointer, and undoing puts that same tag back, so the
	// document has to hold on to it once it is out of the list.
	fTagDocument.Keep(item->Tag());
	TagEdit edit = make_edit(TagEdit::kRemoveTag, item->Tag());
	edit.index = selection;

	// -1 so that the selection that follows is handled even at the same index.
	fTagDocument.SetSelectedTag(-1);
	select_or_clear(fTagList, next);

	// With no tag left, no selection follows that would refresh the page, so it is emptied here.
	if (next < 0)
		_ShowNoTag();
	_Record(std::move(edit));
}

void TagEditorView::_SetPairTag()
{
	TagTemplate* tag = fTagDocument.CurrentTag();
	if (tag == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kPairTag, tag);
	// The box has already switched when its command arrives, so the old state comes from the tag
	// and the new one from the box.
	edit.number = tag->IsPairTag() ? 1 : 0;
	tag->SetPairTag(fPairTagBox->Value() != B_CONTROL_OFF);
	_Record(std::move(edit));
}

void TagEditorView::_SetTagType(uint32 command)
{
	TagTemplate* tag = fTagDocument.CurrentTag();
	if (tag == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kTagType, tag);
	edit.number = tag->Type();
	for (size_t i = 0; i < sizeof(kTagTypeCommands) / sizeof(kTagTypeCommands[0]); i++) {
		if (kTagTypeCommands[i] == command)
			tag->SetType(kTagTypes[i]);
	}
	_Record(std::move(edit));
}

void TagEditorView::_AddAttribute()
{
	TagTemplate* tag = fTagDocument.CurrentTag();
	// Cleared before any return, so that a name refused here is not tried again, with a second
	// alert, when the selection moves on.
	fAttributeTyped = false;
	if (is_empty(fAttributeNameControl) || tag == nullptr)
		return;
	// A refusal keeps the typed name, so that the user can correct it.
	if (tag->FindAttribute(fAttributeNameControl->Text()) >= 0) {
		error(kAttributeExistsText);
		return;
	}
	TagAttribute* attribute = new TagAttribute(fAttributeNameControl->Text(), tag);
	// The name was found to be free above, so a refusal here is reported as a full tag. The
	// attribute was not taken and is deleted here.
	if (!tag->AddAttribute(attribute)) {
		delete attribute;
		error(kTooManyAttributesText);
		return;
	}
	fAttributeList->AddItem(attribute->ListItem());
	TagEdit edit = make_edit(TagEdit::kAddAttribute, tag, attribute);
	edit.index = fAttributeList->IndexOf(attribute->ListItem());
	fAttributeList->Select(edit.index, false);
	_EmptyField(fAttributeNameControl);
	_Record(std::move(edit));
}

void TagEditorView::_RenameAttribute()
{
	TagAttribute* attribute = fTagDocument.CurrentAttribute();
	// The text is used as a new name; left marked as typed, it would also be added as a new
	// attribute at the next change of tag.
	fAttributeTyped = false;
	if (is_empty(fAttributeNameControl) || attribute == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kRenameAttribute, attribute->Tag(), attribute);
	edit.text = attribute->Name();
	// No search for the same name is made here, unlike in _AddAttribute, so a tag can come to hold
	// two attributes of one name.
	attribute->SetName(fAttributeNameControl->Text());
	_EmptyField(fAttributeNameControl);
	fAttributeList->InvalidateItem(fAttributeList->IndexOf(attribute->ListItem()));
	_Record(std::move(edit));
}

void TagEditorView::_RemoveAttribute()
{
	int32 selection = fAttributeList->FullListCurrentSelection(0);
	AttributeListItem* item
		= dynamic_cast<AttributeListItem*>(fAttributeList->FullListItemAt(selection));
	if (item == nullptr)
		return;

	int32 next = next_selection(selection, fAttributeList->FullListCountItems());
	TagAttribute* attribute = item->Attribute();
	// The definition goes first: when the tag does not give the attribute up, the list and the
	// history stay as they were.
	if (attribute->Tag()->RemoveAttribute(attribute) == nullptr)
		return;
	fTagDocument.Keep(attribute);
	fAttributeList->RemoveItem(item);
	TagEdit edit = make_edit(TagEdit::kRemoveAttribute, attribute->Tag(), attribute);
	edit.index = selection;

	// Removing index 1 of 4 selects index 1 again, now another attribute. Without the reset
	// _SelectAttribute would take it for the one already shown and leave the old values in the
	// list.
	fTagDocument.SetSelectedAttribute(-1);
	select_or_clear(fAttributeList, next);

	// When another attribute is selected, its handler refreshes the type field and the values.
	// With none left that handler returns at once, so the work is done here.
	if (next < 0) {
		fTagDocument.ShowNoAttribute();
		_DisableAttributeType(fAttributeList);
		// The values shown were the removed attribute's.
		fValueList->MakeEmpty();
		_HideValueGroup(fAttributeList);
	}
	_Record(std::move(edit));
}

void TagEditorView::_SetAttributeType(uint32 command)
{
	TagAttribute* attribute = fTagDocument.CurrentAttribute();
	if (attribute == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kAttributeType, attribute->Tag(), attribute);
	edit.number = attribute->Type();
	for (size_t i = 0; i < sizeof(kAttributeTypeCommands) / sizeof(kAttributeTypeCommands[0]);
		 i++) {
		if (kAttributeTypeCommands[i] == command)
			attribute->SetType(kAttributeTypes[i]);
	}
	// The value list keeps what it holds: it is filled only when an attribute is selected.
	if (attribute->Type() == ATTRIBUTE_ENUMERATED)
		_ShowValueGroup();
	else
		_HideValueGroup(fAttributeList);
	_Record(std::move(edit));
}

void TagEditorView::_AddValue()
{
	TagAttribute* attribute = fTagDocument.CurrentAttribute();
	// Cleared before any return, as in _AddAttribute, so that a refused value is not tried a
	// second time.
	fValueTyped = false;
	if (is_empty(fValueControl) || attribute == nullptr)
		return;
	// A refusal keeps the typed text, so that the user can correct it.
	if (attribute->FindValue(fValueControl->Text()) >= 0) {
		error(kValueExistsText);
		return;
	}
	TagAttributeValue* value = new TagAttributeValue(fValueControl->Text(), attribute);
	if (!attribute->AddValue(value)) {
		delete value;
		error(kTooManyValuesText);
		return;
	}
	fValueList->AddItem(value->ListItem());
	TagEdit edit = make_edit(TagEdit::kAddValue, fTagDocument.CurrentTag(), attribute, value);
	edit.index = fValueList->IndexOf(value->ListItem());
	fValueList->Select(edit.index, false);
	_EmptyField(fValueControl);
	_Record(std::move(edit));
}

void TagEditorView::_ChangeValue()
{
	// The text replaces the selected value; still marked as typed, it would also be added as a
	// separate value when the selection moves on.
	fValueTyped = false;
	if (is_empty(fValueControl))
		return;
	int32 selection = fValueList->FullListCurrentSelection(0);
	ValueListItem* item = dynamic_cast<ValueListItem*>(fValueList->FullListItemAt(selection));
	if (item == nullptr)
		return;
	TagEdit edit = make_edit(TagEdit::kChangeValue, fTagDocument.CurrentTag(),
		fTagDocument.CurrentAttribute(), item->AttributeValue());
	edit.text = item->AttributeValue()->Value();
	item->AttributeValue()->SetValue(fValueControl->Text());
	fValueList->InvalidateItem(selection);
	_EmptyField(fValueControl);
	_Record(std::move(edit));
}

void TagEditorView::_RemoveValue()
{
	int32 selection = fValueList->FullListCurrentSelection(0);
	ValueListItem* item = dynamic_cast<ValueListItem*>(fValueList->FullListItemAt(selection));
	if (item == nullptr)
		return;

	int32 next = next_selection(selection, fValueList->FullListCountItems());
	TagAttributeValue* value = item->AttributeValue();
	// The values listed are the shown attribute's.
	TagAttribute* owner = fTagDocument.CurrentAttribute();
	// A null result means that the attribute did not hold the value; nothing has changed yet, so
	// nothing is recorded.
	if (owner == nullptr || owner->RemoveValue(value) == nullptr)
		return;
	fTagDocument.Keep(value);
	fValueList->RemoveItem(item);
	select_or_clear(fValueList, next);
	TagEdit edit = make_edit(TagEdit::kRemoveValue, fTagDocument.CurrentTag(), owner, value);
	edit.index = selection;
	_Record(std::move(edit));
}

void TagEditorView::_LanguageFieldEdited()
{
	TagLanguageFields shown = _LanguageFields();
	// Leaving a field without a real change must not add an empty step to the history.
	if (!fTagDocument.LanguageFieldsDiffer(shown))
		return;
	TagEdit edit(TagEdit::kLanguageFields);
	edit.document = std::make_unique<TagEdit::Document>();
	// The step keeps the whole set of fields as last committed, so this must be read before
	// SetCommittedFields overwrites it.
	edit.document->fields = fTagDocument.CommittedFields();
	fTagDocument.SetCommittedFields(shown);
	_Record(std::move(edit));
}

void TagEditorView::_ShowValueGroup()
{
	// Show and Hide calls add up in a view, so a second call in a row would have to be undone
	// twice. The flag keeps them strictly alternating.
	if (fValueGroupShown)
		return;
	fValueList->Parent()->Show();
	fValueBox->Show();
	fValueChangeButton->Show();
	fValueRemoveButton->Show();
	fValueGroupShown = true;
}

void TagEditorView::_HideValueGroup(BView* focusList)
{
	if (!fValueGroupShown)
		return;
	BView* const group[] = {fValueList->Parent(), fValueBox, fValueChangeButton,
		fValueRemoveButton};
	for (BView* view : group) {
		// The focus leaves each view before it is hidden, while the view can still be found on the
		// way up from the focused one.
		_MoveFocusOutOf(view, focusList);
		view->Hide();
	}
	fValueGroupShown = false;
}

void TagEditorView::_MarkTagType(int32 type)
{
	for (size_t i = 0; i < sizeof(kTagTypes) / sizeof(kTagTypes[0]); i++) {
		// A type that is not in the table marks nothing and leaves the menu as it was.
		if (kTagTypes[i] != type)
			continue;
		if (BMenuItem* item = fTagTypeField->Menu()->FindItem(kTagTypeCommands[i]))
			item->SetMarked(true);
	}
}

void TagEditorView::_MarkAttributeType(int32 type)
{
	for (size_t i = 0; i < sizeof(kAttributeTypes) / sizeof(kAttributeTypes[0]); i++) {
		if (kAttributeTypes[i] != type)
			continue;
		if (BMenuItem* item = fAttributeTypeField->Menu()->FindItem(kAttributeTypeCommands[i]))
			item->SetMarked(true);
	}
}

void TagEditorView::_DisableTypeField(BMenuField* field)
{
	field->SetEnabled(false);
	if (BMenuItem* marked = field->Menu()->FindMarked())
		marked->SetMarked(false);
}

void TagEditorView::_DisableTagFields()
{
	_DisableTagType();
	_HidePairTagBox();
}

void TagEditorView::_DisableTagType()
{
	_MoveFocusOutOf(fTagTypeField, fTagList);
	_DisableTypeField(fTagTypeField);
}

void TagEditorView::_HidePairTagBox()
{
	if (!fPairTagShown)
		return;
	_MoveFocusOutOf(fPairTagBox, fTagList);
	fPairTagBox->Hide();
	fPairTagShown = false;
}

void TagEditorView::_DisableAttributeType(BView* focusList)
{
	_MoveFocusOutOf(fAttributeTypeField, focusList);
	_DisableTypeField(fAttributeTypeField);
}

// Walks up from the focused view to the top of the window, so it also catches a focus inside
// `view`. A text control, for one, gives the focus to the text view within it, which a plain
// comparison would miss. Focus elsewhere is left alone, and a page without a window has none to
// move.
void TagEditorView::_MoveFocusOutOf(BView* view, BView* focusList)
{
	BWindow* window = Window();
	for (BView* focus = window != nullptr ? window->CurrentFocus() : nullptr;
		 focus != nullptr; focus = focus->Parent()) {
		if (focus == view) {
			focusList->MakeFocus(true);
			return;
		}
	}
}

void TagEditorView::_EnterTypedAttribute()
{
	if (!fAttributeTyped)
		return;
	_AddAttribute();
	// A refused name goes with the tag it was typed for.
	_EmptyField(fAttributeNameControl);
}

void TagEditorView::_EnterTypedValue()
{
	if (!fValueTyped)
		return;
	// A hidden group means that the current attribute takes no listed values, so the text is
	// dropped instead of added.
	if (fValueGroupShown)
		_AddValue();
	_EmptyField(fValueControl);
}
