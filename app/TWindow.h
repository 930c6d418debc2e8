#ifndef TWINDOW_H
#define TWINDOW_H

#include <interface/Window.h>

class TWindow : public BWindow {
public:
	TWindow();
	~TWindow() override;
};

#endif
