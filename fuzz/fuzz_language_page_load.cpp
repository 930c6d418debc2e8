// Opens arbitrary bytes as a language data file through the language page. Only the page's
// own alerts may show; whatever was read must save and read back the same words.
#include "fuzz/PageFuzzSupport.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"

#include "language_page/LanguageEditorView.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>

namespace {

// The page keeps words, not the white space between them: a word read with white space in it
// is saved as the words it shows.
std::string Words(const char* text)
{
	std::string words;
	bool inWord = false;
	for (const char* c = text; *c != '\0'; c++) {
		bool blank = strchr(" \t\n\v\f\r", *c) != nullptr;
		if (!blank && !inWord && !words.empty())
			words += ' ';
		if (!blank)
			words += *c;
		inWord = !blank;
	}
	return words;
}

std::vector<std::string> Shown(LanguageEditorView* page)
{
	using Access = LanguageEditorViewTestAccess;
	std::vector<std::string> shown = { Access::Name(page)->Text(), Access::Version(page)->Text(),
		Access::CaseSensitive(page)->Value() ? "on" : "off" };
	for (int32 set = 0; set < kWordSetCount; set++)
		shown.push_back(Words(Access::WordSet(page, static_cast<language_wordset>(set))->Text()));
	return shown;
}

} // namespace

namespace {

void LoadAndSaveAgain(const uint8_t* data, size_t size)
{
	static page_fuzz::PageWindow<LanguageEditorView> window(false);
	static page_fuzz::AlertCheck alerts(
		{ "This is not a valid language data file or it is corrupted.",
			"The data file is damaged. It cannot be open." },
		{ " left out: " });
	LanguageEditorView* page = window.page;

	page_fuzz::LoadBytes(page, data, size, &alerts);
	std::vector<std::string> loaded = Shown(page);

	page_fuzz::SaveAndLoadAgain(page);
	std::vector<std::string> reread = Shown(page);
	for (size_t i = 0; i < loaded.size(); i++) {
		bool same = i == 1 ? page_fuzz::SameVersion(loaded[i], reread[i]) : reread[i] == loaded[i];
		if (!same) {
			fprintf(stderr, "field %zu: \"%s\" read back as \"%s\"\n", i, loaded[i].c_str(),
				reread[i].c_str());
			page_fuzz::Fail("the saved page reads back as another");
		}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	page_fuzz::ForEachImage(data, size, LoadAndSaveAgain);
	return 0;
}
