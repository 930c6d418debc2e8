// The first page of the main window: edits one tag data file.
//
// The document is the tag list itself: the tags whose items stand in it, in list order. The
// attribute list shows the current tag's attributes and the value list the current
// attribute's values, through the definitions' own items. Every command of the page's
// controls comes back through the window's queue, and so does every selection, made by the
// user or by the page: adding, cloning, removing or dropping selects an item, and the
// selection handler then refills the lists that depend on it.
#ifndef TAG_EDITOR_VIEW_H
#define TAG_EDITOR_VIEW_H

#include "documents/DocumentCommands.h"
#include "tag_page/TagDocument.h"
#include "tag_page/TagEdit.h"

#include <interface/View.h>
#include <support/SupportDefs.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BBox;
class BButton;
class BCheckBox;
class BFile;
class BListItem;
class BListView;
class BMenuField;
class BMessage;
class BResources;
class BTextControl;
class BTextView;
class TagAttribute;
class TagAttributeValue;
class TagContentRecord;
class TagListItem;
class TagTemplate;
class YTabView;

class TagEditorView : public BView {
public:
	class _ListView;

	// Adds the page to `tabView` as its last tab, "Tag Editor", and builds its views. The
	// document has no file yet.
	explicit TagEditorView(YTabView* tabView);
	~TagEditorView() override;

	void MessageReceived(BMessage* message) override;

	// Back to an empty document: empty lists and entry fields, empty language fields, the
	// version "1.00", nothing current, unchanged. The current file stays. One step of the
	// history: undoing it brings the document back, changed.
	void Clear();

	// The tag data file: the descriptor record from the language fields and the "tags" record
	// from the tag list, each a message resource. Other resources of the file are kept, unless
	// `mode` asks for a file that holds the page's two records only. A save that cannot be
	// completed is shown in an alert and leaves the page marked changed; the result says
	// whether it was done.
	status_t Save(BFile* file,
		DocumentCommands::SaveMode mode = DocumentCommands::SaveMode::kKeepOtherResources);
	// Clears the page and fills it from `file`; a missing or damaged record is shown in an
	// alert and the other is still read. A file with neither is shown in both alerts and
	// leaves the page as it was; a file too large to be read gives one alert alone and leaves
	// it as it was too. Attributes and values beyond what a tag keeps are named in an alert,
	// and the page is then marked changed.
	DocumentCommands::LoadResult Load(const BFile* file);
	// Whether `file` holds a tag data file's descriptor record, which is what tells the kind
	// of a data file: the name of the file says nothing.
	static bool IsTagDataFile(const BFile* file);
	// The content record: one nested tag record per tag, under the tag's name, each with its
	// position in the list. The caller deletes it.
	BMessage* GenerateTagArchive() const;
	// Appends a tag for every nested record of `tags` (every entry of every field, field by
	// field in order, or in the order of their positions when every record has one) and
	// selects the first tag. Always true.
	bool OpenTagArchive(const BMessage* tags);

	// Whether the document has changes that were not saved: the edits made since it was last
	// loaded, saved or cleared were not all undone, or a language field holds an edit the user
	// has not committed (a field reports its edit only when the user commits it).
	bool IsChanged() const;
	// The likely mistakes that a save asks about, one description each.
	std::vector<std::string> Problems() const;

	// Whether the window may close as far as this page is concerned; asks the user about
	// unsaved changes.
	bool QuitRequested();
	// The document's file and panels.
	DocumentCommands* Document() const { return fDocument; }

private:
	friend struct TagEditorViewTestAccess;

	// OpenTagArchive on a record the page may take apart. When the counts are given, what
	// the tags left out of their records is added to them.
	bool _OpenTagArchive(BMessage* tags, int32* omittedAttributes, int32* omittedValues);
	// The same from a content record's flattened bytes that BMessage::CheckFlattened
	// accepted, which `record` keeps and the tags share, counting what the tags left out.
	void _OpenTagRecordBytes(const std::shared_ptr<const void>& record, size_t size,
		int32* omittedAttributes, int32* omittedValues);
	// Puts the tags in the list, in the order of their positions when `positioned`, and
	// selects the first.
	void _PlaceTags(std::vector<std::pair<int32, TagListItem*>>* tags, bool positioned);
	// Stores the content record in `resources`, in the bytes GenerateTagArchive would flatten
	// to, without building it; `record` holds what the resources refer to until they sync.
	status_t _StoreTagRecord(BResources* resources, TagContentRecord* record) const;
	// Whether Load would show anything of `file`; says why not as Load would.
	bool _CanLoad(const BFile* file) const;
	// Save without the report and the changed flag: the first failure's status, or B_OK.
	status_t _WriteFile(BFile* file, DocumentCommands::SaveMode mode) const;

	DocumentCommands::Page _DocumentPage();
	// A DTD (*.dtd) or HTML custom data (*.json) read whole, and what then fills the page
	// with it; nothing after a failure, which was shown.
	std::function<void()> _PrepareImport(const char* path);
	void _LoadImport(const BMessage& descriptor, BMessage* tags);

