// The preview window's controls on real files (offscreen, SDL's dummy
// audio): previous and next stop at the ends of the list, Play on a paused
// window only resumes, a duration that rounds to 0 s plays nothing, Stop
// brings the logo back with only "Play" left in the menu, the window
// paints ordinary videos itself while the player gives the sound, a file
// without video shows the music picture and every item its name in the
// title, and "Exit full screen" of a maximised window brings it back.

#include <QtTest>

#include <algorithm>

#include <QAction>

#include "editing/player_host.h"
#include "editing/windows/play_window.h"
#include "editing/windows/seek_slider.h"
#include "platform/qt/player_canvas.h"
#include "platform/qt/qt_event_poster.h"
#include "tests/support/media_tools.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_image.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

using namespace orvanta;

namespace {

// A play list held in a plain vector that the tests fill directly. Item does not check its index,
// which must lie between 0 and Count() - 1.
class FixedList : public PlayList {
public:
    int Count() const override { return int(items.size()); }
    PlayItem Item(int index) const override { return items[size_t(index)]; }
    std::vector<PlayItem> items;
};

}  // namespace

// The clips and the list are made once and shared by all tests, while the player host and the
// window are made anew for each, so every test starts with nothing opened.
class PlayWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previousAndNextStopAtTheEnds();
    void playOnAPausedWindowOnlyResumes();
    void aDurationOfNoWholeSecondPlaysNothing();
    void stopShowsTheLogoAndLeavesOnlyPlayInTheMenu();
    void videosArePaintedByTheWindowAndSoundOnlyByThePlayer();
    void holdingTheSliderPausesAndItsReleaseResumes();
    void atTheEndPlayComesBackAndStartsAnew();
    void aSoundFileShowsThePictureAndEachItemItsName();
    void exitFullScreenRestoresAMaximisedWindow();

private:
    test::ProgramFolderFixture home_;
    test::TempDir media_;
    FixedList list_;
    std::unique_ptr<PlayerHost> host_;
    std::unique_ptr<TForm_play> window_;
};

void PlayWindowTest::initTestCase()
{
    // Set before the first PlayerHost is made in init(), so that SDL finds it when it opens its
    // audio and needs no sound device.
    qputenv("SDL_AUDIODRIVER", "dummy");
    QVERIFY(home_.CopyFromBuild(QStringLiteral("skins")));
    const std::string first = test::MakeMp4(media_, "first.mp4", 2.0, 160, 120);
    const std::string second = test::MakeMp4(media_, "second.mp4", 2.0, 160, 120);
    const std::string tone = test::MakeWav(media_, "tone.wav", 2.0);
    // The durations are in microseconds: 2000000 is the 2 s of each clip. The order matters, as
    // the tests pick items by index: 0 and 1 are videos, 2 is the sound file.
    list_.items = {{first, 2000000, nullptr}, {second, 2000000, nullptr}, {tone, 2000000, nullptr}};
}

void PlayWindowTest::init()
{
    host_ = std::make_unique<PlayerHost>(QtEventPoster(this));
    // The window takes a reference to the host, so the host is made first, and cleanup() destroys
    // the two in the opposite order.
    window_ = std::make_unique<TForm_play>(*host_, nullptr);
    window_->show();
}

void PlayWindowTest::cleanup()
{
    window_.reset();
    host_.reset();
}

void PlayWindowTest::previousAndNextStopAtTheEnds()
{
    TFFPlayer& player = host_->Player();
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    QCOMPARE(player.FileName(), list_.items[0].SourceFile);
    window_->pre_buttonClick();
    QCOMPARE(window_->CurrentIndex(), 0);
    QCOMPARE(player.FileName(), list_.items[0].SourceFile);

    // Two steps go from index 0 to 2, the last item. The third click has to leave both the index
    // and the opened file as they are.
    window_->next_buttonClick();
    window_->next_buttonClick();
    QCOMPARE(window_->CurrentIndex(), 2);
    QCOMPARE(player.FileName(), list_.items[2].SourceFile);
    window_->next_buttonClick();
    QCOMPARE(window_->CurrentIndex(), 2);
    QCOMPARE(player.FileName(), list_.items[2].SourceFile);
    QCOMPARE(window_->Label7->Caption(), QStringLiteral("00:00:02"));
}

