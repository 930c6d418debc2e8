/*
 * Builds the tag page, routes its messages, and empties or releases the document as a whole.
 * Buttons, fields, menus and lists send their command to this view, where MessageReceived offers
 * it to DocumentCommands before choosing a handler of its own. TagDocument holds the shown
 * definitions, the history and the committed language fields, while the current field contents are
 * read from the controls when needed. Clear records a step that can be undone, whereas _Reset
 * discards the history. Lists must let go of their items before the definitions are deleted.
 */
#include "tag_page/TagEditorView.h"

#include "tag_page/TagEditorView_ListView.h"
#include "tag_page/TagMessages.h"

#include "documents/PageLayout.h"
#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"
#include "YTabView/YTabView.h"

#include <app/Message.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/Font.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/ScrollView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>

#include <memory>
#include <utility>


namespace {

// _BuildHelpText sets two ranges of this text in bold by offset, so changing the words before or
// inside them means changing the offsets too.
const char* const kHelpText
	= "Case sensitive - e. g. XHTML is, while HTML is not\n\n"
	  "<!DOCTYPE> section - used to identify a document written in this language. Make sure "
	  "to set the values exactly as they are in the document's <!DOCTYPE> tag.";

float label_width(const char* text)
{
	return be_plain_font->StringWidth(text);
}

// The scroll view takes the list as its child, so callers add the scroll view to the box and not
// the list itself. It has a vertical bar only.
BScrollView* scroll_view_for(BView* list)
{
	return new BScrollView(nullptr, list, B_FOLLOW_ALL, 0, false, true, B_FANCY_BORDER);
}

// `labels` and `commands` run in parallel: entry i of one belongs to entry i of the other, and
// both need at least `count` entries.
BMenuField* type_field(BRect frame, const char* description, const char* const* labels,
	const uint32* commands, int32 count, BHandler* target)
{
	BPopUpMenu* menu = new BPopUpMenu("", true, true, B_ITEMS_IN_COLUMN);
	for (int32 i = 0; i < count; i++)
		menu->AddItem(new BMenuItem(labels[i], new BMessage(commands[i])));
	// Reaches only the items already in the menu, so it has to follow the loop.
	menu->SetTargetForItems(target);
	BMenuField* field = new BMenuField(frame, nullptr, "Type:", menu);
	field->SetDivider(label_width("Type:  "));
	field->SetAccessibleDescription(description);
	return field;
}

// `divider` is the text whose width places the input area, apart from the label itself. Fields
// given the same one line up: "Name:", "Version:" and "DTD:" all use the width of "Version: ".
BTextControl* language_field(BRect frame, const char* label, const char* text,
	const char* divider, BHandler* target)
{
	BTextControl* control = new BTextControl(frame, nullptr, label, text,
		new BMessage(kMsgLanguageFieldEdited));
	control->SetDivider(label_width(divider));
	control->SetTarget(target);
	return control;
}

// `description` tells the button apart from the others of the same label, to a screen reader.
BButton* button(BRect frame, const char* label, const char* description, uint32 command,
	BHandler* target)
{
	BButton* result = new BButton(frame, nullptr, label, new BMessage(command));
	result->SetTarget(target);
	result->SetAccessibleDescription(description);
	return result;
}

// The fields have no label on the screen: the list below says what they are for. A screen
// reader hears `name`.
BTextControl* entry_field(BRect frame, const char* name, uint32 command, BHandler* target)
{
	BTextControl* control
		= new BTextControl(frame, nullptr, nullptr, "", new BMessage(command));
	control->SetTarget(target);
	control->SetAccessibleName(name);
	return control;
}

} // namespace

