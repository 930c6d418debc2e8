// What both editor pages build alike: the panel they stand on, the four document buttons
// below their right-hand box, and the help text in that box.
#ifndef QUORIN_PAGE_LAYOUT_H
#define QUORIN_PAGE_LAYOUT_H

#include <interface/GraphicsDefs.h>

class BHandler;
class BTextView;
class BView;

// The grey of the pages, the main window's tab view and the help texts.
constexpr rgb_color kPanelColor = {216, 216, 216, 255};

// Adds New, Open, Save and Save as to `background`, each sending its document command to
// `target`. `documentName` ("tag data file") tells a screen reader's user which page's
// button it is.
void add_document_buttons(BView* background, BHandler* target, const char* documentName);

// Adds the read-only help text to `box` and returns it, for the page to style runs of it.
BTextView* add_help_text(BView* box, const char* text);

#endif
