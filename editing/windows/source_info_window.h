#pragma once
// TForm_INFO, "INFO": what the prober knows about one source file, in
// read-only rows: name, duration, bit rate, folder (with a button that opens
// it), size and creation time; the video encoder, resolution and frame
// rate; the audio encoder, bit rate, sample rate and channels. 450 x 555,
// borderless, stay-on-top, moved by its top 20 pixels; the close box and
// the two buttons at the bottom close it.

#include <string>

#include "editing/source_information.h"
#include "info/picture_dialog.h"

class QLineEdit;

namespace orvanta {

class Shell;
class TFFDecoder;
class TGlintButton;

class TForm_INFO : public PictureDialog {
    Q_OBJECT

public:
    // decoder: the main window's prober, opened for each showing and closed
    // again. shell opens the folder; null: the folder button does nothing.
    TForm_INFO(TFFDecoder& decoder, Shell* shell, QWidget* parent = nullptr);

    // Reads sourceFile and shows its rows modally, centred on owner. A file
    // the prober cannot open shows nothing (false).
    bool ShowFor(const QWidget* owner, const std::string& sourceFile);
    // The rows of the last file read.
    void Fill(const SourceInformation& information);
    const SourceInformation& Shown() const { return shown_; }

    QLineEdit* Name_edit = nullptr;
    QLineEdit* Duration_edit = nullptr;
    QLineEdit* BitRate_edit = nullptr;
    QLineEdit* Location_edit = nullptr;
    QLineEdit* FileSize_edit = nullptr;
    QLineEdit* Created_edit = nullptr;
    QLineEdit* VideoEncoder_edit = nullptr;
    QLineEdit* Resolution_edit = nullptr;
    QLineEdit* FrameRate_edit = nullptr;
    QLineEdit* AudioEncoder_edit = nullptr;
    QLineEdit* AudioBitRate_edit = nullptr;
    QLineEdit* SampleRate_edit = nullptr;
    QLineEdit* Channels_edit = nullptr;
    TGlintButton* Folder_button = nullptr;
    TGlintButton* ok_button = nullptr;
    TGlintButton* cancel_button = nullptr;

private:
    QLineEdit* addRow(const char* name, const char* label, int y, int width = kEditWidth);
    static constexpr int kEditWidth = 290;

    TFFDecoder& decoder_;
    Shell* shell_ = nullptr;
    SourceInformation shown_;
};

}  // namespace orvanta
