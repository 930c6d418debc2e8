// Opens arbitrary bytes as a tag data file through the tag page. Only the page's own alerts
// may show; whatever was read must save and read back as the same tag list and the same
// language fields.
#include "fuzz/PageFuzzSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "tag_page/TagEditorView.h"

#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <memory>

namespace {

std::string Flat(const BMessage& message)
{
	std::string bytes(static_cast<size_t>(message.FlattenedSize()), '\0');
	if (message.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())) != B_OK)
		page_fuzz::Fail("a tag archive does not flatten");
	return bytes;
}

void LoadAndSaveAgain(const uint8_t* data, size_t size)
{
	static page_fuzz::PageWindow<TagEditorView> window(true);
	// Tags beyond the limits are named in an alert of their own, with their counts.
	static page_fuzz::AlertCheck alerts({ "This is not a valid tag data file or it is corrupted.",
		"The data file is damaged. It cannot be open." },
		{ "This file holds more than a tag keeps" });
	TagEditorView* page = window.page;

	page_fuzz::LoadBytes(page, data, size, &alerts);
	std::unique_ptr<BMessage> loaded(page->GenerateTagArchive());
	std::vector<std::string> fields = TagEditorViewTestAccess::LanguageFields(page);

	page_fuzz::SaveAndLoadAgain(page);
	std::unique_ptr<BMessage> reread(page->GenerateTagArchive());
	if (Flat(*loaded) != Flat(*reread))
		page_fuzz::Fail("the saved tag list reads back as another");
	std::vector<std::string> reshown = TagEditorViewTestAccess::LanguageFields(page);
	// The version first: its text may come back one unit of its last digit lower.
	if (!page_fuzz::SameVersion(fields[0], reshown[0]))
		page_fuzz::Fail("the saved version reads back as another");
	fields.erase(fields.begin());
	reshown.erase(reshown.begin());
	if (fields != reshown)
		page_fuzz::Fail("the saved language fields read back as others");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	page_fuzz::ForEachImage(data, size, LoadAndSaveAgain);
	return 0;
}
