// Fields and values of a record: adding, finding, replacing, removing and walking.
#include <app/Message.h>
#include <support/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(MessageRecord, ValuesUnderOneNameKeepTheirOrder)
{
	BMessage record('ntag');
	ASSERT_EQ(record.AddString("word", "if"), B_OK);
	ASSERT_EQ(record.AddString("word", "else"), B_OK);

	const char* text = nullptr;
	ASSERT_EQ(record.FindString("word", &text), B_OK);
	EXPECT_STREQ(text, "if");
	ASSERT_EQ(record.FindString("word", 1, &text), B_OK);
	EXPECT_STREQ(text, "else");

	// From here on text holds a known value, so the last check can show that none of the failed
	// lookups wrote to it. An index past the two values or below zero gives B_BAD_INDEX, an
	// unknown name B_NAME_NOT_FOUND.
	text = "untouched";
	EXPECT_EQ(record.FindString("word", 2, &text), B_BAD_INDEX);
	EXPECT_EQ(record.FindString("word", -1, &text), B_BAD_INDEX);
	EXPECT_EQ(record.FindString("missing", &text), B_NAME_NOT_FOUND);
	EXPECT_STREQ(text, "untouched");

	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(record.GetInfo("word", &type, &count), B_OK);
	EXPECT_EQ(type, B_STRING_TYPE);
	EXPECT_EQ(count, 2);
}

TEST(MessageRecord, AddingAnotherTypeUnderANameFails)
{
	BMessage record;
	ASSERT_EQ(record.AddInt32("type", 1), B_OK);
	// The first value fixes the type of a field. Later adds of another type are refused and leave
	// the field as it was, with its one int32.
	EXPECT_EQ(record.AddString("type", "block"), B_BAD_TYPE);
	EXPECT_EQ(record.AddMessage("type", &record), B_BAD_TYPE);

	int32 count = 0;
	type_code type = 0;
	ASSERT_EQ(record.GetInfo("type", &type, &count), B_OK);
	EXPECT_EQ(type, B_INT32_TYPE);
	EXPECT_EQ(count, 1);

	const char* text = nullptr;
	EXPECT_EQ(record.FindString("type", &text), B_BAD_TYPE);
	EXPECT_EQ(text, nullptr);
}

TEST(MessageRecord, InvalidArgumentsAreRefused)
{
	BMessage record;
	EXPECT_EQ(record.AddInt32(nullptr, 1), B_BAD_VALUE);
	EXPECT_EQ(record.AddInt32("", 1), B_BAD_VALUE);
	EXPECT_EQ(record.AddString("name", static_cast<const char*>(nullptr)), B_BAD_VALUE);
	EXPECT_EQ(record.AddRef("ref", nullptr), B_BAD_VALUE);
	EXPECT_EQ(record.AddMessage("nested", nullptr), B_BAD_VALUE);
	// B_ANY_TYPE serves as the wildcard when looking up and counting, so no stored value may carry
	// it.
	EXPECT_EQ(record.AddData("any", B_ANY_TYPE, "x", 1), B_BAD_TYPE);
	EXPECT_TRUE(record.IsEmpty());

	int32 value;
	EXPECT_EQ(record.FindInt32(nullptr, &value), B_BAD_VALUE);
	EXPECT_EQ(record.AddInt32("n", 1), B_OK);
	EXPECT_EQ(record.FindInt32("n", static_cast<int32*>(nullptr)), B_BAD_VALUE);
}

TEST(MessageRecord, NestedRecordIsACopy)
{
	BMessage attribute;
	attribute.AddString("name", "align");
	BMessage tag;
	ASSERT_EQ(tag.AddMessage("attribute", &attribute), B_OK);

	// The owner changes its record afterwards; the stored copy must not follow.
	attribute.ReplaceString("name", "valign");
	attribute.AddString("value", "top");

	BMessage found;
	ASSERT_EQ(tag.FindMessage("attribute", &found), B_OK);
	EXPECT_STREQ(found.GetString("name"), "align");
	EXPECT_FALSE(found.HasString("value"));

	// Nor does changing what FindMessage handed out.
	found.ReplaceString("name", "other");
	BMessage again;
	ASSERT_EQ(tag.FindMessage("attribute", &again), B_OK);
	EXPECT_STREQ(again.GetString("name"), "align");
}

