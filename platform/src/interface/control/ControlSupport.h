// What the native controls (buttons, check boxes, menu fields) share: embedding their Qt
// widget with the focus rules of the layer, and taking at least the widget's preferred height.
#ifndef PLATFORM_CONTROL_SUPPORT_H
#define PLATFORM_CONTROL_SUPPORT_H

class BView;
class QKeyEvent;
class QPushButton;
class QString;
class QWidget;

// Embeds `widget` in the view (see NativeControl.h). The widget takes the keyboard focus from
// Tab only, never from a click, and only for a view with B_NAVIGABLE; when it takes it, the
// window learns that the view is in focus.
void embed_control_widget(BView* view, QWidget* widget);

// The focus rules of embed_control_widget alone, for a control whose focus widget does not
// fill its view (a menu field's button sits right of its label).
void apply_control_focus(BView* view, QWidget* focusWidget);

// Clicks `button` for Enter or Return without Ctrl, Alt or Meta; true when the key was one.
bool press_on_enter(QPushButton* button, QKeyEvent* event);

// A label as Qt's buttons and menus show it: an '&' stays an '&' instead of marking a mnemonic.
QString control_label(const char* label);

// Makes the view at least as high as `widget` wants to be; the width is kept. `extra` is added
// to the widget's own preferred height.
void grow_to_preferred_height(BView* view, const QWidget* widget, int extra = 0);

// The widget's preferred size as BView::GetPreferredSize reports it (pixels minus one, as a
// BRect's width and height are).
void preferred_size_of(const QWidget* widget, float* width, float* height);

#endif
