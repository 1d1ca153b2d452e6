// The label, the image with its enter and leave signals, and the paint box.

#include <QtTest>

#include <QFontMetrics>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/glint_image.h"
#include "widgets/glint_label.h"
#include "widgets/paint_box.h"

using namespace orvanta;

// Checks three small widgets mostly through what they paint, by grabbing an image and reading
// single pixels. The label and image tests set a parent with a known background where it matters,
// so a pixel the widget left alone shows the parent's colour. Enter, leave and click are sent as
// events and counted with signal spies, while the paint box is tested through a handler that does
// the drawing in its place.
class SmallWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void labelEllipsis_data();
    void labelEllipsis();
    void labelFillsUnlessTransparent_data();
    void labelFillsUnlessTransparent();
    void labelDrawsTextInFontColor();
    void imageReportsEnterAndLeave();
    void imagePlacement_data();
    void imagePlacement();
    void paintBoxPaintsWithoutErasing();
};

void SmallWidgetsTest::labelEllipsis_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << QStringLiteral("Short") << 200 << false;
    QTest::newRow("too long") << QStringLiteral("C:/Videos/A very long file name that does not fit.mkv") << 120
                              << true;
    QTest::newRow("empty") << QString() << 50 << false;
}

void SmallWidgetsTest::labelEllipsis()
{
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(bool, cut);
    TGlintLabel label(caption);
    label.resize(width, 20);
    const QString shown = label.ShownText();
    QFontMetrics metrics(label.font());
    // Measured with the label's own font, since the width of a text depends on the font of the
    // machine.
    QVERIFY(metrics.horizontalAdvance(shown) <= width);
    if (!cut) {
        QCOMPARE(shown, caption);
        return;
    }
    QVERIFY(shown != caption);
    // Either form of the ellipsis is accepted, the single character or three dots.
    QVERIFY2(shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("...")), qPrintable(shown));
    QString kept = shown;
    // The ellipsis is taken off by its own length, 1 or 3 characters. What is left must be a
    // beginning of the caption, which shows that the text is cut at its end.
    kept.chop(shown.endsWith(QChar(0x2026)) ? 1 : 3);
    QVERIFY(!kept.isEmpty());
    QVERIFY(caption.startsWith(kept));
    // A wider label keeps more of the text.
    label.resize(width * 2, 20);
    QVERIFY(label.ShownText().size() > shown.size());
}

void SmallWidgetsTest::labelFillsUnlessTransparent_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::newRow("filled") << false;
    QTest::newRow("transparent") << true;
}

void SmallWidgetsTest::labelFillsUnlessTransparent()
{
    QFETCH(bool, transparent);
    QWidget parent;
    parent.resize(100, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(255, 0, 0));
    parent.setPalette(palette);
    // Without this the parent would not paint its red background, and the transparent case would
    // have nothing to show through.
    parent.setAutoFillBackground(true);
    auto* label = new TGlintLabel(QStringLiteral("x"), &parent);
    label->setGeometry(10, 10, 80, 20);
    label->setColor(QColor(0, 0, 255));
    label->setTransparent(transparent);
    // The size hint equals the size the label was given, not the size of its one-letter text.
    QCOMPARE(label->sizeHint(), QSize(80, 20));

    // The label covers x 10..89 and y 10..29 of the parent. This point is near its lower right
    // corner, away from the letter at the left, so it shows only the background.
    const QColor pixel = test::PixelOf(parent, {85, 25});
    QCOMPARE(pixel.rgb(), transparent ? QColor(255, 0, 0).rgb() : QColor(0, 0, 255).rgb());
    // Outside the label the parent shows either way.
    QCOMPARE(test::PixelOf(parent, {5, 5}).rgb(), QColor(255, 0, 0).rgb());
}

