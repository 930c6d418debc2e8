// The one way in which tests, faults, fuzz targets and benchmarks reach inside the tag page:
// the page names this struct its friend, so it must be defined once for the whole program.
#ifndef QUORIN_TAG_EDITOR_VIEW_TEST_ACCESS_H
#define QUORIN_TAG_EDITOR_VIEW_TEST_ACCESS_H

#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"

#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/MenuField.h>
#include <interface/TextControl.h>

#include <string>
#include <vector>

class TagAttribute;
class TagTemplate;

struct TagEditorViewTestAccess {
	using ListView = TagEditorView::_ListView;

	static ListView* TagList(TagEditorView* page) { return page->fTagList; }
	static ListView* AttributeList(TagEditorView* page) { return page->fAttributeList; }
	static ListView* ValueList(TagEditorView* page) { return page->fValueList; }
	static BTextControl* TagName(TagEditorView* page) { return page->fTagNameControl; }
	static BCheckBox* PairTag(TagEditorView* page) { return page->fPairTagBox; }
	static BMenuField* TagType(TagEditorView* page) { return page->fTagTypeField; }
	static BTextControl* AttributeName(TagEditorView* page)
	{
		return page->fAttributeNameControl;
	}
	static BMenuField* AttributeType(TagEditorView* page) { return page->fAttributeTypeField; }
	static BBox* ValueBox(TagEditorView* page) { return page->fValueBox; }
	static BTextControl* Value(TagEditorView* page) { return page->fValueControl; }
	static BButton* ValueChange(TagEditorView* page) { return page->fValueChangeButton; }
	static BButton* ValueRemove(TagEditorView* page) { return page->fValueRemoveButton; }
	static BTextControl* Name(TagEditorView* page) { return page->fNameControl; }
	static BCheckBox* CaseSensitive(TagEditorView* page) { return page->fCaseSensitiveBox; }
	static BTextControl* DoctypeName(TagEditorView* page) { return page->fDoctypeNameControl; }
	static BTextControl* DoctypeVersion(TagEditorView* page)
	{
		return page->fDoctypeVersionControl;
	}
	static BTextControl* DoctypeDTD(TagEditorView* page) { return page->fDoctypeDTDControl; }
	static BTextControl* Version(TagEditorView* page) { return page->fVersionControl; }
	static TagDocument& Document(TagEditorView* page) { return page->fTagDocument; }
	static TagTemplate* CurrentTag(TagEditorView* page) { return Document(page).CurrentTag(); }
	static TagAttribute* CurrentAttribute(TagEditorView* page)
	{
		return Document(page).CurrentAttribute();
	}
	static bool ChangedFlag(TagEditorView* page) { return Document(page).ChangedFlag(); }
	// The document as it stands is taken as saved.
	static void ResetChangedFlag(TagEditorView* page)
	{
		Document(page).MarkSaved(page->_LanguageFields());
	}

	// What New does to the page, and what an import fills it with once read.
	static void Reset(TagEditorView* page) { page->_Reset(); }
	static void Import(TagEditorView* page, const BMessage& descriptor, BMessage* tags)
	{
		page->_LoadImport(descriptor, tags);
	}

	// The six language fields as text: version, name, case sensitivity ("on" or "off"), and
	// the three parts of the <!DOCTYPE> identification.
	static std::vector<std::string> LanguageFields(TagEditorView* page)
	{
		return { page->fVersionControl->Text(), page->fNameControl->Text(),
			page->fCaseSensitiveBox->Value() ? "on" : "off", page->fDoctypeNameControl->Text(),
			page->fDoctypeVersionControl->Text(), page->fDoctypeDTDControl->Text() };
	}
};

#endif