TEST(MessageRecord, TakeMessageMovesTheNestedRecordOut)
{
	BMessage tags;
	for (const char* name : {"a", "b"}) {
		BMessage tag('tag ');
		tag.AddString("name", name);
		ASSERT_EQ(tags.AddMessage("tag", &tag), B_OK);
	}
	tags.AddString("other", "x");

	BMessage taken;
	ASSERT_EQ(tags.TakeMessage("tag", 1, &taken), B_OK);
	EXPECT_EQ(taken.what, uint32('tag '));
	EXPECT_STREQ(taken.GetString("name"), "b");

	// An empty record stays in its place; the field and its other entries are as they were.
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(tags.GetInfo("tag", &type, &count), B_OK);
	EXPECT_EQ(count, 2);
	BMessage left;
	ASSERT_EQ(tags.FindMessage("tag", 1, &left), B_OK);
	EXPECT_TRUE(left.IsEmpty());
	EXPECT_EQ(left.what, 0u);
	ASSERT_EQ(tags.FindMessage("tag", 0, &left), B_OK);
	EXPECT_STREQ(left.GetString("name"), "a");
	// The emptied record still counts as a valid nested body, so tags can be flattened after a
	// take.
	EXPECT_GT(tags.FlattenedSize(), 0);

	EXPECT_EQ(tags.TakeMessage("tag", 2, &taken), B_BAD_INDEX);
	EXPECT_EQ(tags.TakeMessage("other", 0, &taken), B_BAD_TYPE);
	EXPECT_EQ(tags.TakeMessage("none", 0, &taken), B_NAME_NOT_FOUND);
	EXPECT_EQ(tags.TakeMessage("tag", 0, nullptr), B_BAD_VALUE);
	EXPECT_STREQ(taken.GetString("name"), "b");
}

TEST(MessageRecord, AddingByMoveStoresWhatACopyWould)
{
	// Returns an 'attr' record with one name and the given number of "value" strings, counted from
	// "0"; with 0 there is no "value" field at all.
	auto attribute = [](const char* name, int values) {
		BMessage record('attr');
		record.AddString("name", name);
		for (int i = 0; i < values; i++)
			record.AddString("value", std::to_string(i).c_str());
		return record;
	};
	BMessage copied;
	BMessage moved;
	for (int i = 0; i < 3; i++) {
		BMessage tag('tag ');
		tag.AddString("name", "p");
		BMessage movedTag('tag ');
		movedTag.AddString("name", "p");
		for (int a = 0; a < 4; a++) {
			BMessage source = attribute(a % 2 ? "align" : "dir", a);
			// The copying add has to come first: the moving one leaves source without fields and
			// with command 0, which the two checks after it pin down.
			ASSERT_EQ(tag.AddMessage("attribute", &source), B_OK);
			ASSERT_EQ(movedTag.AddMessage("attribute", std::move(source)), B_OK);
			EXPECT_TRUE(source.IsEmpty());
			EXPECT_EQ(source.what, 0u);
		}
		tag.AddInt32("type", i);
		movedTag.AddInt32("type", i);
		// Both records get their tags under "p", "b" and "p" again, so "p" ends with two values (i
		// = 0 and 2) and "b" with one. This covers moving into a field that already exists as well
		// as into a new one.
		ASSERT_EQ(copied.AddMessage(i == 1 ? "b" : "p", &tag), B_OK);
		ASSERT_EQ(moved.AddMessage(i == 1 ? "b" : "p", std::move(movedTag)), B_OK);
	}
	ASSERT_EQ(moved.FlattenedSize(), copied.FlattenedSize());
	std::string copiedBytes(copied.FlattenedSize(), '\0');
	std::string movedBytes(moved.FlattenedSize(), '\0');
	ASSERT_EQ(copied.Flatten(copiedBytes.data(), ssize_t(copiedBytes.size())), B_OK);
	ASSERT_EQ(moved.Flatten(movedBytes.data(), ssize_t(movedBytes.size())), B_OK);
	EXPECT_EQ(movedBytes, copiedBytes);
	EXPECT_TRUE(moved.HasSameData(copied));

	// What cannot be added stays with its owner.
	EXPECT_EQ(moved.AddMessage("self", std::move(moved)), B_BAD_VALUE);
	EXPECT_EQ(moved.CountNames(B_ANY_TYPE), copied.CountNames(B_ANY_TYPE));
	BMessage chain;
	// Wraps chain one level deeper on each pass: outer takes it over and then becomes the new
	// chain. After the loop it holds B_MESSAGE_MAX_NESTING levels below itself.
	for (int level = 0; level < B_MESSAGE_MAX_NESTING; level++) {
		BMessage outer;
		ASSERT_EQ(outer.AddMessage("inner", std::move(chain)), B_OK) << level;
		chain = std::move(outer);
	}
	BMessage tooDeep;
	// One level more is refused. chain is passed through std::move, but a failed add takes nothing
	// from it, so it can be checked and passed again below.
	EXPECT_EQ(tooDeep.AddMessage("inner", std::move(chain)), B_BAD_VALUE);
	EXPECT_FALSE(chain.IsEmpty());
	EXPECT_TRUE(tooDeep.IsEmpty());
	EXPECT_EQ(tooDeep.AddMessage("", std::move(chain)), B_BAD_VALUE);
	EXPECT_FALSE(chain.IsEmpty());
}

