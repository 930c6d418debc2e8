// A shown window with a grey panel that records what reaches it, and clicks that travel Qt's
// whole input path (the platform's window first, as a real pointer's would).
#ifndef QUORIN_CONTROLS_TEST_SUPPORT_H
#define QUORIN_CONTROLS_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"

#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <app/Message.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace quorin_test {

// The commands the tests' controls and items send; the panel keeps them to itself.
enum : uint32 {
	kPressed = 'prss',
	kToggled = 'tggl',
	kInline = 'ttin',
	kBlock = 'ttbl',
	kTable = 'tttb',
};

// The record's "when", 0 when it has none.
inline int64 when_of(const BMessage& message)
{
	int64 when = 0;
	return message.FindInt64("when", &when) == B_OK ? when : 0;
}

using RecordingView = Recording<BView>;
using RecordingWindow = Recording<BWindow>;

class ControlsTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new RecordingWindow(&windowLog, BRect(100, 100, 499, 399), "controls",
			B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		panel = new RecordingView(&log, BRect(0, 0, 399, 299), "panel", B_FOLLOW_ALL, 0);
		panel->SetViewColor(216, 216, 216);
		for (uint32 code : {kPressed, kToggled, kInline, kBlock, kTable})
			panel->Handle(code);
		window->AddChild(panel);
		window->Show();
		ASSERT_TRUE(RunUntil([&] { return Qt()->isVisible() && Qt()->windowHandle(); }));
	}

	void TearDown() override
	{
		// A popup left open would take the next test's clicks.
		if (QWidget* popup = QApplication::activePopupWidget())
			popup->close();
		window->Quit();
	}

	QWidget* Qt() const { return WindowAccess::Widget(window); }

	// `where` in the view's coordinates, pressed and released with the primary button.
	void Click(BView* view, BPoint where)
	{
		QPoint point = ViewAccess::Widget(view)->mapTo(Qt(),
			QPoint(static_cast<int>(where.x), static_cast<int>(where.y)));
		QTest::mouseClick(Qt()->windowHandle(), ::Qt::LeftButton, ::Qt::NoModifier, point);
	}

	void ClickMiddle(BView* view)
	{
		BRect bounds = view->Bounds();
		Click(view, BPoint(bounds.Width() / 2, bounds.Height() / 2));
	}

	DeliveryLog log;
	DeliveryLog windowLog;
	RecordingWindow* window = nullptr;
	RecordingView* panel = nullptr;
};

} // namespace quorin_test

#endif
