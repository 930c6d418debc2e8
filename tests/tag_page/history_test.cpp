// Undo and redo of the page's edits, through the window's queue: every state is compared as
// the page writes it (the flattened tag record and the language fields), never as the page's
// own definitions say.
#include "tests/tag_page/TagPageTestSupport.h"

#include "interface/view/DragDrop.h"

#include <functional>
#include <random>

using namespace quorin_test;

namespace {

// The document as a save writes it.
struct Written {
	// Raw flattened bytes, which may hold NULs, so two documents are equal only when the order of
	// tags, attributes and values matches too.
	std::string tags;
	// In the order LanguageFields gives them; a test below relies on index 5 being the doctype
	// DTD.
	std::vector<std::string> fields;

	bool operator==(const Written& other) const
	{
		return tags == other.tags && fields == other.fields;
	}
	bool operator!=(const Written& other) const { return !(*this == other); }
};

// GoogleTest finds this by argument lookup when a comparison fails. The tag record is binary, so
// only its size is printed, while the fields are given in full.
void PrintTo(const Written& written, std::ostream* out)
{
	*out << written.tags.size() << " bytes of tags;";
	for (const std::string& field : written.fields)
		*out << " \"" << field << "\"";
}

} // namespace

class TagHistoryTest : public TagPageTest {
public:
	// Reads the document through the page's own archive call, whose result the caller owns. The
	// buffer gets its full size before Flatten fills it.
	Written Write()
	{
		std::unique_ptr<BMessage> archive(page->GenerateTagArchive());
		std::string bytes(archive->FlattenedSize(), '\0');
		EXPECT_EQ(archive->Flatten(bytes.data(), bytes.size()), B_OK);
		return {bytes, Access::LanguageFields(page)};
	}