TEST(MessageRecord, PeekMessageShowsTheNestedRecordWhereItStands)
{
	BMessage tags;
	BMessage tag('tag ');
	tag.AddString("name", "a");
	ASSERT_EQ(tags.AddMessage("tag", &tag), B_OK);
	tags.AddString("other", "x");

	const BMessage* peeked = nullptr;
	// PeekMessage hands out the address of the stored record instead of a copy, so what it shows
	// follows later changes in that place.
	ASSERT_EQ(tags.PeekMessage("tag", 0, &peeked), B_OK);
	EXPECT_EQ(peeked->what, uint32('tag '));
	EXPECT_STREQ(peeked->GetString("name"), "a");
	// The record itself: what is taken out of its place was the peeked one.
	const BMessage* again = nullptr;
	ASSERT_EQ(tags.PeekMessage("tag", 0, &again), B_OK);
	EXPECT_EQ(again, peeked);
	BMessage taken;
	ASSERT_EQ(tags.TakeMessage("tag", 0, &taken), B_OK);
	// peeked still points to the same place after the take and now sees the empty record left
	// there.
	EXPECT_TRUE(peeked->IsEmpty());

	EXPECT_EQ(tags.PeekMessage("tag", 1, &peeked), B_BAD_INDEX);
	EXPECT_EQ(tags.PeekMessage("other", 0, &peeked), B_BAD_TYPE);
	EXPECT_EQ(tags.PeekMessage("none", 0, &peeked), B_NAME_NOT_FOUND);
	EXPECT_EQ(tags.PeekMessage("tag", 0, nullptr), B_BAD_VALUE);
}

TEST(MessageRecord, RecordCanBeAddedToAndFoundIntoItself)
{
	BMessage record('self');
	record.AddInt32("level", 0);
	// Each add copies the record as it is at that moment. Value 0 therefore holds just "level",
	// while value 1 also contains the first copy as its own "inner".
	ASSERT_EQ(record.AddMessage("inner", &record), B_OK);
	ASSERT_EQ(record.AddMessage("inner", &record), B_OK);

	BMessage second;
	ASSERT_EQ(record.FindMessage("inner", 1, &second), B_OK);
	EXPECT_EQ(second.GetInt32("level", -1), 0);
	EXPECT_TRUE(second.HasMessage("inner"));
	EXPECT_FALSE(second.HasMessage("inner", 1));

	// Target and container are the same record here: the nested one has to be saved before the old
	// fields go, or the source would be destroyed halfway. The result is value 0, which has
	// "level" but no "inner".
	ASSERT_EQ(record.FindMessage("inner", 0, &record), B_OK);
	EXPECT_EQ(record.what, uint32('self'));
	EXPECT_FALSE(record.HasMessage("inner"));
	EXPECT_EQ(record.GetInt32("level", -1), 0);
}

TEST(MessageRecord, GetInfoVisitsFieldsOfOneTypeInFirstAddedOrder)
{
	BMessage tags;
	BMessage tag;
	tags.AddMessage("p", &tag);
	tags.AddString("note", "not a tag");
	tags.AddMessage("b", &tag);
	tags.AddMessage("p", &tag); // appends to "p", which keeps its place
	tags.AddMessage("a", &tag);

	std::vector<std::pair<std::string, int32>> seen;
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	int32 index = 0;
	// GetInfo ends the walk by failing, which leaves index at 3, one past the last field that
	// holds records.
	for (; tags.GetInfo(B_MESSAGE_TYPE, index, &name, &type, &count) == B_OK; index++) {
		EXPECT_EQ(type, B_MESSAGE_TYPE);
		seen.emplace_back(name, count);
	}
	std::vector<std::pair<std::string, int32>> expected{{"p", 2}, {"b", 1}, {"a", 1}};
	EXPECT_EQ(seen, expected);
	// The two failures differ: B_BAD_INDEX when fields of the type exist but not that many,
	// B_BAD_TYPE when the record has none of that type.
	EXPECT_EQ(tags.GetInfo(B_MESSAGE_TYPE, index, &name, &type, &count), B_BAD_INDEX);
	EXPECT_EQ(tags.GetInfo(B_FLOAT_TYPE, 0, &name, &type, &count), B_BAD_TYPE);
	// Names are counted, not values: the four nested records stand under three names, and "note"
	// makes the fourth for B_ANY_TYPE.
	EXPECT_EQ(tags.CountNames(B_MESSAGE_TYPE), 3);
	EXPECT_EQ(tags.CountNames(B_ANY_TYPE), 4);

	char* mutableName = nullptr;
	ASSERT_EQ(tags.GetInfo(B_ANY_TYPE, 1, &mutableName, &type), B_OK);
	EXPECT_STREQ(mutableName, "note");
	EXPECT_EQ(type, B_STRING_TYPE);
}

