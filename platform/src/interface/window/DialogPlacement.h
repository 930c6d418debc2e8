// Where alerts and file panels open: over the window they belong to, centred on it, and whole
// on its screen. Left to the window manager they open where its policy puts them, or centred
// on the screen or on whichever window happens to be active, which may be a panel just closing.
#ifndef PLATFORM_DIALOG_PLACEMENT_H
#define PLATFORM_DIALOG_PLACEMENT_H

class BLooper;
class QWidget;

// The window widget of `looper` when it is a shown window; otherwise that of the looper being
// dispatched now, then the active window, then the first shown window. Null when there is none.
QWidget* owner_window(const BLooper* looper);

// Moves the dialog, sized as it will show, so that its frame is centred on the frame of
// `owner` (nothing happens without one) and lies within the owner's screen.
void centre_over(QWidget* dialog, const QWidget* owner);

#endif
