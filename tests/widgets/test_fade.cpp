// The product table, the integer blend of two frames, the fade level steps
// and a face that shows frames and blends.

#include <QtTest>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/fade_blender.h"
#include "widgets/fade_state.h"
#include "widgets/glint_face.h"
#include "widgets/picture_strip.h"

using namespace orvanta;

// Checks the hover fade from the bottom up: the product table, the blend built on it, the level
// counter, and the face that joins them. A product is level times difference divided by 256 and
// rounded down, and a blended channel is the normal value plus that product. FadeState moves the
// level by 10 a tick and says whether to blend or that an end was reached, and GlintFace turns
// this into an image. Qt runs a slot once for each row of the slot with the same name and "_data".
class FadeTest : public QObject {
    Q_OBJECT

private slots:
    void productTable_data();
    void productTable();
    void blendOfKnownColours_data();
    void blendOfKnownColours();
    void blendOfTransparentFrames();
    void blendRefusesMismatchedFrames();
    void fadeSteps_data();
    void fadeSteps();
    void reversalContinuesFromLevelReached();
    void idleStateDoesNothing();
    void faceShowsFramesAndBlends();
};

void FadeTest::productTable_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("product");
    // 255 x 255 = 65025, and divided by 256 that is 254, so even the highest level falls one short
    // of the full difference.
    QTest::newRow("full level of full difference") << 255 << 255 << 254;
    QTest::newRow("positive rounds down") << 100 << 240 << 93;
    // 100 x -180 = -18000, which is -70.3 after the division and goes down to -71. A plain integer
    // division would give -70.
    QTest::newRow("negative rounds down, not towards zero") << 100 << -180 << -71;
    QTest::newRow("smallest negative") << 128 << -1 << -1;
    QTest::newRow("level 0") << 0 << -255 << 0;
    QTest::newRow("most negative") << 255 << -255 << -255;
    QTest::newRow("half") << 128 << 200 << 100;
}

void FadeTest::productTable()
{
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(int, product);
    QCOMPARE(ProductTable::Shared().Product(i, j), product);
    // The row is indexed with negative differences too, such as -180, so index 0 is not its lowest
    // entry.
    QCOMPARE(ProductTable::Shared().Row(i)[j], product);
}

void FadeTest::blendOfKnownColours_data()
{
    // At level 100 red is 10 + (240 x 100 >> 8) = 10 + 93 = 103, and green is 200 - 71 = 129. Blue
    // is equal in both frames and stays 50.
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("expected");
    // normal (10, 200, 50), hover (250, 20, 50)
    QTest::newRow("24-bit, level 100") << false << 100 << QColor(103, 129, 50);
    QTest::newRow("24-bit, level 0 is normal") << false << 0 << QColor(10, 200, 50);
    // 255 x 240 >> 8 = 239 but 255 x -180 >> 8 = -180.
    QTest::newRow("24-bit, level 255") << false << 255 << QColor(249, 20, 50);
    QTest::newRow("32-bit, level 100") << true << 100 << QColor(103, 129, 50);
}