void PlayWindowTest::playOnAPausedWindowOnlyResumes()
{
    TFFPlayer& player = host_->Player();
    window_->SetPlayList(&list_, 1);
    window_->play_buttonClick();
    QCOMPARE(player.State(), TPlayState::Play);
    window_->pause_buttonClick();
    QVERIFY(player.IsPaused());
    window_->play_buttonClick();
    QVERIFY(!player.IsPaused());
    // The state tells the two cases apart, because the file name would be the same either way.
    QCOMPARE(player.State(), TPlayState::Resume);  // not opened anew, which would say Play
    QCOMPARE(player.FileName(), list_.items[1].SourceFile);
}

void PlayWindowTest::aDurationOfNoWholeSecondPlaysNothing()
{
    FixedList shortList;
    // The file is the playable 2 s clip. Only the duration given in the list, 0.4 s, rounds to 0,
    // so the refusal comes from that number and not from the file.
    shortList.items = {{list_.items[0].SourceFile, 400000, nullptr}};
    window_->SetPlayList(&shortList, 0);
    window_->play_buttonClick();
    QVERIFY(!host_->Player().Opened());
    QVERIFY(window_->Image5->isVisibleTo(window_.get()));
}

void PlayWindowTest::stopShowsTheLogoAndLeavesOnlyPlayInTheMenu()
{
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    // isVisibleTo asks whether the logo would show with its window, so the answer does not depend
    // on the window itself being on screen.
    QVERIFY(!window_->Image5->isVisibleTo(window_.get()));
    QVERIFY(window_->Pause_item->isEnabled());
    window_->stop_buttonClick();
    QVERIFY(!host_->Player().Opened());
    QVERIFY(window_->Image5->isVisibleTo(window_.get()));
    QVERIFY(window_->Play_item->isEnabled());
    for (QAction* item : {window_->Pause_item, window_->Stop_item, window_->FullScreen_item,
                          window_->ExitFullScreen_item})
        QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
}

