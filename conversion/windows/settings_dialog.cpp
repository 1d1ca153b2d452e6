/*
 * Shows the video and audio choices as lists and pushes each change straight into the tasks. A
 * user's choice reaches listChanged, which calls Apply: that copies the VBR, norm and audio
 * encoder state to the build settings, hands the shown texts to the tasks and emits tasksChanged.
 * filling_ mutes these handlers while code fills or restores lists, since Qt signals such changes
 * too. FormActivate records the selections at opening, and reject puts them back unless the user
 * confirms the changes. The hidden track lists bypass Apply and write to the current task alone.
 */
#include "conversion/windows/settings_dialog.h"

#include "widgets/house_palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "widgets/dialog_chrome.h"
#include "conversion/windows/save_profile_dialog.h"
#include "core/profile_apply.h"
#include "widgets/glint_button.h"
#include "widgets/skin_style_sheet.h"

namespace orvanta {

namespace {

// Three columns; each list sits under its caption.
constexpr int kCol1 = 24;
constexpr int kCol2 = 288;
constexpr int kCol3 = 462;
constexpr int kWide = 240;
constexpr int kMid = 150;
constexpr int kNarrow = 164;
constexpr int kListHeight = 24;
// Captions are 16 pixels high, so starting 19 above the list leaves a gap of 3.
constexpr int kCaptionAbove = 19;
constexpr int kRowA = 70;  // the VBR level list takes the bit-rate list's place here
constexpr int kRowB = 134;
constexpr int kVideoHeading = 33;
constexpr int kAudioHeading = 181;
constexpr int kRowC = 218;
constexpr int kRowD = 282;
constexpr int kHiddenRow = 330;
constexpr int kFooterTop = 404;
constexpr int kButtonTop = 421;
constexpr int kRight = 626;
constexpr int kDragBand = 20;  // the window moves by its top 20 pixels

const char* const kMergeTip =
    "1.After activate the \"Merge into one file\", all of selected items \r  will be merged to one video "
    "file. \r2.If you have used video cutting, this function will be disabled.";

// Clearing and refilling make the box emit currentIndexChanged, so callers set filling_ first. A
// box left without items has index -1 and is disabled.
void SetItems(QComboBox* box, const std::vector<std::string>& items, int selected)
{
    box->clear();
    for (const auto& item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(selected);
    box->setEnabled(box->count() > 0);
}

void SetItems(QComboBox* box, const ChoiceList& list)
{
    SetItems(box, list.Items, list.Selected);
}

// A box with no selection gives an empty string.
std::string Text(const QComboBox* box)
{
    return box->currentText().toStdString();
}

TGlintButton* FooterButton(QWidget* parent, const char* name, const QImage& strip, int x)
{
    auto* button = new TGlintButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setPicture(strip);
    button->move(x, kButtonTop);
    return button;
}

}  // namespace

TForm_Set::TForm_Set(SettingsDialogSetup setup, QWidget* parent)
    : PictureDialog(QSize(kWidth, kHeight), QStringLiteral("Setting"), QString(), kDragBand, parent),
      setup_(std::move(setup))
{
    setObjectName(QStringLiteral("Form_Set"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setStyleSheet(SkinStyleSheet(QString::fromStdString(setup_.programDir)));
    filling_ = true;  // the fixed lists get their items before every control exists

    Video_size1 = addList("Video_size1", QStringLiteral("Resolution:"), {kCol1, kRowA, kWide, kListHeight}, true);
    video_quality1 = addList("video_quality1", QStringLiteral("Bit Rate:"), {kCol2, kRowA, kMid, kListHeight}, true);
    // The empty caption makes addList skip the label: this list lies exactly over the bit-rate
    // list and uses that one's caption.
    Vbr_value = addList("Vbr_value", QString(), {kCol2, kRowA, kMid, kListHeight}, true);
    // Selecting an item here already signals listChanged; without filling_ it could go on to read
    // controls that are still null.
    SetItems(Vbr_value, {"Highest", "Medium", "Lowest"}, 1);
    Vbr_value->hide();
    VBR_CHECK = new QCheckBox(QStringLiteral("VBR"), this);
    VBR_CHECK->setObjectName(QStringLiteral("VBR_CHECK"));
    // The switch shares the caption line and ends flush with the list: x is 288 + 150 - 52 = 386,
    // and its width of 52 takes it to 438, the list's right edge.
    VBR_CHECK->setGeometry(kCol2 + kMid - 52, kRowA - kCaptionAbove - 1, 52, 18);
    connect(VBR_CHECK, &QCheckBox::clicked, this, &TForm_Set::VBR_CHECKClick);
    Video_FrameRate =
        addList("Video_FrameRate", QStringLiteral("Frame Rate:"), {kCol3, kRowA, kNarrow, kListHeight}, true);
    Video_Encoder = addList("Video_Encoder", QStringLiteral("Encoder:"), {kCol1, kRowB, kWide, kListHeight}, true);
    AspectRatio = addList("AspectRatio", QStringLiteral("Aspect Ratio:"), {kCol2, kRowB, kMid, kListHeight}, true);
    SetItems(AspectRatio, {"Auto", "4:3", "16:9", "37:20", "47:20"}, 0);
    Norm = addList("Norm", QStringLiteral("Norm:"), {kCol3, kRowB, kNarrow, kListHeight}, true);
    SetItems(Norm, {kNormItems[0], kNormItems[1], kNormItems[2]}, 0);

    Audio_Encoder = addList("Audio_Encoder", QStringLiteral("Encoder:"), {kCol1, kRowC, kWide, kListHeight}, true);
    audio_quality1 = addList("audio_quality1", QStringLiteral("Bit Rate:"), {kCol2, kRowC, kMid, kListHeight}, true);
    Audio_SampleRate =
        addList("Audio_SampleRate", QStringLiteral("Sample Rate:"), {kCol3, kRowC, kNarrow, kListHeight}, true);
    Channels = addList("Channels", QStringLiteral("Channels:"), {kCol1, kRowD, kWide, kListHeight}, true);
    Audio_Volume = addList("Audio_Volume", QStringLiteral("Volume:"), {kCol2, kRowD, kMid, kListHeight}, true);
    SetItems(Audio_Volume, {"Keep original", "255", "225", "200", "180", "150", "100", "50", "0"}, 0);

    // The track lists and the merge switch live in the main window's rows
    // and tool bar; the window keeps them hidden but working.
    audiochannels_item =
        addList("audiochannels_item", QStringLiteral("Language:"), {kCol1, kHiddenRow, kWide, kListHeight}, false);
    Subtitle_item = addList("Subtitle_item", QStringLiteral("Subtitle:"), {kCol2, kHiddenRow, kMid, kListHeight}, false);
    for (QComboBox* hidden : {audiochannels_item, Subtitle_item})
        hidden->hide();
    // addList appends captions in call order, so the last two belong to the track lists just made.
    // A captioned list added between those calls and this loop would get its caption hidden
    // instead.
    for (QLabel* caption : {captions_.end()[-2], captions_.end()[-1]})
        caption->hide();
    connect(audiochannels_item, &QComboBox::currentIndexChanged, this,
            [this](int item) { trackChanged(&TDVDItem::AudioTrackIndex, item); });
    connect(Subtitle_item, &QComboBox::currentIndexChanged, this,
            [this](int item) { trackChanged(&TDVDItem::SubtitleIndex, item); });
    Join_check = new QCheckBox(QStringLiteral("Merge into one file"), this);
    Join_check->setObjectName(QStringLiteral("Join_check"));
    Join_check->setGeometry(kCol3, kHiddenRow, kNarrow, 20);
    Join_check->hide();
    connect(Join_check, &QCheckBox::clicked, this, &TForm_Set::Join_checkClick);

    const QImage plain = ProgramPicture(QStringLiteral("skins/btn_plain_80x26.png"));
    DEFAULT_BUTTON =
        FooterButton(this, "DEFAULT_BUTTON", CaptionedStrip(plain, QStringLiteral("Defaults"), false), 20);
    SAVE_BUTTON = FooterButton(this, "SAVE_BUTTON", CaptionedStrip(plain, QStringLiteral("Save as..."), false), 108);
    ok_button = FooterButton(this, "ok_button", ProgramPicture(QStringLiteral("skins/btn_ok.png")), 450);
    cancel_button = FooterButton(this, "cancel_button", ProgramPicture(QStringLiteral("skins/btn_cancel.png")), 546);
    connect(DEFAULT_BUTTON, &TGlintButton::clicked, this, &TForm_Set::DEFAULT_BUTTONClick);
    connect(SAVE_BUTTON, &TGlintButton::clicked, this, &TForm_Set::SAVE_BUTTONClick);
    connect(ok_button, &TGlintButton::clicked, this, &TForm_Set::ok_buttonClick);
    SetDefaultButton(ok_button);
    connect(cancel_button, &TGlintButton::clicked, this, &TForm_Set::cancel_buttonClick);
    filling_ = false;
}

// Creates a list and, when a caption is given, its label, both owned by the window. With applies
// set, a change runs listChanged and so reaches the tasks; the track lists pass false and get
// their own handler.
QComboBox* TForm_Set::addList(const char* name, const QString& caption, QRect box, bool applies)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(box);
    list->setMaxVisibleItems(14);
    list->setEnabled(false);  // until filled
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(box.x(), box.y() - kCaptionAbove, box.width(), 16);
        captions_.push_back(label);
    }
    if (applies)
        connect(list, &QComboBox::currentIndexChanged, this, &TForm_Set::listChanged);
    return list;
}

// A snapshot matches selections to lists by position, so FormActivate and restore both depend on
// this order. A list missing here would not be put back when changes are declined.
std::vector<QComboBox*> TForm_Set::lists() const
{
    return {Video_size1, video_quality1, Vbr_value,     Video_Encoder, Video_FrameRate, AspectRatio,
            Norm,        Audio_Encoder,  audio_quality1, Audio_SampleRate, Channels,      Audio_Volume,
            Subtitle_item, audiochannels_item};
}

// Writes to no task, leaves changed_ alone and emits nothing; a caller that also changes tasks has
// to do that itself, as DEFAULT_BUTTONClick does.
void TForm_Set::FillLists(const SettingsLists& l)
{
    filling_ = true;
    SetItems(Video_size1, l.Size);
    SetItems(video_quality1, l.VideoBitrate);
    SetItems(Video_FrameRate, l.FrameRate);
    SetItems(Video_Encoder, l.VideoEncoder);
    SetItems(audio_quality1, l.AudioBitrate);
    SetItems(Audio_SampleRate, l.SampleRate);
    SetItems(Channels, l.Channels);
    SetItems(Audio_Encoder, l.AudioEncoder);
    AspectRatio->setCurrentIndex(0);
    Audio_Volume->setCurrentIndex(0);
    Norm->setCurrentIndex(l.NormItem);
    // These lists keep the items given in the constructor and do not pass through SetItems here,
    // so after DisableLists they have to be enabled by hand.
    for (QComboBox* fixed : {Vbr_value, AspectRatio, Norm, Audio_Volume})
        fixed->setEnabled(true);
    VBR_CHECK->setEnabled(true);
    filling_ = false;
    if (setup_.build != nullptr)
        ApplyListsToBuildSettings(l, *setup_.build);
    // Comes last so that the VBR state, norm and audio encoder item follow the controls, whatever
    // ApplyListsToBuildSettings stored before.
    syncBuildSettings();
}

void TForm_Set::DisableLists()
{
    // Items and selections stay, so Texts still returns the last values; the hidden track lists
    // are not touched.
    for (QComboBox* list : {Video_size1, video_quality1, Video_FrameRate, Video_Encoder, AspectRatio, audio_quality1,
                            Audio_SampleRate, Channels, Audio_Encoder, Audio_Volume, Vbr_value, Norm})
        list->setEnabled(false);
    VBR_CHECK->setEnabled(false);
}

void TForm_Set::FillTrackLists(const TDVDItem& task)
{
    // Without the flag, trackChanged would write the selections made during the refill, -1 from
    // the clearing included, into the current task, which need not be the one passed in.
    filling_ = true;
    SetItems(audiochannels_item, task.AudioTracks, task.AudioTrackIndex);
    SetItems(Subtitle_item, task.SubtitleTracks, task.SubtitleIndex);
    filling_ = false;
}

void TForm_Set::ResetTrackChoices()
{
    filling_ = true;
    Subtitle_item->clear();
    Subtitle_item->addItems({QStringLiteral("Keep original"), QStringLiteral("Disable")});
    Subtitle_item->setCurrentIndex(0);
    // The old languages stay in the box; the next FillTrackLists replaces them and enables it
    // again if the task has audio tracks.
    audiochannels_item->setEnabled(false);
    filling_ = false;
}

SettingTexts TForm_Set::Texts() const
{
    SettingTexts t;
    t.Size = Text(Video_size1);
    t.VideoBitrate = Text(video_quality1);
    t.VideoEncoder = Text(Video_Encoder);
    t.FrameRate = Text(Video_FrameRate);
    t.AspectRatio = Text(AspectRatio);
    t.Channels = Text(Channels);
    t.AudioEncoder = Text(Audio_Encoder);
    t.AudioBitrate = Text(audio_quality1);
    t.SampleRate = Text(Audio_SampleRate);
    t.Volume = Text(Audio_Volume);
    return t;
}

void TForm_Set::syncBuildSettings()
{
    if (setup_.build == nullptr)
        return;
    setup_.build->vbr = VBR_CHECK->isChecked();
    // A box without a selection reports -1, so the indexes are floored at 0: an unfilled audio
    // encoder list counts as item 0.
    setup_.build->vbrLevel = std::max(0, Vbr_value->currentIndex());
    setup_.build->normItem = std::max(0, Norm->currentIndex());
    setup_.build->audioEncoderItem = std::max(0, Audio_Encoder->currentIndex());
}

void TForm_Set::listChanged()
{
    if (filling_)
        return;
    changed_ = true;
    Apply();
}

// field names the task member to write, which lets one handler serve both track lists. Without a
// current task nothing is written, though the window still counts as changed.
void TForm_Set::trackChanged(int32_t TDVDItem::*field, int item)
{
    if (filling_)
        return;
    changed_ = true;
    // The track lists speak for the selected task only.
    if (TDVDItem* task = setup_.tasks ? setup_.tasks->Current() : nullptr)
        task->*field = item;
}

void TForm_Set::Apply()
{
    // Done before the check for tasks, so the build settings follow the controls even when the
    // window has no task list.
    syncBuildSettings();
    if (setup_.tasks == nullptr)
        return;
    ApplySettingsToTasks(*setup_.tasks, Texts());
    emit tasksChanged();
}

void TForm_Set::VBR_CHECKClick()
{
    const bool vbr = VBR_CHECK->isChecked();
    Vbr_value->setVisible(vbr);
    video_quality1->setVisible(!vbr);
    // The swap above runs even while filling_ is set, because restore calls this handler just for
    // that; returning here keeps it from applying in the middle of a restore.
    if (filling_)
        return;
    changed_ = true;
    Apply();
}

void TForm_Set::Join_checkClick()
{
    changed_ = true;
    const bool on = Join_check->isChecked();
    if (setup_.mergeSwitched)
        setup_.mergeSwitched(on);
    // The tip appears once: a stored "0" lets it through, and "1" is written afterwards even when
    // no notice callback is set.
    if (on && setup_.store != nullptr && setup_.store->Merge_Tip() == "0") {
        if (setup_.notice)
            setup_.notice(kMergeTip);
        setup_.store->SetMerge_Tip("1");
    }
}

void TForm_Set::FormActivate()
{
    // A show event can arrive again while the window is open, for instance after it was minimised.
    // A second snapshot would then record changed selections as the ones to go back to.
    if (opened_)
        return;
    opened_ = true;
    changed_ = false;
    snapshot_.items.clear();
    for (const QComboBox* list : lists())
        snapshot_.items.push_back(list->currentIndex());
    snapshot_.vbr = VBR_CHECK->isChecked();
    snapshot_.join = Join_check->isChecked();
}

void TForm_Set::restore(const Snapshot& snapshot)
{
    // Keeps each setCurrentIndex from applying a mix of old and new selections; the caller applies
    // once when all are back.
    filling_ = true;
    const auto all = lists();
    for (size_t i = 0; i < all.size() && i < snapshot.items.size(); ++i)
        all[i]->setCurrentIndex(snapshot.items[i]);
    VBR_CHECK->setChecked(snapshot.vbr);
    // setChecked does not emit clicked, so the swap between the level list and the bit-rate list
    // has to be called for.
    VBR_CHECKClick();
    Join_check->setChecked(snapshot.join);
    filling_ = false;
    syncBuildSettings();
}

// Changes were applied as they were made, so OK has only to close the window and asks nothing.
void TForm_Set::ok_buttonClick()
{
    accept();
}

void TForm_Set::cancel_buttonClick()
{
    reject();
}

// Confirming keeps what is already applied. When no question callback is set, changes count as
// declined.
void TForm_Set::reject()
{
    // Declined: the lists go back to their selections at opening, and so do
    // the tasks, which would otherwise convert with values no list shows.
    if (changed_ && !(setup_.question && setup_.question("Do you want to save changes?"))) {
        // restore has to run before Apply, which reads the texts the controls show.
        restore(snapshot_);
        Apply();
    }
    changed_ = false;
    PictureDialog::reject();
}

void TForm_Set::done(int result)
{
    // Cleared whatever the result is, so that the next showing takes a fresh snapshot.
    opened_ = false;
    PictureDialog::done(result);
}

// Falls back to the first task when none is current, so Defaults and "Save as" have a task to work
// from whenever the list is not empty. The task stays owned by the list.
TDVDItem* TForm_Set::selectedTask() const
{
    if (setup_.tasks == nullptr || setup_.tasks->Empty())
        return nullptr;
    if (TDVDItem* current = setup_.tasks->Current())
        return current;
    return &setup_.tasks->At(0);
}

void TForm_Set::DEFAULT_BUTTONClick()
{
    TDVDItem* task = selectedTask();
    if (task == nullptr || setup_.catalog == nullptr)
        return;
    const int index = task->ProfileIndex;
    // A task whose index lies outside the catalog, such as -1, has no profile to copy again, so
    // the lists and tasks stay as they are.
    if (index < 0 || index >= setup_.catalog->Count())
        return;
    const TFormat& f = setup_.catalog->At(index);
    // The selected task decides which profile is used, but the whole list is handed over. This
    // comes before FillLists because FillSettingsLists reads the task as well as the profile.
    ApplyProfileToTasks(*setup_.tasks, f, index);
    FillLists(FillSettingsLists(f, *task));
    // FillLists ran with the handlers muted, so the change is recorded and announced here.
    changed_ = true;
    emit tasksChanged();
}

void TForm_Set::SAVE_BUTTONClick()
{
    TDVDItem* task = selectedTask();
    if (task == nullptr || setup_.catalog == nullptr)
        return;
    const int base = task->ProfileIndex;
    // With a profile index outside the catalog, the name kept in the task itself becomes the
    // suggestion.
    const std::string baseName =
        base >= 0 && base < setup_.catalog->Count() ? setup_.catalog->At(base).Name : task->ProfileName;
    std::optional<std::string> name;
    if (setup_.askName) {
        name = setup_.askName(this, baseName);
    } else {
        TForm_saveof naming(this);
        name = naming.AskName(this, baseName);
    }
    // A cancelled question and an empty name both end here without a message, and nothing is
    // stored.
    if (!name || name->empty())
        return;
    if (!setup_.catalog->SaveUserProfile(setup_.programDir, *task, *name)) {
        if (setup_.notice)
            setup_.notice("The profile could not be saved.");
        return;
    }
    // Reached only when the save succeeded, so a failed one does not trigger a rebuild.
    if (setup_.userProfileSaved)
        setup_.userProfileSaved();
}

void TForm_Set::showEvent(QShowEvent* event)
{
    PictureDialog::showEvent(event);
    // The snapshot is taken on showing, so selections filled in beforehand count as the starting
    // point.
    FormActivate();
}

void TForm_Set::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDialogChrome(painter, size(), windowTitle(), kFooterTop);
    PaintSectionHeading(painter, kCol1, kVideoHeading, kRight, QStringLiteral("Video"));
    PaintSectionHeading(painter, kCol1, kAudioHeading, kRight, QStringLiteral("Audio"));
    QFont fine(QStringLiteral("Arial"));
    fine.setPixelSize(11);
    painter.setFont(fine);
    painter.setPen(QColor(palette::kFineText));
    // The note spans y 374 to 390, which leaves 14 pixels above the footer.
    painter.drawText(QRect(kCol1, kFooterTop - 30, kRight - kCol1, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Changes apply to every task in the list."));
}

}  // namespace orvanta
