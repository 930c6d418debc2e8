#include "app/PagesTabView.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <interface/Accessible.h>

#include <utility>

namespace {

const uint32 kMsgBuildDeferredPages = 'bdpg';

// An accessibility client that reaches the stand-in is about to look for the page: it is
// built next, through the window's queue, since the client is in the middle of the tree.
class StandInAccessible : public BAccessible {
public:
	explicit StandInAccessible(BHandler* tabs) : fTabs(tabs) {}

	const char* Name() const override
	{
		if (!fPosted && fTabs->Looper() != nullptr) {
			fPosted = true;
			fTabs->Looper()->PostMessage(kMsgBuildDeferredPages, fTabs);
		}
		return nullptr;
	}

private:
	BHandler* fTabs;
	mutable bool fPosted = false;
};

} // namespace

PagesTabView::PagesTabView(BRect frame, const char* name, tab_orientation orientation,
	tab_modes mode, uint32 resizingMode, uint32 flags)
	: YTabView(frame, name, orientation, mode, resizingMode, flags)
{
}

void PagesTabView::AddDeferredTab(const char* label, std::function<void()> build)
{
	BView* standIn = new BView(Bounds(), nullptr, B_FOLLOW_ALL, 0);
	standIn->SetViewColor(ViewColor());
	standIn->SetAccessible(new StandInAccessible(this));
	fDeferred.push_back({standIn, label, std::move(build)});
	long selected = SelectedTab();
	YTabView::AddTab(standIn, label, -1);
	// AddTab selects the new tab; the page that showed goes on showing.
	if (selected >= 0)
		YTabView::SelectTab(selected);
}

void PagesTabView::BuildDeferredPages()
{
	while (!fDeferred.empty()) {
		Deferred deferred = std::move(fDeferred.front());
		fDeferred.erase(fDeferred.begin());
		fBuilding = &deferred;
		deferred.build();
		fBuilding = nullptr;
		// A page that did not add itself leaves its stand-in in place.
	}
}

status_t PagesTabView::AddTab(BView* view, const char* label, long index)
{
	if (fBuilding != nullptr && view != nullptr && label != nullptr
		&& fBuilding->label == label) {
		long standIn = _IndexOf(fBuilding->standIn);
		if (standIn >= 0) {
			_ReplaceStandIn(standIn, view);
			fBuilding = nullptr;
			return B_OK;
		}
	}
	return YTabView::AddTab(view, label, index);
}

status_t PagesTabView::SelectTab(long index)
{
	BView* content = ItemAt(index);
	for (const Deferred& deferred : fDeferred) {
		if (deferred.standIn == content && content != nullptr) {
			BuildDeferredPages();
			break;
		}
	}
	return YTabView::SelectTab(index);
}

void PagesTabView::Draw(BRect updateRect)
{
	YTabView::Draw(updateRect);
	// The queue runs this after the frame is on the screen.
	if (!fBuildPosted && !fDeferred.empty() && Looper() != nullptr) {
		fBuildPosted = true;
		Looper()->PostMessage(kMsgBuildDeferredPages, this);
	}
}

void PagesTabView::MessageReceived(BMessage* message)
{
	if (message->what == kMsgBuildDeferredPages) {
		BuildDeferredPages();
		return;
	}
	YTabView::MessageReceived(message);
}

void PagesTabView::_ReplaceStandIn(long index, BView* view)
{
	tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(static_cast<int32>(index)));
	BView* standIn = item->view;
	bool shown = index == SelectedTab();
	standIn->RemoveSelf();
	item->view = view;
	if (!shown)
		view->Hide();
	AddChild(view);
	delete standIn;
	ReCalc(true);
	AccessibleItemsChanged();
}

long PagesTabView::_IndexOf(const BView* view) const
{
	for (long i = 0; i < CountTabs(); i++) {
		if (ItemAt(i) == view)
			return i;
	}
	return -1;
}
