// Archiving and restoring the tab view, and its scripting suite.
#include "YTabView/YTabView.h"

#include "YTabView/YTabViewAccessible.h"

#include <app/Message.h>
#include <interface/Font.h>

namespace {

// Lets a restored view tree rebuild its tab views, not plain views in their place.
const bool sRegistered = [] {
	// The flag itself carries nothing: initialising it is what makes the registration run.
	register_view_class("YTabView", &YTabView::Instantiate);
	return true;
}();

} // namespace

YTabView::YTabView(BMessage* archive)
	: BView(archive),
	  fSelection(-1),
	  fTabCount(0),
	  fOrientation(TAB_TOP),
	  fWidthMode(TAB_FIXED_WIDTH),
	  fTabHeight(25),
	  fStripHeight(25),
	  fWidestWidth(0),
	  fRowCount(1),
	  fFont(nullptr)
{
	if (archive != nullptr) {
		fTabCount = archive->GetInt32("ytv_tcount", 0);
		fRowCount = archive->GetInt32("ytv_rcount", 1);
		// Without a stored selection the last tab is taken, or -1 when the count is 0.
		fSelection = archive->GetInt32("ytv_selection", fTabCount - 1);
		fTabHeight = archive->GetFloat("ytv_height", 25);
		// The key must be spelled exactly as in Archive(), or the stored side is not found and
		// TAB_TOP is used.
		fOrientation = static_cast<tab_orientation>(archive->GetInt32("ytv_orentation", TAB_TOP));
		fWidthMode = static_cast<tab_modes>(archive->GetInt32("ytv_mode", TAB_FIXED_WIDTH));
	}
	// Has to exist before the loop, which measures each label with it.
	fFont = new BFont(be_plain_font);
	fWidestWidth = 0;

	// Every restored child becomes a tab, labelled by the name stored at its position.
	for (int32 i = 0; BView* child = ChildAt(i); i++) {
		const char* label = nullptr;
		if (archive == nullptr || archive->FindString("ytv_names", i, &label) != B_OK)
			label = "Empty Name";
		// The disabled flag is not archived, so restored tabs start enabled.
		tab_item* item = new tab_item{child, BString(label), false};
		fTabs.AddItem(item);
		float fit = CalcTabWidth(*item, TAB_FIT_LABEL);
		if (fit > fWidestWidth)
			fWidestWidth = fit;
	}

	fStripHeight = fTabHeight * fRowCount;
	// Forced, so that the restored pages are placed even if the row count matches the stored one.
	ReCalc(true);
	SetAccessible(new YTabViewAccessible(this));
}

BArchivable* YTabView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "YTabView"))
		return nullptr;
	return new YTabView(archive);
}

status_t YTabView::Archive(BMessage* archive, bool deep) const
{
	if (archive == nullptr)
		return B_BAD_VALUE;
	BView::Archive(archive, deep);
	archive->AddString("class", "YTabView");
	// Strip height and widest label are not stored; the constructor derives them from the tab
	// height, the rows and the labels.
	archive->AddInt32("ytv_selection", fSelection);
	archive->AddInt32("ytv_tcount", fTabCount);
	archive->AddFloat("ytv_height", fTabHeight);
	archive->AddInt32("ytv_orentation", fOrientation);
	archive->AddInt32("ytv_mode", fWidthMode);
	// The labels share one field name, entry i belonging to record i, and the constructor reads
	// them back by that position.
	for (int32 i = 0; i < fTabs.CountItems(); i++)
		archive->AddString("ytv_names", static_cast<tab_item*>(fTabs.ItemAt(i))->label);
	return B_OK;
}

status_t YTabView::GetSupportedSuites(BMessage* data)
{
	// Added before the base class call, so that BView can append its own suites to the same
	// message.
	data->AddString("suites", "suite/vnd.Abstract-YTabView");
	return BView::GetSupportedSuites(data);
}

BHandler* YTabView::ResolveSpecifier(BMessage*, int32, BMessage*, int32, const char*)
{
	return nullptr;
}
