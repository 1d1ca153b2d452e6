/*
 * Hands folders, web addresses and mail addresses to the desktop through QDesktopServices, and
 * asks the file manager over the session bus to select a file. Input that is empty or fails
 * IsWebAddress is refused before those three are opened. RevealFile falls back to opening the
 * containing folder, at once without a session bus or later from the reply handler, which needs a
 * running event loop.
 */
#include "platform/qt/desktop_shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace orvanta {

namespace {
constexpr const char* kFileManagerService = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";

QString FolderOf(const std::string& file)
{
    return QFileInfo(QString::fromStdString(file)).absolutePath();
}
}  // namespace

bool IsWebAddress(const std::string& url)
{
    // StrictMode makes malformed input invalid, where QUrl's default tolerant mode would try to
    // repair it.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

bool DesktopShell::OpenFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

bool DesktopShell::RevealFile(const std::string& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(FolderOf(file)));

    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kFileManagerService),
                                                       QLatin1String(kFileManagerPath),
                                                       QLatin1String(kFileManagerService), QStringLiteral("ShowItems"));
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(file)).toString();
    call << QStringList{uri} << QString();
    // Asynchronous: starting a file manager can take a while, and the user
    // interface must not wait for it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    const QString folder = FolderOf(file);
    // The handler runs after RevealFile has returned, so it holds its own copy of the folder.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* done) {
        if (done->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        // The watcher has no parent and must delete itself, but not while its own signal is being
        // handled.
        done->deleteLater();
    });
    // Means only that the request was handed over; a later failure reaches the handler alone.
    return true;
}

bool DesktopShell::OpenUrl(const std::string& url)
{
    if (!IsWebAddress(url))
        return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopShell::OpenMail(const std::string& address)
{
    if (address.empty())
        return false;
    return QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromStdString(address)));
}

}  // namespace orvanta
