// A window with two lists that reorder their items by dragging, as the tag page's lists do, for
// the end-to-end test of real drags. It writes to standard output where the items are on the
// screen once it is shown, the end of each drag it began, and each list's order after every
// drop it handles.
#include <app/Application.h>
#include <app/Message.h>
#include <interface/OutlineListView.h>
#include <interface/StringItem.h>
#include <interface/Window.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

enum : uint32 {
	kDragCode = 'ldrg',
	kReportCode = 'rprt',
};

class ReorderList : public BOutlineListView {
public:
	ReorderList(BRect frame, const char* name) : BOutlineListView(frame, name) {}

	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override
	{
		BOutlineListView::InitiateDrag(point, index, wasSelected);
		BMessage drag(kDragCode);
		drag.AddInt32("index", index);
		DragMessage(&drag, ItemFrame(index));
		// Before the drop's order: the window handles the drop only after the drag.
		printf("%s: drag over\n", Name());
		fflush(stdout);
		return true;
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kDragCode) {
			BOutlineListView::MessageReceived(message);
			return;
		}
		if (BView::DragSourceOf(message) != this) {
			printf("%s: ignored a drop from elsewhere\n", Name());
			fflush(stdout);
			return;
		}
		int32 from = message->GetInt32("index", 0);
		BPoint where = ConvertFromScreen(message->DropPoint());
		int32 to = IndexOf(where);
		if (to < 0)
			to = where.y < 0 ? 0 : CountItems();
		MoveItem(from, to);
		PrintOrder();
	}

	void PrintOrder()
	{
		std::string order;
		for (int32 i = 0; i < CountItems(); i++)
			order += std::string(" ") + static_cast<BStringItem*>(ItemAt(i))->Text();
		printf("%s:%s\n", Name(), order.c_str());
		fflush(stdout);
	}

	void PrintGeometry()
	{
		for (int32 i = 0; i < CountItems(); i++) {
			BRect frame = ConvertToScreen(ItemFrame(i));
			printf("item %s %d %.0f %.0f %.0f %.0f\n", Name(), static_cast<int>(i), frame.left,
				frame.top, frame.right, frame.bottom);
		}
		BRect bounds = ConvertToScreen(Bounds());
		printf("list %s %.0f %.0f %.0f %.0f\n", Name(), bounds.left, bounds.top, bounds.right,
			bounds.bottom);
		fflush(stdout);
	}
};

class DemoWindow : public BWindow {
public:
	DemoWindow()
		: BWindow(BRect(60, 60, 379, 259), "List drag demo", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* background = new BView(Bounds(), nullptr, B_FOLLOW_ALL, 0);
		background->SetViewColor(216, 216, 216);
		AddChild(background);
		fLeft = _AddList(background, BRect(10, 10, 139, 189), "left", "a b c d e");
		fRight = _AddList(background, BRect(170, 10, 299, 189), "right", "v w x y z");
	}

	// The lists do not own their items; the window does.
	~DemoWindow() override
	{
		fLeft->MakeEmpty();
		fRight->MakeEmpty();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kReportCode) {
			BWindow::MessageReceived(message);
			return;
		}
		fLeft->PrintGeometry();
		fRight->PrintGeometry();
		printf("ready\n");
		fflush(stdout);
	}

private:
	ReorderList* _AddList(BView* parent, BRect frame, const char* name, const char* letters)
	{
		ReorderList* list = new ReorderList(frame, name);
		for (const char* letter = letters; *letter != '\0'; letter++) {
			if (*letter == ' ')
				continue;
			fItems.push_back(std::make_unique<BStringItem>(std::string(1, *letter).c_str()));
			list->AddItem(fItems.back().get());
		}
		parent->AddChild(list);
		return list;
	}

	std::vector<std::unique_ptr<BStringItem>> fItems;
	ReorderList* fLeft;
	ReorderList* fRight;
};

} // namespace

int main()
{
	BApplication application("application/x-vnd.Quorin-ListDragDemo");
	DemoWindow* window = new DemoWindow;
	window->Show();
	window->PostMessage(kReportCode);
	application.Run();
	return 0;
}
