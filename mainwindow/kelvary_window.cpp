/*
 * Runs the frameless main window and ties its buttons, menu, task list surface, encoder and player
 * together. The constructor makes the frame and its controls; FormCreate does the start-up loads
 * and BuildWorkSurface adds the surface with the task list. The first show queues FirstShown,
 * which restores the last session and may ask for an automatic update check. FormDestroy takes
 * things down in a fixed order, and the destructor calls it too. Dropped files and update requests
 * leave as signals; other clicks go to the services or to windows_, whose entries may be null.
 */
#include "mainwindow/kelvary_window.h"

#include "widgets/house_palette.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <ctime>
#include <utility>

#include "core/merge_folder.h"
#include "core/output_folder.h"
#include "conversion/subtitle_draw.h"
#include "core/startup_loads.h"
#include "mainwindow/information_menu.h"
#include "mainwindow/options_dialog.h"
#include "mainwindow/task_list_view.h"
#include "mainwindow/update_schedule.h"
#include "mainwindow/work_surface.h"
#include "engine/engine_runtime.h"
#include "editing/player_host.h"
#include "editing/windows/play_window.h"
#include "engine/ff_encoder.h"
#include "info/about_window.h"
#include "info/help_window.h"
#include "info/message_box.h"
#include "info/picture_dialog.h"
#include "info/skin_button.h"
#include "platform/desktop_actions.h"
#include "platform/program_folder.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/qt_event_poster.h"
#include "platform/qt/sdl_runtime.h"
#include "platform/qt/window_mover.h"
#include "platform/qt/window_placement.h"
#include "widgets/glint_button.h"
#include "widgets/glint_image.h"
#include "widgets/popup_click_through.h"

namespace orvanta {

namespace {
constexpr int kCornerEllipse = 11;
// Fills the window only when the background picture could not be loaded.
const QColor kCanvas(237, 238, 242);

// Places of the frame controls (client pixels, one frame of their strips).
constexpr QRect kFacebookPlace(703, 1, 42, 30);
constexpr QRect kUpdatePlace(748, 1, 42, 30);
constexpr QRect kOptionPlace(793, 1, 46, 30);
constexpr QRect kHelpPlace(843, 1, 36, 30);
constexpr QRect kMenuPlace(880, 1, 40, 30);
constexpr QRect kMinimisePlace(923, 1, 38, 30);
constexpr QRect kClosePlace(963, 1, 36, 30);
constexpr QRect kBrowsePlace(480, 609, 36, 24);
constexpr QRect kOpenFolderPlace(521, 609, 36, 24);
constexpr QRect kEdit1Place(106, 613, 370, 15);
constexpr QRect kEmptyLogoPlace(1, 113, 753, 473);
// The information menu opens this far below the Menu button's top-left corner.
constexpr int kMenuDrop = 20;

// Holds the mark in four sizes, so that a near match can be picked instead of scaling one picture;
// "16" loads skins/mark_16.png.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const char* size : {"16", "32", "48", "256"}) {
        const QString name = QStringLiteral("skins/mark_%1.png").arg(QLatin1String(size));
        icon.addPixmap(QPixmap::fromImage(ProgramPicture(name)));
    }
    return icon;
}
}  // namespace

