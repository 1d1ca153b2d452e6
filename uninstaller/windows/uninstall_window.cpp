/*
 * Builds the uninstall window and drives the removal from it through a chain of single-shot
 * timers. FormCreate has to succeed before the window is shown, because it creates run_, and
 * without run_ showing the window starts nothing. Timer1's timeout prepares the bar and schedules
 * the first step; each step then schedules either the next one or finish(). Between two timeouts
 * control goes back to the event loop, which does the painting.
 */
#include "uninstaller/windows/uninstall_window.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QShowEvent>

#include <vector>

#include "uninstaller/uninstall_list.h"
#include "uninstaller/uninstall_run.h"
#include "uninstaller/windows/uninstaller_pictures.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

namespace orvanta {

namespace {
constexpr QSize kClientSize(496, 360);
constexpr int kPanelHeight = 300;
const QColor kText(50, 50, 50);
const QColor kLowerArea(237, 238, 242);
const QColor kLine(214, 216, 222);

QFont Arial(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* Text(QWidget* parent, const char* text, QRect place, const QFont& font)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(50,50,50); background: transparent;"));
    return label;
}

// exec() runs an event loop of its own and returns once the box is closed, so the caller waits
// here.
void Tip(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QStringLiteral("Tip"), text, QMessageBox::Ok);
    box.exec();
}
}  // namespace

TForm1::TForm1(UninstallWindowSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      setup_(std::move(setup))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Orvanta Uninstall"));
    setFixedSize(kClientSize);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(UninstallerPicture("mark_48.png")));
    icon->setGeometry(424, 20, 48, 48);
    Text(this, "Uninstall Status", QRect(24, 20, 380, 24), Arial(16, true));
    Text(this, "Please wait while Orvanta is removed from your computer.", QRect(24, 50, 380, 20), Arial(12));
    Text(this, "Uninstall Orvanta...", QRect(24, 120, 440, 20), Arial(12));

    // Shows the program folder until the first file step replaces it with a path.
    Label30 = new TGlintLabel(QString::fromStdString(setup_.programFolder), this);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label30->setGeometry(24, 150, 448, 18);
    Label30->setFont(Arial(11));
    Label30->setFontColor(kText);
    Label30->setTransparent(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(24, 180, 448, 20);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid rgb(173,174,179); border-radius: 3px; background: rgb(237,238,242); }"
        "QProgressBar::chunk { background: rgb(38,120,221); border-radius: 2px; }"));

    auto* cancel = new TGlintButton(this);
    cancel->setObjectName(QStringLiteral("Cancel_button"));
    cancel->setPicture(UninstallerPicture("btn_cancel_80x23.png"));
    cancel->setGeometry(392, 318, 80, 23);
    Cancel_button = cancel;  // has no action: a removal half done is worse than one finished

    // Leaves the window on screen for a second before anything is touched; the run's own first
    // wait comes on top of that.
    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

// Defined here, where UninstallRun is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TForm1::~TForm1() = default;

bool TForm1::FormCreate()
{
    failed_ = false;
    // The name is tested first, so under another file name no box opens. No is the default button,
    // and any answer but Yes counts as a refusal.
    if (AsksConfirmation(setup_.executableName) &&
        QMessageBox::question(nullptr, QStringLiteral("Tip"), QString::fromLatin1(kConfirmRemovalText),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        failed_ = true;
        return false;
    }
    std::vector<std::string> lines;
    // Without its own folder the list's name would be relative to wherever
    // dismantor was started.
    if (setup_.programFolder.empty() || !LoadUninstallList(setup_.programFolder + kUninstallListName, lines)) {
        failed_ = true;
        Tip(QMessageBox::Warning, QString::fromLatin1(kUninstallErrorText));
        return false;
    }
    // Comes after both failure returns, so a first call that fails leaves run_ null, which keeps
    // showEvent and Timer1Timer idle.
    run_ = std::make_unique<UninstallRun>(std::move(lines), setup_.programFolder, setup_.removeEntry);
    return true;
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and must not start the removal again.
    if (!event->spontaneous() && run_ != nullptr && !Timer1.isActive())
        Timer1.start();
}

void TForm1::Timer1Timer()
{
    Timer1.stop();
    if (failed_ || run_ == nullptr)
        return;
    // A list of 12 lines gives a range of 0 to 11, matching positions 1 to 11. With only a header
    // StepCount() is 0, and a range of 0 to 0 would turn the bar into a busy indicator, hence the
    // minimum of 1.
    ProgressBar1->setRange(0, std::max(1, run_->StepCount()));
    ProgressBar1->setValue(0);
    // Paints at once instead of waiting for the event loop, so the empty bar is visible before the
    // first step.
    repaint();
    QTimer::singleShot(run_->FirstWaitMs(), this, &TForm1::removeStep);
}

void TForm1::removeStep()
{
    const UninstallRun::Step step = run_->RemoveNext();
    // Position 0 means that no line was left to handle, so the bar stays where it is.
    if (step.position > 0)
        ProgressBar1->setValue(step.position);
    // Folder steps carry no path, so the label keeps the last file's name during them.
    if (!step.shownPath.empty())
        Label30->setCaption(QString::fromStdString(step.shownPath));
    // Done() is read after RemoveNext has moved on, so the last line leads to finish() once its
    // own wait has passed. Passing this as the context drops the pending call if the window is
    // destroyed first.
    QTimer::singleShot(step.waitAfterMs, this, run_->Done() ? &TForm1::finish : &TForm1::removeStep);
}

void TForm1::finish()
{
    // The box blocks until it is dismissed, so the farewell page opens only after the message has
    // been closed.
    Tip(QMessageBox::Question, QString::fromStdString(run_->RemovedMessage()));
    if (setup_.openFarewellPage)
        setup_.openFarewellPage();
    close();
}

}  // namespace orvanta
