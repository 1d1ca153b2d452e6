#pragma once
// HiddenBrowser: a web page that is never shown (Qt WebEngine), which the
// link analysis drives as a user would drive the analysis page: it loads
// an address, runs small scripts in the page and reports every finished
// load. It shows no dialog of its own (alerts, confirmations, prompts and
// certificate questions are answered "no"), follows only http and https
// links, keeps its cookies in memory only and lends them to the HTTP
// helpers, each with its domain, path and secure flag.

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "download/cookie_line.h"

class QWebEngineProfile;
class QNetworkCookie;

namespace orvanta {

class SilentPage;

class HiddenBrowser : public QObject {
    Q_OBJECT

public:
    explicit HiddenBrowser(QObject* parent = nullptr);
    ~HiddenBrowser() override;

    // Only http and https addresses are loaded; false for anything else.
    bool Navigate(const std::string& url);
    // Set each time a load of page content has finished.
    bool PageLoaded() const { return pageLoaded_; }
    void ClearPageLoaded() { pageLoaded_ = false; }
    // Runs script in the page and waits (handling events) for its value, at
    // most timeoutMs; an invalid QVariant when it did not answer.
    QVariant Run(const QString& script, int timeoutMs = 10000);
    // Handles events for ms milliseconds (the waits of the analysis).
    void Pause(int ms);
    // Ends every wait at once (the window closed, the program ends).
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    // Every cookie the pages set, as Netscape cookie lines for libcurl's
    // cookie engine, which sends each only where it belongs.
    std::vector<std::string> CookieLines() const;

signals:
    void documentCompleted(bool ok);

private:
    void cookieAdded(const QNetworkCookie& cookie);

    QWebEngineProfile* profile_ = nullptr;
    SilentPage* page_ = nullptr;
    std::vector<BrowserCookie> cookies_;
    bool pageLoaded_ = false;
    bool cancelled_ = false;
};

}  // namespace orvanta
