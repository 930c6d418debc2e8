// Drops: what a drop on a view becomes and where it goes, routed by Qt from the window as the
// windowing system delivers it; whether a drop can tell where its drag began; screen
// coordinates of a shown window.
#include "tests/platform/interface/list/ListTestSupport.h"

#include "interface/view/DragDrop.h"

#include <app/AppDefs.h>
#include <interface/Button.h>
#include <storage/Entry.h>

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace quorin_test;

namespace {

// Drops data on a shown window and checks which record comes out, which views get it and whether
// it can name the view its drag began in. Drop plays the drag events on the window's native handle
// and reports acceptance at once, while the record itself travels through the queue into the
// fixture's log. A test therefore pumps the loopers between dropping and reading the log. Data
// made by drag_data_for can name its source; data built from plain bytes, files or text cannot.
class DropTest : public ListFixture {
protected:
	void SetUp() override
	{
		ListFixture::SetUp();
		AddItems({"a", "b", "c", "d"});
		ASSERT_TRUE(RunLoopersUntilIdle());
		// Discards whatever the setup delivered, so that the log holds only what a drop causes.
		log.clear();
	}

	// Drags `mime` into the window and drops it at `position` (window coordinates); true
	// when the view under it took the drop.
	bool Drop(QMimeData* mime, QPoint position)
	{
		QWindow* handle = WindowAccess::Widget(window)->windowHandle();
		Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
		// Qt expects a drag to enter before it moves, so the sequence is the one a real drag
		// produces. The events only point to `mime`; the caller keeps owning it.
		QDragEnterEvent enter(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
		QApplication::sendEvent(handle, &enter);
		QDragMoveEvent move(position, actions, mime, Qt::LeftButton, Qt::NoModifier);
		QApplication::sendEvent(handle, &move);
		// Acceptance is read from the move. A refused drag ends with a leave, and no drop event is
		// sent at all.
		if (!move.isAccepted()) {
			QDragLeaveEvent leave;
			QApplication::sendEvent(handle, &leave);
			return false;
		}
		// Both copy and move are offered, so the answer shows what the view chose. A move would
		// tell the source to remove its data.
		EXPECT_EQ(move.dropAction(), Qt::CopyAction) << "a drop never asks the source to move";
		QDropEvent drop(QPointF(position), actions, mime, Qt::LeftButton, Qt::NoModifier);
		QApplication::sendEvent(handle, &drop);
		return drop.isAccepted();
	}

	static QMimeData* RecordData(const QByteArray& bytes)
	{
		QMimeData* mime = new QMimeData;
		// The bytes go in unchecked, so that tests can also offer malformed records. The caller
		// owns the result.
		mime->setData(QString::fromLatin1(kRecordMimeType), bytes);
		return mime;
	}

	BPoint ScreenPoint(QPoint windowPoint) const
	{
		// The frame's corner is the origin of the content area, so window coordinates need no
		// allowance for a border.
		return window->Frame().LeftTop() + BPoint(windowPoint.x(), windowPoint.y());
	}

	// The one record with `code` that reached `receiver`.
	BMessage Only(uint32 code, const std::string& receiver)
	{
		std::vector<Delivery> found = Received(code, receiver);
		EXPECT_EQ(found.size(), 1u) << receiver;
		// A wrong count does not end the test here. The empty message makes the caller's checks
		// fail instead of reading past the end of `found`.
		return found.empty() ? BMessage() : found[0].message;
	}
};

} // namespace

TEST_F(DropTest, ADraggedRecordReachesTheListUnderThePointerAndThenItsParents)
{
	BMessage dragged('ldrg');
	dragged.AddInt32("index", 3);
	std::unique_ptr<QMimeData> mime(drag_data_for(dragged, list, BPoint(2, 3)));
	ASSERT_NE(mime, nullptr);
	QPoint target = WindowPointOf(1);

	ASSERT_TRUE(Drop(mime.get(), target));
	EXPECT_TRUE(log.empty()) << "delivered through the queue";
	ASSERT_TRUE(RunLoopersUntilIdle());
	// The list passes the record on after noting it, so its parent sees it too.
	EXPECT_EQ(receivers(log), (std::vector<std::string>{"list", "page"}));
	EXPECT_TRUE(log[0].wasCurrent);

	const BMessage& drop = log[0].message;
	EXPECT_TRUE(drop.WasDropped());
	EXPECT_EQ(drop.GetInt32("index", -1), 3);
	BPoint offset;
	// The drop point is in screen coordinates, while the offset is the one given when the drag
	// data was made.
	EXPECT_EQ(drop.DropPoint(&offset), ScreenPoint(target));
	EXPECT_EQ(offset, BPoint(2, 3));
	// Converting the screen point back must find the row that was aimed at.
	EXPECT_EQ(list->IndexOf(list->ConvertFromScreen(drop.DropPoint())), 1);
	EXPECT_EQ(BView::DragSourceOf(&drop), list);
}

TEST_F(DropTest, AnyViewTakesDropsNativeControlsIncluded)
{
	auto* button = new Recording<BButton>(&log, BRect(150, 150, 249, 179), "button", "Press",
		nullptr);
	page->AddChild(button);
	BMessage dragged('ldrg');
	std::unique_ptr<QMimeData> mime(drag_data_for(dragged, list, BPoint()));

	struct Case {
		QPoint where;
		std::vector<std::string> chain;
	};
	// The list ends at x = 129, so both points miss it: (200, 40) is bare page, and (200, 165)
	// lies inside the button's frame. The same data serves both rounds, as a drop does not use it
	// up.
	const Case cases[] = {
		{QPoint(200, 40), {"page"}},
		{QPoint(200, 165), {"button", "page"}},
	};
	for (const Case& c : cases) {
		log.clear();
		ASSERT_TRUE(Drop(mime.get(), c.where));
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(receivers(log), c.chain);
		ASSERT_FALSE(log.empty());
		EXPECT_EQ(log[0].message.DropPoint(), ScreenPoint(c.where));
		EXPECT_EQ(BView::DragSourceOf(&log[0].message), list) << "begun in the list";
	}
}

TEST_F(DropTest, ARecordFromAnotherProgramNamesNoSourceEvenWhenItClaimsOne)
{
	BMessage forged('ldrg');
	forged.AddInt32("index", 0);
	// The token is the list's real one, so the value alone must not be enough to name a source.
	forged.AddInt32(kDragSourceField, list->_Token());
	std::unique_ptr<QMimeData> mime(RecordData(record_drag_bytes(forged, list, BPoint(),
		true)));

	ASSERT_TRUE(Drop(mime.get(), WindowPointOf(2)));
	ASSERT_TRUE(RunLoopersUntilIdle());
	BMessage drop = Only('ldrg', "list");
	EXPECT_TRUE(drop.WasDropped());
	EXPECT_EQ(drop.GetInt32("index", -1), 0);
	EXPECT_EQ(BView::DragSourceOf(&drop), nullptr);
	// The claimed field is taken out before delivery, while the record's other fields stay.
	EXPECT_FALSE(drop.HasInt32(kDragSourceField));
}

TEST_F(DropTest, ASourceThatIsGoneOrARecordThatWasNotDroppedNamesNoSource)
{
	BView* gone = new BView(BRect(0, 0, 9, 9), "gone", B_FOLLOW_NONE, 0);
	page->AddChild(gone);
	BMessage dragged('ldrg');
	std::unique_ptr<QMimeData> mime(drag_data_for(dragged, gone, BPoint()));
	// The view is destroyed after the data was made. The drop must still arrive and merely name no
	// source.
	gone->RemoveSelf();
	delete gone;

	ASSERT_TRUE(Drop(mime.get(), WindowPointOf(0)));
	ASSERT_TRUE(RunLoopersUntilIdle());
	BMessage drop = Only('ldrg', "list");
	EXPECT_EQ(BView::DragSourceOf(&drop), nullptr);

	BMessage posted('ldrg');
	// A live token in a record that was never dropped names no source either.
	posted.AddInt32(kDragSourceField, list->_Token());
	EXPECT_EQ(BView::DragSourceOf(&posted), nullptr);
	EXPECT_EQ(BView::DragSourceOf(nullptr), nullptr);
}

TEST_F(DropTest, FilesArriveAsSimpleDataWithOneRefPerFile)
{
	QTemporaryDir temporary;
	ASSERT_TRUE(temporary.isValid());
	std::string directory = temporary.path().toStdString();
	std::string first = directory + "/HTML.Tag";
	std::string second = directory + "/with space.Tag";
	std::ofstream(first) << "x";
	std::ofstream(second) << "y";

	QMimeData mime;
	// The remote address stands between the two files, so the refs must close up: the second file
	// gets index 1, not 2. The space in its name checks that the path is decoded.
	mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)),
		QUrl("https://example.invalid/remote.Tag"),
		QUrl::fromLocalFile(QString::fromStdString(second))});
	QPoint where(200, 40);
	ASSERT_TRUE(Drop(&mime, where));
	ASSERT_TRUE(RunLoopersUntilIdle());
	BMessage drop = Only(B_SIMPLE_DATA, "page");
	EXPECT_TRUE(drop.WasDropped());
	EXPECT_EQ(drop.DropPoint(), ScreenPoint(where));
	entry_ref expected[2];
	ASSERT_EQ(get_ref_for_path(first.c_str(), &expected[0]), B_OK);
	ASSERT_EQ(get_ref_for_path(second.c_str(), &expected[1]), B_OK);
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(drop.GetInfo("refs", &type, &count), B_OK);
	EXPECT_EQ(count, 2) << "the remote file is no entry";
	for (int32 i = 0; i < 2; i++) {
		entry_ref ref;
		ASSERT_EQ(drop.FindRef("refs", i, &ref), B_OK);
		EXPECT_EQ(ref, expected[i]);
	}
	// Qt counts a list of URLs as text too, so this makes sure that dropped files are not also
	// delivered as text.
	EXPECT_FALSE(drop.HasData("text/plain", B_MIME_TYPE));
	EXPECT_EQ(BView::DragSourceOf(&drop), nullptr);
}

