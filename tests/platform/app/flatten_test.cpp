// Flattening: the byte layout, round trips of every field type, and damaged input.
#include "tests/platform/app/AllocationProbe.h"
#include "tests/platform/app/FlatBytes.h"

#include <app/Message.h>
#include <storage/EntryRef.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using flat::Body;
using flat::Field;
using flat::Framed;
using flat::Record;
using flat::Text;
using flat::U32;

status_t Unflatten(BMessage& record, const std::string& bytes)
{
	return record.Unflatten(bytes.data(), ssize_t(bytes.size()));
}

// A failed Unflatten must leave nothing behind, and the check alone refuses the same bytes.
void ExpectRefused(const std::string& bytes, const char* what)
{
	// Starts from a record with a command, a field and a drop mark, so that each of the last three
	// checks would fail if the refusal left that part of the old state behind.
	BMessage record('old!');
	record.AddString("left", "over");
	record._SetDropped(BPoint(1, 1));
	status_t status = Unflatten(record, bytes);
	EXPECT_NE(status, B_OK) << what;
	EXPECT_EQ(BMessage::CheckFlattened(bytes.data(), ssize_t(bytes.size())), status) << what;
	EXPECT_EQ(record.what, 0u) << what;
	EXPECT_TRUE(record.IsEmpty()) << what;
	EXPECT_FALSE(record.WasDropped()) << what;
}

TEST(MessageFlatten, LayoutIsTheDocumentedOne)
{
	BMessage record('ntag');
	record.AddString("name", "p");
	record.AddInt32("type", 1);
	record.AddInt32("type", -2);
	BMessage inner;
	inner.AddBool("on", true);
	record.AddMessage("attr", &inner);

	// A nested record is stored as a bare body: command, field count and fields, with no "QREC"
	// header of its own. Here that is 8 bytes, then 12 for the field's type, name length and
	// count, 2 for "on" and 1 for the value, 23 in all.
	std::string innerBody = Body(0, 1, Field(B_BOOL_TYPE, "on", 1, std::string(1, '\1')));
	// The whole record comes to 109 bytes: 12 of header, 8 of command and field count, then 22 for
	// "name", 24 for "type" and 43 for "attr", whose 23 byte body has a 4 byte length before it.
	// The int32 values follow each other without lengths because their size is fixed, while
	// strings and records are framed one by one.
	std::string expected = Record(Body('ntag', 3,
		Field(B_STRING_TYPE, "name", 1, Text("p"))
		+ Field(B_INT32_TYPE, "type", 2, U32(1) + U32(uint32(-2)))
		+ Field(B_MESSAGE_TYPE, "attr", 1, Framed(innerBody))));
	EXPECT_EQ(flat::FlattenText(record), expected);
	EXPECT_EQ(record.FlattenedSize(), ssize_t(expected.size()));
	EXPECT_EQ(expected.compare(0, 4, "QREC"), 0);

	BMessage back;
	ASSERT_EQ(Unflatten(back, expected), B_OK);
	// With false as the second argument the order of the fields counts too; with true as the
	// third, nested records are compared by content.
	EXPECT_TRUE(back.HasSameData(record, false, true));
}

TEST(MessageFlatten, EmptyRecordKeepsItsCommand)
{
	BMessage record('quit');
	std::string bytes = flat::FlattenText(record);
	EXPECT_EQ(bytes, Record(Body('quit', 0, "")));
	BMessage back;
	ASSERT_EQ(Unflatten(back, bytes), B_OK);
	EXPECT_EQ(back.what, uint32('quit'));
	EXPECT_TRUE(back.IsEmpty());
}

// Lets tests compare floats by their bits, since a NaN is unequal to itself and -0.0 equals 0.0: a
// plain comparison would fail on the first and miss a lost sign on the second. memcpy reads the
// bits without breaking the aliasing rules.
uint32 FloatBits(float value)
{
	uint32 bits;
	memcpy(&bits, &value, 4);
	return bits;
}

uint64 DoubleBits(double value)
{
	uint64 bits;
	memcpy(&bits, &value, 8);
	return bits;
}

// One row of the round trip table. fill adds fields to the record that gets flattened, while check
// receives the record read back, so it cannot pass by looking at the original.
struct RoundTrip {
	const char* name;
	std::function<void(BMessage&)> fill;
	std::function<void(const BMessage&)> check;
};

