// The skinned widgets under the keyboard: Tab reaches the image buttons,
// Space and Enter click them (a toggle button flips first, a disabled one
// does nothing), the focus frame shows only for focus the keyboard gave;
// and text cut to a width ends after a whole word.

#include <QtTest>

#include <QFocusEvent>
#include <QSignalSpy>

#include "tests/widgets/widget_test_helpers.h"
#include "widgets/elided_text.h"
#include "widgets/focus_frame.h"
#include "widgets/glint_button.h"
#include "widgets/glint_toggle_button.h"
#include "widgets/house_palette.h"

using namespace orvanta;

namespace {

// Sends the event straight to the widget, so the test picks the reason itself. Which widget holds
// the focus does not change.
void GiveFocus(QWidget& widget, Qt::FocusReason reason)
{
    QFocusEvent event(QEvent::FocusIn, reason);
    QApplication::sendEvent(&widget, &event);
}

// Samples the middle of the top row, (30, 0) for a button 60 pixels wide. With focused false, any
// colour but the accent passes.
bool FramesAt(QWidget& widget, bool focused)
{
    // The widget's own paint, as it would be with focus: the top-left edge
    // pixel is the accent colour when the frame shows.
    const QColor edge = widget.grab().toImage().pixelColor(widget.width() / 2, 0);
    return focused ? edge.rgb() == QColor(palette::kAccent).rgb() : edge.rgb() != QColor(palette::kAccent).rgb();
}

}  // namespace

// Each test builds its own widgets, so none depends on another. A slot ending in _data fills the
// rows with which QTest runs the slot of the same name.
class KeyboardWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsTakeTabFocusAndClickOnSpaceOrEnter_data();
    void buttonsTakeTabFocusAndClickOnSpaceOrEnter();
    void toggleButtonFlipsOnSpace();
    void disabledButtonIgnoresTheKeys();
    void focusFrameShowsOnlyForKeyboardFocus();
    void elideAtWord_data();
    void elideAtWord();
};

void KeyboardWidgetsTest::buttonsTakeTabFocusAndClickOnSpaceOrEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0;
}

void KeyboardWidgetsTest::buttonsTakeTabFocusAndClickOnSpaceOrEnter()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    TGlintButton button;
    button.setPicture(test::MakeStrip(40, 20));
    QCOMPARE(button.focusPolicy(), Qt::TabFocus);
    QSignalSpy clicked(&button, &TGlintButton::clicked);
    // keyClick sends a press and a release, so a count of 1 also shows that the pair does not
    // click twice.
    QTest::keyClick(&button, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);
}

void KeyboardWidgetsTest::toggleButtonFlipsOnSpace()
{
    TGlintButton_trun toggle;
    toggle.setPicture(test::MakeStrip(40, 20));
    bool downWhenClicked = false;
    // The lambda runs while the click is being signalled and keeps the state seen at that moment.
    // Reading Down() after keyClick alone would not show whether the flip came before the signal.
    connect(&toggle, &TGlintButton_trun::clicked, &toggle, [&] { downWhenClicked = toggle.Down(); });
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(toggle.Down());
    QVERIFY(downWhenClicked);  // handlers read the new state, as after a press
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.Down());
}

void KeyboardWidgetsTest::disabledButtonIgnoresTheKeys()
{
    TGlintButton button;
    button.setPicture(test::MakeStrip(40, 20));
    button.setEnabled(false);
    QSignalSpy clicked(&button, &TGlintButton::clicked);
    QTest::keyClick(&button, Qt::Key_Space);
    // Called directly as well, without a key event, so ignoring the key alone would not pass.
    button.Activate();
    QCOMPARE(clicked.count(), 0);
}

void KeyboardWidgetsTest::focusFrameShowsOnlyForKeyboardFocus()
{
    QWidget window;
    auto* button = new TGlintButton(&window);
    button->setPicture(test::MakeStrip(60, 30));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    button->setFocus(Qt::TabFocusReason);
    // Window activation arrives through the event loop, so the focus is polled for.
    QTRY_VERIFY(button->hasFocus());
    // Activation can deliver the focus with ActiveWindowFocusReason, which does not count as the
    // keyboard. This event sets the reason for certain.
    GiveFocus(*button, Qt::TabFocusReason);
    QVERIFY(button->ShowsFocusFrame());
    QVERIFY(FramesAt(*button, true));
    // No FocusOut comes between, so the frame has to follow the latest reason.
    GiveFocus(*button, Qt::MouseFocusReason);
    QVERIFY(!button->ShowsFocusFrame());
    QVERIFY(FramesAt(*button, false));
    QVERIFY(KeyboardFocusReason(Qt::BacktabFocusReason));
    QVERIFY(!KeyboardFocusReason(Qt::ActiveWindowFocusReason));
}

void KeyboardWidgetsTest::elideAtWord_data()
{
    QTest::addColumn<QString>("text");
    // The width is measured from this text, not given in pixels, so the rows do not depend on one
    // font's metrics.
    QTest::addColumn<QString>("words");  // of the width of these
    QTest::addColumn<QString>("shown");
    const QString e(QChar(0x2026));
    QTest::newRow("fits") << "aac (LC)" << "aac (LC)" << "aac (LC)";
    // The width ends inside "44100", so the cut goes back to the end of "(LC)," and the comma
    // gives way to the ellipsis.
    QTest::newRow("cut after a word, its comma dropped")
        << "aac (LC), 44100 Hz, stereo (1)" << "aac (LC), 441" << "aac (LC)" + e;
    QTest::newRow("cut before a dash") << "English - Commentary (2)" << "English - Co" << "English" + e;
    // An empty shown marks a row without an exact result, as the place of the cut depends on the
    // font.
    QTest::newRow("one long word is cut inside") << "Supercalifragilistic" << "Supercali" << QString();
}

void KeyboardWidgetsTest::elideAtWord()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QFETCH(QString, shown);
    QFont font(palette::kFontFamily);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(words) + 2;
    const QString cut = ElideAtWord(text, metrics, width);
    // The ellipsis counts towards the width too.
    QVERIFY2(metrics.horizontalAdvance(cut) <= width, qPrintable(cut));
    // More than two characters, the last being the ellipsis, means at least two letters of the
    // word were kept.
    if (shown.isEmpty())
        QVERIFY2(cut.endsWith(QChar(0x2026)) && cut.size() > 2, qPrintable(cut));
    else
        QCOMPARE(cut, shown);
}

QTEST_MAIN(KeyboardWidgetsTest)
#include "test_keyboard_widgets.moc"
