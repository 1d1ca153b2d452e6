// The dismantor program: the offer first, then the uninstall window that
// removes the installation of its own folder, listed in Uninstall.txt
// there (never the folder ORVANTA_HOME names).

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QScreen>
#include <QUrl>

#include "platform/desktop_entry.h"
#include "platform/program_folder.h"
#include "uninstaller/dismantor_folder.h"
#include "uninstaller/uninstall_pages.h"
#include "uninstaller/windows/offer_window.h"
#include "uninstaller/windows/uninstall_window.h"
#include "widgets/house_palette.h"

using namespace orvanta;

namespace {
void OpenPage(const char* address)
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(address)));
}

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brimlock Kelvary Uninstall"));
    // The house font for its questions and notices too, as in the program.
    QFont font(palette::kFontFamily);
    font.setPixelSize(12);
    QApplication::setFont(font);

    {
        TForm_buy offer([] { OpenPage(kPurchasePage); });
        CentreOnScreen(offer);
        if (offer.exec() != QDialog::Accepted)
            return 0;
    }

    UninstallWindowSetup setup;
    setup.executableName = ExecutableName();
    setup.programFolder = DismantorFolder();
    setup.removeEntry = RemoveDesktopEntry;
    setup.openFarewellPage = [] { OpenPage(kFarewellPage); };
    TForm1 Form1(std::move(setup));
    if (!Form1.FormCreate())
        return 0;
    CentreOnScreen(Form1);
    Form1.show();
    return QApplication::exec();
}