void SmallWidgetsTest::labelDrawsTextInFontColor()
{
    TGlintLabel label(QStringLiteral("MMMM"));
    QFont font = label.font();
    font.setPixelSize(16);
    font.setBold(true);
    label.setFont(font);
    label.resize(80, 20);
    label.setColor(Qt::white);
    label.setFontColor(QColor(0, 128, 0));
    const QImage shot = label.grab().toImage();
    // Smoothed glyph edges are blends of text and background. The large bold letters make it
    // likely that some pixel has the exact font colour, and one such pixel is enough.
    bool inked = false;
    for (int y = 0; y < shot.height() && !inked; ++y)
        for (int x = 0; x < shot.width() && !inked; ++x)
            inked = shot.pixelColor(x, y).rgb() == QColor(0, 128, 0).rgb();
    QVERIFY(inked);
}

void SmallWidgetsTest::imageReportsEnterAndLeave()
{
    TGlintImage image;
    QSignalSpy entered(&image, &TGlintImage::mouseEntered);
    QSignalSpy left(&image, &TGlintImage::mouseLeft);
    QSignalSpy clicked(&image, &TGlintImage::clicked);
    test::SendEnter(image);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    test::SendLeave(image);
    QCOMPARE(left.count(), 1);
    test::Press(image, {1, 1});
    // The click count is read only after the release, so press and release together must give
    // exactly one clicked().
    test::Release(image, {1, 1});
    QCOMPARE(clicked.count(), 1);
}

void SmallWidgetsTest::imagePlacement_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // A 10 x 10 picture on a 40 x 40 image.
    QTest::newRow("top left") << false << false << QPoint(9, 9) << QPoint(12, 12);
    // (40 - 10) / 2 = 15, so the picture covers 15..24 and (15, 15) is its first pixel.
    QTest::newRow("centred") << false << true << QPoint(15, 15) << QPoint(9, 9);
    // A stretched picture leaves no uncovered point, so -1 marks that there is nothing to check
    // outside.
    QTest::newRow("stretched") << true << false << QPoint(38, 38) << QPoint(-1, -1);
}

void SmallWidgetsTest::imagePlacement()
{
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QWidget parent;
    parent.resize(40, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    auto* image = new TGlintImage(&parent);
    image->resize(40, 40);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    image->setPicture(picture);
    image->setStretch(stretch);
    image->setCenter(center);
    // The hint stays at the picture's own size, even when it is stretched over 40 x 40.
    QCOMPARE(image->sizeHint(), QSize(10, 10));
    // The parent is grabbed rather than the image, so that places the picture does not cover show
    // the white behind it.
    const QImage shot = parent.grab().toImage();
    QCOMPARE(shot.pixelColor(inside).rgb(), QColor(0, 0, 200).rgb());
    if (outside.x() >= 0)
        QCOMPARE(shot.pixelColor(outside).rgb(), QColor(Qt::white).rgb());
}

void SmallWidgetsTest::paintBoxPaintsWithoutErasing()
{
    TMYPaintBox box;
    // These attributes tell Qt not to clear the area first. Whoever handles paint() must therefore
    // cover the whole box, as the handler below does.
    QVERIFY(box.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(box.testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(!box.autoFillBackground());
    box.resize(30, 20);
    int paints = 0;
    // The handler counts through a reference to a local variable, which is valid because the box
    // is gone before paints is needed no more than the grab below.
    connect(&box, &TMYPaintBox::paint, [&](QPainter& painter) {
        ++paints;
        painter.fillRect(0, 0, 30, 20, QColor(1, 2, 3));
    });
    const QImage shot = box.grab().toImage();
    // One grab must lead to exactly one paint() signal.
    QCOMPARE(paints, 1);
    // The last pixel of the 30 x 20 box shows that the handler's painter reaches the far corner
    // and is not clipped short.
    QCOMPARE(shot.pixelColor(29, 19).rgb(), QColor(1, 2, 3).rgb());
}

QTEST_MAIN(SmallWidgetsTest)
#include "test_small_widgets.moc"