// The order of the steps matters: the page joins the tab view, then the views are built, and only
// then are groups hidden and the fields read. The two shown flags start as true because the views
// are created visible.
TagEditorView::TagEditorView(YTabView* tabView)
	: BView(BRect(0, 0, 720, 500), "Quorin Tag Editor", B_FOLLOW_ALL, 0),
	  fTagList(nullptr),
	  fAttributeList(nullptr),
	  fValueList(nullptr),
	  fTagNameControl(nullptr),
	  fPairTagBox(nullptr),
	  fTagTypeField(nullptr),
	  fAttributeNameControl(nullptr),
	  fAttributeTypeField(nullptr),
	  fValueBox(nullptr),
	  fValueControl(nullptr),
	  fValueChangeButton(nullptr),
	  fValueRemoveButton(nullptr),
	  fNameControl(nullptr),
	  fCaseSensitiveBox(nullptr),
	  fDoctypeNameControl(nullptr),
	  fDoctypeVersionControl(nullptr),
	  fDoctypeDTDControl(nullptr),
	  fVersionControl(nullptr),
	  fDocument(nullptr),
	  fValueGroupShown(true),
	  fPairTagShown(true)
{
	// Added at once, so that everything created below can be targeted at a page that
	// belongs to the window.
	tabView->AddTab(this, "Tag Editor", -1);
	fDocument = new DocumentCommands(this, _DocumentPage());
	_BuildViews();
	_HideValueGroup(fTagList);
	_HidePairTagBox();
	// The initial texts, such as "HTML 4.0 Transitional", become the committed state here. Without
	// this a new page would count as changed. It needs the controls, so it cannot come before
	// _BuildViews.
	fTagDocument.MarkSaved(_LanguageFields());
}

TagEditorView::~TagEditorView()
{
	// The callbacks given to this object capture the page, so it goes before the document they
	// work on.
	delete fDocument;
	// The lists go with the view tree after this; they must not keep items that are freed.
	_ReleaseDocument();
}

// Runs before _BuildViews, while the control pointers are still null. It may store callbacks that
// use the controls later, but must not use the controls itself.
DocumentCommands::Page TagEditorView::_DocumentPage()
{
	DocumentCommands::Page page = DocumentCommands::PageOf(this);
	page.extension = "Tag";
	page.saveText = ".Tag";
	page.opensDroppedFiles = true;
	page.canLoad = [this](const BFile* file) { return _CanLoad(file); };
	// New replaces the document: nothing of the old one can be undone into it.
	page.clear = [this]() { _Reset(); };
	page.problems = [this]() { return Problems(); };
	page.importExtensions[0] = "dtd";
	page.importExtensions[1] = "json";
	page.import = [this](const char* path) { return _PrepareImport(path); };
	return page;
}

bool TagEditorView::QuitRequested()
{
	return fDocument->QuitRequested();
}

void TagEditorView::_BuildViews()
{
	BView* background = new BView(BRect(0, 0, 720, 500), nullptr, B_FOLLOW_NONE, 0);
	background->SetViewColor(kPanelColor);
	background->SetLowColor(kPanelColor);
	AddChild(background);

	_BuildElements(background);
	_BuildSide(background);
	add_document_buttons(background, this, "tag data file");
}

// The three groups are nested: values lie inside the attributes box, which lies inside the
// elements box. Each frame is relative to its parent, so the values box at (160, 9) starts at 10 +
// 160 + 160 = 330 across and 10 + 9 + 9 = 28 down in the background.
void TagEditorView::_BuildElements(BView* background)
{
	BBox* elements = new BBox(BRect(10, 10, 495, 490));
	elements->SetLabel("Elements");
	background->AddChild(elements);

	// The last argument is the command for a moved item; MessageReceived passes it, like those of
	// the other two lists, to _ItemMoved.
	fTagList = new _ListView(BRect(5, 122, 141, 475), this, kMsgTagMoved);
	fTagList->SetSelectionMessage(new BMessage(kMsgTagSelected));
	fTagList->SetInvocationMessage(new BMessage(kMsgTagInvoked));
	fTagList->SetTarget(this);
	fTagList->SetAccessibleName("Tags");
	elements->AddChild(scroll_view_for(fTagList));

	BBox* entry = new BBox(BRect(4, 15, 157, 88));
	elements->AddChild(entry);
	fTagNameControl = entry_field(BRect(2, 3, 147, 25), "Tag name", kMsgAddTag, this);
	entry->AddChild(fTagNameControl);
	fPairTagBox = new BCheckBox(BRect(5, 26, 147, 45), nullptr, "Pair tag",
		new BMessage(kMsgPairTag));
	fPairTagBox->SetTarget(this);
	entry->AddChild(fPairTagBox);
	const char* const labels[] = {"Inline", "Block", "Table"};
	// Same order as the labels above; swapping entries in one array alone would make a menu item
	// set the wrong type.
	const uint32 commands[] = {kMsgTagInline, kMsgTagBlock, kMsgTagTable};
	fTagTypeField = type_field(BRect(5, 46, 147, 66), "The selected tag's type", labels,
		commands, 3, this);
	entry->AddChild(fTagTypeField);
	// No tag is selected yet, so there is no type to change.
	fTagTypeField->SetEnabled(false);

	elements->AddChild(button(BRect(2, 90, 57, 111), "Change", "Change the selected tag's name",
		kMsgRenameTag, this));
	elements->AddChild(button(BRect(57, 90, 102, 111), "Clone", "Add a copy of the selected tag",
		kMsgCloneTag, this));
	elements->AddChild(button(BRect(102, 90, 158, 111), "Remove", "Remove the selected tag",
		kMsgRemoveTag, this));

	_BuildAttributes(elements);
}