TEST(MessageRecord, ReplaceChangesOneValueInPlace)
{
	BMessage record;
	record.AddString("value", "left");
	record.AddString("value", "center");
	record.AddString("value", "right");
	record.AddInt32("type", 1);
	record.AddInt32("type", 2);

	// Shorter, longer and equally long replacements in the middle of a block.
	const char* replacements[] = {"c", "centered in the middle", "middle"};
	// The neighbours on both sides are read again each time, since a value of another length moves
	// what is stored behind it.
	for (const char* replacement : replacements) {
		ASSERT_EQ(record.ReplaceString("value", 1, replacement), B_OK);
		EXPECT_STREQ(record.GetString("value"), "left");
		const char* text = nullptr;
		ASSERT_EQ(record.FindString("value", 1, &text), B_OK);
		EXPECT_STREQ(text, replacement);
		ASSERT_EQ(record.FindString("value", 2, &text), B_OK);
		EXPECT_STREQ(text, "right");
	}
	ASSERT_EQ(record.ReplaceInt32("type", 1, 7), B_OK);
	int32 value = 0;
	ASSERT_EQ(record.FindInt32("type", 1, &value), B_OK);
	EXPECT_EQ(value, 7);
	EXPECT_EQ(record.GetInt32("type", 0), 1);

	EXPECT_EQ(record.ReplaceString("value", 3, "x"), B_BAD_INDEX);
	// "value" exists but holds strings, so it is the type that fails. The 0 is the new number
	// here, not an index.
	EXPECT_EQ(record.ReplaceInt32("value", 0), B_BAD_TYPE);
	EXPECT_EQ(record.ReplaceBool("missing", true), B_NAME_NOT_FOUND);

	BMessage inner('innr');
	record.AddMessage("nested", &inner);
	BMessage other('othr');
	ASSERT_EQ(record.ReplaceMessage("nested", &other), B_OK);
	BMessage found;
	ASSERT_EQ(record.FindMessage("nested", &found), B_OK);
	EXPECT_EQ(found.what, uint32('othr'));
}

TEST(MessageRecord, RemovingTheLastValueRemovesTheField)
{
	BMessage record;
	record.AddString("a", "1");
	record.AddString("a", "2");
	record.AddInt32("b", 3);

	// Later values move down by one, so "2" is value 0 now, and the next RemoveData, which names
	// no index, takes it and the field with it.
	ASSERT_EQ(record.RemoveData("a", 0), B_OK);
	EXPECT_STREQ(record.GetString("a"), "2");
	ASSERT_EQ(record.RemoveData("a"), B_OK);
	EXPECT_FALSE(record.HasString("a"));
	EXPECT_EQ(record.CountNames(B_ANY_TYPE), 1);
	EXPECT_EQ(record.RemoveData("a"), B_NAME_NOT_FOUND);
	EXPECT_EQ(record.RemoveData("b", 1), B_BAD_INDEX);
	EXPECT_EQ(record.RemoveName("b"), B_OK);
	EXPECT_TRUE(record.IsEmpty());
	EXPECT_EQ(record.RemoveName("b"), B_NAME_NOT_FOUND);
}

// A reference model of the fields, checked against the record after every step of a long
// random sequence of adds, removals and replacements. Runs for a small record (linear search)
// and a large one (indexes built lazily and invalidated).
struct ModelField {
	std::string name;
	type_code type;
	// One number stands for a value of each type: an int32 is the number itself, a string has
	// number % 7 letters, and a record carries it as its command. So 100 means the int32 100, the
	// string "xx" or a record with command 100.
	std::vector<int64> values;
};