	// Tags a (x enumerated with 1, 2 and 3; y), b (z) and c, as a file read holds them:
	// nothing changed, no history.
	void Standard()
	{
		Access::Reset(page);
		AddTagWith("a", {"x", "y"}, {"1", "2", "3"});
		AddTagWith("b", {"z"});
		AddTag("c");
		// Taken before the second Reset, which empties the page. Reading it back drops the steps
		// that built the document, so the first undo in a test can only meet that test's own
		// edits.
		std::unique_ptr<BMessage> archive(page->GenerateTagArchive());
		Access::Reset(page);
		page->OpenTagArchive(archive.get());
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void Undo() { Post(kMsgUndo); }
	void Redo() { Post(kMsgRedo); }

	void SelectValue(int32 index)
	{
		Access::ValueList(page)->Select(index);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// The item is marked before its command is posted, so the menu already shows the new kind when
	// the page handles the message.
	void Kind(BMenuField* field, uint32 command)
	{
		field->Menu()->FindItem(command)->SetMarked(true);
		Post(command);
	}

	// A drag of item `from` of `list` dropped onto item `onto`, or below the last one.
	void Drag(BListView* list, int32 from, int32 onto)
	{
		BMessage drag(kMsgListDrag);
		drag.AddInt32("index", from);
		// Starts as a point 20 below the last item, which stands for a drop at the end; the list
		// must therefore hold at least one item. With tags a, b and c, dragging 0 onto 3 gives b,
		// c, a.
		BPoint point(10, list->ItemFrame(list->CountItems() - 1).bottom + 20);
		if (onto < list->CountItems()) {
			BRect frame = list->ItemFrame(onto);
			point = BPoint(frame.left + 10, (frame.top + frame.bottom) / 2);
		}
		// The drop point is recorded in screen coordinates, hence the conversion from the list's
		// own.
		mark_dropped(&drag, list->ConvertToScreen(point), BPoint(), list);
		ASSERT_EQ(window->PostMessage(&drag, list), B_OK);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// Asks the page which tag it edits, while SelectedText asks the list what it highlights. Tests
	// check both, since an undo has to keep the two in step.
	std::string ShownTag()
	{
		TagTemplate* tag = Access::CurrentTag(page);
		return tag != nullptr ? tag->Name() : "";
	}

	std::string ShownAttribute()
	{
		TagAttribute* attribute = Access::CurrentAttribute(page);
		return attribute != nullptr ? attribute->Name() : "";
	}

	std::string SelectedText(BListView* list)
	{
		int32 index = list->CurrentSelection();
		return index >= 0 ? static_cast<BStringItem*>(list->ItemAt(index))->Text() : "";
	}
};

TEST_F(TagHistoryTest, EveryKindOfEditIsUndoneAndRedoneWithTheChangedFlag)
{
	// Each case starts from the standard document with tag a selected, so x is its current
	// attribute. An undone removal shows the item brought back; an undone addition shows a
	// neighbour, as "add attribute" ends on y once w is gone.
	struct Case {
		const char* what;
		std::function<void(TagHistoryTest&)> edit;
		// What the page shows after the undo: tag and attribute ("" for none).
		const char* tag;
		const char* attribute;
		// Also decides the flag expected after the undo, which is the opposite one.
		bool changedAfterEdit = true;
	};
	using T = TagHistoryTest;
	const Case cases[] = {
		{"add tag", [](T& t) { t.AddTag("new"); }, "c", ""},
		{"rename tag",
			[](T& t) { t.Enter(Access::TagName(t.page), "renamed", kMsgRenameTag); }, "a", "x"},
		{"clone tag", [](T& t) { t.Post(kMsgCloneTag); }, "c", ""},
		{"remove tag",
			[](T& t) {
				// Selecting makes no history step: the single Undo below has to bring the tag
				// back, not the earlier selection.
				t.SelectTag(1);
				t.Post(kMsgRemoveTag);
			},
			"b", "z"},
		{"pair flag",
			[](T& t) {
				// The box changes first because the posted command carries no value of its own.
				Access::PairTag(t.page)->SetValue(B_CONTROL_OFF);
				t.Post(kMsgPairTag);
			},
			"a", "x"},
		{"tag kind", [](T& t) { t.Kind(Access::TagType(t.page), kMsgTagTable); }, "a", "x"},
		{"add attribute", [](T& t) { t.AddAttribute("w"); }, "a", "y"},
		{"rename attribute",
			[](T& t) { t.Enter(Access::AttributeName(t.page), "x2", kMsgRenameAttribute); },
			"a", "x"},
		{"remove attribute",
			[](T& t) {
				t.SelectAttribute(1);
				t.Post(kMsgRemoveAttribute);
			},
			"a", "y"},
		{"attribute kind",
			[](T& t) { t.Kind(Access::AttributeType(t.page), kMsgAttributeColor); }, "a", "x"},
		{"add value", [](T& t) { t.AddValue("4"); }, "a", "x"},
		{"change value",
			[](T& t) {
				t.SelectValue(0);
				t.Enter(Access::Value(t.page), "one", kMsgChangeValue);
			},
			"a", "x"},
		{"remove value",
			[](T& t) {
				t.SelectValue(1);
				t.Post(kMsgRemoveValue);
			},
			"a", "x"},
		{"drag tag", [](T& t) { t.Drag(Access::TagList(t.page), 0, 3); }, "a", "x"},
		{"drag attribute", [](T& t) { t.Drag(Access::AttributeList(t.page), 1, 0); }, "a",
			"y"},
		{"drag value", [](T& t) { t.Drag(Access::ValueList(t.page), 0, 2); }, "a", "x"},
		{"language field",
			[](T& t) {
				Access::DoctypeDTD(t.page)->SetText("Strict");
				t.Post(kMsgLanguageFieldEdited);
			},
			"a", "x"},
		{"case sensitive box",
			[](T& t) {
				Access::CaseSensitive(t.page)->SetValue(B_CONTROL_ON);
				t.Post(kMsgLanguageFieldEdited);
			},
			"a", "x"},
		// A cleared document counts as unchanged, as New's does; its undo is a change.
		{"clear", [](T& t) { t.page->Clear(); }, "a", "x", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Standard();
		SelectTag(0);
		Written before = Write();
		ASSERT_FALSE(page->IsChanged());

		c.edit(*this);
		Written after = Write();
		// Guards against an edit that did nothing, for which the undo check below would pass
		// without proving anything.
		ASSERT_NE(after, before);
		EXPECT_EQ(page->IsChanged(), c.changedAfterEdit);

		Undo();
		EXPECT_EQ(Write(), before);
		// For an ordinary edit the undo returns to the unchanged document, so the flag goes off.
		// For "clear" the empty document was the unchanged one, so going back turns the flag on.
		EXPECT_EQ(page->IsChanged(), !c.changedAfterEdit);
		EXPECT_EQ(ShownTag(), c.tag);
		EXPECT_EQ(SelectedText(Access::TagList(page)), c.tag);
		EXPECT_EQ(ShownAttribute(), c.attribute);

		Redo();
		EXPECT_EQ(Write(), after);
		EXPECT_EQ(page->IsChanged(), c.changedAfterEdit);

		// Nothing further either way: the ends of the history change nothing.
		Redo();
		EXPECT_EQ(Write(), after);
		Undo();
		// The first Undo takes the edit back and this one finds the history empty, so the document
		// must stay as it was before.
		Undo();
		EXPECT_EQ(Write(), before);
	}
}

TEST_F(TagHistoryTest, SaveKeepsTheHistoryAndTheSavedStateClearsTheFlag)
{
	Standard();
	AddTag("d");
	AddTag("e");
	// As Save does when the file is written.
	Access::ResetChangedFlag(page);
	Written saved = Write();
	Undo();
	EXPECT_TRUE(page->IsChanged());
	Redo();
	EXPECT_FALSE(page->IsChanged());
	EXPECT_EQ(Write(), saved);

	// A new edit after an undo drops the steps undone: the saved state cannot come back.
	Undo();
	// The history is again two steps long, d and f where the save had d and e. The flag must still
	// be set, so the number of steps alone cannot tell whether the saved state is back.
	AddTag("f");
	Redo();
	EXPECT_TRUE(page->IsChanged());
	EXPECT_EQ(Tags(), (std::vector<std::string>{"a", "b", "c", "d", "f"}));

	// New forgets it all.
	Access::Reset(page);
	Undo();
	EXPECT_TRUE(Tags().empty());
	EXPECT_FALSE(page->IsChanged());
}

// Removing the last tag leaves the page with no current tag, so the undo has to restore the list
// item, the current tag, the attribute list and the enabled controls together.
TEST_F(TagHistoryTest, UndoOfTheOnlyTagsRemovalBringsItBackAndEditsLandOnIt)
{
	Access::Reset(page);
	AddTagWith("only", {"x", "y"}, {"1"});
	Access::ResetChangedFlag(page);
	Written before = Write();
	SelectTag(0);
	Post(kMsgRemoveTag);
	ASSERT_TRUE(Tags().empty());
	ASSERT_EQ(Access::CurrentTag(page), nullptr);

	Undo();
	EXPECT_EQ(Write(), before);
	EXPECT_FALSE(page->IsChanged());
	ASSERT_EQ(Tags(), std::vector<std::string>{"only"});
	EXPECT_EQ(ShownTag(), "only");
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"x", "y"}));
	EXPECT_TRUE(Access::PairTag(page)->IsEnabled());

	// The next edit goes to the tag brought back, and to nothing that was removed.
	AddAttribute("w");
	// The tag is looked up in the list again instead of being kept from before the removal, so
	// this sees the object the list holds now.
	EXPECT_EQ(attribute_names(static_cast<TagListItem*>(Access::TagList(page)->ItemAt(0))->Tag()),
		(std::vector<std::string>{"x", "y", "w"}));
}

TEST_F(TagHistoryTest, UndoOfADraggedTagPutsItBackWithItsAttributes)
{
	Standard();
	Written before = Write();
	SelectTag(0);
	// Picks y, not the first attribute, so the drag and its undo happen with a selection other
	// than the default.
	SelectAttribute(1);
	Drag(Access::TagList(page), 0, 3);
	ASSERT_EQ(Tags(), (std::vector<std::string>{"b", "c", "a"}));

	Undo();
	EXPECT_EQ(Write(), before);
	ASSERT_EQ(Tags(), (std::vector<std::string>{"a", "b", "c"}));
	EXPECT_EQ(Access::TagList(page)->CurrentSelection(), 0);
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"x", "y"}));
	// The attribute field renames the attribute shown, of the tag brought back.
	SelectAttribute(1);
	// Checks that the field edits the tag now in the list: a rename landing on any other object
	// would leave x, y here.
	Enter(Access::AttributeName(page), "y2", kMsgRenameAttribute);
	EXPECT_EQ(attribute_names(static_cast<TagListItem*>(Access::TagList(page)->ItemAt(0))->Tag()),
		(std::vector<std::string>{"x", "y2"}));
}

