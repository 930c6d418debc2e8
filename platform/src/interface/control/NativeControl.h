// Views that show a native Qt widget (buttons, fields, lists, menus): the widget fills its view's
// bridge and follows its size, while child views stay where their frames put them.
#ifndef PLATFORM_NATIVE_CONTROL_H
#define PLATFORM_NATIVE_CONTROL_H

class BView;
class QWidget;

// Parents `widget` to the view's bridge, below any child view, and keeps it covering the
// bridge. The view's own Draw and view colour are then hidden behind the widget.
void embed_native_widget(BView* view, QWidget* widget);

// The native widget embedded in `view`, or null.
QWidget* native_widget(const BView* view);

#endif