// Walks the record by position, comparing name, type, count and each value with the model, then
// walks it once more per type. A failed ASSERT only leaves this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectSame(const BMessage& record, const std::vector<ModelField>& model)
{
	ASSERT_EQ(record.CountNames(B_ANY_TYPE), int32(model.size()));
	std::map<type_code, std::vector<const ModelField*>> byType;
	for (size_t i = 0; i < model.size(); i++) {
		const char* name = nullptr;
		type_code type = 0;
		int32 count = 0;
		ASSERT_EQ(record.GetInfo(B_ANY_TYPE, int32(i), &name, &type, &count), B_OK);
		ASSERT_EQ(name, model[i].name);
		ASSERT_EQ(type, model[i].type);
		ASSERT_EQ(count, int32(model[i].values.size()));
		byType[model[i].type].push_back(&model[i]);
		for (size_t v = 0; v < model[i].values.size(); v++) {
			int64 expected = model[i].values[v];
			if (model[i].type == B_INT32_TYPE) {
				int32 value = 0;
				ASSERT_EQ(record.FindInt32(name, int32(v), &value), B_OK);
				ASSERT_EQ(value, expected);
			} else if (model[i].type == B_STRING_TYPE) {
				const char* text = nullptr;
				ASSERT_EQ(record.FindString(name, int32(v), &text), B_OK);
				ASSERT_EQ(std::string(text), std::string(size_t(expected % 7), 'x'));
			} else {
				BMessage nested;
				ASSERT_EQ(record.FindMessage(name, int32(v), &nested), B_OK);
				ASSERT_EQ(nested.what, uint32(expected));
			}
		}
	}
	for (type_code type : {B_INT32_TYPE, B_STRING_TYPE, B_MESSAGE_TYPE}) {
		const std::vector<const ModelField*>& fields = byType[type];
		ASSERT_EQ(record.CountNames(type), int32(fields.size()));
		// Runs one past the last field on purpose: GetInfo has to fail there, which is how a walk
		// over the fields ends.
		for (size_t i = 0; i <= fields.size(); i++) {
			const char* name = nullptr;
			status_t status = record.GetInfo(type, int32(i), &name, nullptr);
			if (i == fields.size()) {
				ASSERT_NE(status, B_OK);
			} else {
				ASSERT_EQ(status, B_OK);
				ASSERT_EQ(name, fields[i]->name);
			}
		}
	}
}

class MessageModel : public testing::TestWithParam<int> {};

TEST_P(MessageModel, RecordFollowsTheModel)
{
	const int names = GetParam();
	// The seed is fixed for each parameter, so a failing sequence of steps comes back in the next
	// run.
	std::mt19937 random(1234u + unsigned(names));
	const type_code types[] = {B_INT32_TYPE, B_STRING_TYPE, B_MESSAGE_TYPE};
	BMessage record;
	std::vector<ModelField> model;

	auto add = [&](const std::string& name, type_code type, int64 value) {
		status_t status;
		if (type == B_INT32_TYPE) {
			status = record.AddInt32(name.c_str(), int32(value));
		} else if (type == B_STRING_TYPE) {
			status = record.AddString(name.c_str(), std::string(size_t(value % 7), 'x').c_str());
		} else {
			BMessage nested{uint32(value)};
			status = record.AddMessage(name.c_str(), &nested);
		}
		return status;
	};

	for (int step = 0; step < 1500; step++) {
		int operation = int(random() % 10);
		std::string name = "field" + std::to_string(random() % unsigned(names));
		// it stays valid only until model grows or shrinks, so each branch changes model itself as
		// its last use of it.
		auto it = std::find_if(model.begin(), model.end(),
			[&](const ModelField& field) { return field.name == name; });
		int64 value = int64(random() % 100000);
		// Of the ten outcomes five add a value, one removes a whole field, two remove a single
		// value and two replace one, so adds outweigh removals.
		if (operation < 5) {
			// An existing field dictates the type, since the add would otherwise be refused; a new
			// name takes a random one.
			type_code type = it != model.end() ? it->type : types[random() % 3];
			ASSERT_EQ(add(name, type, value), B_OK);
			// A new name goes to the back of the model, also when it was removed before, so the
			// record has to give a field added again the last position.
			if (it == model.end())
				model.push_back({name, type, {value}});
			else
				it->values.push_back(value);
		} else if (operation < 6) {
			if (it == model.end()) {
				ASSERT_EQ(record.RemoveName(name.c_str()), B_NAME_NOT_FOUND);
			} else {
				ASSERT_EQ(record.RemoveName(name.c_str()), B_OK);
				model.erase(it);
			}
		} else if (operation < 8) {
			if (it == model.end())
				continue;
			int32 index = int32(random() % it->values.size());
			ASSERT_EQ(record.RemoveData(name.c_str(), index), B_OK);
			it->values.erase(it->values.begin() + index);
			if (it->values.empty())
				model.erase(it);
		} else {
			if (it == model.end())
				continue;
			int32 index = int32(random() % it->values.size());
			status_t status;
			if (it->type == B_INT32_TYPE) {
				status = record.ReplaceInt32(name.c_str(), index, int32(value));
			} else if (it->type == B_STRING_TYPE) {
				status = record.ReplaceString(name.c_str(), index,
					std::string(size_t(value % 7), 'x').c_str());
			} else {
				BMessage nested{uint32(value)};
				status = record.ReplaceMessage(name.c_str(), index, &nested);
			}
			ASSERT_EQ(status, B_OK);
			it->values[size_t(index)] = value;
		}
		// The full comparison runs on each 25th step, unless that step was cut short by a
		// continue, and once more after the loop.
		if (step % 25 == 0) {
			ASSERT_NO_FATAL_FAILURE(ExpectSame(record, model));
		}
	}
	ASSERT_NO_FATAL_FAILURE(ExpectSame(record, model));
	// Copies are compacted; they must hold the same fields.
	BMessage copy(record);
	ASSERT_NO_FATAL_FAILURE(ExpectSame(copy, model));
	EXPECT_TRUE(copy.HasSameData(record, false, true));
}