void FadeTest::blendOfKnownColours()
{
    QFETCH(bool, alpha);
    QFETCH(int, level);
    QFETCH(QColor, expected);
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // Five pixels of three bytes make 15 bytes, and QImage pads each row to 16. The pixel checks
    // on the later rows would fail if the blend took the rows as packed.
    QImage normal(5, 3, format);
    normal.fill(QColor(10, 200, 50));
    QImage hover(5, 3, format);
    hover.fill(QColor(250, 20, 50));

    const QImage n = ToBlendFormat(normal);
    const QImage h = ToBlendFormat(hover);
    // BlendFrames works on bytes, so the frames are first brought to one of two layouts: three
    // bytes without alpha, or four premultiplied ones.
    QCOMPARE(n.format(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB888);
    QImage out;
    QVERIFY(BlendFrames(n, h, level, out));
    QCOMPARE(out.size(), normal.size());
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QCOMPARE(out.pixelColor(x, y).rgba(), expected.rgba());
    // The single-channel function must agree with the whole-frame blend, since other tests compute
    // their expected colours with it.
    QCOMPARE(BlendChannel(10, 250, level), expected.red());
    QCOMPARE(BlendChannel(200, 20, level), expected.green());
}

void FadeTest::blendOfTransparentFrames()
{
    // Premultiplied bytes blend alike: half-way between clear and opaque red.
    QImage clear(2, 2, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    QImage red(2, 2, QImage::Format_ARGB32_Premultiplied);
    red.fill(QColor(255, 0, 0));
    QImage out;
    QVERIFY(BlendFrames(clear, red, 128, out));
    // Reads the stored bytes. pixelColor() would divide the alpha out again and report full red,
    // while the blend itself gives 255 x 128 >> 8 = 127 in both alpha and red.
    const QRgb pixel = reinterpret_cast<const QRgb*>(out.constScanLine(1))[1];
    QCOMPARE(qAlpha(pixel), 127);
    QCOMPARE(qRed(pixel), 127);
    QCOMPARE(qGreen(pixel), 0);
}

void FadeTest::blendRefusesMismatchedFrames()
{
    QImage normal(4, 4, QImage::Format_RGB888);
    normal.fill(Qt::red);
    QImage other(5, 4, QImage::Format_RGB888);
    other.fill(Qt::blue);
    QImage out;
    // Frames of different widths and null frames are turned down, and the output stays null.
    QVERIFY(!BlendFrames(normal, other, 100, out));
    QVERIFY(!BlendFrames(QImage(), QImage(), 100, out));
    QVERIFY(out.isNull());
}

void FadeTest::fadeSteps_data()
{
    // From 130 going out, 13 ticks blend at 130 down to 10 and leave the level at 0. Zero is still
    // in range, so a 14th tick is needed to end the fade. Going in, 12 ticks reach 250 and the
    // 13th would pass 255.
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("finalLevel");
    // Blends at start, start +/- 10, ...; the step that leaves 0..255 ends it.
    QTest::newRow("in from 0") << 0 << true << 26 << 255;
    QTest::newRow("out from 255") << 255 << false << 26 << 0;
    QTest::newRow("in from 130") << 130 << true << 13 << 255;
    QTest::newRow("out from 130") << 130 << false << 14 << 0;
}

void FadeTest::fadeSteps()
{
    QFETCH(int, start);
    QFETCH(bool, in);
    QFETCH(int, ticks);
    QFETCH(int, finalLevel);
    FadeState fade;
    fade.SetLevel(start);
    in ? fade.FadeIn() : fade.FadeOut();
    int expected = start;
    // One tick fewer than the total, because the last one reports the end instead of a blend. A
    // step carries the level to draw, while Level() has already moved on to the next.
    for (int i = 1; i < ticks; ++i) {
        const FadeState::Step step = fade.Advance();
        QCOMPARE(step.outcome, FadeState::Outcome::Blend);
        QCOMPARE(step.level, expected);
        expected += in ? 10 : -10;
        QCOMPARE(fade.Level(), expected);
        QVERIFY(fade.Running());
    }
    const FadeState::Step last = fade.Advance();
    QCOMPARE(last.outcome, in ? FadeState::Outcome::ReachedHover : FadeState::Outcome::ReachedNormal);
    QCOMPARE(fade.Level(), finalLevel);
    QVERIFY(!fade.Running());
}

void FadeTest::reversalContinuesFromLevelReached()
{
    FadeState fade;
    fade.FadeIn();
    for (int i = 0; i < 7; ++i)
        fade.Advance();
    // The turn keeps the level, so the first tick outwards draws 70, the level not yet drawn, and
    // there is no jump in the picture.
    QCOMPARE(fade.Level(), 70);
    fade.FadeOut();
    QVERIFY(fade.FadingOut());
    QVERIFY(!fade.FadingIn());
    const FadeState::Step step = fade.Advance();
    QCOMPARE(step.outcome, FadeState::Outcome::Blend);
    QCOMPARE(step.level, 70);
    QCOMPARE(fade.Level(), 60);
    fade.FadeIn();
    QCOMPARE(fade.Advance().level, 60);
    QCOMPARE(fade.Level(), 70);
}

void FadeTest::idleStateDoesNothing()
{
    FadeState fade;
    // Levels above the range are cut to 255. No fade was started, so a tick reports Idle and
    // leaves the level alone.
    fade.SetLevel(300);
    QCOMPARE(fade.Level(), 255);
    const FadeState::Step step = fade.Advance();
    QCOMPARE(step.outcome, FadeState::Outcome::Idle);
    QCOMPARE(fade.Level(), 255);
}

void FadeTest::faceShowsFramesAndBlends()
{
    GlintFace face;
    face.SetFrames(PictureStrip(test::MakeStrip(6, 4)).Frames());
    QCOMPARE(face.ShownFrame(), 0);
    QCOMPARE(face.Image().pixelColor(0, 0).rgb(), test::kButtonColors[0].rgb());

    face.FadeIn();
    QVERIFY(face.Tick());  // level 0: the blend equals the normal frame
    QVERIFY(face.Tick());  // level 10
    // A blend is none of the strip's frames, hence -1.
    QCOMPARE(face.ShownFrame(), -1);
    const QColor n = test::kButtonColors[0];
    const QColor h = test::kButtonColors[1];
    const QColor expected(BlendChannel(n.red(), h.red(), 10), BlendChannel(n.green(), h.green(), 10),
                          BlendChannel(n.blue(), h.blue(), 10));
    // The last pixel of the 6 x 4 frame, so the blend has to reach the far corner.
    QCOMPARE(face.Image().pixelColor(5, 3).rgb(), expected.rgb());

    // Showing a fixed frame ends the running fade.
    face.Show(kFramePressed);
    QVERIFY(!face.Fading());
    QCOMPARE(face.Image().pixelColor(0, 0).rgb(), test::kButtonColors[2].rgb());
    face.ShowHover();
    // Showing a frame directly also sets the matching level, 255 for hover and 0 for normal, so
    // that a later fade starts from what is visible.
    QCOMPARE(face.Level(), 255);
    QCOMPARE(face.ShownFrame(), 1);
    face.ShowNormal();
    QCOMPARE(face.Level(), 0);
    QCOMPARE(face.ShownFrame(), 0);
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(FadeTest)
#include "test_fade.moc"
