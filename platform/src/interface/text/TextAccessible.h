// What assistive technology sees of a text view or a text control's field: an editable (or,
// when the user may not change it, a static) text with its name, its text, the caret and the
// selection, whose text it can also change as the user would.
#ifndef PLATFORM_TEXT_ACCESSIBLE_H
#define PLATFORM_TEXT_ACCESSIBLE_H

// Makes Qt use the text interface for every text editor widget. Idempotent.
void install_text_accessibility();

#endif
