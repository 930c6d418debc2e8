// The one way in which tests, faults, fuzz targets and benchmarks reach inside the language
// page: the page names this struct its friend, so it must be defined once for the whole
// program.
#ifndef QUORIN_LANGUAGE_EDITOR_VIEW_TEST_ACCESS_H
#define QUORIN_LANGUAGE_EDITOR_VIEW_TEST_ACCESS_H

#include "language_page/LanguageEditorView.h"
#include "language_page/LanguageEditorView_TextView.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>

struct LanguageEditorViewTestAccess {
	using TextView = LanguageEditorView::_TextView;

	static TextView* WordSet(const LanguageEditorView* page, language_wordset set)
	{
		return page->fWordSetViews[set];
	}
	static BTextControl* Name(const LanguageEditorView* page) { return page->fNameControl; }
	static BCheckBox* CaseSensitive(const LanguageEditorView* page)
	{
		return page->fCaseSensitiveBox;
	}
	static BTextControl* Version(const LanguageEditorView* page) { return page->fVersionControl; }
	// The scrolled view that holds the word-set boxes.
	static BView* WordSetContainer(const LanguageEditorView* page)
	{
		return page->fWordSetContainer;
	}
};

#endif
