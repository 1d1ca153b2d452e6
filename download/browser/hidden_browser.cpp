/*
 * Drives an unseen web page and turns its asynchronous replies into calls that return a result.
 * Run and Pause spin a local event loop, so other slots can run before they return and callers
 * must check their own state again afterwards. The load and cookie signals fill pageLoaded_ and
 * cookies_ while events are handled. After Cancel, new calls of Run and Pause return without
 * waiting until Navigate accepts an address.
 */
#include "download/browser/hidden_browser.h"

#include <QEventLoop>
#include <QDateTime>
#include <QNetworkCookie>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "download/cookie_line.h"
#include "download/http_url.h"

namespace orvanta {

// The page without dialogs of its own: a hidden browser has nobody to ask.
class SilentPage : public QWebEnginePage {
public:
    SilentPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    // The rule covers frames as well as the page itself, since the main-frame argument is ignored.
    // QUrl keeps schemes in lower case, so a plain comparison is enough.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    }
    // With no page handed back, a script or link that asks for a new window opens none.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

HiddenBrowser::HiddenBrowser(QObject* parent) : QObject(parent)
{
    // No storage name: an off-the-record profile, nothing written to disk.
    profile_ = new QWebEngineProfile(this);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    profile_->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page_ = new SilentPage(profile_, this);
    connect(page_, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& error) { QWebEngineCertificateError(error).rejectCertificate(); });
    // The flag is set before the signal, so a slot already finds PageLoaded() true. A failed load
    // sets it too; only the signal's argument tells the two apart.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        pageLoaded_ = true;
        emit documentCompleted(ok);
    });
    connect(profile_->cookieStore(), &QWebEngineCookieStore::cookieAdded, this, &HiddenBrowser::cookieAdded);
}

// Page and profile are both children of this object; left to QObject they would be deleted in the
// order they were made, the profile first.
HiddenBrowser::~HiddenBrowser()
{
    cancelled_ = true;
    // The page goes before its profile.
    delete page_;
    page_ = nullptr;
}

bool HiddenBrowser::Navigate(const std::string& url)
{
    if (!IsHttpAddress(url))
        return false;
    // Lifts an earlier Cancel, so the same browser can serve the next analysis. A refused address
    // leaves a cancelled browser cancelled.
    cancelled_ = false;
    page_->load(QUrl(QString::fromStdString(url)));
    return true;
}

QVariant HiddenBrowser::Run(const QString& script, int timeoutMs)
{
    if (cancelled_)
        return {};
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    // The answer may come after the time-out, when this call has returned. The shared value then
    // still has an owner, and the guarded pointer is null instead of pointing at a dead loop.
    auto answer = std::make_shared<QVariant>();
    page_->runJavaScript(script, [answer, waiting](const QVariant& value) {
        *answer = value;
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Ends the wait if the browser is destroyed during it; after the loop only the local answer is
    // read, no member.
    connect(this, &HiddenBrowser::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return *answer;
}

void HiddenBrowser::Pause(int ms)
{
    if (cancelled_)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void HiddenBrowser::Cancel()
{
    cancelled_ = true;
    page_->triggerAction(QWebEnginePage::Stop);
}

void HiddenBrowser::cookieAdded(const QNetworkCookie& cookie)
{
    BrowserCookie c;
    // The store names a cookie of one host by that host, one of a whole
    // domain with a leading dot.
    c.domain = cookie.domain().toStdString();
    c.path = cookie.path().isEmpty() ? std::string("/") : cookie.path().toStdString();
    c.secure = cookie.isSecure();
    c.httpOnly = cookie.isHttpOnly();
    c.expires = cookie.isSessionCookie() ? 0 : cookie.expirationDate().toSecsSinceEpoch();
    c.name = cookie.name().toStdString();
    c.value = cookie.value().toStdString();
    // A cookie set again replaces its earlier value.
    std::erase_if(cookies_, [&c](const BrowserCookie& old) {
        // Name, domain and path together identify a cookie: the same name under another path is
        // kept beside it.
        return old.name == c.name && old.domain == c.domain && old.path == c.path;
    });
    cookies_.push_back(std::move(c));
}

std::vector<std::string> HiddenBrowser::CookieLines() const
{
    std::vector<std::string> lines;
    // A cookie that cannot be written as a line comes back empty and is left out; the others still
    // go.
    for (const BrowserCookie& c : cookies_)
        if (std::string line = NetscapeCookieLine(c); !line.empty())
            lines.push_back(std::move(line));
    return lines;
}

}  // namespace orvanta