// The parameter is the number of names to draw from. With 5, about 300 of the 1500 steps fall on
// each name and fields gather many values; with 60, about 25 do, and the record holds many fields.
INSTANTIATE_TEST_SUITE_P(FieldCounts, MessageModel, testing::Values(5, 60));

TEST(MessageRecord, StringPointerSurvivesChangesToOtherFields)
{
	BMessage record;
	record.AddString("name", "kept");
	const char* text = nullptr;
	// text points into storage owned by the record. Adding 2000 fields and a large string and
	// removing another field must neither move nor free the bytes of "name". The test says nothing
	// of changes to "name" itself.
	ASSERT_EQ(record.FindString("name", &text), B_OK);
	for (int i = 0; i < 2000; i++)
		record.AddInt32(("n" + std::to_string(i)).c_str(), i);
	record.AddString("other", std::string(100000, 'y').c_str());
	record.RemoveName("n5");
	EXPECT_STREQ(text, "kept");
}

TEST(MessageRecord, ManyValuesOfOneFieldAreReachableByIndex)
{
	BMessage record;
	for (int i = 0; i < 500; i++)
		record.AddString("word", std::to_string(i).c_str());
	// Walked backwards so that no cursor left by the previous lookup can help.
	for (int i = 499; i >= 0; i--) {
		const char* text = nullptr;
		ASSERT_EQ(record.FindString("word", i, &text), B_OK);
		ASSERT_EQ(std::string(text), std::to_string(i));
	}
	// Values behind index 100 move down by one: "101" is now at 100, and "499", the last of 499
	// values, at 498. Positions remembered from lookups before the removal must not be used any
	// more.
	ASSERT_EQ(record.RemoveData("word", 100), B_OK);
	const char* text = nullptr;
	ASSERT_EQ(record.FindString("word", 100, &text), B_OK);
	EXPECT_STREQ(text, "101");
	ASSERT_EQ(record.FindString("word", 498, &text), B_OK);
	EXPECT_STREQ(text, "499");
	// Values appended after a lookup are found too.
	for (int i = 0; i < 20; i++)
		record.AddString("word", ("new" + std::to_string(i)).c_str());
	ASSERT_EQ(record.FindString("word", 518, &text), B_OK);
	EXPECT_STREQ(text, "new19");
	// "first" is four bytes longer than "0", so the values behind it shift, and "new18" must still
	// be found at index 517, the last but one of 519.
	ASSERT_EQ(record.ReplaceString("word", 0, "first"), B_OK);
	ASSERT_EQ(record.FindString("word", 517, &text), B_OK);
	EXPECT_STREQ(text, "new18");
}