// surface_ stays null until BuildWorkSurface, and the methods that forward to it allow for that.
// The encoder and the player each get a poster aimed at this window, so their calls need its event
// loop.
TKelvary::TKelvary(KelvaryServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      settings_(ProgramFolder()), encoder_(std::make_unique<TFFEncoder>(QtEventPoster(this))),
      player_(std::make_unique<PlayerHost>(QtEventPoster(this))), hook_(*this)
{
    // The video hook draws the current task's subtitles onto the player's
    // pictures, from a cursor of the player's own (a run that follows a
    // preview starts from its own), which starts again for another task.
    player_->SetSubtitleDrawer(
        [cursor = int32_t{0}, drawn = static_cast<const TDVDItem*>(nullptr)](Bitmap& picture, TDVDItem& task,
                                                                              int64_t position) mutable {
            // cursor and drawn live in the mutable lambda and last from picture to picture. If
            // task A left the cursor at 7, the first picture of task B starts again at 0. The
            // pointer kept in drawn is only compared, so it may outlive its task.
            if (drawn != &task)
                cursor = 0;
            drawn = &task;
            DrawSubtitles(picture, task, position, cursor);
        },
        [this] { return tasks_.Current(); });
    setObjectName(QStringLiteral("Kelvary"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setWindowIcon(ProgramIcon());
    // The places above are fixed client pixels, so the window must not change size.
    setFixedSize(kClientWidth, kClientHeight);
    setAcceptDrops(true);
    background_ = ProgramPicture(QStringLiteral("skins/main_bg.png"));
    buildControls();
    // The region is cut from size(), so the fixed size has to be set before this.
    setMask(RoundedWindowRegion(size(), kCornerEllipse));
    mover_ = new WindowMover(*this);
    hook_.Install();
    new PopupClickThrough(this);
}

// Qt deletes child widgets in the base destructor, when this class's members are already gone.
// Whatever works on the player, the tasks or the encoder is therefore deleted here by hand.
TKelvary::~TKelvary()
{
    FormDestroy();
    // Before the player goes: the preview window drives it.
    delete windows_.play;
    windows_.play = nullptr;
    // Before the task list and the engine go: the surface works on them.
    delete surface_;
    // Cleared so that the forwarding methods, which test surface_, do nothing if something calls
    // them during the rest of the teardown.
    surface_ = nullptr;
}

WorkSurface& TKelvary::BuildWorkSurface()
{
    // A second call returns the same surface. surface_ is set only after the WorkSurface
    // constructor returns, so a forwarding method called from inside that constructor still finds
    // null.
    if (surface_ == nullptr)
        surface_ = new WorkSurface(*this);
    return *surface_;
}

void TKelvary::HideTrackDropDown()
{
    // Like the forwarding methods below, this may be called with no surface: they then do nothing,
    // or answer 0 or false.
    if (surface_ != nullptr)
        surface_->HideTrackDropDown();
}

int TKelvary::ListContentHeight() const
{
    return surface_ != nullptr ? surface_->ListContentHeight() : 0;
}

void TKelvary::ScrollListBy(int step)
{
    if (surface_ != nullptr)
        surface_->ScrollListBy(step);
}

bool TKelvary::ProfileMenuOpen() const
{
    return surface_ != nullptr && surface_->ProfileMenuOpen();
}

bool TKelvary::ProfileMenuHolds(const QPoint& globalPosition) const
{
    return surface_ != nullptr && surface_->ProfileMenuHolds(globalPosition);
}

void TKelvary::CloseProfileMenu()
{
    if (surface_ != nullptr)
        surface_->CloseProfileMenu();
}

TGlintButton* TKelvary::addButton(const char* name, const char* picture, QRect place, void (TKelvary::*handler)())
{
    TGlintButton* button = SkinButton(this, name, picture, place);
    connect(button, &TGlintButton::clicked, this, handler);
    return button;
}

void TKelvary::buildControls()
{
    Empty_logo = new TGlintImage(this);
    Empty_logo->setObjectName(QStringLiteral("Empty_logo"));
    Empty_logo->setPicture(ProgramPicture(QStringLiteral("skins/list_empty.png")));
    Empty_logo->setGeometry(kEmptyLogoPlace);

    Facebook_button = addButton("Facebook_button", "btn_facebook.png", kFacebookPlace, &TKelvary::Facebook_buttonClick);
    Update_button = addButton("Update_button", "btn_update.png", kUpdatePlace, &TKelvary::Update_buttonClick);
    Option_button = addButton("Option_button", "btn_option.png", kOptionPlace, &TKelvary::Option_buttonClick);
    Help_button = addButton("Help_button", "btn_help.png", kHelpPlace, &TKelvary::Help_buttonClick);
    Menu_button = addButton("Menu_button", "btn_menu.png", kMenuPlace, &TKelvary::Menu_buttonClick);
    Min_button = addButton("Min_button", "btn_minimize.png", kMinimisePlace, &TKelvary::Min_buttonClick);
    Close_button = addButton("Close_button", "btn_close.png", kClosePlace, &TKelvary::Close_buttonClick);
    Browse_button = addButton("Browse_button", "btn_browse.png", kBrowsePlace, &TKelvary::Browse_buttonClick);
    OpenFolder_button =
        addButton("OpenFolder_button", "btn_openfolder.png", kOpenFolderPlace, &TKelvary::OpenFolder_buttonClick);
    Facebook_button->setToolTip(QStringLiteral("Facebook"));
    Update_button->setToolTip(QStringLiteral("Check update"));
    Option_button->setToolTip(QStringLiteral("Option"));
    Help_button->setToolTip(QStringLiteral("Help center"));
    Menu_button->setToolTip(QStringLiteral("Menu"));
    Min_button->setToolTip(QStringLiteral("Minimize"));
    Close_button->setToolTip(QStringLiteral("Close"));
    Browse_button->setToolTip(QStringLiteral("Browse output folder"));
    OpenFolder_button->setToolTip(QStringLiteral("Open output folder"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(kEdit1Place);
    Edit1->setFrame(false);
    // The @ names are not style sheet syntax; PaletteSheet has to replace them before Qt reads the
    // text.
    Edit1->setStyleSheet(PaletteSheet(QStringLiteral(
        "QLineEdit { background: white; color: @text; border: none; padding: 0px;"
        " font-family: @font; font-size: 12px; selection-background-color: @accent; }"
        " QLineEdit:focus { border: 1px solid @accent; }")));

    Focus_edit = new QLineEdit(this);
    Focus_edit->setObjectName(QStringLiteral("Focus_edit"));
    // Covers -100 to -81 both ways, wholly outside the client area, yet counts as visible to Qt.
    // It can therefore hold the keyboard focus unseen, which FocusList relies on while no list is
    // visible.
    Focus_edit->setGeometry(-100, -100, 20, 20);
    Focus_edit->setFocusPolicy(Qt::ClickFocus);  // Tab passes it by

    Info_menu = new InformationMenu(this);
    connect(Info_menu->ProductOverview, &QAction::triggered, this, &TKelvary::ProductOverviewClick);
    connect(Info_menu->SupportEmail, &QAction::triggered, this, &TKelvary::SupportEmailClick);
    connect(Info_menu->SupportTwitter, &QAction::triggered, this, &TKelvary::SupportTwitterClick);
    connect(Info_menu->CheckUpdateLog, &QAction::triggered, this, &TKelvary::CheckUpdateLogClick);
    connect(Info_menu->About, &QAction::triggered, this, &TKelvary::AboutClick);
}

// Runs the start-up loads and returns false when one fails, after showing its code if there is a
// message box. The profile and the output folder are then left unread, so the window is not ready
// for use.
bool TKelvary::FormCreate()
{
    StartupLoads loads;
    // The loads capture this by reference, so it has to outlive RunStartupLoads.
    std::string detail;  // what failed; the notice names only the code
    loads.engineLibraries = [&detail] { return CheckEngineLibraries(detail); };
    loads.playerLibraries = [&detail] { return CheckSdlLibrary(detail); };
    loads.sdl = [&detail] { return CheckSdlAudio(detail); };
    // This load writes no detail, so its failure may leave nothing to print on the terminal.
    loads.catalog = [this] { return catalog_.LoadCatalog(ProgramFolder()); };
    const std::string failed = RunStartupLoads(loads);
    if (!failed.empty()) {
        // For whoever reads the terminal; the user sees only the code.
        if (!detail.empty())
            qWarning("%s", detail.c_str());
        if (services_.tips != nullptr)
            services_.tips->Notice(InitializationFailedText(failed));
        return false;
    }
    currentProfile_ = settings_.DefaultProfile();
    Edit1->setText(QString::fromStdString(settings_.OutputDIR()));
    return true;
}

void TKelvary::FormDestroy()
{
    // The destructor calls this again after an earlier explicit call; the flag makes the second
    // run do nothing.
    if (destroyed_)
        return;
    destroyed_ = true;
    // Comes before tasks_.Clear(), so the surface ends the session with the task list still whole.
    if (surface_ != nullptr)
        surface_->EndSessionCleanly();
    EmptyMergeFolder(MergeFolder(ProgramFolder()));
    hook_.Remove();
    // The callbacks go before StopAll, so that a stopping encoder does not call into a window that
    // is being taken down.
    encoder_->OnProgress = nullptr;
    encoder_->OnTerminate = nullptr;
    encoder_->OnPreviewBitmap = nullptr;
    encoder_->OnVideoInputHook = nullptr;
    encoder_->OnVideoOutputHook = nullptr;
    encoder_->StopAll(true);
    player_->Detach();
    // Last, because the player's subtitle drawer asks tasks_ for the current task; the encoder has
    // been stopped and the player detached by now.
    tasks_.Clear();
}

std::string TKelvary::today() const
{
    // A date supplied by the services takes the place of the local clock, which lets the day count
    // in FirstShown run on a chosen day.
    return services_.today ? services_.today() : LocalDateText(std::time(nullptr));
}

void TKelvary::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), kCanvas);
    else
        painter.drawImage(0, 0, background_);
}

void TKelvary::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; returning here leaves the window where the user put it. A show made by the program
    // centres it each time, but only the first goes on to FirstShown.
    if (event->spontaneous())
        return;
    CentreOnScreen(*this);
    if (!firstShow_)
        return;
    firstShow_ = false;
    // After the events already waiting, so the window is drawn first.
    QTimer::singleShot(0, this, &TKelvary::FirstShown);
}

void TKelvary::FirstShown()
{
    if (surface_ != nullptr)
        surface_->RestoreLastSession();
    // true marks the check as automatic, so it stays quiet when there is no update or the server
    // cannot be reached; the Update button sends false.
    if (CountDayOfUse(settings_, today()))
        emit updateCheckRequested(true);
}

void TKelvary::closeEvent(QCloseEvent* event)
{
    if (converting_) {
        // Without a message box the question cannot be put, so a running conversion refuses the
        // close.
        if (services_.tips == nullptr || services_.tips->Show(kExitQuestion, kTipsQuestion) != kTipsConfirmed) {
            event->ignore();
            return;
        }
        // The answer meets the program as it is now: the batch may have
        // ended (and its messages been shown) while the question was open.
        if (converting_) {
            // The encoder is stopped and the flag cleared before the signal, so its receivers
            // already find converting_ false. If the batch ended by itself during the question,
            // all three steps are skipped and the window just closes.
            encoder_->StopAll(true);
            converting_ = false;
            emit conversionAbandoned();
        }
    }
    event->accept();
}

// Activation gives the keyboard to the task list (the hidden box while the
// list is empty) unless the user left it on another visible control; focus
// set this way shows no focus frame.
void TKelvary::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well as on gaining it; only the gain matters here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    const QWidget* focus = focusWidget();
    // The exchange stands first so that it is evaluated on each activation: the first one clears
    // the flag and moves the focus to the list whatever had it. Placed after another test, it
    // could be skipped and the flag would stay set for a later activation.
    if (std::exchange(firstActivation_, false) || focus == nullptr || !focus->isVisible() || focus == Focus_edit)
        FocusList();
}