// The sign bit is set, the exponent is all ones and the fraction is not zero, which makes a NaN
// whose sign and lowest fraction bit must both survive the round trip.
float NegativeNan()
{
	uint32 bits = 0xffc00001u;
	float value;
	memcpy(&value, &bits, 4);
	return value;
}

std::vector<RoundTrip> RoundTrips()
{
	return {
		{"strings: empty, UTF-8, long",
			[](BMessage& r) {
				r.AddString("s", "");
				r.AddString("s", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
				// 70000 does not fit in 16 bits: a length cut to that width would come back as
				// 70000 - 65536 = 4464.
				r.AddString("s", std::string(70000, 'z').c_str());
			},
			[](const BMessage& r) {
				const char* text = nullptr;
				ASSERT_EQ(r.FindString("s", 0, &text), B_OK);
				EXPECT_STREQ(text, "");
				ASSERT_EQ(r.FindString("s", 1, &text), B_OK);
				EXPECT_STREQ(text, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
				ASSERT_EQ(r.FindString("s", 2, &text), B_OK);
				EXPECT_EQ(strlen(text), 70000u);
			}},
		{"bool, int8 to int64 at their limits",
			[](BMessage& r) {
				r.AddBool("b", true);
				r.AddBool("b", false);
				r.AddInt8("i8", std::numeric_limits<int8>::min());
				r.AddInt16("i16", std::numeric_limits<int16>::min());
				r.AddInt32("i32", std::numeric_limits<int32>::min());
				r.AddInt64("i64", std::numeric_limits<int64>::max());
			},
			[](const BMessage& r) {
				bool b = false;
				ASSERT_EQ(r.FindBool("b", 0, &b), B_OK);
				EXPECT_TRUE(b);
				ASSERT_EQ(r.FindBool("b", 1, &b), B_OK);
				EXPECT_FALSE(b);
				int8 i8 = 0;
				int16 i16 = 0;
				int32 i32 = 0;
				int64 i64 = 0;
				ASSERT_EQ(r.FindInt8("i8", &i8), B_OK);
				ASSERT_EQ(r.FindInt16("i16", &i16), B_OK);
				ASSERT_EQ(r.FindInt32("i32", &i32), B_OK);
				ASSERT_EQ(r.FindInt64("i64", &i64), B_OK);
				EXPECT_EQ(i8, std::numeric_limits<int8>::min());
				EXPECT_EQ(i16, std::numeric_limits<int16>::min());
				EXPECT_EQ(i32, std::numeric_limits<int32>::min());
				EXPECT_EQ(i64, std::numeric_limits<int64>::max());
			}},
		{"floats and doubles bit for bit",
			[](BMessage& r) {
				r.AddFloat("f", std::numeric_limits<float>::quiet_NaN());
				r.AddFloat("f", NegativeNan());
				r.AddFloat("f", -std::numeric_limits<float>::infinity());
				r.AddFloat("f", -0.0f);
				r.AddFloat("f", std::numeric_limits<float>::denorm_min());
				r.AddDouble("d", std::numeric_limits<double>::infinity());
				r.AddDouble("d", std::nan("7"));
			},
			[](const BMessage& r) {
				const uint32 expected[] = {
					FloatBits(std::numeric_limits<float>::quiet_NaN()), 0xffc00001u,
					FloatBits(-std::numeric_limits<float>::infinity()), 0x80000000u,
					FloatBits(std::numeric_limits<float>::denorm_min())};
				for (int32 i = 0; i < 5; i++) {
					float value = 0;
					ASSERT_EQ(r.FindFloat("f", i, &value), B_OK);
					EXPECT_EQ(FloatBits(value), expected[i]) << i;
				}
				double value = 0;
				ASSERT_EQ(r.FindDouble("d", 0, &value), B_OK);
				EXPECT_EQ(DoubleBits(value),
					DoubleBits(std::numeric_limits<double>::infinity()));
				ASSERT_EQ(r.FindDouble("d", 1, &value), B_OK);
				EXPECT_EQ(DoubleBits(value), DoubleBits(std::nan("7")));
			}},
		{"point, rect, pointer",
			[](BMessage& r) {
				r.AddPoint("where", BPoint(-1.5f, 2.25f));
				r.AddRect("frame", BRect(1, 25, 718, 498));
				// check is not given this address, so it can ask for no more than a non-null
				// pointer. The exact value is covered by the HasSameData and byte comparisons in
				// EveryFieldTypeRoundTrips.
				r.AddPointer("self", &r);
			},
			[](const BMessage& r) {
				BPoint point;
				BRect rect;
				void* pointer = nullptr;
				ASSERT_EQ(r.FindPoint("where", &point), B_OK);
				ASSERT_EQ(r.FindRect("frame", &rect), B_OK);
				ASSERT_EQ(r.FindPointer("self", &pointer), B_OK);
				EXPECT_EQ(point, BPoint(-1.5f, 2.25f));
				EXPECT_EQ(rect, BRect(1, 25, 718, 498));
				EXPECT_NE(pointer, nullptr);
			}},
		{"entry_refs with missing parts",
			[](BMessage& r) {
				// A missing part (null) and an empty one ("") are different values and have to
				// stay apart in the stored form, so the list holds both.
				entry_ref full("/home/user", "Untitled.Tag");
				entry_ref noDirectory(nullptr, "name");
				entry_ref noName("/tmp", nullptr);
				entry_ref nothing;
				entry_ref empty("", "");
				for (const entry_ref* ref : {&full, &noDirectory, &noName, &nothing, &empty})
					r.AddRef("refs", ref);
			},
			[](const BMessage& r) {
				entry_ref expected[] = {entry_ref("/home/user", "Untitled.Tag"),
					entry_ref(nullptr, "name"), entry_ref("/tmp", nullptr), entry_ref(),
					entry_ref("", "")};
				for (int32 i = 0; i < 5; i++) {
					// Starting from "stale" shows that a part missing in the record is set to null
					// and does not keep what the target held.
					entry_ref ref("stale", "stale");
					ASSERT_EQ(r.FindRef("refs", i, &ref), B_OK);
					EXPECT_TRUE(ref == expected[i]) << i;
					EXPECT_EQ(ref.directory == nullptr, expected[i].directory == nullptr) << i;
					EXPECT_EQ(ref.name == nullptr, expected[i].name == nullptr) << i;
				}
			}},
		{"records nested three deep",
			[](BMessage& r) {
				BMessage value;
				value.AddString("value", "top");
				BMessage attribute('attr');
				attribute.AddString("name", "valign");
				attribute.AddMessage("deeper", &value);
				BMessage tag('tag ');
				tag.AddMessage("attribute", &attribute);
				tag.AddMessage("attribute", &attribute);
				r.AddMessage("td", &tag);
				r.AddMessage("empty", &value);
			},
			[](const BMessage& r) {
				BMessage tag;
				BMessage attribute;
				BMessage value;
				ASSERT_EQ(r.FindMessage("td", &tag), B_OK);
				ASSERT_EQ(tag.FindMessage("attribute", 1, &attribute), B_OK);
				ASSERT_EQ(attribute.FindMessage("deeper", &value), B_OK);
				EXPECT_EQ(tag.what, uint32('tag '));
				EXPECT_EQ(attribute.what, uint32('attr'));
				EXPECT_STREQ(value.GetString("value"), "top");
			}},
		{"unknown type codes stay opaque",
			[](BMessage& r) {
				const char bytes[] = {'\0', '\1', '\xff'};
				// Neither a NUL nor 0xff may end or alter a value of an unknown type; its length
				// comes from the frame.
				r.AddData("mine", 'MINE', bytes, 3);
				// A value of zero bytes is still a value: it takes an index of its own and is
				// found with size 0.
				r.AddData("mine", 'MINE', bytes, 0);
				r.AddData("raw", B_RAW_TYPE, bytes, 2);
			},
			[](const BMessage& r) {
				const void* data = nullptr;
				ssize_t size = -1;
				ASSERT_EQ(r.FindData("mine", 'MINE', 0, &data, &size), B_OK);
				ASSERT_EQ(size, 3);
				EXPECT_EQ(memcmp(data, "\0\1\xff", 3), 0);
				ASSERT_EQ(r.FindData("mine", 'MINE', 1, &data, &size), B_OK);
				EXPECT_EQ(size, 0);
				ASSERT_EQ(r.FindData("raw", B_RAW_TYPE, &data, &size), B_OK);
				EXPECT_EQ(size, 2);
			}},
		{"many fields and many values",
			[](BMessage& r) {
				for (int i = 0; i < 2000; i++)
					r.AddInt32(("n" + std::to_string(i)).c_str(), i);
				for (int i = 0; i < 300; i++)
					r.AddString("word", std::to_string(i).c_str());
			},
			[](const BMessage& r) {
				EXPECT_EQ(r.GetInt32("n1999", -1), 1999);
				const char* text = nullptr;
				ASSERT_EQ(r.FindString("word", 299, &text), B_OK);
				EXPECT_STREQ(text, "299");
				const char* name = nullptr;
				ASSERT_EQ(r.GetInfo(B_INT32_TYPE, 1234, &name, nullptr), B_OK);
				EXPECT_STREQ(name, "n1234");
			}},
	};
}

TEST(MessageFlatten, EveryFieldTypeRoundTrips)
{
	for (const RoundTrip& trip : RoundTrips()) {
		SCOPED_TRACE(trip.name);
		BMessage record('test');
		trip.fill(record);
		std::vector<char> bytes = flat::Flatten(record);
		ASSERT_FALSE(bytes.empty());
		ASSERT_EQ(ssize_t(bytes.size()), record.FlattenedSize());

		BMessage back;
		ASSERT_EQ(back.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
		EXPECT_EQ(back.what, uint32('test'));
		EXPECT_TRUE(back.HasSameData(record, false, true));
		// Flattening the copy must give the very same bytes, so nothing in the stored form may
		// depend on how the record was built.
		EXPECT_EQ(flat::Flatten(back), bytes);
		// An ASSERT that fails inside check returns from the lambda only; the loop goes on with
		// the next row, and the trace names the row that failed.
		trip.check(back);

		// This overload gets no size and can learn the length only from the record's own header,
		// so it must be given a complete record in memory.
		BMessage viaHeader;
		ASSERT_EQ(viaHeader.Unflatten(bytes.data()), B_OK);
		EXPECT_TRUE(viaHeader.HasSameData(record, false, true));
	}
}

TEST(MessageFlatten, FlattenNeedsRoomForTheWholeRecord)
{
	BMessage record;
	record.AddString("name", "p");
	ssize_t size = record.FlattenedSize();
	std::vector<char> buffer(static_cast<size_t>(size));
	EXPECT_EQ(record.Flatten(buffer.data(), size - 1), B_BUFFER_OVERFLOW);
	EXPECT_EQ(record.Flatten(nullptr, size), B_BAD_VALUE);
	EXPECT_EQ(record.Flatten(buffer.data(), size), B_OK);
}

TEST(MessageFlatten, HasSameDataSeesEveryDifference)
{
	BMessage base('same');
	base.AddString("a", "x");
	BMessage inner;
	inner.AddInt32("n", 1);
	base.AddMessage("m", &inner);
	base.AddFloat("f", std::numeric_limits<float>::quiet_NaN());
	// The NaN in "f" would make even an exact copy differ if floats were compared with ==, so
	// values have to be compared by their bits.
	EXPECT_TRUE(base.HasSameData(BMessage(base), false, true));

	BMessage otherWhat(base);
	otherWhat.what = 'diff';
	BMessage otherValue(base);
	otherValue.ReplaceString("a", "y");
	BMessage otherNested(base);
	// base stored its own copy of inner, so this changes only what goes into otherNested; base
	// still holds n = 1.
	inner.ReplaceInt32("n", 2);
	otherNested.ReplaceMessage("m", &inner);
	BMessage extraValue(base);
	extraValue.AddString("a", "x");
	for (const BMessage* other : {&otherWhat, &otherValue, &otherNested, &extraValue})
		EXPECT_FALSE(base.HasSameData(*other, false, true));
	// Without deep, nested records are only counted.
	EXPECT_TRUE(base.HasSameData(otherNested, false, false));

	BMessage reordered('same');
	reordered.AddFloat("f", std::numeric_limits<float>::quiet_NaN());
	BMessage keep;
	base.FindMessage("m", &keep);
	reordered.AddMessage("m", &keep);
	reordered.AddString("a", "x");
	EXPECT_FALSE(base.HasSameData(reordered, false, true));
	EXPECT_TRUE(base.HasSameData(reordered, true, true));
}

TEST(MessageFlatten, UnflattenClearsTheDropMark)
{
	BMessage dropped;
	dropped.AddString("text", "x");
	// Both sides are marked: neither the mark of the flattened record nor the one the target
	// already had may be there afterwards.
	dropped._SetDropped(BPoint(5, 5));
	std::vector<char> bytes = flat::Flatten(dropped);
	BMessage back;
	back._SetDropped(BPoint(1, 1));
	ASSERT_EQ(back.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	EXPECT_FALSE(back.WasDropped());
}

// Input for the damage tests. It mixes framed strings, fixed-size values, an entry_ref, opaque
// data and a nested record with two values under one name, so that cuts and flips land in each
// kind of storage.
BMessage SampleRecord()
{
	BMessage record('smpl');
	record.AddString("name", "table");
	record.AddBool("pair_tag", true);
	record.AddInt32("type", 2);
	record.AddFloat("version", 1.0f);
	entry_ref ref("/dir", "file");
	record.AddRef("refs", &ref);
	BMessage attribute;
	attribute.AddString("name", "border");
	attribute.AddString("value", "0");
	attribute.AddString("value", "1");
	record.AddMessage("attribute", &attribute);
	record.AddData("blob", 'BLOB', "ab", 2);
	return record;
}

TEST(MessageFlatten, EveryTruncationFails)
{
	std::string bytes = flat::FlattenText(SampleRecord());
	for (size_t length = 0; length < bytes.size(); length++)
		ExpectRefused(bytes.substr(0, length), ("truncated to " + std::to_string(length)).c_str());
	// A truncated buffer whose header still claims the full size is refused as well.
	for (size_t length = 12; length < bytes.size(); length++) {
		// From 12 bytes on the header is complete and readable, so the exact code B_BAD_DATA is
		// required; the loop above asks only for a failure.
		std::string cut = bytes.substr(0, length);
		BMessage record;
		EXPECT_EQ(record.Unflatten(cut.data(), ssize_t(cut.size())), B_BAD_DATA);
	}
}

// Past the few fields that are compared one by one, names are told apart by a table.
TEST(MessageFlatten, ADuplicateNameAmongManyFieldsIsRefused)
{
	BMessage many;
	for (int32 i = 0; i < 40; i++)
		many.AddInt32(("f" + std::to_string(i)).c_str(), i);
	std::string bytes = flat::FlattenText(many);
	EXPECT_EQ(BMessage::CheckFlattened(bytes.data(), ssize_t(bytes.size())), B_OK);
	// The last field takes the name of an earlier one.
	size_t last = bytes.rfind("f39");
	ASSERT_NE(last, std::string::npos);
	std::string twice = bytes;
	// "f10" is as long as "f39", so the name length and the total size stay valid and the repeated
	// name is the only damage.
	twice.replace(last, 3, "f10");
	ExpectRefused(twice, "a name held twice among forty");
}

TEST(MessageFlatten, TrailingBytesFail)
{
	std::string bytes = flat::FlattenText(SampleRecord());
	ExpectRefused(bytes + '\0', "one byte more");
	// Patch the header to cover the extra byte: now the body has a trailing byte.
	std::string patched = bytes + 'x';
	// The total size is at offset 8, after 4 bytes of magic, 2 of version and 2 reserved. Now the
	// header agrees with the buffer, and the extra byte shows only because the body ends before
	// the data does.
	patched.replace(8, 4, U32(uint32(patched.size())));
	ExpectRefused(patched, "body with a trailing byte");
}

TEST(MessageFlatten, FlippedBytesFailOrReflattenConsistently)
{
	std::string bytes = flat::FlattenText(SampleRecord());
	int accepted = 0;
	for (size_t at = 0; at < bytes.size(); at++) {
		// Three of the masks change a single bit, low, middle or high, and the last inverts the
		// whole byte, so lengths and counts move by a little or by a lot.
		for (uint8 mask : {0x01, 0x10, 0x80, 0xff}) {
			std::string damaged = bytes;
			damaged[at] = char(uint8(damaged[at]) ^ mask);
			BMessage record;
			status_t status = Unflatten(record, damaged);
			EXPECT_EQ(BMessage::CheckFlattened(damaged.data(), ssize_t(damaged.size())), status)
				<< at;
			if (status != B_OK) {
				EXPECT_TRUE(record.IsEmpty());
				EXPECT_EQ(record.what, 0u);
				continue;
			}
			accepted++;
			std::vector<char> again = flat::Flatten(record);
			ASSERT_EQ(ssize_t(again.size()), record.FlattenedSize());
			// Accepted input must be written back byte for byte, so Unflatten may not repair or
			// normalise anything. The bool byte 1 becomes 0 under mask 0x01 and passes, but 0x11
			// under 0x10, which is refused. In a text, 'b' turns into 'c' under 0x01 and passes.
			ASSERT_EQ(std::string(again.begin(), again.end()), damaged) << at;
		}
	}
	// Flips inside values (texts, numbers, the command) still make valid records.
	EXPECT_GT(accepted, 0);
}

// Builds the 12 header bytes with each part open to damage. Unlike Record it does not derive the
// size from a body; the caller has to state it.
std::string Header(const std::string& magic, uint16 version, uint16 reserved, uint32 size)
{
	return magic + flat::U16(version) + flat::U16(reserved) + U32(size);
}

TEST(MessageFlatten, MalformedRecordsAreRefused)
{
	// This 25 byte body makes a 37 byte record. It is read once undamaged, so that the header
	// cases, which reuse the body, can fail only because of their header.
	std::string good = Body(0, 1, Field(B_INT32_TYPE, "n", 1, U32(7)));
	std::string goodRecord = Record(good);
	BMessage check;
	ASSERT_EQ(Unflatten(check, goodRecord), B_OK);

	// Field, Framed, Body and Record compute the lengths around the damage, so a refusal comes
	// from the rule named in what and not from a stray size mismatch. Strings with a NUL inside
	// are given an explicit length, since the const char* constructor stops at the first NUL.
	struct Case {
		const char* what;
		std::string bytes;
	} cases[] = {
		{"empty input", ""},
		{"foreign magic", Header("RECQ", 1, 0, uint32(12 + good.size())) + good},
		{"unknown version", Header("QREC", 2, 0, uint32(12 + good.size())) + good},
		{"reserved bits set", Header("QREC", 1, 1, uint32(12 + good.size())) + good},
		{"size in header too small", Header("QREC", 1, 0, 12) + good},
		{"zero-count field", Record(Body(0, 1, Field(B_INT32_TYPE, "n", 0, "")))},
		{"empty name", Record(Body(0, 1, Field(B_INT32_TYPE, "", 1, U32(7))))},
		{"NUL in a name", Record(Body(0, 1, Field(B_INT32_TYPE, std::string("a\0b", 3), 1, U32(7))))},
		{"duplicate names", Record(Body(0, 2,
			Field(B_INT32_TYPE, "n", 1, U32(7)) + Field(B_STRING_TYPE, "n", 1, Text("x"))))},
		{"fewer fields than counted", Record(Body(0, 2, Field(B_INT32_TYPE, "n", 1, U32(7))))},
		{"int32 block one byte short", Record(Body(0, 1, Field(B_INT32_TYPE, "n", 1, "abc")))},
		{"int32 block one byte long", Record(Body(0, 1, Field(B_INT32_TYPE, "n", 1, "abcde")))},
		{"rect of a point's size", Record(Body(0, 1, Field(B_RECT_TYPE, "r", 1, std::string(8, '\0'))))},
		{"bool byte 2", Record(Body(0, 1, Field(B_BOOL_TYPE, "b", 1, std::string(1, '\2'))))},
		{"string without terminator", Record(Body(0, 1, Field(B_STRING_TYPE, "s", 1, Framed("ab"))))},
		{"string with an inner NUL", Record(Body(0, 1, Field(B_STRING_TYPE, "s", 1, Framed(std::string("a\0b\0", 4)))))},
		{"string of length 0", Record(Body(0, 1, Field(B_STRING_TYPE, "s", 1, Framed(""))))},
		{"ref with a short payload", Record(Body(0, 1, Field(B_REF_TYPE, "r", 1, Framed(U32(0)))))},
		{"ref with a NUL in its name", Record(Body(0, 1, Field(B_REF_TYPE, "r", 1,
			Framed(U32(0) + U32(2) + std::string("a\0", 2)))))},
		{"ref with bytes after its name", Record(Body(0, 1, Field(B_REF_TYPE, "r", 1,
			Framed(U32(0xffffffff) + U32(1) + "ab"))))},
		{"ref part longer than the ref", Record(Body(0, 1, Field(B_REF_TYPE, "r", 1,
			Framed(U32(0xffffffff) + U32(5) + "ab"))))},
		{"wildcard type as a field type", Record(Body(0, 1, Field(B_ANY_TYPE, "a", 1, Framed("x"))))},
		{"nested body shorter than its header", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", 1, Framed("abc"))))},
		{"nested body with trailing bytes", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", 1,
			Framed(Body(0, 0, "") + "x"))))},
		{"damage inside a nested body", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", 1,
			Framed(Body(0, 1, Field(B_BOOL_TYPE, "b", 1, std::string(1, '\5')))))))},
		{"value framed past the end", Record(Body(0, 1, Field('BLOB', "x", 1, U32(5) + "ab")))},
	};
	for (const Case& c : cases)
		ExpectRefused(c.bytes, c.what);
}