TEST(MessageRecord, CopyAndMove)
{
	BMessage original('orig');
	original.AddString("name", "p");
	BMessage inner('innr');
	inner.AddInt32("x", 1);
	original.AddMessage("inner", &inner);
	original._SetDropped(BPoint(10, 20), BPoint(1, 2));

	BMessage copy(original);
	EXPECT_TRUE(copy.HasSameData(original, false, true));
	// Unlike flattening, copying keeps the drop mark, with its point and its offset.
	EXPECT_TRUE(copy.WasDropped());
	BPoint offset;
	EXPECT_EQ(copy.DropPoint(&offset), BPoint(10, 20));
	EXPECT_EQ(offset, BPoint(1, 2));

	copy.ReplaceString("name", "q");
	EXPECT_STREQ(original.GetString("name"), "p");

	BMessage moved(std::move(copy));
	EXPECT_STREQ(moved.GetString("name"), "q");
	EXPECT_TRUE(moved.WasDropped());

	BMessage assigned;
	assigned = original;
	EXPECT_TRUE(assigned.HasSameData(original, false, true));
	// Assigning a record to itself must not clear the target first, as that would lose the source
	// too.
	assigned = assigned;
	EXPECT_TRUE(assigned.HasSameData(original, false, true));
	assigned = std::move(moved);
	EXPECT_STREQ(assigned.GetString("name"), "q");

	// Assigning a record from one of its own nested records.
	BMessage nested;
	ASSERT_EQ(original.FindMessage("inner", &nested), B_OK);
	original = nested;
	EXPECT_EQ(original.what, uint32('innr'));
	EXPECT_EQ(original.GetInt32("x", 0), 1);
	// The assignment replaces the drop mark as well: nested was never dropped, so the mark
	// original had is gone.
	EXPECT_FALSE(original.WasDropped());
}

TEST(MessageRecord, MakeEmptyKeepsTheCommandAndClearsTheDropMark)
{
	BMessage record('drop');
	record.AddString("text", "x");
	record._SetDropped(BPoint(3, 4));
	ASSERT_TRUE(record.WasDropped());
	EXPECT_EQ(record.MakeEmpty(), B_OK);
	EXPECT_TRUE(record.IsEmpty());
	// Unlike a refused Unflatten, which sets the command to 0, MakeEmpty leaves it alone.
	EXPECT_EQ(record.what, uint32('drop'));
	EXPECT_FALSE(record.WasDropped());
	EXPECT_EQ(record.DropPoint(), BPoint());
}

TEST(MessageRecord, NestingIsCappedWhenAdding)
{
	// chain holds B_MESSAGE_MAX_NESTING levels below itself: the most a record may hold.
	BMessage chain;
	for (int level = 0; level < B_MESSAGE_MAX_NESTING; level++) {
		BMessage outer;
		ASSERT_EQ(outer.AddMessage("inner", &chain), B_OK) << level;
		chain = std::move(outer);
	}
	BMessage tooDeep;
	EXPECT_EQ(tooDeep.AddMessage("inner", &chain), B_BAD_VALUE);
	EXPECT_TRUE(tooDeep.IsEmpty());

	BMessage shallow;
	// Gives shallow a field "inner", so that the replacement below fails because of the depth and
	// not because of a missing name.
	shallow.AddMessage("inner", &shallow);
	EXPECT_EQ(shallow.ReplaceMessage("inner", &chain), B_BAD_VALUE);
}

TEST(MessageRecord, FindDataHandsOutStoredBytes)
{
	BMessage record;
	record.AddString("text", "abc");
	record.AddInt32("number", 0x01020304);
	record.AddMessage("nested", &record);
	const uint8 blob[] = {0, 1, 2, 0xff};
	ASSERT_EQ(record.AddData("blob", 'BLOB', blob, sizeof(blob)), B_OK);
	ASSERT_EQ(record.AddData("blob", 'BLOB', blob, 0), B_OK);

	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(record.FindData("text", B_STRING_TYPE, &data, &size), B_OK);
	// Three letters and the terminator: the size includes the NUL but not the length that frames
	// the string when flattened.
	EXPECT_EQ(size, 4);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), std::string("abc", 4));
	ASSERT_EQ(record.FindData("number", B_INT32_TYPE, &data, &size), B_OK);
	ASSERT_EQ(size, 4);
	int32 number;
	// data is a plain byte pointer with no promise of alignment, so the number is copied out and
	// not read through a cast pointer.
	memcpy(&number, data, 4);
	EXPECT_EQ(number, 0x01020304);
	ASSERT_EQ(record.FindData("blob", 'BLOB', &data, &size), B_OK);
	EXPECT_EQ(std::vector<uint8>(static_cast<const uint8*>(data),
		static_cast<const uint8*>(data) + size), std::vector<uint8>(blob, blob + 4));
	// B_ANY_TYPE lets the lookup match whatever type the field has. The value of zero bytes is
	// found, and size goes from 4 to 0.
	ASSERT_EQ(record.FindData("blob", B_ANY_TYPE, 1, &data, &size), B_OK);
	EXPECT_EQ(size, 0);
	// Nested records are not handed out as bytes: FindData answers B_BAD_TYPE even though the
	// field does have the type asked for.
	EXPECT_EQ(record.FindData("nested", B_MESSAGE_TYPE, &data, &size), B_BAD_TYPE);
	EXPECT_EQ(record.FindData("number", B_STRING_TYPE, &data, &size), B_BAD_TYPE);

	// The flag tells whether the type gives all values of the field one size: true for int32,
	// false for 'BLOB', whose two values here are 4 and 0 bytes long.
	bool fixed = false;
	ASSERT_EQ(record.GetInfo("number", nullptr, &fixed), B_OK);
	EXPECT_TRUE(fixed);
	ASSERT_EQ(record.GetInfo("blob", nullptr, &fixed), B_OK);
	EXPECT_FALSE(fixed);
}

