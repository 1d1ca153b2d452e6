// The Setting window: its lists apply to every task at once, the builder's
// switches follow it, Cancel asks only after a change, Defaults and "Save
// as" work on the selected task's profile; and the naming window.

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "conversion/windows/save_profile_dialog.h"
#include "conversion/windows/settings_dialog.h"
#include "core/profile_apply.h"
#include "core/profile_pages.h"
#include "tests/core/small_catalog.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_button.h"

using namespace orvanta;

namespace {

// Picks an entry the way a user would, by its text. The text must be in the list. If it is
// missing, the check fails and leaves only this helper, so the calling test goes on with the old
// choice.
void Choose(QComboBox* list, const QString& text)
{
    const int item = list->findText(text);
    QVERIFY2(item >= 0, qPrintable(text));
    list->setCurrentIndex(item);
}

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Builds everything anew before each test, in the order of dependence: folder, catalog, store,
    // tasks and last the dialog, which gets pointers to the others.
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        folder_->CopyFromBuild(QStringLiteral("skins"));
        auto profiles = test::NumberedProfiles(2);
        // Appears as "768 kbps" in the bitrate list and is the value that Cancel and Defaults
        // return to.
        profiles[0].videoBitrate = 768000;
        // A profile without video encoders, for the case where the encoder list has only the entry
        // "-1".
        profiles[1].videoEncoders.clear();
        test::WriteCatalog(folder_->Path(QString()).toStdString(), profiles);
        QVERIFY(catalog_.LoadCatalog(folder_->Folder()));
        store_ = std::make_unique<SettingsStore>(folder_->Folder());
        tasks_ = std::make_unique<TaskList>();
        // Two tasks of different size, 1280 x 720 and 640 x 360, so that a value taken from the
        // wrong source shows up.
        for (const int width : {1280, 640}) {
            TaskPtr task = NewTask();
            // 600 s in microseconds, used for the estimated file size.
            task->Duration = 600000000;
            task->SourceWidth = width;
            task->SourceHeight = width * 9 / 16;
            task->SourceVideoBitrate = 2000000;
            task->SourceAudioBitrate = 128000;
            tasks_->Add(std::move(task));
        }
        // Both tasks start from profile 0, the same one the lists are filled from below, so window
        // and tasks agree before the first change.
        ApplyProfileToTasks(*tasks_, catalog_.At(0), 0);
        // The test object lives through all tests, so the records and prepared answers of the last
        // one are cleared here.
        questions_.clear();
        answer_ = false;
        saved_ = 0;
        SettingsDialogSetup setup;
        setup.tasks = tasks_.get();
        setup.catalog = &catalog_;
        // The dialog works on this object directly, which is why the tests can read a switch from
        // build_ right after a click.
        setup.build = &build_;
        setup.store = store_.get();
        setup.programDir = folder_->Folder();
        // Stands in for the message box: it notes the text and returns the prepared answer at
        // once, so no modal window blocks the test.
        setup.question = [this](const std::string& text) {
            questions_.push_back(text);
            return answer_;
        };
        // Stands in for the naming window. An empty typedName_ means that the user cancelled.
        setup.askName = [this](QWidget*, const std::string& base) {
            offeredName_ = base;
            return typedName_;
        };
        setup.userProfileSaved = [this] { ++saved_; };
        dialog_ = std::make_unique<TForm_Set>(setup);
        // Task 1 is the 640 x 360 one. The lists are filled before the window is shown.
        dialog_->FillLists(FillSettingsLists(catalog_.At(0), tasks_->At(1)));
        dialog_->show();
    }
    // Takes things down in reverse: the dialog first, because it holds plain pointers to the
    // tasks, the store and the catalog, and the folder last, because the catalog and the store
    // were set up on it.
    void cleanup()
    {
        dialog_.reset();
        tasks_.reset();
        store_.reset();
        // The catalog is a plain member and would otherwise keep its profiles, also those a test
        // has saved, until the next init.
        catalog_ = ProfileCatalog();
        folder_.reset();
    }

    void listsAreFilledFromTheProfile()
    {
        QCOMPARE(dialog_->size(), QSize(650, 460));
        QCOMPARE(dialog_->video_quality1->currentText(), QStringLiteral("768 kbps"));
        QCOMPARE(dialog_->Video_size1->currentText(), QStringLiteral("Smart Fit"));
        QCOMPARE(dialog_->Channels->currentText(), QStringLiteral("2 Channels Stereo"));
        QCOMPARE(dialog_->Video_Encoder->count(), 2);
        QVERIFY(dialog_->Video_Encoder->isEnabled());
        QVERIFY(!dialog_->Changed());  // filling is no change
        QCOMPARE(dialog_->video_quality1->geometry().topLeft(), QPoint(288, 70));

        // Filling a second time must replace the entries: the count falls from 2 to 1 instead of
        // growing.
        dialog_->FillLists(FillSettingsLists(catalog_.At(1), tasks_->At(1)));
        QCOMPARE(dialog_->Video_Encoder->count(), 1);
        QCOMPARE(dialog_->Video_Encoder->itemText(0), QStringLiteral("-1"));
    }

    void everyChangeIsAppliedToEveryTask()
    {
        Choose(dialog_->video_quality1, QStringLiteral("1500 kbps"));
        QVERIFY(dialog_->Changed());
        // No button was pressed: choosing an entry is enough to change both tasks.
        for (int i = 0; i < tasks_->Count(); ++i)
            QCOMPARE(tasks_->At(i).VideoBitrate, int64_t(1500000));
        // 600 s x (16 + 187.5) kB/s = 122.1 MB.
        QCOMPARE(tasks_->At(0).SizeText, std::string("122 MB"));

        // A fixed size goes to each task as it stands, whatever the size of its source.
        Choose(dialog_->Video_size1, QStringLiteral("320*240"));
        QCOMPARE(tasks_->At(1).OutputWidth, 320);
        // Smart Fit goes back to each task's own source: task 0 is 1280 wide again, and task 1
        // gets 640 * 9 / 16 = 360 as its height. One choice in the list thus gives different
        // results per task.
        Choose(dialog_->Video_size1, QStringLiteral("Smart Fit"));
        QCOMPARE(tasks_->At(0).OutputWidth, 1280);
        QCOMPARE(tasks_->At(1).OutputHeight, 360);
        Choose(dialog_->Channels, QStringLiteral("1 Channel Mono"));
        QCOMPARE(tasks_->At(0).Channels, 1);
        Choose(dialog_->AspectRatio, QStringLiteral("16:9"));
        QCOMPARE(tasks_->At(1).OutputAspect, std::string("16:9"));
        Choose(dialog_->Audio_Volume, QStringLiteral("200"));
        QCOMPARE(tasks_->At(0).Volume, 200);
    }

    void builderSwitchesFollowTheWindow()
    {
        QVERIFY(!dialog_->Vbr_value->isVisible());
        // The VBR levels and the bitrates share one place at (288, 70), so exactly one of the two
        // lists may be visible. The click swaps them, and the second click at the end swaps them
        // back.
        dialog_->VBR_CHECK->click();
        QVERIFY(build_.vbr);
        QVERIFY(dialog_->Vbr_value->isVisible());
        QVERIFY(!dialog_->video_quality1->isVisible());
        QCOMPARE(dialog_->Vbr_value->geometry().topLeft(), QPoint(288, 70));
        dialog_->Vbr_value->setCurrentIndex(0);
        QCOMPARE(build_.vbrLevel, 0);
        // The builder gets the position in the list, not the text. In the same way "aac" below
        // arrives as 0, the first entry.
        dialog_->Norm->setCurrentIndex(2);
        QCOMPARE(build_.normItem, 2);
        Choose(dialog_->Audio_Encoder, QStringLiteral("aac"));
        QCOMPARE(build_.audioEncoderItem, 0);
        dialog_->VBR_CHECK->click();
        QVERIFY(!build_.vbr);
        QVERIFY(dialog_->video_quality1->isVisible());
    }

    void cancelAsksOnlyAfterAChange()
    {
        // Nothing has been changed since init filled the lists, so the window closes without a
        // question.
        dialog_->cancel_buttonClick();
        QVERIFY(questions_.empty());

        // Shown again for the next round, as the call above was a Cancel.
        dialog_->show();
        Choose(dialog_->video_quality1, QStringLiteral("1500 kbps"));
        // A second kind of change, one that lives in build_ and not in the tasks, to see that
        // declining takes back both.
        dialog_->VBR_CHECK->click();
        answer_ = false;  // declined: the lists go back, and the tasks with them
        dialog_->cancel_buttonClick();
        QCOMPARE(questions_.size(), size_t(1));
        QCOMPARE(questions_[0], std::string("Do you want to save changes?"));
        QCOMPARE(dialog_->video_quality1->currentText(), QStringLiteral("768 kbps"));
        QVERIFY(!dialog_->VBR_CHECK->isChecked());
        QVERIFY(!build_.vbr);
        // The tasks had received 1500000 as soon as the entry was chosen, so declining has to
        // write the old value back to them and not just reset the lists.
        QCOMPARE(tasks_->At(0).VideoBitrate, int64_t(768000));

        dialog_->show();
        Choose(dialog_->video_quality1, QStringLiteral("1500 kbps"));
        answer_ = true;
        // The close box takes the same way as Cancel: the count of questions goes from 1 to 2.
        // With the answer yes the new bitrate stays and the window closes.
        dialog_->CloseBox()->clicked();
        QCOMPARE(questions_.size(), size_t(2));
        QCOMPARE(dialog_->video_quality1->currentText(), QStringLiteral("1500 kbps"));
        QVERIFY(!dialog_->isVisible());
    }

    void defaultsCopyTheProfileAgain()
    {
        Choose(dialog_->video_quality1, QStringLiteral("1500 kbps"));
        Choose(dialog_->Channels, QStringLiteral("1 Channel Mono"));
        // Defaults reads the profile of the selected task. Task 1 is selected here, yet the loop
        // below expects both tasks to be reset.
        tasks_->CurrentTask = 1;
        dialog_->DEFAULT_BUTTONClick();
        for (int i = 0; i < tasks_->Count(); ++i) {
            QCOMPARE(tasks_->At(i).VideoBitrate, int64_t(768000));
            QCOMPARE(tasks_->At(i).Channels, 2);
        }
        QCOMPARE(dialog_->video_quality1->currentText(), QStringLiteral("768 kbps"));
        QCOMPARE(dialog_->Channels->currentText(), QStringLiteral("2 Channels Stereo"));
    }

    void saveAsAddsAUserProfileToTheCustomPage()
    {
        // Works on the same catalog as the dialog, so a profile saved by the dialog can turn up on
        // its Custom page.
        ProfileChooser chooser(catalog_, *store_);
        chooser.BuildProfilePages();
        QVERIFY(chooser.Pages()[kCustomPage].Items.empty());

        typedName_.reset();  // cancelled: nothing saved
        dialog_->SAVE_BUTTONClick();
        QCOMPARE(catalog_.UserCount(), 0);
        // The name offered is that of the selected task's profile. It is passed on even when the
        // user then cancels.
        QCOMPARE(offeredName_, std::string("P0"));

        Choose(dialog_->video_quality1, QStringLiteral("1500 kbps"));
        typedName_ = "My phone";
        dialog_->SAVE_BUTTONClick();
        QCOMPARE(saved_, 1);
        QCOMPARE(catalog_.UserCount(), 1);
        // User profiles follow the built-in ones, so the first of them stands right after
        // LastBuiltIn().
        const TFormat& mine = catalog_.At(catalog_.LastBuiltIn() + 1);
        QCOMPARE(mine.Name, std::string("My phone"));
        // The saved profile carries the bitrate chosen in the window, not the 768000 of P0 on
        // which it is based.
        QCOMPARE(mine.VideoBitrate, int64_t(1500000));
        // The chooser holds its own pages, built before the save, so the Custom page is rebuilt
        // before it is read.
        chooser.RebuildCustomPage();
        QCOMPARE(chooser.Pages()[kCustomPage].Items.size(), size_t(1));
        QCOMPARE(chooser.Pages()[kCustomPage].Items[0].Name, std::string("My phone"));
    }

    void namingWindowReturnsTheNameOnOkOnly()
    {
        TForm_saveof naming;
        QCOMPARE(naming.size(), QSize(400, 180));
        QCOMPARE(naming.Edit1->geometry(), QRect(24, 84, 353, 21));
        QCOMPARE(naming.ok_button->pos(), QPoint(208, 150));
        QCOMPARE(naming.cancel_button->pos(), QPoint(304, 150));
        QString selected;
        // Set before AskName, which returns only after the window is closed. The timer fires
        // inside its event loop and plays the user.
        QTimer::singleShot(0, &naming, [&] {
            // Read before setText, which clears the selection. The whole offered name must be
            // selected, so that typing replaces it.
            selected = naming.Edit1->selectedText();
            naming.Edit1->setText(QStringLiteral("Travel"));
            naming.ok_button->clicked();
        });
        const auto name = naming.AskName(nullptr, "MP4 Video");
        QCOMPARE(selected, QStringLiteral("MP4 Video"));
        QVERIFY(name.has_value());
        QCOMPARE(*name, std::string("Travel"));
        QCOMPARE(naming.result(), TForm_saveof::kSaveResult);

        // The same window is used again: a name accepted before must not come back after Cancel,
        // and result() must change as well.
        QTimer::singleShot(0, &naming, [&] { naming.cancel_button->clicked(); });
        QVERIFY(!naming.AskName(nullptr, "MP4 Video").has_value());
        QCOMPARE(naming.result(), TForm_saveof::kCancelResult);

        // The close box is Cancel: the window closes and nothing is saved.
        QTimer::singleShot(0, &naming, [&] { naming.CloseBox()->clicked(); });
        QVERIFY(!naming.AskName(nullptr, "MP4 Video").has_value());
        QCOMPARE(naming.result(), TForm_saveof::kCancelResult);
    }

    // With ORVANTA_SHOT_DIR set, saves the window for a look.
    void shot()
    {
        const QByteArray dir = qgetenv("ORVANTA_SHOT_DIR");
        // Skipped in an ordinary run, so that no picture is written unless a folder is given.
        if (dir.isEmpty())
            QSKIP("ORVANTA_SHOT_DIR not set");
        dialog_->grab().save(QString::fromLatin1(dir) + QStringLiteral("/settings_dialog.png"));
        // Shown with show() and not AskName, which would wait for an answer before the picture
        // could be taken.
        TForm_saveof naming;
        naming.Edit1->setText(QStringLiteral("MP4 Video"));
        naming.show();
        naming.grab().save(QString::fromLatin1(dir) + QStringLiteral("/save_profile.png"));
    }

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    ProfileCatalog catalog_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<TaskList> tasks_;
    BuildSettings build_;
    std::unique_ptr<TForm_Set> dialog_;
    std::vector<std::string> questions_;
    bool answer_ = false;
    int saved_ = 0;
    // Without a value it means cancelled, which is different from a name that is empty.
    std::optional<std::string> typedName_;
    std::string offeredName_;
};

QTEST_MAIN(SettingsDialogTest)
#include "test_settings_dialog.moc"
