#pragma once
// TForm_download: the window that analyses a video page address. The user
// pastes the address into Edit1 and presses GlintButton1; the hidden
// browser drives the service's analysis page (LinkAnalysis), the status
// bar PaintBox1 follows it, and the offered qualities fill ComboBox1.
// GlintButton2 hands the chosen quality to the start hook (a download row
// in the task list) and closes the window. Borderless, 600 x 425, moved by
// its top 20 pixels.

#include <QLineEdit>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "download/analysis_settings.h"
#include "download/download_threads.h"
#include "info/picture_dialog.h"

class QComboBox;
class QLabel;

namespace orvanta {

class LinkAnalysis;
class MessageBox;
class TGlintButton;

// The address field: a grey placeholder that a press clears and leaving
// it empty brings back.
class AddressEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr const char* kPlaceholder = "Copy and paste URL from browser to here...";
    explicit AddressEdit(QWidget* parent);
    void ShowPlaceholder();
    bool HoldsPlaceholder() const { return placeholder_; }
    // The address typed; empty while the placeholder shows.
    std::string Address() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showTyping();
    bool placeholder_ = true;
};

// The status bar: the status text over a progress fill.
class AnalysisStatusBar : public QWidget {
public:
    explicit AnalysisStatusBar(QWidget* parent);
    void SetStatus(const QString& text, int progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int progress_ = 0;
};

class TForm_download : public PictureDialog {
    Q_OBJECT

public:
    // Starts the chosen download; empty when it started, else the notice.
    using StartHook = std::function<std::string(DownloadChoice choice)>;

    // pages: where the analysis goes; programFolder receives VideoTemp.dat.
    TForm_download(AnalysisPages pages, std::string programFolder, MessageBox* tips, StartHook start,
                   QWidget* parent = nullptr);
    ~TForm_download() override;

    void GlintButton1Click();
    void GlintButton2Click();

    AddressEdit* Edit1 = nullptr;
    TGlintButton* GlintButton1 = nullptr;
    TGlintButton* GlintButton2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* QualityLabel = nullptr;
    AnalysisStatusBar* PaintBox1 = nullptr;
    QLineEdit* Focus_edit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    void analysisFinished();
    void setAnalysing(bool on);
    std::unique_ptr<Bitmap> thumbnail() const;
    LinkAnalysis& analysis();

    AnalysisPages pages_;
    std::unique_ptr<LinkAnalysis> analysis_;
    std::string folder_;
    MessageBox* tips_ = nullptr;
    StartHook start_;
};

}  // namespace orvanta