void TagEditorView::_BuildAttributes(BBox* elements)
{
	BBox* attributes = new BBox(BRect(160, 9, 483, 480));
	attributes->SetLabel("Attributes");
	elements->AddChild(attributes);

	fAttributeList = new _ListView(BRect(5, 113, 141, 466), this, kMsgAttributeMoved);
	fAttributeList->SetSelectionMessage(new BMessage(kMsgAttributeSelected));
	fAttributeList->SetInvocationMessage(new BMessage(kMsgAttributeInvoked));
	fAttributeList->SetTarget(this);
	fAttributeList->SetAccessibleName("Attributes");
	attributes->AddChild(scroll_view_for(fAttributeList));

	BBox* entry = new BBox(BRect(4, 15, 157, 67));
	attributes->AddChild(entry);
	fAttributeNameControl
		= entry_field(BRect(2, 3, 147, 25), "Attribute name", kMsgAddAttribute, this);
	// Sent when the text changes, while kMsgAddAttribute is sent when the field is invoked. The
	// first only sets fAttributeTyped; the second adds the attribute.
	fAttributeNameControl->SetModificationMessage(new BMessage(kMsgAttributeTyped));
	entry->AddChild(fAttributeNameControl);
	const char* const labels[] = {"Plain text", "Enumerated", "Boolean", "Color"};
	const uint32 commands[] = {kMsgAttributePlainText, kMsgAttributeEnumerated,
		kMsgAttributeBoolean, kMsgAttributeColor};
	fAttributeTypeField = type_field(BRect(5, 25, 147, 50), "The selected attribute's type",
		labels, commands, 4, this);
	entry->AddChild(fAttributeTypeField);
	fAttributeTypeField->SetEnabled(false);

	attributes->AddChild(button(BRect(15, 69, 75, 90), "Change",
		"Change the selected attribute's name", kMsgRenameAttribute, this));
	attributes->AddChild(button(BRect(80, 69, 145, 90), "Remove",
		"Remove the selected attribute", kMsgRemoveAttribute, this));

	_BuildValues(attributes);
}

void TagEditorView::_BuildValues(BBox* attributes)
{
	BBox* values = new BBox(BRect(160, 9, 321, 471));
	values->SetLabel("Values");
	attributes->AddChild(values);

	fValueList = new _ListView(BRect(5, 104, 141, 457), this, kMsgValueMoved);
	fValueList->SetSelectionMessage(new BMessage(kMsgValueSelected));
	fValueList->SetInvocationMessage(new BMessage(kMsgValueInvoked));
	fValueList->SetTarget(this);
	fValueList->SetAccessibleName("Values");
	values->AddChild(scroll_view_for(fValueList));

	fValueBox = new BBox(BRect(4, 15, 157, 67));
	values->AddChild(fValueBox);
	fValueControl = entry_field(BRect(2, 3, 147, 25), "Value", kMsgAddValue, this);
	// Works as for the attribute name, with a flag of its own, fValueTyped.
	fValueControl->SetModificationMessage(new BMessage(kMsgValueTyped));
	fValueBox->AddChild(fValueControl);

	fValueChangeButton = button(BRect(15, 69, 75, 90), "Change", "Change the selected value",
		kMsgChangeValue, this);
	values->AddChild(fValueChangeButton);
	fValueRemoveButton = button(BRect(80, 69, 145, 90), "Remove", "Remove the selected value",
		kMsgRemoveValue, this);
	values->AddChild(fValueRemoveButton);
}

