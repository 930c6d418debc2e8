// Writes the seeds of the page fuzzers with the pages' own Save, then damaged copies:
//   make_page_seeds fuzz/corpus/tag_page_load fuzz/corpus/language_page_load
#include "fuzz/PageFuzzSupport.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"

#include "language_page/LanguageEditorView.h"
#include "tag_page/TagEditorView.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"

#include <app/Message.h>
#include <interface/TextControl.h>

#include <fstream>
#include <iterator>

namespace {

// Runs the page's own Save against an emptied scratch file and returns the bytes it produced. A
// failed Save ends the run through Fail, so callers get only the output of a successful save.
template <typename Page>
std::string Saved(Page* page)
{
	page_fuzz::WriteScratch(nullptr, 0);
	{
		// The inner block destroys the BFile, and so closes it, before the stream below reads the
		// same path.
		BFile file(page_fuzz::ScratchFile(), B_READ_WRITE);
		if (page->Save(&file) != B_OK)
			page_fuzz::Fail("a seed does not save");
	}
	std::ifstream in(page_fuzz::ScratchFile(), std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& directory, const char* name, const std::string& bytes)
{
	// The temporary stream is flushed and closed at the end of this statement. It replaces a file
	// of the same name, but the directory has to exist already.
	std::ofstream(directory + "/" + name, std::ios::binary) << bytes;
}

// The whole file, cut in half, and with a flipped byte in the middle of the last record.
void PutFamily(const std::string& directory, const char* name, const std::string& bytes)
{
	Put(directory, name, bytes);
	Put(directory, (std::string(name) + "_cut").c_str(), bytes.substr(0, bytes.size() / 2));
	std::string flipped = bytes;
	// For 100 bytes this is index 75. XOR with a value other than zero changes the byte whatever
	// it was. The bytes must not be empty, or there is none to flip.
	flipped[flipped.size() * 3 / 4] ^= 0x5a;
	Put(directory, (std::string(name) + "_flipped").c_str(), flipped);
}

void TagSeeds(const std::string& directory)
{
	page_fuzz::PageWindow<TagEditorView> window(true);
	TagEditorView* page = window.page;
	PutFamily(directory, "seed_empty", Saved(page));

	BMessage tags;
	const char* names[] = { "table", "br", "p" };
	for (const char* name : names) {
		TagTemplate tag(name);
		// "br" is the one name starting with 'b', so it becomes the unpaired tag; "table" and "p"
		// are paired.
		tag.SetPairTag(name[0] != 'b');
		TagAttribute* attribute = new TagAttribute("align", &tag);
		attribute->SetType(ATTRIBUTE_ENUMERATED);
		attribute->AddValue(new TagAttributeValue("left", attribute));
		attribute->AddValue(new TagAttributeValue("center", attribute));
		tag.AddAttribute(attribute);
		tag.AddAttribute(new TagAttribute("class", &tag));
		BMessage record;
		tag.Archive(&record);
		// AddMessage keeps its own copy of the record, which goes out of scope at the end of each
		// pass.
		tags.AddMessage(name, &record);
	}
	page->OpenTagArchive(&tags);
	PutFamily(directory, "seed_tags", Saved(page));
}

void LanguageSeeds(const std::string& directory)
{
	page_fuzz::PageWindow<LanguageEditorView> window(false);
	LanguageEditorView* page = window.page;
	// Clearing first makes the empty seed independent of what the page shows when constructed.
	page->Clear();
	PutFamily(directory, "seed_empty", Saved(page));
	using Access = LanguageEditorViewTestAccess;
	Access::Name(page)->SetText("Markup");
	Access::Version(page)->SetText("2.5");
	Access::WordSet(page, WORDSET_KEYWORDS)->SetText("if else while ");
	Access::WordSet(page, static_cast<language_wordset>(3))->SetText("<b> </b> &amp; ");
	PutFamily(directory, "seed_words", Saved(page));
}

} // namespace

// Takes the tag directory first, then the language one; a wrong argument count returns 2 before
// anything is written. The alert check is set up ahead of both pages and lasts until they are
// done.
int main(int argc, char** argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: make_page_seeds TAG_DIRECTORY LANGUAGE_DIRECTORY\n");
		return 2;
	}
	page_fuzz::AlertCheck alerts({});
	TagSeeds(argv[1]);
	LanguageSeeds(argv[2]);
	return 0;
}
