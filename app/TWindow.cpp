#include "TWindow.h"

TWindow::TWindow()
	: BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor", B_FLOATING_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE)
{
}

TWindow::~TWindow()
{
}
