#pragma once
// TForm_Set: the "Setting" window. Every change of a list is applied at
// once to every task (their own copies of the profile); the VBR switch and
// level, the norm and the audio encoder item are kept in BuildSettings for
// the command builder. Cancel asks before keeping changes; Defaults copies
// the profile again; "Save as" stores the selected task's settings as a
// user profile.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/build_settings.h"
#include "conversion/settings_apply.h"
#include "core/profile_catalog.h"
#include "core/settings_lists.h"
#include "core/settings_store.h"
#include "core/task_record.h"
#include "info/picture_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace orvanta {

class TGlintButton;

struct SettingsDialogSetup {
    TaskList* tasks = nullptr;
    ProfileCatalog* catalog = nullptr;
    BuildSettings* build = nullptr;
    SettingsStore* store = nullptr;  // Merge_Tip; may be null
    std::string programDir;          // where User.ini is written
    // "Do you want to save changes?": true when the user confirms.
    std::function<bool(const std::string&)> question;
    std::function<void(const std::string&)> notice;
    // Asks for a profile name starting at base; unset: TForm_saveof.
    std::function<std::optional<std::string>(QWidget* owner, const std::string& base)> askName;
    // A user profile was saved: the "Custom" page needs rebuilding.
    std::function<void()> userProfileSaved;
    // The hidden merge switch was switched.
    std::function<void(bool)> mergeSwitched;
};

class TForm_Set : public PictureDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 650;
    static constexpr int kHeight = 460;

    explicit TForm_Set(SettingsDialogSetup setup, QWidget* parent = nullptr);

    // Replaces the lists' items and selections; the change handlers stay
    // quiet meanwhile. Aspect ratio and volume go back to their first item.
    void FillLists(const SettingsLists& lists);
    // The hidden language and subtitle lists of the selected task.
    void FillTrackLists(const TDVDItem& task);
    // After files were added: the subtitle list offers "Keep original" and
    // "Disable" (the first chosen) and the language list is off.
    void ResetTrackChoices();
    // After the task list was cleared: the lists and the VBR switch are
    // disabled until the next FillLists.
    void DisableLists();

    // The texts the lists show now, as Apply reads them.
    SettingTexts Texts() const;
    bool Changed() const { return changed_; }

    // Handlers, public so that tests press them without a mouse.
    void FormActivate();
    void Apply();
    void ok_buttonClick();
    void cancel_buttonClick();
    void DEFAULT_BUTTONClick();
    void SAVE_BUTTONClick();
    void VBR_CHECKClick();
    void Join_checkClick();

    QComboBox* Video_size1 = nullptr;
    QComboBox* video_quality1 = nullptr;
    QCheckBox* VBR_CHECK = nullptr;
    QComboBox* Vbr_value = nullptr;
    QComboBox* Video_Encoder = nullptr;
    QComboBox* Video_FrameRate = nullptr;
    QComboBox* AspectRatio = nullptr;
    QComboBox* Norm = nullptr;
    QComboBox* Audio_Encoder = nullptr;
    QComboBox* audio_quality1 = nullptr;
    QComboBox* Audio_SampleRate = nullptr;
    QComboBox* Channels = nullptr;
    QComboBox* Audio_Volume = nullptr;
    QComboBox* Subtitle_item = nullptr;       // hidden
    QComboBox* audiochannels_item = nullptr;  // hidden
    QCheckBox* Join_check = nullptr;          // hidden
    TGlintButton* ok_button = nullptr;
    TGlintButton* cancel_button = nullptr;
    TGlintButton* DEFAULT_BUTTON = nullptr;
    TGlintButton* SAVE_BUTTON = nullptr;

signals:
    // Task fields changed: the list view repaints.
    void tasksChanged();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    struct Snapshot {
        std::vector<int> items;
        bool vbr = false;
        bool join = false;
    };
    QComboBox* addList(const char* name, const QString& caption, QRect box, bool applies);
    std::vector<QComboBox*> lists() const;
    void listChanged();
    void trackChanged(int32_t TDVDItem::*field, int item);
    void syncBuildSettings();
    void restore(const Snapshot& snapshot);
    TDVDItem* selectedTask() const;

    SettingsDialogSetup setup_;
    std::vector<QLabel*> captions_;
    bool filling_ = false;
    bool changed_ = false;
    bool opened_ = false;
    Snapshot snapshot_;
};

}  // namespace orvanta
