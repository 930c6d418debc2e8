/*
 * Collects the likely mistakes in the page's current words by splitting each box's text and
 * handing all sets to DocumentProblems.
 */
#include "language_page/LanguageEditorView.h"

#include "language_page/LanguageEditorView_TextView.h"

#include "documents/SaveChecks.h"
#include "import/DocumentProblems.h"
#include "import/WordSplitter.h"

#include <interface/CheckBox.h>

std::vector<std::string> LanguageEditorView::Problems() const
{
	// The words as a save would write them.
	WordSets words;
	// Only the case rule and the words are filled in here.
	words.caseSensitive = fCaseSensitiveBox->Value() == B_CONTROL_ON;
	for (int32 set = 0; set < kWordSetCount; set++)
		words.sets[static_cast<size_t>(set)] = WordSplitter::Split(fWordSetViews[set]->Text());
	return DocumentProblems::Find(words, &SaveChecks::Quote);
}
