// The second page of the main window: edits one language data file.
#ifndef LANGUAGE_EDITOR_VIEW_H
#define LANGUAGE_EDITOR_VIEW_H

#include <interface/View.h>

class YTabView;

class LanguageEditorView : public BView {
public:
	// Adds the page to `tabView` as its last tab, "Language Editor".
	explicit LanguageEditorView(YTabView* tabView);
	~LanguageEditorView() override;
};

#endif
