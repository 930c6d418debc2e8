// Offsets are UTF-8 byte offsets, whatever Qt counts underneath.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"

#include <gtest/gtest.h>

using namespace quorin_test;

namespace {

// a (1 byte), é (2), € (3), 😀 (4, two UTF-16 units), b (1).
const char* const kMixed = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "b";

// In kMixed the characters start at bytes 0, 1, 3, 6 and 10, and the text ends at 11. The calls
// logged by the first SetText() are cleared, so each test sees its own.
class Utf8Test : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 399, 199));
		view = new RecordingTextView(BRect(0, 0, 299, 99), BRect(2, 2, 297, 97));
		window->AddChild(view);
		view->SetText(kMixed);
		view->calls.clear();
	}

	void TearDown() override { window->Quit(); }

	BWindow* window = nullptr;
	RecordingTextView* view = nullptr;
};

} // namespace

TEST(Utf8Characters, InvalidBytesAreCharactersOfTheirOwn)
{
	// A lone continuation byte, a truncated sequence and an overlong form.
	const char text[] = "\x80" "a\xe2\x82" "b\xc0\xaf";
	// Without the terminating zero, 7 bytes.
	int32 length = static_cast<int32>(sizeof(text) - 1);
	std::vector<int32> starts;
	for (int32 at = 0; at < length; at = utf8_next_char(text, length, at))
		starts.push_back(at);
	EXPECT_EQ(starts, (std::vector<int32>{0, 1, 2, 3, 4, 5, 6}));
	EXPECT_EQ(utf8_to_qt(text, length).size(), 7);
	// Byte 4 lies inside the € that starts at 3, byte 9 inside the emoji that starts at 6.
	EXPECT_EQ(utf8_char_start(kMixed, 11, 4), 3);
	EXPECT_EQ(utf8_char_start(kMixed, 11, 9), 6);
	// Three characters of one unit and one of two: 10 bytes, 5 units.
	EXPECT_EQ(utf16_units_in(kMixed, 10), 5);
	EXPECT_EQ(utf8_bytes_for_units(kMixed, 11, 5), 10);
}

TEST_F(Utf8Test, TheUsersEditsReportByteOffsets)
{
	// The caret stands behind the €, which goes as 3 to 6. The emoji then starts at 3, and its two
	// units are reported as four bytes, 3 to 7.
	view->Select(6, 6);
	press(view, Qt::Key_Backspace);
	press(view, Qt::Key_Right);
	press(view, Qt::Key_Backspace);
	type(view, "\xc3\xbc");
	EXPECT_EQ(view->calls, (std::vector<HookCall>{deleted(3, 6), deleted(3, 7),
		inserted(3, "\xc3\xbc")}));
	EXPECT_STREQ(view->Text(), "a\xc3\xa9\xc3\xbc" "b");
}

TEST_F(Utf8Test, OffsetsInsideACharacterGoBackToItsStart)
{
	view->Select(2, 5);
	int32 start = -1;
	int32 end = -1;
	view->GetSelection(&start, &end);
	// 2 falls back to 1, the start of é, and 5 to 3, the start of €.
	EXPECT_EQ(start, 1);
	EXPECT_EQ(end, 3);
	view->Insert(8, "x", 1);
	view->Delete(2, 4);
	EXPECT_EQ(view->calls, (std::vector<HookCall>{inserted(6, "x"), deleted(1, 3)}));
	EXPECT_STREQ(view->Text(), "a\xe2\x82\xac" "x\xf0\x9f\x98\x80" "b");
}

TEST_F(Utf8Test, InvalidBytesSurviveEditing)
{
	view->SetText("a\xff\xfe" "b");
	view->Select(3, 3);
	view->calls.clear();
	// Removes \xfe alone; \xff before it is a separate character and stays.
	press(view, Qt::Key_Backspace);
	type(view, "c");
	EXPECT_EQ(view->calls, (std::vector<HookCall>{deleted(2, 3), inserted(2, "c")}));
	EXPECT_STREQ(view->Text(), "a\xff" "cb");
}
