// The editor's error alerts, answered by the test responder: the joined or numeric text in an
// alert titled "Alert" with one "OK" button.
#include "tests/harness/AlertResponder.h"

#include "documents/Alerts.h"
#include "text/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

using TextAlert = void (*)(const char*, const char*, const char*, const char*);
using NumberAlert = void (*)(int32);

// The name beside each function goes only into the failure trace; the pointer lets every case run
// through both functions, which must behave alike.
const std::vector<std::pair<const char*, TextAlert>> kTextAlerts = {
	{"error", &error}, {"alert", &alert}};
const std::vector<std::pair<const char*, NumberAlert>> kNumberAlerts = {
	{"errorINT", &errorINT}, {"alertint", &alertint}};

// The alert the editor shows: only its text differs from one to the next.
void expect_error_alert(const AlertRecord& record, const std::string& text)
{
	EXPECT_EQ(record.title, "Alert");
	EXPECT_EQ(record.text, text);
	EXPECT_EQ(record.buttons, (std::vector<std::string>{"OK"}));
	EXPECT_EQ(record.width, B_WIDTH_AS_USUAL);
	EXPECT_EQ(record.spacing, B_EVEN_SPACING);
	EXPECT_EQ(record.type, B_INFO_ALERT);
}

TEST(ErrorAlerts, ShowTheNonNullPiecesJoinedInOrder)
{
	struct Case {
		const char* pieces[4];
		const char* text;
	};
	// A null piece is skipped and an empty one adds nothing, so {"a", null, "b", null} gives "ab".
	// Four nulls still bring up an alert, with empty text.
	const Case cases[] = {
		{{"a", nullptr, "b", nullptr}, "ab"},
		{{nullptr, nullptr, nullptr, nullptr}, ""},
		{{"Could not open the file.", nullptr, nullptr, nullptr}, "Could not open the file."},
		{{nullptr, "x", nullptr, "y"}, "xy"},
		{{"one ", "two ", "three ", "four"}, "one two three four"},
		{{"", "caf\xc3\xa9", "", nullptr}, "caf\xc3\xa9"},
	};
	for (const auto& [name, show] : kTextAlerts) {
		for (const Case& c : cases) {
			SCOPED_TRACE(std::string(name) + ": " + c.text);
			ScriptedAlerts alerts;
			show(c.pieces[0], c.pieces[1], c.pieces[2], c.pieces[3]);
			// An ASSERT, because front() on an empty list is undefined.
			ASSERT_EQ(alerts.records.size(), 1u);
			expect_error_alert(alerts.records.front(), c.text);
		}
	}
}

TEST(ErrorAlerts, NumbersShowTheirDecimalForm)
{
	// INT32_MIN has no positive counterpart in 32 bits, so a conversion that flips the sign first
	// would fail on it.
	const std::pair<int32, const char*> cases[] = {
		{0, "0"}, {-15, "-15"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
	for (const auto& [name, show] : kNumberAlerts) {
		for (const auto& [value, text] : cases) {
			SCOPED_TRACE(std::string(name) + ": " + text);
			ScriptedAlerts alerts;
			show(value);
			ASSERT_EQ(alerts.records.size(), 1u);
			expect_error_alert(alerts.records.front(), text);
		}
	}
}

TEST(ErrorAlerts, AJoinLongerThanTheBufferIsCutAtItsEnd)
{
	const std::string a(1500, 'a');
	const std::string b(1000, 'b');
	// One character short of the limit: adding "z" fills it exactly, while adding "yz" keeps the
	// "y" and loses the "z".
	const std::string fitting(kAlertTextLength - 1, 'f');
	struct Case {
		const char* pieces[4];
		std::string text;
	};
	// The first row needs a limit from 1500 to 2500: all of a fits, b fills what is left and "c"
	// is dropped. Below 1500 the unsigned subtraction would wrap.
	const Case cases[] = {
		{{a.c_str(), nullptr, b.c_str(), "c"}, a + b.substr(0, kAlertTextLength - a.size())},
		{{fitting.c_str(), "z", nullptr, nullptr}, fitting + "z"},
		{{fitting.c_str(), "yz", nullptr, nullptr}, fitting + "y"},
		{{b.c_str(), b.c_str(), b.c_str(), b.c_str()}, std::string(kAlertTextLength, 'b')},
	};
	for (const auto& [name, show] : kTextAlerts) {
		for (const Case& c : cases) {
			SCOPED_TRACE(std::string(name) + ": " + std::to_string(c.text.size()));
			ScriptedAlerts alerts;
			show(c.pieces[0], c.pieces[1], c.pieces[2], c.pieces[3]);
			ASSERT_EQ(alerts.records.size(), 1u);
			// Compared before the text, so a cut in the wrong place shows up as two numbers rather
			// than only as two very long strings.
			EXPECT_EQ(alerts.records.front().text.size(), c.text.size());
			EXPECT_EQ(alerts.records.front().text, c.text);
		}
	}
}

TEST(ErrorAlerts, TheHexadecimalConversionReportsThroughAlert)
{
	ScriptedAlerts alerts;
	// Room for two hexadecimal digits and the terminating null, which is all that 255 needs.
	char out[3];
	itoahex(255, out);
	EXPECT_TRUE(alerts.records.empty());
	// 256 is the first value that needs a third digit. The recorder also covers the call before,
	// so the single record belongs to this one.
	itoahex(256, out);
	ASSERT_EQ(alerts.records.size(), 1u);
	expect_error_alert(alerts.records.front(), "itoahex can't convert numbers > 255");
}

} // namespace
