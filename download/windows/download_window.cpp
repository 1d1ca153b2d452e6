/*
 * Runs the download dialog, from a pasted page address to a started download. Analyze locks the
 * input and starts the LinkAnalysis, which reports to the status bar and ends in analysisFinished,
 * where the qualities are listed. Download packs the chosen file into a DownloadChoice for the
 * start hook and closes the window when the hook returns no notice. The last result lives in
 * analysis_, which stays empty until the first analysis is started, and closing the window cancels
 * what is running.
 */
#include "download/windows/download_window.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "widgets/dialog_chrome.h"
#include "download/browser/link_analysis_run.h"
#include "download/browser_sandbox.h"
#include "download/windows/picture_bitmap.h"
#include "download/windows/window_font.h"
#include "info/message_box.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {

constexpr int kFooterTop = 372;

// A notice with its reason on a line of its own.
std::string WithReason(const std::string& notice, const std::string& reason)
{
    return reason.empty() ? notice : notice + "\r" + reason;
}
constexpr int kThumbWidth = 130;
constexpr int kThumbHeight = 100;

// The button belongs to parent, which deletes it as Qt does with child widgets.
TGlintButton* CaptionButton(QWidget* parent, const char* name, const QString& caption, QPoint at)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setPicture(CaptionedStrip(ProgramPicture(QStringLiteral("skins/btn_primary_80x26.png")), caption, true));
    button->move(at);
    return button;
}

}  // namespace

// --- the address field ---------------------------------------------------

AddressEdit::AddressEdit(QWidget* parent) : QLineEdit(parent)
{
    ShowPlaceholder();
}

// The placeholder is real text in the field, so placeholder_ is what tells it from an address the
// user typed. Both must change together.
void AddressEdit::ShowPlaceholder()
{
    placeholder_ = true;
    setText(QString::fromLatin1(kPlaceholder));
    setStyleSheet(QStringLiteral("color: rgb(150, 153, 161);"));
}

void AddressEdit::showTyping()
{
    placeholder_ = false;
    clear();
    setStyleSheet(QStringLiteral("color: black;"));
}

std::string AddressEdit::Address() const
{
    // While the placeholder shows, the address is empty, so the hint text is never taken for one.
    return placeholder_ ? std::string() : text().trimmed().toStdString();
}

void AddressEdit::mousePressEvent(QMouseEvent* event)
{
    // The field is emptied before the base class handles the click, so the cursor is placed in the
    // empty field and not in the hint.
    if (placeholder_)
        showTyping();
    QLineEdit::mousePressEvent(event);
}

void AddressEdit::focusOutEvent(QFocusEvent* event)
{
    // A field left empty gets its hint back; anything typed stays.
    if (!placeholder_ && text().isEmpty())
        ShowPlaceholder();
    QLineEdit::focusOutEvent(event);
}

// --- the status bar ------------------------------------------------------

AnalysisStatusBar::AnalysisStatusBar(QWidget* parent) : QWidget(parent)
{
    // The painting below counts on this size: 345 is the rightmost pixel column and 20 the lowest
    // row.
    resize(346, 21);
}

void AnalysisStatusBar::SetStatus(const QString& text, int progress)
{
    text_ = text;
    progress_ = std::clamp(progress, 0, 100);
    // Unlike update(), repaint() draws before it returns, so each status appears even when the
    // event loop is kept busy afterwards.
    repaint();
}

void AnalysisStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(palette::kWhite));
    p.setPen(QColor(palette::kLine));
    p.drawRect(0, 0, width() - 1, height() - 1);
    // 100 reaches 345 pixels.
    const int right = static_cast<int>(std::lround(progress_ * 3.45));
    // The corners of this QRect are inclusive, so the fill stays inside the frame: 40 percent
    // gives right = 138 and fills columns 1 to 137, and 100 percent ends at 344, next to the frame
    // at 345. At 0 nothing is filled.
    if (right > 1)
        p.fillRect(QRect(QPoint(1, 1), QPoint(right - 1, 19)), QColor(palette::kAccent).lighter(170));
    p.setFont(HouseFont(14));
    p.setPen(QColor(palette::kText));
    p.drawText(QRect(QPoint(2, 2), QPoint(343, 20)), Qt::AlignCenter, text_);
}