void TagEditorView::_BuildSide(BView* background)
{
	BBox* side = new BBox(BRect(500, 16, 710, 415));
	background->AddChild(side);

	BBox* language = new BBox(BRect(5, 5, 205, 172));
	language->SetLabel("Language");
	side->AddChild(language);
	// The texts given to the language fields are the defaults of a new page. Clear and _Reset do
	// not return to them: they leave every text empty except the version.
	fNameControl = language_field(BRect(5, 12, 190, 30), "Name (label):",
		"HTML 4.0 Transitional", "Name (label): ", this);
	language->AddChild(fNameControl);
	fCaseSensitiveBox = new BCheckBox(BRect(5, 37, 190, 54), nullptr,
		"Case sensitive language", new BMessage(kMsgLanguageFieldEdited));
	fCaseSensitiveBox->SetTarget(this);
	language->AddChild(fCaseSensitiveBox);

	BBox* doctype = new BBox(BRect(5, 61, 195, 160));
	doctype->SetLabel("<!DOCTYPE ...> identification");
	language->AddChild(doctype);
	fDoctypeNameControl
		= language_field(BRect(5, 16, 105, 35), "Name:", "HTML", "Version: ", this);
	doctype->AddChild(fDoctypeNameControl);
	fDoctypeVersionControl
		= language_field(BRect(5, 42, 78, 65), "Version:", "4.0", "Version: ", this);
	doctype->AddChild(fDoctypeVersionControl);
	fDoctypeDTDControl
		= language_field(BRect(5, 68, 145, 95), "DTD:", "Transitional", "Version: ", this);
	doctype->AddChild(fDoctypeDTDControl);

	fVersionControl = language_field(BRect(5, 180, 140, 190), "Data File version:", "1.00",
		"Data File version: ", this);
	side->AddChild(fVersionControl);

	_BuildHelpText(side);
}

void TagEditorView::_BuildHelpText(BBox* side)
{
	BTextView* help = add_help_text(side, kHelpText);
	// Offsets count from 0 and the end is exclusive. "Case sensitive" fills 0 to 14; the first
	// paragraph with its two line breaks is 52 characters long, so "<!DOCTYPE>" fills 52 to 62.
	help->SetFontAndColor(0, 14, be_bold_font, B_FONT_ALL);
	help->SetFontAndColor(52, 62, be_bold_font, B_FONT_ALL);
}

void TagEditorView::MessageReceived(BMessage* message)
{
	// The document commands come first, so a message they handle does not reach the switch below.
	if (fDocument->HandleMessage(message))
		return;
	switch (message->what) {
		case kMsgTagSelected:
		case kMsgTagInvoked:
			_SelectTag();
			break;
		case kMsgAttributeSelected:
		case kMsgAttributeInvoked:
			_SelectAttribute();
			break;
		case kMsgValueSelected:
		case kMsgValueInvoked:
			// Selecting a value changes nothing else on the page. The cases are listed so that
			// these messages do not fall through to BView.
			break;
		case kMsgTagMoved:
		case kMsgAttributeMoved:
		case kMsgValueMoved:
			_ItemMoved(message);
			break;

		case kMsgAddTag:
			_AddTag();
			break;
		case kMsgRenameTag:
			_RenameTag();
			break;
		case kMsgCloneTag:
			_CloneTag();
			break;
		case kMsgRemoveTag:
			_RemoveTag();
			break;
		case kMsgPairTag:
			_SetPairTag();
			break;
		case kMsgTagInline:
		case kMsgTagBlock:
		case kMsgTagTable:
			_SetTagType(message->what);
			break;

		case kMsgAttributeTyped:
			fAttributeTyped = true;
			break;
		case kMsgAddAttribute:
			_AddAttribute();
			break;
		case kMsgRenameAttribute:
			_RenameAttribute();
			break;
		case kMsgRemoveAttribute:
			_RemoveAttribute();
			break;
		case kMsgAttributePlainText:
		case kMsgAttributeEnumerated:
		case kMsgAttributeBoolean:
		case kMsgAttributeColor:
			_SetAttributeType(message->what);
			break;

		case kMsgValueTyped:
			fValueTyped = true;
			break;
		case kMsgAddValue:
			_AddValue();
			break;
		case kMsgChangeValue:
			_ChangeValue();
			break;
		case kMsgRemoveValue:
			_RemoveValue();
			break;

		case kMsgLanguageFieldEdited:
			_LanguageFieldEdited();
			break;

		case kMsgUndo:
			_Undo();
			break;
		case kMsgRedo:
			_Redo();
			break;

		default:
			BView::MessageReceived(message);
			break;
	}
}

