#include "platform/qt/desktop_shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace orvanta {

namespace {
constexpr const char* kFileManagerService = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";

std::filesystem::path Absolute(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

// The file: address of a path, made from its bytes, so that a name that is
// not UTF-8 reaches the file manager as it is on disk.
QString FileUri(const std::filesystem::path& path)
{
    const std::string bytes = Absolute(path).native();
    const QByteArray encoded = QByteArray(bytes.data(), qsizetype(bytes.size())).toPercentEncoding("/");
    return QString::fromLatin1("file://" + encoded);
}

// QUrl holds text: a name that is not UTF-8 reaches the opener with
// replacement characters.
bool OpenLocal(const std::filesystem::path& path)
{
    return QDesktopServices::openUrl(QUrl(FileUri(path)));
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
    return OpenLocal(folder);
}

bool DesktopShell::RevealFile(const std::string& file)
{
    if (file.empty())
        return false;
    const std::filesystem::path folder = Absolute(file).parent_path();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return OpenLocal(folder);

    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kFileManagerService),
                                                       QLatin1String(kFileManagerPath),
                                                       QLatin1String(kFileManagerService), QStringLiteral("ShowItems"));
    call << QStringList{FileUri(file)} << QString();
    // Asynchronous: starting a file manager can take a while, and the user
    // interface must not wait for it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* done) {
        if (done->isError())
            OpenLocal(folder);
        done->deleteLater();
    });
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
