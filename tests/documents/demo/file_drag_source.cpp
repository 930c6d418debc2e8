// A small window that drags files as a file manager does: pressing the mouse in it and moving
// starts a drag of the files named on the command line as a text/uri-list. For the end-to-end
// test of files dropped onto the editor, since a test cannot drag from a real file manager.
//
// It prints "ready" with its window's place on the screen once shown, and "drag over" with the
// action the drop took once a drag has ended.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
	explicit DragSource(QList<QUrl> urls) : fUrls(std::move(urls))
	{
		setWindowTitle("File drag source");
		setGeometry(900, 600, 160, 120);
	}

protected:
	void mousePressEvent(QMouseEvent* event) override { fPressed = event->position().toPoint(); }

	void mouseMoveEvent(QMouseEvent* event) override
	{
		if ((event->buttons() & Qt::LeftButton) == 0
			|| (event->position().toPoint() - fPressed).manhattanLength()
				< QApplication::startDragDistance())
			return;
		QMimeData* mime = new QMimeData;
		mime->setUrls(fUrls);
		QDrag* drag = new QDrag(this);
		drag->setMimeData(mime);
		Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
		printf("drag over %s\n", action == Qt::CopyAction ? "copy"
				: action == Qt::MoveAction                 ? "move"
														   : "none");
		fflush(stdout);
	}

	void paintEvent(QPaintEvent*) override
	{
		QPainter painter(this);
		painter.drawText(rect(), Qt::AlignCenter, QString("Drag %1 file(s)").arg(fUrls.size()));
	}

	void showEvent(QShowEvent*) override
	{
		QTimer::singleShot(0, this, [this] {
			QRect frame = geometry();
			printf("ready %d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
			fflush(stdout);
		});
	}

private:
	QList<QUrl> fUrls;
	QPoint fPressed;
};

} // namespace

int main(int argc, char** argv)
{
	QApplication application(argc, argv);
	QList<QUrl> urls;
	for (int i = 1; i < argc; i++)
		urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
	DragSource source(urls);
	source.show();
	return application.exec();
}