// Empties the document as one step of the history. The edit starts with no tags and cleared
// fields, and the swap exchanges these with the page's: with three tags in the document, the edit
// holds those three afterwards, ready for an undo.
void TagEditorView::Clear()
{
	_EmptyField(fTagNameControl);
	_EmptyField(fAttributeNameControl);
	_EmptyField(fValueControl);
	TagEdit edit(TagEdit::kReplaceDocument);
	edit.document = std::make_unique<TagEdit::Document>();
	edit.document->fields.version = "1.00";
	_SwapDocument(edit.document.get());
	// Follows the swap, since the edit is moved away here and must already hold the old document.
	_Record(std::move(edit));
	fAttributeFollowsTag = false;
	// Comes after the step is recorded, so the saved point is the emptied document. Undoing the
	// step then leaves that point and counts as a change.
	_SetChanged(false);
}

// Empties the document without recording a step, so the old definitions can be deleted at once
// instead of being held for an undo.
void TagEditorView::_Reset()
{
	// Empties the three lists and forgets the history.
	_ReleaseDocument();
	_ShowNoTag();
	_EmptyField(fTagNameControl);
	_EmptyField(fAttributeNameControl);
	_EmptyField(fValueControl);
	TagLanguageFields cleared;
	cleared.version = "1.00";
	_SetLanguageFields(cleared);
	fAttributeFollowsTag = false;
	// Marks the fields as they now read, so it must come after they are set; otherwise the cleared
	// texts would differ from the committed ones.
	_SetChanged(false);
}

bool TagEditorView::IsChanged() const
{
	// Reads the controls at the time of the call, so text typed but not yet committed counts as a
	// change too.
	return fTagDocument.IsChanged(_LanguageFields());
}

void TagEditorView::_EmptyField(BTextControl* control)
{
	BTextView* textView = control->TextView();
	textView->Delete(0, textView->TextLength());
	// The typed flags describe the text just deleted, so they are reset with it. The tag name
	// field has no such flag.
	if (control == fAttributeNameControl)
		fAttributeTyped = false;
	else if (control == fValueControl)
		fValueTyped = false;
}

// The two directions are not mirror images: true only forgets the saved point and leaves the
// committed fields alone, while false also takes the current field contents as committed.
void TagEditorView::_SetChanged(bool changed)
{
	if (changed)
		fTagDocument.MarkChanged();
	else
		fTagDocument.MarkSaved(_LanguageFields());
}

TagDocument::LanguageFields TagEditorView::_LanguageFields() const
{
	TagDocument::LanguageFields fields;
	fields.name = fNameControl->Text();
	// Any value other than off counts as case sensitive.
	fields.caseSensitive = fCaseSensitiveBox->Value() != B_CONTROL_OFF;
	fields.doctypeName = fDoctypeNameControl->Text();
	fields.doctypeVersion = fDoctypeVersionControl->Text();
	fields.doctypeDTD = fDoctypeDTDControl->Text();
	fields.version = fVersionControl->Text();
	return fields;
}

// Hands the tags still in the list to Keep, so that Release deletes them along with definitions
// removed earlier: two listed tags and one kept before make three deletions. Attributes and values
// still in place are not handed over, as their owners hold them.
void TagEditorView::_ReleaseDocument()
{
	// The lists let go of the items first: the definitions own them.
	for (int32 i = 0; i < fTagList->CountItems(); i++)
		fTagDocument.Keep(static_cast<TagListItem*>(fTagList->ItemAt(i))->Tag());
	fValueList->MakeEmpty();
	fAttributeList->MakeEmpty();
	fTagList->MakeEmpty();
	// Must come last: before this point the lists still point to items that are freed with their
	// definitions.
	fTagDocument.Release();
}
