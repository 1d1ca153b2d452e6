#pragma once
// TForm_crop: the crop window. Sets, for the current task, the rectangle of
// the picture to keep (the dashed frame on the left picture) and the flips
// and quarter turns; the right view shows the result. OK writes them into
// the task; the command builder turns them into filters.

#include "editing/crop_session.h"
#include "editing/windows/editing_window.h"

namespace orvanta {

class TForm_crop : public EditingWindow {
    Q_OBJECT

public:
    explicit TForm_crop(EditingWindowSetup setup, QWidget* parent = nullptr);

    void GlintButton2Click();  // Flip horizontal
    void GlintButton3Click();  // Flip vertical
    void GlintButton4Click();  // Rotate left 90
    void GlintButton5Click();  // Rotate right 90

    const CropSession& Session() const { return session_; }

    TGlintButton* GlintButton2 = nullptr;
    TGlintButton* GlintButton3 = nullptr;
    TGlintButton* GlintButton4 = nullptr;
    TGlintButton* GlintButton5 = nullptr;

protected:
    Bitmap previewPicture() override;
    void resetWorking() override;

private:
    void orientationChanged();

    CropSession session_;
};

}  // namespace orvanta
