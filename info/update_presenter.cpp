/*
 * Runs the update check and turns its result into what the user sees. Check starts the
 * UpdateChecker and notes whether the user asked for it; the result comes back to present, which
 * picks a window, a notice or silence. The two share showNoUpdate_ and the busy cursor, which
 * Check sets and present takes back.
 */
#include "info/update_presenter.h"

#include <QApplication>
#include <QCursor>

#include "info/message_box.h"
#include "info/update_checker.h"
#include "info/update_new_window.h"
#include "info/update_none_window.h"
#include "platform/desktop_actions.h"

namespace orvanta {

UpdatePresenter::UpdatePresenter(UpdatePresenterSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), checker_(new UpdateChecker(this))
{
    Shell* shell = setup_.shell;
    // The lambda holds its own copy of the shell pointer because the window's callbacks outlive
    // this constructor; with a null shell a click does nothing.
    auto open = [shell](const std::string& address) {
        if (shell != nullptr)
            shell->OpenUrl(address);
    };
    havenew = new TForm_havenew([open](const QString& link) { open(link.toStdString()); },
                                [open, log = setup_.updateLogAddress] { open(log); }, setup_.owner);
    nonew = new TForm_nonew(setup_.owner);
}

UpdatePresenter::~UpdatePresenter()
{
    // Without an owner window nothing else deletes them.
    if (setup_.owner == nullptr) {
        delete havenew;
        delete nonew;
    }
}

bool UpdatePresenter::Running() const
{
    return checker_->Running();
}

void UpdatePresenter::Check(bool automatic)
{
    UpdateCheckSetup check;
    check.address = setup_.descriptionAddress;
    check.ownVersion = setup_.ownVersion;
    if (!checker_->Start(check, [this](const UpdateCheckResult& result) { present(result); }))
        return;
    // Set after Start has accepted, so that an automatic call refused during a manual check cannot
    // silence that check's result.
    showNoUpdate_ = !automatic;
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

void UpdatePresenter::present(const UpdateCheckResult& result)
{
    // Qt stacks override cursors, so the one pushed in Check needs exactly one restore, on every
    // path and before a modal window opens.
    QApplication::restoreOverrideCursor();
    if (!result.fetched) {
        if (showNoUpdate_ && setup_.tips != nullptr)
            setup_.tips->Notice(std::string(kServerUnavailableText) + "\r" + result.error);
        return;
    }
    switch (result.evaluation.verdict) {
    case UpdateVerdict::NoUpdate:
        if (showNoUpdate_)
            nonew->ExecCentredOn(setup_.owner);
        break;
    case UpdateVerdict::NotAnnounced:
        break;
    case UpdateVerdict::NewVersion:
        havenew->SetNotice(QString::fromStdString(result.evaluation.notice.message),
                           QString::fromStdString(result.evaluation.notice.link));
        havenew->ExecCentredOn(setup_.owner);
        break;
    }
}

}  // namespace orvanta
