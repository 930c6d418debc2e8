// The main window's tab view, which builds a page that the first frame does not show only
// after that frame: until then its tab holds an empty stand-in under the page's label, so the
// strip looks the same. The page is built right after the first frame is drawn, or sooner
// when anything needs it first: its tab is selected (a click, a key, the window), the window
// asks for it, or an accessibility client looks at the stand-in.
#ifndef PAGES_TAB_VIEW_H
#define PAGES_TAB_VIEW_H

#include "YTabView/YTabView.h"

#include <functional>
#include <string>
#include <vector>

class PagesTabView : public YTabView {
public:
	PagesTabView(BRect frame, const char* name, tab_orientation orientation, tab_modes mode,
		uint32 resizingMode, uint32 flags);

	// Adds a tab labelled `label` as the last one; `build` makes its page, which adds itself
	// with AddTab under the same label and so takes the stand-in's place.
	void AddDeferredTab(const char* label, std::function<void()> build);
	// Builds every page still waiting; nothing when there is none.
	void BuildDeferredPages();

	status_t AddTab(BView* view, const char* label, long index) override;
	status_t SelectTab(long index) override;
	void Draw(BRect updateRect) override;
	void MessageReceived(BMessage* message) override;

private:
	struct Deferred {
		BView* standIn;
		std::string label;
		std::function<void()> build;
	};

	// Puts `view` into the tab of the stand-in, where the page's tab is, keeping the
	// selection and the focus.
	void _ReplaceStandIn(long index, BView* view);
	long _IndexOf(const BView* view) const;

	std::vector<Deferred> fDeferred;
	// The page being built, whose AddTab takes its stand-in's place.
	Deferred* fBuilding = nullptr;
	bool fBuildPosted = false;
};

#endif
