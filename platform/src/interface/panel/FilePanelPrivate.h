// What tests need of a file panel beyond its interface: the Qt dialog that shows it.
#ifndef PLATFORM_FILE_PANEL_PRIVATE_H
#define PLATFORM_FILE_PANEL_PRIVATE_H

class BFilePanel;
class QFileDialog;

struct FilePanelAccess {
	static QFileDialog* Dialog(const BFilePanel* panel);
};

#endif
