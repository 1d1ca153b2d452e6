// What the task list paints: row backgrounds, the done picture, the
// progress overlay, the no-edit picture and the close/preview fade, read
// back from the widget's offscreen grab.

#include <QtTest>

#include <QApplication>
#include <QImage>

#include "mainwindow/task_row_painter.h"
#include "widgets/glint_scroll_bar.h"
#include "tests/widgets/widget_test_helpers.h"
#include "tests/mainwindow/test_task_list_samples.h"

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Renders sample tasks and compares single pixels with the skin pictures or with a second render,
// so a shifted, missing or wrongly chosen picture shows up as a colour mismatch. Most cases put
// tasks into a ListHost, let Add or PaintList redraw the rows, and read the result with Grabbed at
// a point from BoxPoint. The progress case instead gives TaskRowPainter two bare images. The
// program folder has to be set by initTestCase first, because the expected pictures are loaded
// from it.
QImage Skin(const char* name)
{
    // ARGB32 keeps the alpha channel, which the qAlpha checks below need. A picture that is
    // missing stays a null image through the conversion, and initTestCase tests for that.
    return QImage(QString::fromStdString(ProgramFolder() + "skins/" + name)).convertToFormat(QImage::Format_ARGB32);
}

// A paint-box point for a row-bitmap point of row r at scroll position 0.
QPoint BoxPoint(int row, int x, int y)
{
    // RowTop gives the top of the row in the view and kRowLeft its left edge, so x and y can be
    // read straight off a skin picture.
    return {kRowLeft + x, RowTop(row, 0) + y};
}

// Every call renders the whole view again, so the pixel reflects the state at that moment.
// Comparing it with a skin pixel works only where that skin pixel is opaque, since elsewhere the
// colour beneath shows through.
QRgb Grabbed(TaskListView& view, QPoint at)
{
    return view.grab().toImage().pixel(at);
}

}  // namespace

