// A shown window with a page view holding an outline list, as the tag page holds its lists:
// the list sends its selection and invocation records to the page, and both write down what
// reaches them.
#ifndef QUORIN_LIST_TEST_SUPPORT_H
#define QUORIN_LIST_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"

#include "interface/control/NativeControl.h"
#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <app/Message.h>
#include <interface/OutlineListView.h>
#include <interface/StringItem.h>
#include <interface/Window.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorin_test {

enum : uint32 {
	kSelectionCode = 'lsel',
	kInvocationCode = 'linv',
};

// A string item that counts its own destruction, so that a test sees whether a list
// deleted it.
class CountedItem : public BStringItem {
public:
	CountedItem(const char* text, int* destroyed) : BStringItem(text), fDestroyed(destroyed) {}
	~CountedItem() override { (*fDestroyed)++; }

private:
	int* fDestroyed;
};

struct DragCall {
	BPoint point;
	int32 index;
	bool wasSelected;
	bool locked;
};

// The list as the editor subclasses it: it records its hooks, and can start a drag.
class TestList : public Recording<BOutlineListView> {
public:
	TestList(DeliveryLog* log, BRect frame, list_view_type type = B_SINGLE_SELECTION_LIST)
		: Recording<BOutlineListView>(log, frame, "list", type)
	{
	}

	void SelectionChanged() override { selectionChanges++; }

	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override
	{
		drags.push_back(DragCall{point, index, wasSelected, Window()->IsLocked()});
		if (!startDrag)
			return BOutlineListView::InitiateDrag(point, index, wasSelected);
		BMessage record('ldrg');
		record.AddInt32("index", index);
		DragMessage(&record, ItemFrame(index));
		return true;
	}

	int selectionChanges = 0;
	bool startDrag = false;
	std::vector<DragCall> drags;
};

class ListFixture : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 399, 299));
		page = new Recording<BView>(&log, BRect(0, 0, 299, 199), "page", B_FOLLOW_ALL, 0);
		list = new TestList(&log, BRect(10, 10, 129, 189), ListType());
		page->AddChild(list);
		window->AddChild(page);
		list->SetSelectionMessage(new BMessage(kSelectionCode));
		list->SetInvocationMessage(new BMessage(kInvocationCode));
		list->SetTarget(page);
		window->Show();
		ASSERT_TRUE(RunUntil([&] {
			QWidget* widget = WindowAccess::Widget(window);
			return widget->windowHandle() != nullptr && widget->isVisible()
				&& Widget()->isVisible();
		}));
	}

	void TearDown() override
	{
		window->Quit();
		RunLoopersUntilIdle();
	}

	virtual list_view_type ListType() const { return B_SINGLE_SELECTION_LIST; }

	// Items owned by the fixture, added to the list in this order.
	void AddItems(const std::vector<std::string>& texts)
	{
		for (const std::string& text : texts) {
			items.push_back(std::make_unique<CountedItem>(text.c_str(), &destroyed));
			ASSERT_TRUE(list->AddItem(items.back().get()));
		}
	}

	std::string Order() const
	{
		std::string order;
		for (int32 i = 0; i < list->CountItems(); i++)
			order += static_cast<BStringItem*>(list->ItemAt(i))->Text();
		return order;
	}

	// The order as Qt's view reads it from the model.
	std::string QtOrder()
	{
		std::string order;
		QAbstractItemModel* model = Widget()->model();
		for (int row = 0; row < model->rowCount(); row++)
			order += model->index(row, 0).data().toString().toStdString();
		return order;
	}

	QListView* Widget() const { return qobject_cast<QListView*>(native_widget(list)); }

	// Where the middle of item `index` is in the window's content area.
	QPoint WindowPointOf(int32 index) const
	{
		BRect frame = list->ItemFrame(index);
		BPoint middle((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
		BPoint inWindow = list->ConvertToScreen(middle) - window->Frame().LeftTop();
		return QPoint(static_cast<int>(inWindow.x), static_cast<int>(inWindow.y));
	}

	// A mouse event as the windowing system delivers it, so that Qt routes it.
	void Mouse(QEvent::Type type, QPoint position, Qt::MouseButton button,
		Qt::MouseButtons buttons)
	{
		QWidget* widget = WindowAccess::Widget(window);
		QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)),
			button, buttons, Qt::NoModifier);
		QApplication::sendEvent(widget->windowHandle(), &event);
	}

	void Click(QPoint position)
	{
		Mouse(QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
		Mouse(QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
	}

	// What reached the page with `code`.
	std::vector<Delivery> Received(uint32 code, const std::string& receiver = "page") const
	{
		std::vector<Delivery> found;
		for (const Delivery& delivery : log) {
			if (delivery.what == code && delivery.receiver == receiver)
				found.push_back(delivery);
		}
		return found;
	}

	static std::vector<int32> Indexes(const BMessage& message)
	{
		std::vector<int32> indexes;
		int32 index = 0;
		for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
			indexes.push_back(index);
		return indexes;
	}

	DeliveryLog log;
	BWindow* window = nullptr;
	Recording<BView>* page = nullptr;
	TestList* list = nullptr;
	int destroyed = 0;
	std::vector<std::unique_ptr<CountedItem>> items;
};

} // namespace quorin_test

#endif