TEST_F(TagHistoryTest, AnImportIsOneStepBackToTheDocumentBefore)
{
	Standard();
	Written before = Write();
	BMessage descriptor;
	descriptor.AddString("name", "Imported");
	descriptor.AddFloat("version", 2.0f);
	BMessage tags;
	for (const char* name : {"p", "q"}) {
		BMessage tag;
		tag.AddString("name", name);
		tags.AddMessage(name, &tag);
	}
	// Replaces the whole document, tags and language fields alike, yet a single Undo has to bring
	// all of it back.
	Access::Import(page, descriptor, &tags);
	Written imported = Write();
	ASSERT_EQ(Tags(), (std::vector<std::string>{"p", "q"}));
	EXPECT_TRUE(page->IsChanged());

	Undo();
	EXPECT_EQ(Write(), before);
	EXPECT_FALSE(page->IsChanged());
	EXPECT_EQ(ShownTag(), "a");
	Redo();
	EXPECT_EQ(Write(), imported);
	EXPECT_TRUE(page->IsChanged());
	EXPECT_EQ(ShownTag(), "p");
}

namespace {

// One edit the random sequence makes, by list positions, so that it can be made again on
// another document in the same state.
struct Edit {
	// 0 to 6 act on a tag: add, rename, clone, remove, pair flag, kind, drag. 7 to 11 act on an
	// attribute: add, rename, remove, kind, drag. 12 to 15 act on a value: add, change, remove,
	// drag. 16 edits a language field. Draw and Make compare these numbers as ranges, so a new
	// kind must keep the groups together.
	int kind;
	// For kind 16 this is the language field's number, 0 to 5, instead of a list position.
	int32 tag;
	int32 attribute;
	int32 value;
	// Where a drag is dropped, the list's count meaning below the last item; the two kind edits
	// use it to choose a menu item.
	int32 to;
	std::string text;
};

const int kEditKinds = 17;

} // namespace

