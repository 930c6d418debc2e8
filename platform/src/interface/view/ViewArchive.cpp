// Archiving views and rebuilding them, child views included.
#include <interface/View.h>

#include "interface/view/ViewPrivate.h"

#include <app/Message.h>
#include <support/TypeConstants.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The mutex guards the map, which both registration and lookup reach through class_table().
struct ClassTable {
	std::mutex lock;
	std::map<std::string, instantiation_func> functions;
};

ClassTable& class_table()
{
	static ClassTable* table = [] {
		// Built on first use and never destroyed, so classes can be registered during static
		// initialisation and looked up while the program exits.
		auto* created = new ClassTable;
		created->functions["BView"] = &BView::Instantiate;
		return created;
	}();
	return *table;
}

// Returns the function instead of calling it, so the lock is released before anything is built.
// Building a view can build its children, which comes back here, and std::mutex cannot be locked
// twice by one thread.
instantiation_func function_for(const char* className)
{
	ClassTable& table = class_table();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.functions.find(className);
	return found != table.functions.end() ? found->second : nullptr;
}

// A missing entry or one of the wrong size yields the fallback, so the copy below never reads past
// the data.
rgb_color find_color(const BMessage* archive, const char* name, rgb_color fallback)
{
	const void* data = nullptr;
	ssize_t size = 0;
	if (archive->FindData(name, B_RGB_COLOR_TYPE, &data, &size) != B_OK
		|| size != static_cast<ssize_t>(sizeof(rgb_color)))
		return fallback;
	rgb_color color;
	memcpy(&color, data, sizeof(color));
	return color;
}

status_t add_color(BMessage* archive, const char* name, rgb_color color)
{
	return archive->AddData(name, B_RGB_COLOR_TYPE, &color, sizeof(color));
}

} // namespace

void register_view_class(const char* className, instantiation_func function)
{
	if (className == nullptr || function == nullptr)
		return;
	ClassTable& table = class_table();
	std::lock_guard<std::mutex> guard(table.lock);
	// Registering a name again replaces its function.
	table.functions[className] = function;
}

BView* instantiate_view(BMessage* archive)
{
	if (archive == nullptr)
		return nullptr;
	// Classes archive base first, so the last registered name is the most derived one.
	const char* className = nullptr;
	int32 count = 0;
	type_code type = 0;
	if (archive->GetInfo("class", &type, &count) != B_OK || type != B_STRING_TYPE)
		return nullptr;
	// Names without a registered function are passed over, so a view of an unknown class comes
	// back as its nearest registered base. For "BView", "MyView" with only "BView" registered,
	// index 1 is skipped and index 0 builds a plain BView. The first function found decides: if it
	// fails, no base is tried.
	for (int32 i = count - 1; i >= 0; i--) {
		if (archive->FindString("class", i, &className) != B_OK)
			continue;
		instantiation_func function = function_for(className);
		if (function == nullptr)
			continue;
		BArchivable* object = function(archive);
		BView* view = dynamic_cast<BView*>(object);
		if (view == nullptr)
			delete object;
		return view;
	}
	return nullptr;
}

BView::BView(BMessage* archive)
	: BHandler(archive), fData(nullptr)
{
	BRect frame(0, 0, 0, 0);
	int32 resizingMode = B_FOLLOW_NONE;
	int32 flags = 0;
	if (archive != nullptr) {
		archive->FindRect("_frame", &frame);
		archive->FindInt32("_resize_mode", &resizingMode);
		archive->FindInt32("_flags", &flags);
	}
	// Must come before any use of fData, which is null until then. The colours it leaves there
	// serve as fallbacks below.
	ViewAccess::Init(this, frame, static_cast<uint32>(resizingMode), static_cast<uint32>(flags));
	if (archive == nullptr)
		return;

	// Goes through the setter because the widget's opaque-paint attribute has to follow the view
	// colour.
	SetViewColor(find_color(archive, "_view_color", fData->viewColor));
	fData->highColor = find_color(archive, "_high_color", fData->highColor);
	fData->lowColor = find_color(archive, "_low_color", fData->lowColor);
	if (archive->GetBool("_hidden", false))
		Hide();

	BMessage child;
	// A child that cannot be built is skipped and the later ones are still added in order.
	for (int32 i = 0; archive->FindMessage("_views", i, &child) == B_OK; i++) {
		if (BView* view = instantiate_view(&child))
			AddChild(view);
	}
}

BArchivable* BView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BView"))
		return nullptr;
	return new BView(archive);
}

status_t BView::Archive(BMessage* archive, bool deep) const
{
	status_t status = BHandler::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddString("class", "BView");
	archive->AddRect("_frame", fData->frame);
	archive->AddInt32("_resize_mode", static_cast<int32>(fData->resizingMode));
	archive->AddInt32("_flags", static_cast<int32>(fData->flags));
	add_color(archive, "_view_color", fData->viewColor);
	add_color(archive, "_high_color", fData->highColor);
	add_color(archive, "_low_color", fData->lowColor);
	// Only the fact of being hidden is stored, not the depth: levels 1 and 3 both give true, and
	// the constructor calls Hide() once.
	if (fData->hideLevel > 0)
		archive->AddBool("_hidden", true);
	if (!deep)
		return B_OK;
	// The first child that fails ends the work, leaving the children before it in the archive.
	for (BView* child : fData->children) {
		BMessage childArchive;
		status = child->Archive(&childArchive, true);
		if (status != B_OK)
			return status;
		status = archive->AddMessage("_views", &childArchive);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}