// Each case builds its own tasks and widgets, so the cases do not depend on each other; they share
// only the program folder set in initTestCase.
class TestTaskListPaint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first Skin call, which looks up its file through ProgramFolder.
        UseBuildProgramFolder();
        QVERIFY2(!Skin("row_normal.png").isNull(), "render the pictures first (target orvanta_art)");
    }

    void currentRowHasTheCurrentBackground()
    {
        ListHost host;
        for (int i = 0; i < 3; ++i)
            host.Add(SampleTask("clip" + std::to_string(i)));
        // CurrentTask is written straight into the list after the rows were added, so the rows are
        // painted again by hand before any pixel is read.
        host.tasks.CurrentTask = 1;
        host.view->PaintList();
        // A spot of the background that nothing is drawn over.
        const QPoint spot(700, 50);
        const QRgb normal = Skin("row_normal.png").pixel(spot);
        const QRgb current = Skin("row_current.png").pixel(spot);
        // If both pictures had the same colour at this spot, the three comparisons below could not
        // tell a current row from a normal one.
        QVERIFY(normal != current);
        QCOMPARE(Grabbed(*host.view, BoxPoint(1, spot.x(), spot.y())), current);
        QCOMPARE(Grabbed(*host.view, BoxPoint(0, spot.x(), spot.y())), normal);
        QCOMPARE(Grabbed(*host.view, BoxPoint(2, spot.x(), spot.y())), normal);
    }

    void convertedRowShowsTheDonePicture()
    {
        ListHost host;
        host.Add(SampleTask("plain"));
        TaskPtr done = SampleTask("done");
        // Set before Add, because Add takes the task over and paints the list at once; done is
        // empty after the move.
        done->Converted = true;
        host.Add(std::move(done));
        const QImage picture = Skin("row_done.png");
        // An opaque pixel of the done picture, under where the play picture
        // would go on a row that can still be previewed.
        const QPoint inside(65, 30);
        // Only a fully opaque pixel arrives on the screen unchanged, so this guards the exact
        // comparison that follows.
        QCOMPARE(qAlpha(picture.pixel(inside)), 255);
        // The done picture sits at 3,2 in the row, so its pixel 65,30 is expected at row point
        // 68,32.
        const QPoint at = BoxPoint(1, 3 + inside.x(), 2 + inside.y());
        QCOMPARE(Grabbed(*host.view, at), picture.pixel(inside));
        // The unconverted row must differ at the same place, which rules out a match that merely
        // comes from the background.
        QVERIFY(Grabbed(*host.view, BoxPoint(0, 3 + inside.x(), 2 + inside.y())) != picture.pixel(inside));
        // And the no-edit picture over the edit icons.
        const QImage noEdit = Skin("row_noedit.png");
        QPoint opaque(-1, -1);
        for (int x = 0; x < noEdit.width() && opaque.x() < 0; ++x)
            if (qAlpha(noEdit.pixel(x, 8)) == 255)
                opaque = QPoint(x, 8);
        QVERIFY(opaque.x() >= 0);
        QCOMPARE(Grabbed(*host.view, BoxPoint(1, 616 + opaque.x(), 84 + opaque.y())), noEdit.pixel(opaque));
    }

    // Composes the same task twice with only ProgressPercent changed, so any difference between
    // the two images comes from the overlay.
    void progressOverlayCoversHalfTheBarAtFiftyPercent()
    {
        const RowPictures pictures = RowPictures::Load(ProgramFolder() + "skins/");
        const TaskRowPainter painter(pictures);
        QImage idle(kRowWidth, kRowHeight, QImage::Format_RGB32);
        QImage half(kRowWidth, kRowHeight, QImage::Format_RGB32);
        TaskPtr task = SampleTask("x");
        painter.Compose(idle, *task, {});
        task->ProgressPercent = 50;
        painter.Compose(half, *task, {});
        // round(50 / 100 x 563) = 282 columns from x 144: 144..425.
        const int y = 62;
        // Columns 143 and 426 lie just outside the bar and 144 and 425 just inside, so the four
        // checks pin both edges to the pixel.
        QCOMPARE(half.pixel(143, y), idle.pixel(143, y));
        QVERIFY(half.pixel(144, y) != idle.pixel(144, y));
        QVERIFY(half.pixel(425, y) != idle.pixel(425, y));
        QCOMPARE(half.pixel(426, y), idle.pixel(426, y));
        // 52 rows high from y 24.
        QCOMPARE(half.pixel(300, 23), idle.pixel(300, 23));
        QVERIFY(half.pixel(300, 24) != idle.pixel(300, 24));
        QCOMPARE(half.pixel(300, 76), idle.pixel(300, 76));
    }

    void downloadRowHasTheDownloadBackgroundAndNoCheckBox()
    {
        ListHost host;
        TaskPtr task = SampleTask("video");
        task->Downloading = true;
        task->DownloadPercent = 40;
        host.Add(std::move(task));
        host.Add(SampleTask("other"));
        // Makes the other row current, so that row 0 is judged by its download look alone.
        host.tasks.CurrentTask = 1;
        host.view->PaintList();
        const QImage download = Skin("row_download.png");
        const QPoint spot(700, 50);
        QCOMPARE(Grabbed(*host.view, BoxPoint(0, spot.x(), spot.y())), download.pixel(spot));
        // Where the check box would be the background stays.
        QVERIFY(qAlpha(Skin("row_check_off.png").pixel(2, 2)) > 0);
        QCOMPARE(Grabbed(*host.view, BoxPoint(0, 147, 6)), download.pixel(147, 6));
        // The bar fills to 152 + 40 x 4.49 = 332 (exclusive).
        const QImage bar = Skin("row_download_progress.png");
        // Column 200 is inside the filled part, which spans 152 to 331, while 340 is past its end
        // and must still show plain background.
        QVERIFY(Grabbed(*host.view, BoxPoint(0, 200, 64)) != download.pixel(200, 64));
        QCOMPARE(Grabbed(*host.view, BoxPoint(0, 340, 64)), download.pixel(340, 64));
        QVERIFY(!bar.isNull());
    }

    void hoveredThumbnailFadesFrom80To255AndBack()
    {
        ListHost host;
        host.Add(SampleTask("a"));
        host.Add(SampleTask("b"));
        TaskListView& view = *host.view;
        const QPoint play(14 + 64, RowTop(0, 0) + 2 + 49);  // centre of the play picture
        // Taken while the level is still 80. It serves later as the expected colour of the other
        // row and of this row once it has faded back.
        const QRgb before = Grabbed(view, play);
        QCOMPARE(view.Fade().Level, 80);

        Move(view, QPoint(60, RowTop(0, 0) + 40), false);
        QVERIFY(view.Fade().Hover);
        QCOMPARE(view.Fade().Row, 0);
        QVERIFY(!view.Fade().OnClose);
        QVERIFY(view.FadeTimerActive());
        std::vector<int> levels;
        // Ticks are made by hand instead of waiting for the timer. The limit of 50 keeps a fade
        // that never ends from hanging the test; the list of levels would then fail to match.
        for (int guard = 0; view.FadeTimerActive() && guard < 50; ++guard) {
            view.FadeTick();
            levels.push_back(view.Fade().Level);
        }
        // The level climbs by 20 per tick and is capped at the end: after 240 comes 255, not 260,
        // and the timer stops there.
        QCOMPARE(levels, (std::vector<int>{100, 120, 140, 160, 180, 200, 220, 240, 255}));
        QVERIFY(Grabbed(view, play) != before);
        // The other row's play picture stays at 80.
        QCOMPARE(Grabbed(view, play + QPoint(0, kRowHeight)), before);

        Move(view, QPoint(450, RowTop(0, 0) + 10), false);  // nothing there
        // Hover drops at once when the mouse leaves, but the timer keeps running to bring the
        // level back down to 80.
        QVERIFY(!view.Fade().Hover);
        QVERIFY(view.FadeTimerActive());
        for (int guard = 0; view.FadeTimerActive() && guard < 50; ++guard)
            view.FadeTick();
        QCOMPARE(view.Fade().Level, 80);
        QCOMPARE(Grabbed(view, play), before);
    }

    void hoveredCloseIconFadesAndConvertedRowsHaveNoPlayPicture()
    {
        ListHost host;
        TaskPtr done = SampleTask("done");
        done->Converted = true;
        host.Add(std::move(done));
        TaskListView& view = *host.view;
        // The same spot that starts the preview fade on an unconverted row in the case above.
        Move(view, QPoint(60, RowTop(0, 0) + 40), false);
        QVERIFY(!view.Fade().Hover);  // no preview on converted rows
        Move(view, QPoint(714, RowTop(0, 0) + 12), false);
        QVERIFY(view.Fade().Hover);
        QVERIFY(view.Fade().OnClose);
        QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    }

    // With ORVANTA_LIST_SNAPSHOT=<file.png> the sample list is saved for a
    // look by eye.
    void snapshotForReview()
    {
        const QByteArray file = qgetenv("ORVANTA_LIST_SNAPSHOT");
        if (file.isEmpty())
            QSKIP("set ORVANTA_LIST_SNAPSHOT to write the picture");
        ListHost host;
        host.Add(SampleTask("Interview_final_cut"));
        TaskPtr running = SampleTask("Holiday in Lisbon 2023");
        running->ProgressPercent = 46;
        running->ProgressText = "Remaining time: 00:01:05";
        running->Checked = true;
        running->Thumbnail = FlatThumbnail(60, 120, 40);
        host.Add(std::move(running));
        TaskPtr done = SampleTask("Concert");
        done->Converted = true;
        host.Add(std::move(done));
        TaskPtr audio = SampleTask("Concert recording");
        // With no thumbnail, no video stream and a frame size of -1, this task stands for a file
        // that has sound only.
        audio->Thumbnail.reset();
        audio->VideoStreamCount = 0;
        audio->FrameWidth = audio->FrameHeight = -1;
        audio->TrimSet = true;
        host.Add(std::move(audio));
        TaskPtr down = SampleTask("A very long downloaded video title that keeps going on and on for a while");
        down->Downloading = true;
        down->SourceFormat = "mp4";
        down->DownloadPercent = 35;
        down->DownloadText = "Downloading...";
        down->ProgressText = "Remaining time: 00:00:42";
        host.Add(std::move(down));
        host.tasks.CurrentTask = 0;
        host.view->PaintList();
        host.window.show();
        Move(*host.view, QPoint(60, RowTop(0, 0) + 40), false);
        // The fade from 80 to 255 takes nine ticks, so ten are enough to show it complete in the
        // saved picture.
        for (int i = 0; i < 10; ++i)
            host.view->FadeTick();
        Move(*host.view, QPoint(630, RowTop(0, 0) + 90), false);
        QVERIFY(host.window.grab().save(QString::fromLocal8Bit(file)));
        // Scrolled to the end with the audio list of the audio row open.
        for (int i = 0; i < 4; ++i)
            host.view->WheelScroll(-120);
        // Read after the wheel steps, because RowTop needs the real scroll position to find where
        // row 3, the audio task, is now.
        const int p = host.view->ScrollBar()->Position();
        Press(*host.view, QPoint(200, RowTop(3, p) + 90));
        // The file name has to contain .png: otherwise the replacement changes nothing and this
        // picture is written over the first one.
        QVERIFY(host.window.grab().save(QString::fromLocal8Bit(file).replace(".png", "_scrolled.png")));
    }
};

QTEST_MAIN(TestTaskListPaint)
#include "test_task_list_paint.moc"
