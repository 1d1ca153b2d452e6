/*
 * Lays out a column of captioned read-only fields and fills them with what ReadSourceInformation
 * returns for a file. ShowFor ties the steps together: read, fill, then run the dialog centred on
 * its owner. Fill also keeps a copy of the information, from which the folder button takes its
 * path when clicked. The window is built once and can be filled again for another file.
 */
#include "editing/windows/source_info_window.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/desktop_actions.h"
#include "platform/program_folder.h"
#include "widgets/glint_button.h"
#include "widgets/house_palette.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {

constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 100;
constexpr int kEditLeft = 132;
constexpr int kRowHeight = 22;
constexpr int kDragBand = 20;

// Reads the bytes as UTF-8, so names outside ASCII come through when the source strings are UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

TForm_INFO::TForm_INFO(TFFDecoder& decoder, Shell* shell, QWidget* parent)
    : PictureDialog(QSize(450, 555), QStringLiteral("INFO"), QStringLiteral("skins/info_bg.png"), kDragBand, parent),
      decoder_(decoder), shell_(shell)
{
    setObjectName(QStringLiteral("Form_INFO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The label rule comes after the skin's sheet, so it wins over an equally specific rule there.
    setStyleSheet(SkinStyleSheet(QString::fromStdString(ProgramFolder())) +
                  PaletteSheet(QStringLiteral("QLabel { color: @text; font-family: @font; font-size: 12px; }")));

    // Rows stand 30 pixels apart, with 54 before the video group at 264 and the audio group at
    // 378.
    Name_edit = addRow("Name_edit", "Name :", 60);
    Duration_edit = addRow("Duration_edit", "Duration :", 90);
    BitRate_edit = addRow("BitRate_edit", "Bit Rate :", 120);
    // Narrower to make room for the folder button: the field ends at 132 + 258 = 390 and the
    // button starts at 396.
    Location_edit = addRow("Location_edit", "Location :", 150, kEditWidth - 32);
    FileSize_edit = addRow("FileSize_edit", "File Size :", 180);
    Created_edit = addRow("Created_edit", "Created :", 210);
    VideoEncoder_edit = addRow("VideoEncoder_edit", "Encoder :", 264);
    Resolution_edit = addRow("Resolution_edit", "Resolution :", 294);
    FrameRate_edit = addRow("FrameRate_edit", "Frame Rate :", 324);
    AudioEncoder_edit = addRow("AudioEncoder_edit", "Encoder :", 378);
    AudioBitRate_edit = addRow("AudioBitRate_edit", "Bit Rate :", 408);
    SampleRate_edit = addRow("SampleRate_edit", "Sample Rate :", 438);
    Channels_edit = addRow("Channels_edit", "Channels :", 468);

    Folder_button = new TGlintButton(this);
    Folder_button->setObjectName(QStringLiteral("Folder_button"));
    Folder_button->setPicture(ProgramPicture(QStringLiteral("skins/info_folder.png")));
    Folder_button->setAni(true);
    Folder_button->move(kEditLeft + kEditWidth - 26, 150);
    Folder_button->setToolTip(QStringLiteral("Open the folder"));
    connect(Folder_button, &TGlintButton::clicked, this, [this] {
        // Looks at shown_ at the time of the click, so it opens the folder of the latest Fill;
        // before the first one the location is empty and nothing happens.
        if (shell_ != nullptr && !shown_.location.empty())
            shell_->OpenFolder(shown_.location);
    });

    ok_button = new TGlintButton(this);
    ok_button->setObjectName(QStringLiteral("ok_button"));
    ok_button->setPicture(ProgramPicture(QStringLiteral("skins/btn_ok.png")));
    ok_button->move(258, 517);
    connect(ok_button, &TGlintButton::clicked, this, &QDialog::accept);
    cancel_button = new TGlintButton(this);
    cancel_button->setObjectName(QStringLiteral("cancel_button"));
    cancel_button->setPicture(ProgramPicture(QStringLiteral("skins/btn_cancel.png")));
    cancel_button->move(350, 517);
    connect(cancel_button, &TGlintButton::clicked, this, &QDialog::reject);
}

// The caption and the field are children of the dialog, which deletes them, so the returned
// pointer must not be deleted by the caller.
QLineEdit* TForm_INFO::addRow(const char* name, const char* label, int y, int width)
{
    auto* caption = new QLabel(QString::fromLatin1(label), this);
    caption->setGeometry(kLabelLeft, y, kLabelWidth, kRowHeight);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(kEditLeft, y, width, kRowHeight);
    edit->setReadOnly(true);
    return edit;
}

bool TForm_INFO::ShowFor(const QWidget* owner, const std::string& sourceFile)
{
    const std::optional<SourceInformation> information = ReadSourceInformation(decoder_, sourceFile);
    // Leaves before Fill, so after a failed read the rows and shown_ still hold the previous file.
    if (!information)
        return false;
    Fill(*information);
    ExecCentredOn(owner);
    return true;
}

void TForm_INFO::Fill(const SourceInformation& information)
{
    shown_ = information;
    // Pairs each field with a pointer into the caller's information, which is good for this call
    // only; a new row needs an entry here as well as its addRow.
    const std::pair<QLineEdit*, const std::string*> rows[] = {
        {Name_edit, &information.name},
        {Duration_edit, &information.duration},
        {BitRate_edit, &information.bitRate},
        {Location_edit, &information.location},
        {FileSize_edit, &information.fileSize},
        {Created_edit, &information.created},
        {VideoEncoder_edit, &information.videoEncoder},
        {Resolution_edit, &information.resolution},
        {FrameRate_edit, &information.frameRate},
        {AudioEncoder_edit, &information.audioEncoder},
        {AudioBitRate_edit, &information.audioBitRate},
        {SampleRate_edit, &information.sampleRate},
        {Channels_edit, &information.channels},
    };
    for (const auto& [edit, value] : rows) {
        edit->setText(Text(*value));
        // setText leaves the cursor at the end, which would scroll a long path to its tail;
        // position 0 shows its beginning.
        edit->setCursorPosition(0);
    }
}

}  // namespace orvanta
