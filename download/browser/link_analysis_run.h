#pragma once
// LinkAnalysis: the analysis of a video page address in the hidden
// browser. The analysis page of the address's service is loaded; its
// first finished document starts a one-shot delay (3 s for YouTube, 2 s
// for the others), after which the page's form is filled with the address
// and submitted, and the offered files, the title and the picture are read
// back. Runs on the user-interface thread; its waits handle events. Every
// wait is bounded: an analysis page that does not load within its bound
// (AnalysisPages::loadTimeoutMs) fails the analysis, and every failure
// says why.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "download/analysis_settings.h"
#include "download/link_analysis.h"

namespace orvanta {

class HiddenBrowser;

struct AnalysisResult {
    // Offered files in page order; empty after a failure.
    std::vector<OfferedFile> files;
    // Sanitised title; empty when none was read.
    std::string title;
    // A picture was fetched and saved as VideoTemp.dat.
    bool picture = false;
    // The notice to show: the error, or "Finish." when the other services'
    // page had no picture; empty otherwise.
    std::string notice;
    // Why the analysis failed, shown beside the error; empty otherwise.
    std::string reason;
};

class LinkAnalysis : public QObject {
    Q_OBJECT

public:
    // programFolder (with "/") receives VideoTemp.dat.
    LinkAnalysis(AnalysisPages pages, std::string programFolder, QObject* parent = nullptr);
    ~LinkAnalysis() override;

    // Checks the address and starts the analysis. False with the notice
    // "Invalid URL!" (or the error when the service's page is not set,
    // Result().reason telling so).
    bool Start(const std::string& address, std::string& notice);
    // Ends the analysis at once; finished is not emitted.
    void Cancel();
    bool Running() const { return running_; }
    const AnalysisResult& Result() const { return result_; }
    const std::string& StatusText() const { return status_; }
    int Progress() const { return progress_; }
    // The address being analysed (the page address of the download).
    const std::string& Address() const { return address_; }
    int ServiceKind() const { return kind_; }
    std::string PicturePath() const { return folder_ + "VideoTemp.dat"; }

    // The delays' one-shot timers; their ends run the two analyses.
    QTimer Timer1;
    QTimer Timer2;

signals:
    void statusChanged(const QString& text, int progress);
    // The analysis ended; Result() holds what it found.
    void finished();

private:
    void documentCompleted(bool ok);
    void Timer1Timer();
    void Timer2Timer();
    void setStatus(const std::string& text, int progress);
    void setProgress(int progress);
    void fail(int progress, const std::string& reason);
    void loadTimedOut();
    void finish();
    bool fillAndSubmit();
    // The timer's first steps: the document is there, the form is filled
    // with the address and submitted. False when the analysis ended.
    bool submitForm(QTimer& timer, int failedFillProgress);
    bool waitForLoad(int rounds);
    std::vector<std::pair<std::string, std::string>> links();
    bool savePicture(const std::string& address);
    // The remote size of a file, asked with the page's cookies, and the
    // bytes at an address; both handle events while they wait.
    int64_t sizeOf(const std::string& address);
    std::string fetch(const std::string& address);
    template <typename Value>
    Value aside(const std::function<Value()>& work);
    void readYoutubePicture();
    std::vector<OfferedFile> offered(const std::vector<FileLink>& links);

    AnalysisPages pages_;
    std::string folder_;
    HiddenBrowser* browser_ = nullptr;
    // Bounds the analysis page's first load.
    QTimer loadTimer_;
    AnalysisResult result_;
    std::string address_;
    std::string status_;
    int progress_ = 0;
    int kind_ = 0;
    bool firstPage_ = false;
    bool running_ = false;
};

}  // namespace orvanta
