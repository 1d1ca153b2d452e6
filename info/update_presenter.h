#pragma once
// UpdatePresenter: the update check as the user sees it. A check runs off
// the user-interface thread under the busy cursor; its end shows the
// new-version window, or, for a check the user asked for, the no-update
// window or "Server is unavailable, please try again later!" with the
// reason. An automatic check that cannot fetch stays silent. Both windows
// are centred on the owner (the main window) and shown modally.

#include <QObject>

#include <string>

#include "info/update_check.h"

class QWidget;

namespace orvanta {

class MessageBox;
class Shell;
class TForm_havenew;
class TForm_nonew;
class UpdateChecker;

struct UpdatePresenterSetup {
    QWidget* owner = nullptr;  // parent and centre of the windows
    MessageBox* tips = nullptr;
    Shell* shell = nullptr;
    std::string descriptionAddress;  // of up.txt
    std::string ownVersion;
    std::string updateLogAddress;
};

class UpdatePresenter : public QObject {
    Q_OBJECT

public:
    explicit UpdatePresenter(UpdatePresenterSetup setup, QObject* parent = nullptr);
    ~UpdatePresenter() override;

    bool Running() const;

public slots:
    // automatic: the scheduled check, which does not show the no-update
    // window nor a failure. Ignored while a check runs.
    void Check(bool automatic);

public:

    TForm_havenew* havenew = nullptr;
    TForm_nonew* nonew = nullptr;

private:
    void present(const UpdateCheckResult& result);

    UpdatePresenterSetup setup_;
    UpdateChecker* checker_ = nullptr;
    bool showNoUpdate_ = false;
};

}  // namespace orvanta
