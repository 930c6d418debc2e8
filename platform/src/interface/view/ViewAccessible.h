// The accessibility adapter of a view's widget: the view's role and name, the items its
// BAccessible reports (ahead of the child views), and their actions.
#ifndef PLATFORM_VIEW_ACCESSIBLE_H
#define PLATFORM_VIEW_ACCESSIBLE_H

#include <support/SupportDefs.h>

#include <QAccessibleWidget>

#include <map>

class BView;
class ViewBridge;

class ViewAccessibleInterface : public QAccessibleWidget {
public:
	explicit ViewAccessibleInterface(ViewBridge* widget);
	~ViewAccessibleInterface() override;

	BView* View() const { return fView; }
	// The view is going away before its widget.
	void Forget() { fView = nullptr; }
	// Drops the item adapters; Qt asks for new ones.
	void ResetItems();
	QAccessibleInterface* Item(int index) const;
	int CountItems() const;

	QAccessible::Role role() const override;
	QString text(QAccessible::Text type) const override;
	int childCount() const override;
	QAccessibleInterface* child(int index) const override;
	int indexOfChild(const QAccessibleInterface* child) const override;
	QAccessibleInterface* childAt(int x, int y) const override;

private:
	BView* fView;
	mutable std::map<int, QAccessible::Id> fItems;
};

// Makes Qt use ViewAccessibleInterface for every view's widget. Idempotent.
void install_view_accessibility();

// Sees every event the views send to assistive technology, also where no assistive technology
// listens (Qt drops events then, the offscreen platform always). For tests; null to stop.
typedef void (*accessibility_observer)(QAccessibleEvent* event);
void set_accessibility_observer(accessibility_observer observer);

#endif
