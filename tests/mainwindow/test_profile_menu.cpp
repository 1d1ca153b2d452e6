// The profile menu: sliding in, the icons unfolding and growing under the
// mouse, changing pages and choosing a profile, and the profile summary.

#include <QtTest>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>

#include "core/profile_menu_items.h"
#include "mainwindow/profile_menu.h"
#include "mainwindow/profile_summary.h"
#include "tests/core/small_catalog.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/glint_image.h"
#include "widgets/glint_label.h"

using namespace orvanta;

// Drives the profile menu step by step: the cases call SlideTick and AnimationTick themselves,
// then read geometry, pixels and signals. Each case works on a fresh folder, catalog, chooser,
// task list and window, set up in init and taken down in cleanup. The menu draws its pages from
// the chooser, and a choice travels back through the signal into the task list, the settings store
// and the recent page. The slide alone leaves the icons folded, so the cases about icons, tabs and
// choosing begin with openFully.
Q_DECLARE_METATYPE(orvanta::ProfileChoice)

namespace {

// QColor built from a QRgb ignores the alpha byte, so the result is opaque and compares equal to a
// plain QColor(r, g, b).
QColor Pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

}  // namespace

class ProfileMenuTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before each case and cleanup after it, so a choice stored by one case cannot
    // show up in the next.
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        auto profiles = test::NumberedProfiles(12);
        // Moves the last profile to page 3. The other eleven stay on the page selected at the
        // start, which gives the 11 icons and the single audio icon counted below.
        profiles[11].category = 3;
        test::WriteCatalog(folder_->Path(QString()).toStdString(), profiles);
        QVERIFY(catalog_.LoadCatalog(folder_->Folder()));
        store_ = std::make_unique<SettingsStore>(folder_->Folder());
        chooser_ = std::make_unique<ProfileChooser>(catalog_, *store_);
        // The pages are filled from the catalog, so it has to be loaded by now.
        chooser_->BuildProfilePages();
        tasks_ = std::make_unique<TaskList>();
        // One task, so that a choice has somewhere to put its profile name.
        TaskPtr task = NewTask();
        task->Duration = 60000000;
        tasks_->Add(std::move(task));
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 650);
        window_->show();
        // A plain pointer, as the window passed in as parent owns the menu. It is valid only
        // between init and cleanup.
        menu_ = new ProfileMenu(*chooser_, *tasks_, QString::fromStdString(folder_->Folder()), window_.get());
    }
    void cleanup()
    {
        // The reverse of init: the window takes the menu with it while the chooser and tasks the
        // menu was built on still exist, and the chooser goes before its store and catalog.
        window_.reset();
        tasks_.reset();
        chooser_.reset();
        store_.reset();
        catalog_ = ProfileCatalog();
        folder_.reset();
    }

    void slidesInFromTheRightToFullSize()
    {
        menu_->OpenProfileMenu();
        QVERIFY(menu_->isVisible());
        QVERIFY(menu_->Sliding());
        menu_->SlideTick();
        // The right edge stays at 73 + 926 = 999 while the left edge moves: the first step of 50
        // puts it at 949.
        QCOMPARE(menu_->geometry(), QRect(73 + 926 - 50, 152, 50, 306));
        int ticks = 1;
        // The cap turns a slide that never ends into a wrong count instead of a hang.
        while (menu_->Sliding() && ticks < 100) {
            menu_->SlideTick();
            ++ticks;
        }
        QCOMPARE(ticks, 19);  // 926 / 50, rounded up
        // Eighteen steps make 900 pixels, so the last one may add only 26 instead of running on to
        // 950.
        QCOMPARE(menu_->geometry(), QRect(73, 152, 926, 306));
        QCOMPARE(menu_->Canvas()->geometry(), QRect(8, 8, 910, 296));
        QVERIFY(menu_->Animating());
    }

    void iconsUnfoldToFullSizeAndTheHoveredOneGrowsByFive()
    {
        openFully();
        const TMYPages& page = chooser_->CurrentPageRef();
        QCOMPARE(page.Items.size(), size_t(11));
        QCOMPARE(page.Items[0].Drawn.Width(), 0);
        int ticks = 0;
        while (menu_->Animating() && ticks < 1000) {
            menu_->AnimationTick();
            ++ticks;
        }
        QVERIFY(ticks > 16);
        QVERIFY(!menu_->Animating());
        for (const auto& item : page.Items)
            QCOMPARE(item.Drawn, item.Home());

        const ProfileItem& third = page.Items[2];
        menu_->MenuMouseMove(third.X + 30, third.Y + 30);
        QVERIFY(menu_->MenuHover());
        QVERIFY(menu_->Animating());  // the hover wakes the timer
        menu_->AnimationTick();
        // An icon at rest is 64 pixels square. Five more on each side run from X - 5 to X + 64 + 5
        // = X + 69, reached in a single tick.
        QCOMPARE(third.Drawn, (ItemRect{third.X - 5, third.Y - 5, third.X + 69, third.Y + 69}));
        QCOMPARE(page.Items[1].Drawn, page.Items[1].Home());
        menu_->MenuMouseMove(400, 260);  // below the icons
        menu_->AnimationTick();
        QCOMPARE(third.Drawn, third.Home());
    }

    void tabsHoverAndChangeThePage()
    {
        openFully();
        const QImage before = menu_->RenderCanvas();
        QCOMPARE(Pixel(before, 4, 24), QColor(204, 206, 216));  // "Custom", neither hovered nor selected
        // Tabs are 65 pixels wide, so page 2 starts at x 130 and this reads the same spot in its
        // tab as x 4 does in the first.
        QCOMPARE(Pixel(before, 2 * 65 + 4, 24), QColor(237, 238, 242));  // "Video", selected
        menu_->MenuMouseMove(20, 10);
        QVERIFY(chooser_->Pages()[0].Hovered);
        QCOMPARE(Pixel(menu_->RenderCanvas(), 4, 24), QColor(222, 223, 230));

        // x 215 lies in the tab of page 3, from 195 to 259. Unlike an icon, a tab needs no hover
        // before the press.
        menu_->MenuMouseDown(3 * 65 + 20, 10);
        QCOMPARE(chooser_->CurrentPage(), 3);
        QVERIFY(chooser_->Pages()[3].Selected);
        QVERIFY(!chooser_->Pages()[2].Selected);
        const TMYPages& audio = chooser_->CurrentPageRef();
        QCOMPARE(audio.Items.size(), size_t(1));
        QVERIFY(audio.Items[0].Unfolding);  // the new page's icons fold and unfold again
        QVERIFY(menu_->Animating());
    }

    void clickingAnIconChoosesItsProfileAndCloses()
    {
        qRegisterMetaType<ProfileChoice>();
        openFully();
        QSignalSpy chosen(menu_, &ProfileMenu::profileChosen);
        // Index on the page and number in the catalog agree here, because the only profile moved
        // to another page was the last.
        const ProfileItem& item = chooser_->CurrentPageRef().Items[4];
        menu_->MenuMouseDown(item.X + 10, item.Y + 10);  // not hovered yet: nothing chosen
        QCOMPARE(chosen.count(), 0);
        menu_->MenuMouseMove(item.X + 10, item.Y + 10);
        menu_->MenuMouseDown(item.X + 10, item.Y + 10);
        QCOMPARE(chosen.count(), 1);
        const auto choice = chosen.at(0).at(0).value<ProfileChoice>();
        QCOMPARE(choice.Profile, 4);
        QVERIFY(choice.Lists.has_value());
        QVERIFY(!menu_->isVisible());
        // A hidden menu must not keep ticking or hold on to a hovered icon.
        QVERIFY(!menu_->Animating());
        QVERIFY(!menu_->MenuHover());
        QCOMPARE(tasks_->At(0).ProfileName, std::string("P4"));
        QCOMPARE(store_->Recent(1), 4);
        // The store is new for each case, so the recent page holds this choice alone.
        QCOMPARE(chooser_->Pages()[kRecentPage].Items.size(), size_t(1));
    }

    void summaryShowsTheProfileOverTheBackground()
    {
        QImage background(1000, 650, QImage::Format_RGB32);
        background.fill(QColor(10, 200, 30));
        QImage picture(200, 230, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // Red fills only the upper left 100 x 100, so (50, 50) probes an opaque pixel and (150,
        // 150) a transparent one.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                picture.setPixelColor(x, y, QColor(255, 0, 0));
        // QImage::save creates no folders, so the fixture writes an empty file at this path first
        // and the save replaces it.
        folder_->Write(QStringLiteral("Format/mp4.png"), QByteArray());
        picture.save(folder_->Path(QStringLiteral("Format/mp4.png")));

        ProfileSummary summary(window_.get(), background, QString::fromStdString(folder_->Folder()));
        // A copy, so changing Picture further down leaves the catalog as it was.
        TFormat f = catalog_.At(0);
        TaskList empty;
        summary.ShowProfileSummary(f, empty);
        QCOMPARE(summary.Labels[0]->Caption(), QStringLiteral("Format: MP4"));
        QCOMPARE(summary.Labels[1]->Caption(), QStringLiteral("Video Codec: H.264"));
        QCOMPARE(summary.Labels[2]->Caption(), QStringLiteral("Audio Codec: AAC"));
        QCOMPARE(summary.Labels[2]->geometry().topLeft(), QPoint(792, 520));
        const QImage shown = summary.Picture->Picture();
        QCOMPARE(shown.size(), QSize(200, 230));
        QCOMPARE(Pixel(shown, 50, 50), QColor(255, 0, 0));
        QCOMPARE(Pixel(shown, 150, 150), QColor(10, 200, 30));  // the background shows through

        // With a task in the list, the task's own codec takes the place of the profile's, and "-1"
        // is worded as Smart Fit.
        tasks_->At(0).VideoCodec = "-1";
        summary.ShowProfileSummary(f, *tasks_);
        QCOMPARE(summary.Labels[1]->Caption(), QStringLiteral("Video Codec: Smart Fit"));

        f.Picture = "missing";
        summary.ShowProfileSummary(f, *tasks_);
        // With no picture file only the background is left, and the red of the previous picture
        // must be gone.
        QCOMPARE(Pixel(summary.Picture->Picture(), 50, 50), QColor(10, 200, 30));
    }

    // With ORVANTA_SHOT_DIR set, saves the open menu for a look.
    void shot()
    {
        const QByteArray dir = qgetenv("ORVANTA_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("ORVANTA_SHOT_DIR not set");
        ProfileCatalog shipped;
        QVERIFY(shipped.LoadCatalog(test::ProgramFolderFixture::Built(QString()).toStdString()));
        ProfileChooser chooser(shipped, *store_);
        chooser.BuildProfilePages();
        // Declared after the chooser, so it is destroyed first. Its destructor also takes it off
        // the window's list of children, so the window does not delete it again.
        ProfileMenu menu(chooser, *tasks_, test::ProgramFolderFixture::Built(QString()), window_.get());
        menu.OpenProfileMenu();
        while (menu.Sliding())
            menu.SlideTick();
        for (int i = 0; i < 1000 && menu.Animating(); ++i)
            menu.AnimationTick();
        const ProfileItem& item = chooser.CurrentPageRef().Items[3];
        menu.MenuMouseMove(item.X + 20, item.Y + 20);
        menu.AnimationTick();
        menu.grab().save(QString::fromLatin1(dir) + QStringLiteral("/profile_menu.png"));
    }

private:
    void openFully()
    {
        menu_->OpenProfileMenu();
        while (menu_->Sliding())
            menu_->SlideTick();
    }

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    ProfileCatalog catalog_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<ProfileChooser> chooser_;
    std::unique_ptr<TaskList> tasks_;
    std::unique_ptr<QWidget> window_;
    ProfileMenu* menu_ = nullptr;
};

QTEST_MAIN(ProfileMenuTest)
#include "test_profile_menu.moc"