void TKelvary::FocusList()
{
    QWidget* list = surface_ != nullptr ? surface_->List() : nullptr;
    // Qt gives a hidden widget the focus only once it is shown, so a hidden list would leave the
    // keyboard with the wrong control; Focus_edit takes it instead.
    if (list != nullptr && list->isVisible())
        list->setFocus(Qt::OtherFocusReason);
    else
        Focus_edit->setFocus(Qt::OtherFocusReason);
}

void TKelvary::dragEnterEvent(QDragEnterEvent* event)
{
    // Web addresses pass here too; dropEvent sorts them out.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TKelvary::dropEvent(QDropEvent* event)
{
    QStringList files;
    // Only local files are kept: two files dropped with a web link give two paths, and a link
    // alone sends no signal.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    emit filesDropped(files);
}

void TKelvary::Close_buttonClick()
{
    close();
}

void TKelvary::Min_buttonClick()
{
    showMinimized();
}

void TKelvary::Menu_buttonClick()
{
    // popup returns at once, without waiting for a choice. The button's corner is at (880, 1), so
    // the menu opens at client (880, 21), over the lower part of the 30-pixel button.
    Info_menu->popup(Menu_button->mapToGlobal(QPoint(0, kMenuDrop)));
}

void TKelvary::Browse_buttonClick()
{
    if (services_.dialogs == nullptr)
        return;
    const std::string chosen = services_.dialogs->GetExistingDirectory(settings_.OutputDIR());
    // An empty answer means that no folder was chosen; the text box and the setting keep the old
    // one.
    if (chosen.empty())
        return;
    const std::string folder = WithTrailingSlash(chosen);
    // The box and the setting get the same text, slash included, so that they agree at the next
    // start, when FormCreate fills the box from the setting.
    Edit1->setText(QString::fromStdString(folder));
    settings_.SetOutputDIR(folder);
}

void TKelvary::OpenFolder_buttonClick()
{
    // The folder comes from the settings, not from the text in Edit1.
    if (services_.shell != nullptr)
        ShowOutput(*services_.shell, lastConvertedFile_, settings_.OutputDIR());
}

void TKelvary::Help_buttonClick()
{
    // The help, options and about windows are made elsewhere; a click does nothing while the entry
    // is null.
    if (windows_.help != nullptr)
        windows_.help->ExecCentredOn(this);
}

void TKelvary::Option_buttonClick()
{
    if (windows_.option != nullptr)
        windows_.option->ExecCentredOn(this);
}

void TKelvary::Update_buttonClick()
{
    emit updateCheckRequested(false);
}

void TKelvary::openLink(Link link)
{
    if (services_.shell == nullptr)
        return;
    // The address is asked for at each click. Only the support address goes to the mail program,
    // the others to OpenUrl, so a new Link value is treated as a web address unless it is added to
    // the test below.
    const std::string address = ReadLink(ProgramFolder(), link);
    if (link == Link::SupportMail)
        services_.shell->OpenMail(address);
    else
        services_.shell->OpenUrl(address);
}

void TKelvary::Facebook_buttonClick()
{
    openLink(Link::Facebook);
}

void TKelvary::ProductOverviewClick()
{
    openLink(Link::ProductPage);
}

void TKelvary::SupportEmailClick()
{
    openLink(Link::SupportMail);
}

void TKelvary::SupportTwitterClick()
{
    openLink(Link::Twitter);
}

void TKelvary::CheckUpdateLogClick()
{
    openLink(Link::ChangeLog);
}

void TKelvary::AboutClick()
{
    if (windows_.about != nullptr)
        windows_.about->ExecCentredOn(this);
}

}  // namespace orvanta