void PlayWindowTest::videosArePaintedByTheWindowAndSoundOnlyByThePlayer()
{
    TFFPlayer& player = host_->Player();
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    QVERIFY(window_->FileMode());
    QVERIFY(player.DisableVideo());
    QVERIFY(!window_->PLAY_WINDOW->isVisibleTo(window_.get()));
    // The bitmap has the clip's width as soon as Play returns, before any picture has come, which
    // is why the content is waited for separately.
    QCOMPARE(window_->FrameBitmap().width, 160);
    // The decoder's pictures reach the frame bitmap at the position events.
    // The clip's top-left corner is its black clock box: a picture has come
    // once the middle row holds colour.
    const auto painted = [this] {
        const Bitmap& frame = window_->FrameBitmap();
        if (frame.empty())
            return false;
        const uint8_t* row = frame.row(frame.height / 2);
        // Looks at every byte of the middle row, row 60 of 120. One value above 64 is enough to
        // tell a picture from a black frame.
        return std::any_of(row, row + frame.rowBytes(), [](uint8_t b) { return b > 64; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(), 30000);

    window_->SetPlayList(&list_, 2);
    // The first clip is still open when the list moves to the sound file, so the player is stopped
    // before Play is clicked again.
    player.Stop(true);
    window_->play_buttonClick();
    QVERIFY(!window_->FileMode());
    QVERIFY(!player.DisableVideo());
    QVERIFY(window_->PLAY_WINDOW->isVisibleTo(window_.get()));
}

void PlayWindowTest::holdingTheSliderPausesAndItsReleaseResumes()
{
    TFFPlayer& player = host_->Player();
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    TSeekSlider* slider = window_->jd_bar;
    slider->show();
    const int y = slider->height() / 2;
    // A press in the middle of the bar does three things at once: it moves the slider there,
    // seeks, and pauses for as long as the button is held.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
    QVERIFY(player.IsPaused());
    QVERIFY(window_->Seeking());
    QVERIFY(window_->RecentSeek());
    // The waiting seek is done: the player stands at the slider's time.
    const int value = (slider->width() / 2 - TSeekSlider::kInset) * 1000 / (slider->width() - 2 * TSeekSlider::kInset);
    QCOMPARE(slider->Value(), value);
    // One slider step of a 2 s clip is 2000000 / 1000 = 2000 microseconds, so 500 stands for 1 s.
    // The player may be up to 40 ms away from it.
    QVERIFY2(qAbs(player.CurrentPosition() - int64_t(value) * 2000) <= 40000,
             qPrintable(QString::number(player.CurrentPosition())));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
    QVERIFY(!player.IsPaused());
    QVERIFY(!window_->Seeking());
    QVERIFY(window_->RecentSeek());  // until seek_timer clears it
    QVERIFY(window_->seek_timer.isActive());
}

void PlayWindowTest::atTheEndPlayComesBackAndStartsAnew()
{
    TFFPlayer& player = host_->Player();
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    QTRY_VERIFY_WITH_TIMEOUT(player.State() == TPlayState::End, 30000);
    // The window learns of the end through an event, later than the player's own state changes, so
    // the button needs a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(window_->play_button->isVisibleTo(window_.get()), 10000);
    QVERIFY(!window_->pause_button->isVisibleTo(window_.get()));
    window_->play_buttonClick();
    QCOMPARE(player.State(), TPlayState::Play);
    // Less than 1 s into the clip shows that it began again, rather than going on from the end at
    // 2 s.
    QVERIFY(player.CurrentPosition() < 1000000);
}

void PlayWindowTest::aSoundFileShowsThePictureAndEachItemItsName()
{
    window_->SetPlayList(&list_, 2);
    // SetPlayList alone sets the title and the label, before anything is played.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Play - tone.wav"));
    QCOMPARE(window_->Title_label->Caption(), QStringLiteral("tone.wav"));
    window_->play_buttonClick();
    QVERIFY(!window_->FileMode());
    QVERIFY(window_->Audio_picture->isVisibleTo(window_.get()));
    QVERIFY(!window_->Audio_picture->Picture().isNull());
    const QRect picture = window_->Audio_picture->geometry();
    // One pixel is allowed for whole-number halves: a picture 100 wide, centred in 640, covers 270
    // to 369, and QRect puts its centre at 319, not 320.
    QVERIFY(std::abs(picture.center().x() - window_->PLAY_WINDOW->width() / 2) <= 1);
    window_->stop_buttonClick();
    QVERIFY(!window_->Audio_picture->isVisibleTo(window_.get()));
    // A video item hides it and names itself.
    window_->SetPlayList(&list_, 0);
    window_->play_buttonClick();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Play - first.mp4"));
    QVERIFY(!window_->Audio_picture->isVisibleTo(window_.get()));
}

void PlayWindowTest::exitFullScreenRestoresAMaximisedWindow()
{
    // Taken before the window is enlarged, as the size and place it has to come back to.
    const QRect normal = window_->geometry();
    window_->GlintButton4Click();
    QTRY_VERIFY(window_->ExitFullScreen_item->isEnabled());
    QVERIFY(!window_->FullScreen_item->isEnabled());
    window_->ExitFullScreen_item->trigger();
    QVERIFY(!window_->FullScreen());
    // The geometry and the menu items can follow later, through window events, so both are waited
    // for, while FullScreen() has to be false at once.
    QTRY_COMPARE(window_->geometry(), normal);
    QTRY_VERIFY(window_->FullScreen_item->isEnabled());
}

QTEST_MAIN(PlayWindowTest)
#include "test_play_window.moc"