// Draw looks at the page to choose an edit it can carry out, and Make carries it out from the
// stored positions alone. That split lets the surviving edits be replayed later without drawing
// again.
class TagHistorySequenceTest : public TagHistoryTest {
protected:
	int32 Count(BListView* list) { return list->CountItems(); }

	// A random edit that the page can make in its state now; false when the one drawn cannot.
	bool Draw(std::mt19937& random, int serial, Edit* edit)
	{
		// Gives 0 to count - 1, so count must be at least 1; empty lists are turned away before
		// each call.
		auto pick = [&random](int32 count) {
			return static_cast<int32>(std::uniform_int_distribution<int32>(0, count - 1)(random));
		};
		// The value edits need an enumerated attribute first: drawn more often.
		const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 10, 10, 12,
			12, 13, 13, 14, 15, 15};
		edit->kind = kinds[pick(sizeof(kinds) / sizeof(kinds[0]))];
		// Unique to each step of the sequence, so a new name or value does not clash with one
		// already there.
		edit->text = "t" + std::to_string(serial);
		int32 tags = Count(Access::TagList(page));
		// Adding a tag and editing a language field need no tag, so both are settled before the
		// empty list is turned away.
		if (edit->kind == 0)
			return true;
		if (edit->kind == 16) {
			edit->tag = pick(6);
			return true;
		}
		if (tags == 0)
			return false;
		edit->tag = pick(tags);
		edit->to = pick(tags + 1);
		if (edit->kind >= 12) {
			// An enumerated attribute to edit the values of.
			std::vector<std::pair<int32, int32>> enumerated;
			for (int32 t = 0; t < tags; t++) {
				TagListItem* item = static_cast<TagListItem*>(Access::TagList(page)->ItemAt(t));
				TagAttribute* const* a = item->Tag()->Attributes();
				for (int32 i = 0; a[i] != nullptr; i++) {
					if (a[i]->Type() == ATTRIBUTE_ENUMERATED)
						enumerated.emplace_back(t, i);
				}
			}
			if (enumerated.empty())
				return false;
			// Replaces the tag drawn above, since that one may have no enumerated attribute.
			auto [tag, attribute] = enumerated[pick(static_cast<int32>(enumerated.size()))];
			edit->tag = tag;
			edit->attribute = attribute;
		}
		if (edit->kind <= 6)
			return true;
		// The attribute list shows only the selected tag, so the page has to select it before
		// counting. This changes no document data, even if the draw then fails.
		SelectTag(edit->tag);
		int32 attributes = Count(Access::AttributeList(page));
		// A full tag is not drawn: an addition that did not happen would sit in the test's list of
		// edits without a history step to match.
		if (edit->kind == 7)
			return attributes < kMaxTagAttributes;
		if (attributes == 0)
			return false;
		// Kinds 12 and up keep the enumerated attribute found above.
		if (edit->kind < 12)
			edit->attribute = pick(attributes);
		edit->to = pick(attributes + 1);
		if (edit->kind <= 11)
			return true;
		SelectAttribute(edit->attribute);
		if (Access::CurrentAttribute(page)->Type() != ATTRIBUTE_ENUMERATED)
			return false;
		int32 values = Count(Access::ValueList(page));
		if (edit->kind == 12)
			return values < kMaxAttributeValues;
		if (values == 0)
			return false;
		edit->value = pick(values);
		edit->to = pick(values + 1);
		return true;
	}

	// Selects downwards, tag, then attribute, then value, and returns as soon as the edit's level
	// is reached. The positions hold only if the document is in the state the edit was drawn for.
	void Make(const Edit& edit)
	{
		if (edit.kind == 0) {
			AddTag(edit.text.c_str());
			return;
		}
		if (edit.kind == 16) {
			BTextControl* const fields[] = {Access::Name(page), Access::DoctypeName(page),
				Access::DoctypeVersion(page), Access::DoctypeDTD(page), Access::Version(page)};
			if (edit.tag < 5)
				fields[edit.tag]->SetText(edit.text.c_str());
			else {
				BCheckBox* box = Access::CaseSensitive(page);
				// Flips whatever the box shows, which gives the same result in a replay because
				// the state before it is the same.
				box->SetValue(box->Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
			}
			Post(kMsgLanguageFieldEdited);
			return;
		}
		SelectTag(edit.tag);
		const uint32 tagKinds[] = {kMsgTagInline, kMsgTagBlock, kMsgTagTable};
		const uint32 attributeKinds[] = {kMsgAttributePlainText, kMsgAttributeEnumerated,
			kMsgAttributeBoolean, kMsgAttributeColor};
		switch (edit.kind) {
			case 1: Enter(Access::TagName(page), edit.text.c_str(), kMsgRenameTag); return;
			case 2: Post(kMsgCloneTag); return;
			case 3: Post(kMsgRemoveTag); return;
			case 4: {
				BCheckBox* box = Access::PairTag(page);
				box->SetValue(box->Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
				Post(kMsgPairTag);
				return;
			}
			// The remainder keeps the index within the three kinds: a `to` of 4 picks
			// kMsgTagBlock.
			case 5: Kind(Access::TagType(page), tagKinds[edit.to % 3]); return;
			case 6: Drag(Access::TagList(page), edit.tag, edit.to); return;
			case 7: AddAttribute(edit.text.c_str()); return;
			default: break;
		}
		SelectAttribute(edit.attribute);
		switch (edit.kind) {
			case 8:
				Enter(Access::AttributeName(page), edit.text.c_str(), kMsgRenameAttribute);
				return;
			case 9: Post(kMsgRemoveAttribute); return;
			// Enumerated half the time, so that there are values to edit.
			case 10:
				Kind(Access::AttributeType(page), attributeKinds[edit.to % 2 == 0 ? 1 : edit.to % 4]);
				return;
			case 11: Drag(Access::AttributeList(page), edit.attribute, edit.to); return;
			case 12: AddValue(edit.text.c_str()); return;
			default: break;
		}
		SelectValue(edit.value);
		switch (edit.kind) {
			case 13: Enter(Access::Value(page), edit.text.c_str(), kMsgChangeValue); return;
			case 14: Post(kMsgRemoveValue); return;
			// Only kind 15, the drag of a value, gets this far.
			default: Drag(Access::ValueList(page), edit.value, edit.to); return;
		}
	}
};

TEST_F(TagHistorySequenceTest, RandomEditsAndUndosEndAsTheirSurvivingEditsReplayed)
{
	// A fixed seed, so a failing sequence can be run again.
	std::mt19937 random(20270102);
	Access::Reset(page);
	// `made` mirrors the page's undo steps and `undone` its redo steps, last one at the back. They
	// stay in step only while every edit made is exactly one history step.
	std::vector<Edit> made;
	std::vector<Edit> undone;
	for (int serial = 0; serial < 600; serial++) {
		int roll = std::uniform_int_distribution<int>(0, 9)(random);
		// Two rolls in ten undo and one redoes. With nothing to undo, a roll of 0 or 1 falls
		// through to the redo, and with nothing to redo either, to a new edit.
		if (roll < 2 && !made.empty()) {
			Undo();
			undone.push_back(made.back());
			made.pop_back();
		} else if (roll < 3 && !undone.empty()) {
			Redo();
			made.push_back(undone.back());
			undone.pop_back();
		} else {
			Edit edit;
			bool drawn = false;
			for (int attempt = 0; attempt < 40 && !drawn; attempt++)
				drawn = Draw(random, serial, &edit);
			// After 40 draws that do not fit the page, this step is skipped and both lists stay as
			// they are.
			if (!drawn)
				continue;
			Make(edit);
			made.push_back(edit);
			// A new edit drops the page's redo steps, so the mirror drops them too.
			undone.clear();
		}
	}
	Written result = Write();
	// Makes sure enough edits survive for the comparison to mean something.
	ASSERT_GT(made.size(), 50u);

	// Replays from the same empty page without any undo, so a trace left by an undone edit would
	// show up as a difference.
	Access::Reset(page);
	for (const Edit& edit : made)
		Make(edit);
	EXPECT_EQ(Write(), result);
}

TEST_F(TagHistoryTest, AnUndoOfAFieldEditLeavesTypingNotYetCommittedInAnother)
{
	Standard();
	Access::ResetChangedFlag(page);
	Written before = Write();
	Access::DoctypeDTD(page)->SetText("Strict");
	Post(kMsgLanguageFieldEdited);
	// Set without posting the edit message, so the page has no history step for it yet.
	Access::Name(page)->SetText("XHTML");

	Undo();
	// Only the DTD, the field of the undone step, goes back; restoring every field at once would
	// wipe out the typed name.
	EXPECT_STREQ(Access::DoctypeDTD(page)->Text(), before.fields[5].c_str());
	EXPECT_STREQ(Access::Name(page)->Text(), "XHTML");
	// Still a change that closing must not lose.
	EXPECT_TRUE(page->IsChanged());
	Redo();
	EXPECT_STREQ(Access::DoctypeDTD(page)->Text(), "Strict");
	EXPECT_STREQ(Access::Name(page)->Text(), "XHTML");

	// Committed, the name is a step of its own.
	Post(kMsgLanguageFieldEdited);
	// Takes back the name, and the next Undo the DTD, which leaves the document as it was at the
	// start.
	Undo();
	Undo();
	EXPECT_EQ(Write(), before);
	EXPECT_FALSE(page->IsChanged());
}
