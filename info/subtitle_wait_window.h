#pragma once
// TForm_sub_wait: the modal "Load subtitles will takes about 15 seconds."
// window with a progress bar, shown while an embedded subtitle track is
// extracted. Its caller runs it, advances the bar from the engine's
// progress and closes it at the engine's end event.

#include "info/picture_dialog.h"

namespace orvanta {

class SkinProgressBar;
class TGlintLabel;

class TForm_sub_wait : public PictureDialog {
    Q_OBJECT

public:
    static constexpr const char* kText = "Load subtitles will takes about 15 seconds.";

    explicit TForm_sub_wait(QWidget* parent = nullptr);

    // Shows the window modally until Finish.
    int RunModal();
    void SetProgress(int percent);
    void Finish();

    TGlintLabel* Label1 = nullptr;
    SkinProgressBar* ProgressBar1 = nullptr;

public slots:
    // Closing is the caller's: the extraction cannot be cancelled here.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace orvanta
