// The peer of the start-up measurement: the smallest Qt 6 Widgets program that shows a window
// of the editor's size and colour.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv)
{
	QApplication application(argc, argv);
	QWidget window;
	window.setWindowTitle("Minimal Qt window");
	QPalette palette = window.palette();
	palette.setColor(QPalette::Window, QColor(216, 216, 216));
	window.setPalette(palette);
	window.setAutoFillBackground(true);
	window.move(50, 25);
	window.setFixedSize(721, 526);
	window.show();
	return application.exec();
}