TEST(MessageRecord, AddDataChecksKnownTypes)
{
	BMessage record;
	const int32 number = 5;
	const uint8 two = 2;
	struct Case {
		const char* what;
		type_code type;
		const void* data;
		ssize_t size;
		// Values of known types are checked against the rules of their type, 'BLOB' values just
		// for a size and pointer that fit together. Garbage given as a record yields B_BAD_DATA,
		// the code Unflatten uses for damaged bytes; the other refusals yield B_BAD_VALUE.
		status_t expected;
	} cases[] = {
		{"int32 of its size", B_INT32_TYPE, &number, 4, B_OK},
		{"int32 too short", B_INT32_TYPE, &number, 3, B_BAD_VALUE},
		{"bool other than 0 or 1", B_BOOL_TYPE, &two, 1, B_BAD_VALUE},
		{"string with terminator", B_STRING_TYPE, "ab", 3, B_OK},
		{"string without terminator", B_STRING_TYPE, "cd", 2, B_OK},
		{"string with an inner NUL", B_STRING_TYPE, "a\0b", 4, B_BAD_VALUE},
		{"ref of garbage", B_REF_TYPE, "xx", 2, B_BAD_VALUE},
		{"record of garbage", B_MESSAGE_TYPE, "xxxxxxxxxxxxxxxxxxxxxx", 22, B_BAD_DATA},
		{"negative size", 'BLOB', "x", -1, B_BAD_VALUE},
		{"null with bytes", 'BLOB', nullptr, 1, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		std::string name = std::string("f") + c.what;
		EXPECT_EQ(record.AddData(name.c_str(), c.type, c.data, c.size), c.expected) << c.what;
		EXPECT_EQ(record.HasData(name.c_str(), c.type), c.expected == B_OK) << c.what;
	}
	EXPECT_STREQ(record.GetString("fstring with terminator"), "ab");
	EXPECT_STREQ(record.GetString("fstring without terminator"), "cd");
}

TEST(MessageRecord, LargeRecordFindsEveryName)
{
	// Past the linear-search limit the names are hashed; every name must still be found, and
	// removal must leave the others reachable.
	BMessage record;
	for (int i = 0; i < 3000; i++)
		ASSERT_EQ(record.AddInt32(("tag" + std::to_string(i)).c_str(), i), B_OK);
	// Each third name goes, 1000 of 3000, which leaves the 2000 counted at the end. Fields behind
	// a removed one take new positions, so whatever leads from names to fields has to follow.
	for (int i = 0; i < 3000; i += 3)
		ASSERT_EQ(record.RemoveName(("tag" + std::to_string(i)).c_str()), B_OK);
	for (int i = 0; i < 3000; i++) {
		int32 value = -1;
		status_t status = record.FindInt32(("tag" + std::to_string(i)).c_str(), &value);
		if (i % 3 == 0) {
			ASSERT_EQ(status, B_NAME_NOT_FOUND) << i;
		} else {
			ASSERT_EQ(status, B_OK) << i;
			ASSERT_EQ(value, i);
		}
	}
	EXPECT_EQ(record.CountNames(B_INT32_TYPE), 2000);
}

TEST(MessageRecord, FindStringIntoBString)
{
	BMessage record;
	BString text("caf\xc3\xa9");
	ASSERT_EQ(record.AddString("name", text), B_OK);
	BString found("old");
	ASSERT_EQ(record.FindString("name", &found), B_OK);
	EXPECT_EQ(found, text);
	EXPECT_EQ(record.FindString("none", &found), B_NAME_NOT_FOUND);
	EXPECT_EQ(found, text);
}

} // namespace
