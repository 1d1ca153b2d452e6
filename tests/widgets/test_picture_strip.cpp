// Frames cut from a picture strip, and the thumb assembled from its source.

#include <QtTest>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/picture_strip.h"
#include "widgets/thumb_picture.h"

using namespace orvanta;

namespace {

// Checks how a strip is cut into four frames and how a thumb of any height is built from fixed
// bands of a small source. Each band and frame has a flat colour of its own, so a misplaced row or
// column shows up as a wrong colour. ThumbSource() supplies the source picture, and
// AssembleThumb() is then compared with it row by row.
const QColor kTop(255, 0, 0);
const QColor kBottom(0, 255, 0);
const QColor kBody(0, 0, 255);
const QColor kGrip(255, 255, 0);
// No expected thumb row has this colour, so copying from the unused band fails the comparison.
const QColor kUnused(255, 0, 255);

// A thumb source frame of 6 x 30: rows 0..4 top, 5..9 bottom, 10..14 body,
// 15..19 unused, 20..29 grip.
QImage ThumbSource(bool alpha)
{
    // The format decides whether the source has an alpha channel, and the assembled thumb is
    // expected to follow it.
    QImage source(6, 30, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        const QColor color = y < 5 ? kTop : y < 10 ? kBottom : y < 15 ? kBody : y < 20 ? kUnused : kGrip;
        for (int x = 0; x < 6; ++x)
            source.setPixelColor(x, y, color);
    }
    if (alpha)  // a grip with clear edge columns, showing the body through
        for (int y = 20; y < 30; ++y) {
            source.setPixelColor(0, y, Qt::transparent);
            source.setPixelColor(5, y, Qt::transparent);
        }
    return source;
}

}  // namespace

class PictureStripTest : public QObject {
    Q_OBJECT

private slots:
    void framesCutLeftToRight_data();
    void framesCutLeftToRight();
    void nullStrip();
    void thumbRows_data();
    void thumbRows();
    void thumbGripKeepsAlpha();
};

void PictureStripTest::framesCutLeftToRight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frameWidth");
    QTest::newRow("320 wide") << 320 << 80;
    // 323 / 4 = 80, and the last 3 columns belong to no frame.
    QTest::newRow("323 wide: rest dropped") << 323 << 80;
    QTest::newRow("4 wide") << 4 << 1;
}

void PictureStripTest::framesCutLeftToRight()
{
    QFETCH(int, width);
    QFETCH(int, frameWidth);
    QImage image(width, 7, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * frameWidth, 0, frameWidth, 7, test::kButtonColors[static_cast<size_t>(i)]);
    // Painting has to be finished before the strip takes the image.
    painter.end();

    const PictureStrip strip(image);
    QVERIFY(!strip.IsNull());
    QCOMPARE(strip.FrameSize(), QSize(frameWidth, 7));
    const StripFrames frames = strip.Frames();
    for (int i = 0; i < 4; ++i) {
        const QImage& frame = frames[static_cast<size_t>(i)];
        QCOMPARE(frame.size(), QSize(frameWidth, 7));
        QCOMPARE(frame.pixelColor(0, 0).rgb(), test::kButtonColors[static_cast<size_t>(i)].rgb());
        // Opposite corners are compared, so a cut that is off by one column picks up the
        // neighbouring colour.
        QCOMPARE(frame.pixelColor(frameWidth - 1, 6).rgb(), test::kButtonColors[static_cast<size_t>(i)].rgb());
    }
    QVERIFY(strip.Frame(4).isNull());
    QVERIFY(strip.Frame(-1).isNull());
}

void PictureStripTest::nullStrip()
{
    QVERIFY(PictureStrip().IsNull());
    // 3 / 4 gives a frame width of 0, so the strip counts as null although the image itself is
    // not.
    QImage narrow(3, 10, QImage::Format_RGB32);
    narrow.fill(Qt::red);
    const PictureStrip strip(narrow);
    QVERIFY(strip.IsNull());
    QCOMPARE(strip.FrameSize(), QSize(0, 0));
    QVERIFY(strip.Frame(0).isNull());
}

void PictureStripTest::thumbRows_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("smallest thumb") << 20;
    QTest::newRow("30 rows") << 30;
    QTest::newRow("odd height") << 47;
    QTest::newRow("tall") << 200;
}

void PictureStripTest::thumbRows()
{
    QFETCH(int, height);
    const QImage thumb = AssembleThumb(ThumbSource(false), height);
    QCOMPARE(thumb.size(), QSize(6, height));
    QVERIFY(!thumb.hasAlphaChannel());
    for (int y = 0; y < height; ++y) {
        // The grip is ten rows around height / 2. At height 47 these are rows 18..27. At height 20
        // they are rows 5..14, which leaves no body row between the top and bottom bands.
        const bool grip = y >= height / 2 - 5 && y <= height / 2 + 4;
        const QColor expected = grip ? kGrip : y < 5 ? kTop : y >= height - 5 ? kBottom : kBody;
        QCOMPARE(thumb.pixelColor(3, y).rgb(), expected.rgb());
    }
}

void PictureStripTest::thumbGripKeepsAlpha()
{
    // At height 40 the grip covers rows 15..24, so row 20, read below, lies inside it.
    const QImage thumb = AssembleThumb(ThumbSource(true), 40);
    QVERIFY(thumb.hasAlphaChannel());
    // The grip is drawn over the body: its clear columns show the body.
    QCOMPARE(thumb.pixelColor(0, 20).rgba(), kBody.rgba());
    QCOMPARE(thumb.pixelColor(3, 20).rgba(), kGrip.rgba());
    QVERIFY(AssembleThumb(QImage(), 40).isNull());
}

QTEST_MAIN(PictureStripTest)
#include "test_picture_strip.moc"
