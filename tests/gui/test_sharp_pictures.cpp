// Type and sharpness as a user sees them: the profile button's title is set
// in the house family (Liberation Sans, the Arial of this system) like every
// other text, not in DejaVu Sans; and on a screen of twice the density
// (QT_SCALE_FACTOR=2) the profile menu's icons are drawn from pictures of
// that density, pixel for pixel, not blown up from the small ones.

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/text_measure.h"

#include "core/profile_catalog.h"

#include <cstdlib>

namespace orvanta::gui {
namespace {

class ButtonType : public MainWindowTest {};

TEST_F(ButtonType, TheProfileButtonTitleIsSetInTheHouseFamily)
{
    StartOrvanta();
    // The default profile's title, "MP4", 18 px bold, left of the button's arrow.
    const WindowRect& w = session.Main();
    const int shown = InkWidth(session.Grab(), {0, w.x + 762, w.y + 156, 190, 32});
    const int house = FontTextWidth("Liberation Sans:bold", "MP4", 18);
    const int dejaVu = FontTextWidth("DejaVu Sans:bold", "MP4", 18);
    ASSERT_GT(dejaVu - house, 4) << "the two families do not differ enough to tell";
    EXPECT_LT(std::abs(shown - house), std::abs(shown - dejaVu))
        << "title " << shown << " px wide: Liberation Sans " << house << ", DejaVu Sans " << dejaVu;
}

// The program scaled by 2 on a screen that holds it.
class DenseScreen : public ::testing::Test {
protected:
    DenseScreen() : session(2600, 1700) {}
    void SetUp() override
    {
        ASSERT_TRUE(session.DisplayReady()) << "Xvfb did not start";
        session.SetProgramEnvironment({"QT_SCALE_FACTOR=2"});
        ASSERT_TRUE(session.Start("orvanta", {}, "Orvanta", 2000, 1300)) << session.ProgramLog();
        ASSERT_TRUE(session.WaitForStill(session.Main()));
    }
    void TearDown() override
    {
        if (HasFailure()) {
            const std::string shot = ::testing::TempDir() + "/dense_screen.png";
            session.SaveScreenshot(shot);
            std::cerr << "screen at the failure: " << shot << "\n" << session.ProgramLog() << "\n";
        }
    }
    GuiSession session;
};

TEST_F(DenseScreen, TheProfileMenuIconsArePaintedFromPicturesOfTheScreensDensity)
{
    // The Video page opens first; its first icon is the first shipped
    // profile of that page.
    ProfileCatalog catalog;
    ASSERT_TRUE(catalog.LoadCatalog(session.Home()));
    std::string picture;
    for (int i = 0; i <= catalog.LastBuiltIn() && picture.empty(); ++i)
        if (catalog.At(i).Category == 2)
            picture = catalog.At(i).Picture;
    ASSERT_FALSE(picture.empty());
    // The icon as the build drew it at twice the size, over the menu's canvas.
    const std::string file = session.Home() + "Format/icons/" + picture + "@2x.png";
    const auto flat = test::RunProgram(
        {"convert", file, "-background", "rgb(237,238,242)", "-flatten", "-depth", "8", "rgb:-"});
    ASSERT_EQ(flat.out.size(), 128u * 128u * 3u) << picture << "@2x.png is not a 128 x 128 picture";

    session.Click(878 * 2, 172 * 2);  // the profile button
    const WindowRect& w = session.Main();
    // Canvas (8,8) of the panel at (73,152); the first icon at (16,40), 64 x 64.
    const WindowRect icon{0, w.x + (73 + 8 + 16) * 2, w.y + (152 + 8 + 40) * 2, 128, 128};
    ASSERT_TRUE(session.WaitForStill({0, w.x + 146, w.y + 304, 1852, 612})) << "the menu kept moving";
    const Screenshot shot = session.Grab();
    long difference = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const Rgb c = shot.Pixel(icon.x + x, icon.y + y);
            const size_t at = (static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 3;
            difference += std::abs(c.r - static_cast<unsigned char>(flat.out[at])) +
                          std::abs(c.g - static_cast<unsigned char>(flat.out[at + 1])) +
                          std::abs(c.b - static_cast<unsigned char>(flat.out[at + 2]));
        }
    const double mean = static_cast<double>(difference) / (128.0 * 128.0 * 3.0);
    EXPECT_LT(mean, 2.0) << "the icon on the screen is not the 2x picture (mean difference " << mean << ")";
}

}  // namespace
}  // namespace orvanta::gui
