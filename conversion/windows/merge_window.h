#pragma once
// TForm_merge: the merge window. The user builds merge missions from the
// task list's videos (the paint box MergeBoard shows them); OK replaces
// each mission of two or more videos by one merge-group task, Cancel asks
// "Do you want to save changes?" when something was changed.

#include <QImage>

#include <functional>
#include <string>

#include "conversion/merge_missions.h"
#include "core/profile_catalog.h"
#include "core/task_record.h"
#include "info/picture_dialog.h"

namespace orvanta {

class MergeBoard;
class TGlintButton;

struct MergeWindowSetup {
    TaskList* tasks = nullptr;
    // Kept by the main window: the missions live on between openings.
    MergeMissions* missions = nullptr;
    // The current profile and its catalog index, read at OK.
    std::function<const TFormat*()> profile;
    std::function<int()> profileIndex;
    std::function<void(const std::string&)> notice;
    // True when the user confirms.
    std::function<bool(const std::string&)> question;
    // OK sets the merge switch: on when a mission was accepted.
    std::function<void(bool)> mergeSwitched;
    // The group rows' picture.
    QImage groupPicture;
};

// The picture a merge-group row shows in the task list (130 x 99).
QImage MergeGroupPicture();

class TForm_merge : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 911;
    static constexpr int kHeight = 612;

    explicit TForm_merge(MergeWindowSetup setup, QWidget* parent = nullptr);

    // Brings the tiles up to date with the task list, keeps what is there
    // for Cancel, then shows the window modally over owner.
    int ShowOver(const QWidget* owner);

    void merge_buttonClick();
    void split_buttonClick();
    void add_buttonClick();
    void remove_buttonClick();
    void OK_BUTTONClick();
    void cancel_buttonClick();

    MergeBoard* PaintBox1 = nullptr;
    TGlintButton* merge_button = nullptr;
    TGlintButton* split_button = nullptr;
    TGlintButton* add_button = nullptr;
    TGlintButton* remove_button = nullptr;
    TGlintButton* list_up_button = nullptr;
    TGlintButton* list_down_button = nullptr;
    TGlintButton* prev_button = nullptr;
    TGlintButton* next_button = nullptr;
    TGlintButton* bars_up_button = nullptr;
    TGlintButton* bars_down_button = nullptr;
    TGlintButton* videos_left_button = nullptr;
    TGlintButton* videos_right_button = nullptr;
    TGlintButton* OK_BUTTON = nullptr;
    TGlintButton* cancel_button = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void loadThumbnails();
    void edited();

    MergeWindowSetup setup_;
    MergeMissions opened_;  // as it was when the window opened
    bool closing_ = false;
};

}  // namespace orvanta