// --- the window ----------------------------------------------------------

TForm_download::TForm_download(AnalysisPages pages, std::string programFolder, MessageBox* tips, StartHook start,
                               QWidget* parent)
    : PictureDialog(QSize(600, 425), QStringLiteral("Download Video"), QString(), 20, parent),
      pages_(std::move(pages)),
      folder_(std::move(programFolder)),
      tips_(tips),
      start_(std::move(start))
{
    setObjectName(QStringLiteral("Form_download"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setStyleSheet(SkinStyleSheet(QString::fromStdString(ProgramFolder())));

    Edit1 = new AddressEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(30, 96, 436, 26);
    GlintButton1 = CaptionButton(this, "GlintButton1", QStringLiteral("Analyze"), QPoint(486, 96));
    QualityLabel = new QLabel(QStringLiteral("Video Quality:"), this);
    QualityLabel->setGeometry(30, 174, 100, 26);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(130, 174, 336, 26);
    PaintBox1 = new AnalysisStatusBar(this);
    // Centred in the window's width of 600, which puts its left edge at 127.
    PaintBox1->move((600 - 346) / 2, 300);
    GlintButton2 = CaptionButton(this, "GlintButton2", QStringLiteral("Download"), QPoint(490, 385));
    // Takes the focus so that the placeholder stays visible.
    Focus_edit = new QLineEdit(this);
    // Placed outside the visible area: it has to be shown to take the focus, but nobody should see
    // it.
    Focus_edit->setGeometry(-200, -200, 10, 10);

    connect(GlintButton1, &TGlintButton::clicked, this, &TForm_download::GlintButton1Click);
    connect(GlintButton2, &TGlintButton::clicked, this, &TForm_download::GlintButton2Click);
    // Return calls the handler directly, past the button, so the button's enabled state is checked
    // here to keep a second analysis from starting during a running one.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (GlintButton1->isEnabled())
            GlintButton1Click();
    });
    // Comes last because it touches widgets created above.
    FormCreate();
}

// Defaulted here, where LinkAnalysis is a complete type, as the deletion of the object in
// analysis_ requires.
TForm_download::~TForm_download() = default;

// Puts the window into its state before any analysis: no qualities, no Download, an empty status.
void TForm_download::FormCreate()
{
    ComboBox1->clear();
    GlintButton2->setEnabled(false);
    Edit1->ShowPlaceholder();
    ComboBox1->hide();
    QualityLabel->hide();
    PaintBox1->SetStatus(QString(), 0);
}

void TForm_download::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    Focus_edit->setFocus();
}

void TForm_download::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintDialogChrome(p, size(), windowTitle(), kFooterTop);
    PaintSectionHeading(p, 30, 56, 566, QStringLiteral("Video page address"));
    p.setFont(HouseFont(12));
    p.setPen(QColor(palette::kFineText));
    p.drawText(QRect(30, 128, 536, 32), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Paste the address of a video page, then press Analyze to see the qualities it "
                              "offers."));
    PaintSectionHeading(p, 30, 270, 566, QStringLiteral("Status"));
}

// Locks or frees the address and Analyze together. Every way out of an analysis must call this
// with false, or the window stays locked.
void TForm_download::setAnalysing(bool on)
{
    GlintButton1->setEnabled(!on);
    Edit1->setEnabled(!on);
}

LinkAnalysis& TForm_download::analysis()
{
    // The hidden browser starts with the first analysis, not with the
    // program: it is large and most runs never download.
    if (!analysis_) {
        analysis_ = std::make_unique<LinkAnalysis>(pages_, folder_);
        // Connected once, where the object is made, so that repeated analyses do not call the
        // slots twice.
        connect(analysis_.get(), &LinkAnalysis::statusChanged, PaintBox1, &AnalysisStatusBar::SetStatus);
        connect(analysis_.get(), &LinkAnalysis::finished, this, &TForm_download::analysisFinished);
    }
    return *analysis_;
}