TEST(MessageFlatten, HugeCountsAndLengthsFailWithoutAllocating)
{
	const uint32 huge = 0xffffffffu;
	// large times 16 is exactly 2^32, which would wrap to 0 in 32-bit arithmetic and let a size
	// check done in that width pass.
	const uint32 large = 0x10000000u;
	struct Case {
		const char* what;
		std::string bytes;
	} cases[] = {
		{"field count", Record(Body(0, huge, Field(B_INT32_TYPE, "n", 1, U32(7))))},
		{"field count fitting 16 bytes", Record(Body(0, large, Field(B_INT32_TYPE, "n", 1, U32(7))))},
		{"name length", Record(Body(0, 1, U32(B_INT32_TYPE) + U32(huge) + U32(1) + "n" + U32(7)))},
		{"value count of a fixed type", Record(Body(0, 1, Field(B_DOUBLE_TYPE, "d", huge, "12345678")))},
		{"value count of strings", Record(Body(0, 1, Field(B_STRING_TYPE, "s", large, Text("x"))))},
		{"value count of records", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", large, Framed(Body(0, 0, "")))))},
		{"value count of opaque data", Record(Body(0, 1, Field('BLOB', "b", huge, Framed("x"))))},
		{"string length", Record(Body(0, 1, Field(B_STRING_TYPE, "s", 1, U32(huge) + "x")))},
		{"nested length", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", 1, U32(huge) + Body(0, 0, ""))))},
		{"nested field count", Record(Body(0, 1, Field(B_MESSAGE_TYPE, "m", 1, Framed(Body(0, huge, "")))))},
		{"ref part length", Record(Body(0, 1, Field(B_REF_TYPE, "r", 1, Framed(U32(huge - 1) + U32(0)))))},
		{"total size", Header("QREC", 1, 0, huge) + Body(0, 0, "")},
	};
	for (const Case& c : cases) {
		// The record is made before the probe, so its own construction is not counted. No other
		// probe is alive, so each row starts from zero. Total is checked and not Largest, so that
		// many small reservations count as well.
		BMessage record;
		AllocationProbe probe;
		EXPECT_EQ(Unflatten(record, c.bytes), B_BAD_DATA) << c.what;
		// Whatever was reserved is bounded by the few bytes of input, not by the claims.
		EXPECT_LT(probe.Total(), 4096u) << c.what;
	}
}

// Builds from the inside out: the int32 body is wrapped levels times in a field "inner", and only
// the outermost body gets a header. NestedChain(0) is a flat record, and NestedChain(2) has two
// records below the top one.
std::string NestedChain(int levels)
{
	std::string body = Body(0, 1, Field(B_INT32_TYPE, "depth", 1, U32(uint32(levels))));
	for (int level = 0; level < levels; level++)
		body = Body(0, 1, Field(B_MESSAGE_TYPE, "inner", 1, Framed(body)));
	return Record(body);
}

TEST(MessageFlatten, NestingDeeperThanTheCapFails)
{
	BMessage record;
	ASSERT_EQ(Unflatten(record, NestedChain(B_MESSAGE_MAX_NESTING)), B_OK);
	std::string deepest = NestedChain(B_MESSAGE_MAX_NESTING);
	EXPECT_EQ(BMessage::CheckFlattened(deepest.data(), ssize_t(deepest.size())), B_OK);
	ExpectRefused(NestedChain(B_MESSAGE_MAX_NESTING + 1), "one level too deep");
	ExpectRefused(NestedChain(300), "far too deep");

	// The deepest accepted record flattens back to the same bytes.
	EXPECT_EQ(flat::FlattenText(record), NestedChain(B_MESSAGE_MAX_NESTING));
}

} // namespace
