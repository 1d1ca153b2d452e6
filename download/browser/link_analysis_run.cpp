/*
 * Takes a service's analysis page through its form and collects the files, title and picture found
 * there. Start loads the page, documentCompleted starts the service's delay timer, and Timer1Timer
 * or Timer2Timer does the rest as one long slot that ends in finish or fail. That slot waits in
 * nested event loops, during which Cancel can arrive, so it tests running_ again before going on
 * to its later steps. Once running_ is cleared, finish stays silent.
 */
#include "download/browser/link_analysis_run.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantList>

#include <fstream>
#include <thread>

#include "download/browser/hidden_browser.h"
#include "download/download_names.h"
#include "download/fetch_url.h"
#include "download/remote_size.h"

namespace orvanta {

namespace {

// A text as a JavaScript string literal: nothing in it can end the literal.
QString ScriptText(const std::string& text)
{
    // The text is written as a JSON array of one and the brackets are cut off: a"b becomes
    // ["a\"b"], and without its first and last character "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

const QString kFillTexts = QStringLiteral(
    "(function(v){var n=0,e=document.getElementsByTagName('INPUT');"
    "for(var i=0;i<e.length;i++){if(e[i].type==='text'){e[i].value=v;n++;}}return n;})(%1)");
// Here %1 stands inside quotes, so it takes only plain type words such as submit. The two fill
// scripts take a literal from ScriptText, which brings its own quotes.
const QString kClickFirst = QStringLiteral(
    "(function(t){var e=document.getElementsByTagName('INPUT');"
    "for(var i=0;i<e.length;i++){if(e[i].type===t){e[i].click();return true;}}return false;})('%1')");
const QString kFillTextAreas = QStringLiteral(
    "(function(v){var e=document.getElementsByTagName('TEXTAREA');"
    "for(var i=0;i<e.length;i++){e[i].value=v;}return e.length;})(%1)");
// Each link becomes an array of address and text, the shape links() unpacks. The href property
// gives the full address even where the page wrote a relative one.
const QString kLinks =
    QStringLiteral("Array.prototype.map.call(document.links,function(a){return [a.href,a.textContent];})");
const QString kMarkup = QStringLiteral("document.documentElement ? document.documentElement.outerHTML : ''");
const QString kHasDocument = QStringLiteral("document.body !== null");

constexpr const char* kNoFileOffered = "The result page offers no file whose size its server tells.";

std::string WithoutLineBreaks(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

}  // namespace

LinkAnalysis::LinkAnalysis(AnalysisPages pages, std::string programFolder, QObject* parent)
    : QObject(parent), pages_(std::move(pages)), folder_(std::move(programFolder))
{
    browser_ = new HiddenBrowser(this);
    Timer1.setSingleShot(true);
    Timer1.setInterval(3000);
    Timer2.setSingleShot(true);
    Timer2.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, &LinkAnalysis::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &LinkAnalysis::Timer2Timer);
    connect(browser_, &HiddenBrowser::documentCompleted, this, &LinkAnalysis::documentCompleted);
    loadTimer_.setSingleShot(true);
    connect(&loadTimer_, &QTimer::timeout, this, &LinkAnalysis::loadTimedOut);
}

LinkAnalysis::~LinkAnalysis()
{
    // browser_ is a child and still alive here; QObject deletes it after this body.
    browser_->Cancel();
}

bool LinkAnalysis::Start(const std::string& address, std::string& notice)
{
    // The old result goes first, so a refused address leaves no files of the last analysis behind.
    result_ = AnalysisResult{};
    kind_ = ServiceKindOf(address);
    if (kind_ == 0) {
        notice = kInvalidUrl;
        return false;
    }
    const std::string& page = kind_ == 1 ? pages_.page1 : pages_.page2;
    address_ = address;
    firstPage_ = false;
    setStatus("Analyzing...", 0);
    if (!browser_->Navigate(page)) {
        setStatus("Stop", 0);
        notice = kAnalysisError;
        result_.reason = "The analysis page of this service is not set to an http or https address.";
        return false;
    }
    // Set only once the load was accepted: a page address that Navigate refuses is told by the
    // return value and notice, not by finished.
    running_ = true;
    loadTimer_.start(pages_.loadTimeoutMs);
    return true;
}

void LinkAnalysis::Cancel()
{
    // Cleared before the rest, because a timer slot may be inside a nested wait and must find the
    // analysis ended when that wait returns.
    running_ = false;
    Timer1.stop();
    Timer2.stop();
    loadTimer_.stop();
    browser_->Cancel();
}

void LinkAnalysis::documentCompleted(bool ok)
{
    // Only the analysis page's first document starts the delay.
    if (!running_ || firstPage_)
        return;
    firstPage_ = true;
    loadTimer_.stop();
    // An analysis page that cannot be reached has no form to fill.
    if (!ok)
        return fail(0, "The analysis page could not be loaded.");
    (kind_ == 1 ? Timer1 : Timer2).start();
}

void LinkAnalysis::loadTimedOut()
{
    if (!running_ || firstPage_)
        return;
    // The page's load goes too: a late answer must not start the delay.
    firstPage_ = true;
    browser_->Cancel();
    fail(0, "The analysis page did not answer within " + std::to_string(pages_.loadTimeoutMs / 1000) + " s.");
}

void LinkAnalysis::setStatus(const std::string& text, int progress)
{
    // Stored before the signal, so a slot that reads StatusText() or Progress() gets the values it
    // was just told.
    status_ = text;
    progress_ = progress;
    emit statusChanged(QString::fromStdString(status_), progress_);
}

void LinkAnalysis::setProgress(int progress)
{
    setStatus(status_, progress);
}

// Result and status are complete before finish emits its signal, so slots can read both. When
// running_ is already cleared, the result is still filled in but finished is not emitted.
void LinkAnalysis::fail(int progress, const std::string& reason)
{
    result_.files.clear();
    result_.notice = kAnalysisError;
    result_.reason = reason;
    setStatus("Stop", progress);
    finish();
}

void LinkAnalysis::finish()
{
    if (!running_)
        return;
    // Cleared before the signal, so a slot of finished finds Running() false.
    running_ = false;
    emit finished();
}

bool LinkAnalysis::fillAndSubmit()
{
    // The test is whether the script answered at all, not how many fields it filled.
    if (!browser_->Run(kFillTexts.arg(ScriptText(address_))).isValid())
        return false;
    // Cleared before the click, not after it: the next page may finish loading while Run handles
    // events, and waitForLoad must still see that load.
    browser_->ClearPageLoaded();
    browser_->Run(kClickFirst.arg(QStringLiteral("submit")));
    return true;
}

bool LinkAnalysis::waitForLoad(int rounds)
{
    // A round lasts about 100 ms, so 300 rounds wait some 30 s at most. Running out of rounds
    // shows only in the return value and is no failure in itself.
    for (int i = 0; i < rounds && !browser_->PageLoaded() && running_; ++i)
        browser_->Pause(100);
    return browser_->PageLoaded();
}

std::vector<std::pair<std::string, std::string>> LinkAnalysis::links()
{
    std::vector<std::pair<std::string, std::string>> found;
    // A script that gave no answer yields an empty list, the same as a page without links.
    for (const QVariant& item : browser_->Run(kLinks).toList()) {
        const QVariantList pair = item.toList();
        if (pair.size() == 2)
            found.emplace_back(pair[0].toString().toStdString(), pair[1].toString().toStdString());
    }
    return found;
}

// The work runs on another thread and must not touch the browser or other objects of this one. It
// gets what it needs by value, as fetch and sizeOf show.
template <typename Value>
Value LinkAnalysis::aside(const std::function<Value()>& work)
{
    // The request runs on a thread of its own while the window's events
    // go on, so that a slow server never freezes the window.
    QEventLoop loop;
    Value result{};
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The quit is queued to the loop's own thread, so a worker that finishes before exec begins
    // still ends the loop. The join comes before result is read and keeps loop and result alive
    // until the thread is done with them.
    loop.exec();
    worker.join();
    return result;
}

std::string LinkAnalysis::fetch(const std::string& address)
{
    return aside<std::string>([address] { return FetchUrl(address); });
}

int64_t LinkAnalysis::sizeOf(const std::string& address)
{
    RemoteSizeRequest request;
    request.url = address;
    // Taken here: the browser's store belongs to this thread.
    request.cookieLines = browser_->CookieLines();
    return aside<int64_t>([request] { return QueryRemoteSize(request); });
}

std::vector<OfferedFile> LinkAnalysis::offered(const std::vector<FileLink>& links)
{
    return OfferedFiles(links, [this](const std::string& address) { return sizeOf(address); });
}

bool LinkAnalysis::savePicture(const std::string& address)
{
    const std::string bytes = fetch(address);
    // Checked before the file is opened, because opening empties it: a fetch without bytes leaves
    // an earlier picture file as it was.
    if (bytes.empty())
        return false;
    std::ofstream out(PicturePath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool LinkAnalysis::submitForm(QTimer& timer, int failedFillProgress)
{
    timer.stop();
    if (!running_)
        return false;
    // A script that does not answer gives an invalid value, which reads as false, so a page that
    // hangs fails here in the same way.
    if (!browser_->Run(kHasDocument).toBool()) {
        fail(progress_, "The analysis page shows no document.");
        return false;
    }
    setStatus("Analyzing...", 15);
    if (!fillAndSubmit()) {
        fail(failedFillProgress, "The analysis page's form could not be filled.");
        return false;
    }
    setProgress(30);
    return true;
}

void LinkAnalysis::Timer1Timer()
{
    if (!submitForm(Timer1, 15))
        return;
    // Two loads are waited for in turn, some 30 s and then some 20 s at most, with the flag
    // cleared in between so that the first does not count as the second. Neither outcome is
    // tested: if no further load comes, the links are read from the page as it stands.
    waitForLoad(300);
    browser_->ClearPageLoaded();
    waitForLoad(200);
    if (!running_)
        return;

    std::string infoLink;
    for (const auto& [href, text] : links())
        if (href.find(kVideoInfoAddress) != std::string::npos) {
            infoLink = href;
            break;
        }
    browser_->Pause(500);
    if (infoLink.empty())
        return fail(0, "The result page links no video information.");
    setProgress(40);
    const std::string info = fetch(infoLink);
    if (info.empty())
        return fail(0, "The video information could not be fetched.");
    browser_->Run(kFillTextAreas.arg(ScriptText(WithoutLineBreaks(info))));
    setProgress(50);
    browser_->Run(kClickFirst.arg(QStringLiteral("button")));
    // This step waits a fixed second, not for a load; the download links are read right after it.
    browser_->Pause(1000);
    setProgress(60);
    // Cancel may have come during the waits above; the run must not go on to ask for file sizes
    // then.
    if (!running_)
        return;

    std::vector<FileLink> found;
    for (const auto& [href, text] : links())
        if (text.find("Download   (") != std::string::npos)
            found.push_back(FileLink{YoutubeLinkLabel(text), href});
    result_.files = offered(found);
    if (result_.files.empty())
        return fail(100, kNoFileOffered);
    setProgress(80);
    readYoutubePicture();
    setStatus("Finish.", 100);
    finish();
}

// Picture and title are extras: without them the analysis still finishes with its files. The title
// is set only after the picture has been saved, so a missing picture leaves the title empty too.
void LinkAnalysis::readYoutubePicture()
{
    const std::string page = fetch(address_);
    const std::string picture = OgProperty(page, "image");
    if (picture.empty() || !savePicture(picture))
        return;
    result_.title = SanitizeTitle(OgProperty(page, "title"));
    result_.picture = true;
}

void LinkAnalysis::Timer2Timer()
{
    if (!submitForm(Timer2, 0))
        return;

    std::vector<std::string> addresses;
    // Looks for the links up to 30 times with half a second between, about 15 s of pauses in all,
    // and stops after the first round that finds some.
    for (int round = 0; round < 30 && addresses.empty() && running_; ++round) {
        for (const auto& [href, text] : links())
            if (text.find("? Download ") != std::string::npos)
                addresses.push_back(href);
        if (addresses.empty())
            browser_->Pause(500);
    }
    if (!running_)
        return;
    setProgress(50);
    // Read only after the wait for links, so that the labels, title and picture come from the page
    // in that later state.
    const std::string markup = browser_->Run(kMarkup).toString().toStdString();
    const std::vector<std::string> labels = OtherServiceLabels(markup);
    std::vector<FileLink> found;
    // Labels and addresses are matched by position and the shorter list sets the end: three labels
    // and two addresses give two files.
    for (size_t i = 0; i < labels.size() && i < addresses.size(); ++i)
        found.push_back(FileLink{labels[i], addresses[i]});
    // These pages tell no sizes; the server's answer gives the size the
    // download is checked against, and a file without one is not offered.
    result_.files = offered(found);
    if (result_.files.empty())
        return fail(0, kNoFileOffered);
    setProgress(60);
    const InfoBlock block = ReadInfoBlock(markup);
    result_.title = SanitizeTitle(block.title);
    // A page without a picture is no failure: the files and title stay, and only the notice
    // differs.
    if (block.picture.empty())
        result_.notice = "Finish.";
    else
        result_.picture = savePicture(block.picture);
    setStatus("Finish.", 100);
    finish();
}

}  // namespace orvanta