void TForm_download::GlintButton1Click()
{
    // The old offers go first, so that Download cannot be pressed for a file of the previous page
    // while the new one is analysed.
    ComboBox1->clear();
    GlintButton2->setEnabled(false);
    ComboBox1->hide();
    QualityLabel->hide();
    setAnalysing(true);
    // The browser would end the program at its start; it is not started.
    if (const std::string refusal = BrowserSandboxRefusal(); !refusal.empty()) {
        if (tips_ != nullptr)
            tips_->Notice(WithReason(kAnalysisError, refusal));
        setAnalysing(false);
        return;
    }
    std::string notice;
    // On success the input stays locked until analysisFinished frees it; on a refusal it is freed
    // right here. The call to analysis() also makes sure that analysis_ is set before its result
    // is read below.
    if (!analysis().Start(Edit1->Address(), notice)) {
        if (tips_ != nullptr)
            tips_->Notice(WithReason(notice, analysis_->Result().reason));
        setAnalysing(false);
    }
}

void TForm_download::analysisFinished()
{
    const AnalysisResult& result = analysis_->Result();
    // Items are added in the order of result.files, since GlintButton2Click uses the index in the
    // list as the index of the file.
    for (const OfferedFile& file : result.files)
        ComboBox1->addItem(QString::fromStdString(file.label));
    const bool offered = !result.files.empty();
    if (offered) {
        ComboBox1->setCurrentIndex(0);
        ComboBox1->show();
        QualityLabel->show();
    }
    GlintButton2->setEnabled(offered);
    setAnalysing(false);
    // The notice comes last, when the controls already show the outcome and can be used again.
    if (!result.notice.empty() && tips_ != nullptr)
        tips_->Notice(WithReason(result.notice, result.reason));
}

// Needs analysis_ to be set, which GlintButton2Click checks before it calls this.
std::unique_ptr<Bitmap> TForm_download::thumbnail() const
{
    QImage picture;
    if (analysis_->Result().picture)
        picture.load(QString::fromStdString(analysis_->PicturePath()));
    // The program's own picture stands in both when the page gave none and when the saved one
    // could not be loaded.
    if (picture.isNull())
        picture = ProgramPicture(QStringLiteral("skins/mark_64.png"));
    return FittedBitmap(picture, kThumbWidth, kThumbHeight);
}

void TForm_download::GlintButton2Click()
{
    const int index = ComboBox1->currentIndex();
    // An empty list has the index -1. The upper bound guards the access to files below, should
    // list and result ever differ.
    if (!analysis_ || index < 0 || index >= static_cast<int>(analysis_->Result().files.size()) || !start_)
        return;
    const auto& files = analysis_->Result().files;
    DownloadChoice choice;
    choice.title = analysis_->Result().title;
    choice.index = index;
    choice.label = files[static_cast<size_t>(index)].label;
    choice.linkUrl = files[static_cast<size_t>(index)].address;
    choice.expectedSize = files[static_cast<size_t>(index)].size;
    choice.pageUrl = analysis_->Address();
    choice.thumbnail = thumbnail();
    // The choice is moved into the hook and must not be used afterwards. An empty answer means the
    // download was taken on; otherwise the window stays open with its list, so that another
    // quality can be tried.
    const std::string notice = start_(std::move(choice));
    if (!notice.empty()) {
        if (tips_ != nullptr)
            tips_->Notice(notice);
        return;
    }
    accept();
}

// accept() ends here as well, so the analysis is cancelled only after the choice has been handed
// over.
void TForm_download::done(int result)
{
    // Tests the member instead of calling analysis(), which would start the hidden browser just to
    // cancel it.
    if (analysis_)
        analysis_->Cancel();
    // Frees the input, so that the window is usable when it is shown again after being closed in
    // the middle of an analysis.
    setAnalysing(false);
    PictureDialog::done(result);
}

}  // namespace orvanta
