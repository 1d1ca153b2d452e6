#pragma once
// Desktop notifications (org.freedesktop.Notifications on the session bus)
// for work that ends while the user is in another window: the text the
// program would show, the program's icon, and an "Open folder" action that
// shows what the work wrote.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace orvanta {

class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // Sends one notification; openFolder, when given, is its "Open folder"
    // action and runs on the user-interface thread when the user picks it.
    // False when no notification service answers (then nothing is shown and
    // nothing else happens).
    bool Notify(const std::string& summary, const std::string& body, std::function<void()> openFolder = {});

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    std::map<uint, std::function<void()>> actions_;  // by notification id
    bool listening_ = false;
};

}  // namespace orvanta