	void _BuildViews();
	void _BuildElements(BView* background);
	void _BuildAttributes(BBox* elements);
	void _BuildValues(BBox* attributes);
	void _BuildSide(BView* background);
	void _BuildHelpText(BBox* side);

	// Selection chain.
	void _SelectTag();
	void _SelectAttribute();
	// A drop in one of the lists ("from" and "to" as BListView::MoveItem takes them): the
	// definition moves in the document, and the dropped item, in its new place, is the
	// selection the page shows.
	void _ItemMoved(BMessage* message);
	void _ItemDropped(BListView* list, BListItem* item);

	// Tags.
	void _AddTag();
	void _RenameTag();
	void _CloneTag();
	void _RemoveTag();
	void _SetPairTag();
	void _SetTagType(uint32 command);

	// Attributes.
	void _AddAttribute();
	void _RenameAttribute();
	void _RemoveAttribute();
	void _SetAttributeType(uint32 command);

	// Values.
	void _AddValue();
	void _ChangeValue();
	void _RemoveValue();

	// The language fields send nothing of their own; a committed edit is one step.
	void _LanguageFieldEdited();

	// Undo and redo (TagEditorViewHistory.cpp). Every edit of the document records one step;
	// applying it shows what it changed.
	void _Undo();
	void _Redo();
	void _Record(TagEdit&& edit);
	void _Apply(TagEdit& edit, bool undo);
	void _ApplyPresence(const TagEdit& edit, bool present);
	void _ApplySwap(TagEdit& edit);
	void _ApplyMove(const TagEdit& edit, bool undo);
	void _SwapLanguageFields(TagEdit::Document* other);
	// Takes the tags out of the list and puts `other`'s in, with its fields; `other` then
	// holds what the page held.
	void _SwapDocument(TagEdit::Document* other);
	void _SetLanguageFields(const TagLanguageFields& fields);
	// Selects `tag`, and in its lists `attribute` and `value` when given, refilling the lists
	// from the definitions; nothing when the tag is not in the document.
	void _Show(TagTemplate* tag, TagAttribute* attribute = nullptr,
		TagAttributeValue* value = nullptr);
	// The tag at `index`, or the last one when it is past the end.
	void _ShowTagAt(int32 index);
	void _ShowNoTag();
	static void _Reveal(BListView* list, int32 index);
	// What New and Load start from: an empty document with no history, unchanged.
	void _Reset();

	void _ShowValueGroup();
	void _MarkTagType(int32 type);
	void _MarkAttributeType(int32 type);
	// A control that the page hides or disables while it has the keyboard focus hands the
	// focus to the list the change came from (`focusList`; the tag list for the pair tag box
	// and the tag type field), so that the next keys work that list and never land in a
	// field.
	void _HideValueGroup(BView* focusList);
	void _DisableTagFields();
	void _DisableTagType();
	void _HidePairTagBox();
	void _DisableAttributeType(BView* focusList);
	void _MoveFocusOutOf(BView* view, BView* focusList);
	// A disabled type field has no tag or attribute to show the kind of: it shows nothing.
	static void _DisableTypeField(BMenuField* field);
	void _SetChanged(bool changed);
	void _EmptyField(BTextControl* control);
	// Text typed into the attribute or value field and not yet entered belongs to the tag or
	// attribute it was typed for: it is added there before the selection moves on, as leaving
	// the field would add it, and never lands on the next one.
	void _EnterTypedAttribute();
	void _EnterTypedValue();
	TagDocument::LanguageFields _LanguageFields() const;

	// Empties the three lists and releases the document's definitions, with those the page
	// took out of it before.
	void _ReleaseDocument();

	_ListView* fTagList;
	_ListView* fAttributeList;
	_ListView* fValueList;
	BTextControl* fTagNameControl;
	BCheckBox* fPairTagBox;
	BMenuField* fTagTypeField;
	BTextControl* fAttributeNameControl;
	BMenuField* fAttributeTypeField;
	BBox* fValueBox;
	BTextControl* fValueControl;
	BButton* fValueChangeButton;
	BButton* fValueRemoveButton;
	BTextControl* fNameControl;
	BCheckBox* fCaseSensitiveBox;
	BTextControl* fDoctypeNameControl;
	BTextControl* fDoctypeVersionControl;
	BTextControl* fDoctypeDTDControl;
	BTextControl* fVersionControl;

	// What is shown and selected, what was taken out, and whether it changed.
	TagDocument fTagDocument;
	// Set while the attribute selection that a tag selection made is on its way: it comes
	// from the tag list.
	bool fAttributeFollowsTag = false;
	// The user typed into the field since it was last entered, used or emptied.
	bool fAttributeTyped = false;
	bool fValueTyped = false;

	// The document's file and panels (owned).
	DocumentCommands* fDocument;

	// Shown states of our own: IsHidden also counts the page, which is hidden whenever the
	// other tab is selected.
	bool fValueGroupShown;
	bool fPairTagShown;
};

#endif