TEST_F(DropTest, TextArrivesAsSimpleDataWithoutRefs)
{
	QMimeData mime;
	mime.setText(QString::fromUtf8("h\xC3\xA9llo"));
	ASSERT_TRUE(Drop(&mime, WindowPointOf(0)));
	ASSERT_TRUE(RunLoopersUntilIdle());
	BMessage drop = Only(B_SIMPLE_DATA, "list");
	EXPECT_TRUE(drop.WasDropped());
	EXPECT_FALSE(drop.HasRef("refs"));
	const void* data = nullptr;
	ssize_t size = 0;
	ASSERT_EQ(drop.FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	// Compared by size: the accented letter takes two bytes, so the five characters arrive as six
	// bytes of UTF-8 without a terminator.
	EXPECT_EQ(std::string(static_cast<const char*>(data), static_cast<size_t>(size)),
		"h\xC3\xA9llo");
}

TEST_F(DropTest, WhatNoViewCanUseIsRefusedAndNothingArrives)
{
	QMimeData picture;
	picture.setData("image/png", QByteArray("\x89PNG", 4));
	EXPECT_FALSE(Drop(&picture, WindowPointOf(0)));

	std::unique_ptr<QMimeData> broken(RecordData(QByteArray("QDRG not a record")));
	EXPECT_FALSE(Drop(broken.get(), WindowPointOf(0)));
	BMessage dragged('ldrg');
	QByteArray truncated = record_drag_bytes(dragged, list, BPoint(), false);
	// A well-formed record that lacks just its last byte must be refused as a whole.
	truncated.chop(1);
	std::unique_ptr<QMimeData> cut(RecordData(truncated));
	EXPECT_FALSE(Drop(cut.get(), WindowPointOf(0)));

	// Pumped although every drop was refused, so that a record queued by mistake would show up in
	// the log.
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(log.empty());
}

TEST_F(DropTest, ScreenCoordinatesMatchWhereQtShowsTheViews)
{
	BView* box = new BView(BRect(140, 30, 279, 179), "box", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(5, 6, 104, 105), "inner", B_FOLLOW_NONE, 0);
	box->AddChild(inner);
	page->AddChild(box);
	window->MoveTo(BPoint(140, 120));
	QWidget* widget = ViewAccess::Widget(inner);
	// The move may take effect later, so wait for Qt to report it. The inner view's corner is at
	// 140 + 140 + 5 = 285 and 120 + 30 + 6 = 156.
	ASSERT_TRUE(RunUntil([&] { return widget->mapToGlobal(QPoint(0, 0)) == QPoint(285, 156); }));

	EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(285, 156));
	QPoint global = widget->mapToGlobal(QPoint(7, 9));
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(global.x(), global.y())), BPoint(7, 9));
	inner->ScrollTo(0, 50);
	// Scrolling shifts the contents and not the widget, so the same screen point now means 9 + 50
	// = 59.
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(global.x(), global.y())), BPoint(7, 59));
	EXPECT_EQ(inner->ConvertToScreen(BPoint(7, 59)), BPoint(global.x(), global.y()));
}
