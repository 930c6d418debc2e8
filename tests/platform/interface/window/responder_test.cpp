// The test seam: a process-wide responder answers Go without showing anything and gets the
// alert's title, text, buttons and kind.
#include "tests/harness/AlertResponder.h"

#include <interface/Alert.h>

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Compared before and during Go instead of being checked against zero, so that windows left open
// elsewhere do not matter.
int visible_windows()
{
	int count = 0;
	for (QWidget* widget : QApplication::topLevelWidgets())
		count += widget->isVisible() ? 1 : 0;
	return count;
}

TEST(AlertResponder, AnswersGoWithTheRecordOfTheAlertAndShowsNothing)
{
	struct Case {
		const char* what;
		std::function<BAlert*()> make;
		AlertRecord expected;
	};
	const std::vector<Case> cases = {
		{"the save question",
			[] {
				return new BAlert("Alert", "Do you want to save your changes?", "Cancel", "No",
					"Yes", B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
			},
			{"Alert", "Do you want to save your changes?", {"Cancel", "No", "Yes"},
				B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT}},
		{"defaults", [] { return new BAlert("Alert", "Could not open the file.", "OK"); },
			{"Alert", "Could not open the file.", {"OK"}, B_WIDTH_AS_USUAL, B_EVEN_SPACING,
				B_INFO_ALERT}},
		{"widths and kinds are kept",
			[] {
				// No spacing is passed here, so the record must show the even spacing that the
				// constructor without that argument falls back to.
				return new BAlert("T", "x", "A", "B", nullptr, B_WIDTH_FROM_LABEL, B_STOP_ALERT);
			},
			{"T", "x", {"A", "B"}, B_WIDTH_FROM_LABEL, B_EVEN_SPACING, B_STOP_ALERT}},
		{"null texts are empty; buttons end at the first null",
			[] { return new BAlert(nullptr, nullptr, "A", nullptr, "C"); },
			{"", "", {"A"}, B_WIDTH_AS_USUAL, B_EVEN_SPACING, B_INFO_ALERT}},
		{"without any label the alert still has a button",
			[] { return new BAlert("T", "x", nullptr); },
			{"T", "x", {"OK"}, B_WIDTH_AS_USUAL, B_EVEN_SPACING, B_INFO_ALERT}},
	};
	int windowsBefore = visible_windows();
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<AlertRecord> seen;
		// Starts at a count that cannot occur, so a responder that was not called cannot pass for
		// one that saw no new window.
		int windowsDuringGo = -1;
		BAlert::TestResponder previous =
			BAlert::SetTestResponder([&](const AlertRecord& record) {
				seen.push_back(record);
				windowsDuringGo = visible_windows();
				// No alert here has a button 41, so getting it back shows that Go hands the
				// responder's answer through unchanged.
				return 41;
			});
		EXPECT_EQ(c.make()->Go(), 41);
		// The responder refers to locals of this round, so it must be taken out before they go.
		// Doing it ahead of the ASSERT also means that an early return leaves nothing installed.
		BAlert::SetTestResponder(previous);

		ASSERT_EQ(seen.size(), 1u);
		const AlertRecord& record = seen.front();
		EXPECT_EQ(record.title, c.expected.title);
		EXPECT_EQ(record.text, c.expected.text);
		EXPECT_EQ(record.buttons, c.expected.buttons);
		EXPECT_EQ(record.width, c.expected.width);
		EXPECT_EQ(record.spacing, c.expected.spacing);
		EXPECT_EQ(record.type, c.expected.type);
		EXPECT_EQ(windowsDuringGo, windowsBefore);
	}
}

TEST(AlertResponder, ScriptedAnswersComeInOrderThenTheDefaultAndScopesNest)
{
	// The inner scope takes over while it lives. It neither uses up the answer 1 given here nor
	// adds to these records, so the Go after the block still returns 1.
	ScriptedAlerts outer({1});
	{
		ScriptedAlerts inner({0, 2});
		auto three = [] { return new BAlert("Alert", "q", "Cancel", "No", "Yes"); };
		EXPECT_EQ(three()->Go(), 0);
		EXPECT_EQ(three()->Go(), 2);
		// Used up: the default, last button.
		EXPECT_EQ(three()->Go(), 2);
		// The last button of an alert with a single button has index 0, so the default depends on
		// the alert and is not a fixed number.
		EXPECT_EQ((new BAlert("Alert", "one", "OK"))->Go(), 0);
		// Four, not two: alerts answered by default are recorded like those with a scripted
		// answer.
		EXPECT_EQ(inner.records.size(), 4u);
	}
	EXPECT_EQ((new BAlert("Alert", "q", "Cancel", "No", "Yes"))->Go(), 1);
	ASSERT_EQ(outer.records.size(), 1u);
	EXPECT_EQ(outer.records.front().text, "q");
}

} // namespace
