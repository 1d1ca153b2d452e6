/*
 * Builds the information menu: its style and five entries with icons, one separator between
 * support and program entries. The menu does nothing by itself; the actions are public so that the
 * main window can connect each one to a handler. They belong to the menu and live as long as it
 * does.
 */
#include "mainwindow/information_menu.h"

#include "widgets/house_palette.h"

#include <QIcon>

#include "info/picture_dialog.h"

namespace orvanta {

namespace {
QAction* AddItem(QMenu& menu, const char* icon, const char* text)
{
    // The icon is a bare file name: "icon_mail.png" is loaded as "skins/icon_mail.png".
    const QImage picture = ProgramPicture(QStringLiteral("skins/") + QLatin1String(icon));
    return menu.addAction(QIcon(QPixmap::fromImage(picture)), QLatin1String(text));
}
}  // namespace

InformationMenu::InformationMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("Info_menu"));
    // Qt style sheets have no variables, so the @ names must pass through PaletteSheet before Qt
    // reads the sheet.
    setStyleSheet(PaletteSheet(QStringLiteral(
        "QMenu { background: white; border: 1px solid @line; padding: 4px 0px;"
        " font-family: @font; font-size: 12px; color: @text; }"
        "QMenu::item { padding: 6px 24px 6px 8px; }"
        "QMenu::icon { padding-left: 10px; }"
        "QMenu::item:selected { background: @accent; color: white; }"
        "QMenu::separator { height: 1px; background: @tabhover; margin: 4px 8px; }")));
    ProductOverview = AddItem(*this, "icon_product.png", "Product Overview");
    SupportEmail = AddItem(*this, "icon_mail.png", "Support via Email");
    SupportTwitter = AddItem(*this, "icon_social.png", "Support via Twitter");
    addSeparator();
    CheckUpdateLog = AddItem(*this, "icon_changelog.png", "Check Update Log");
    About = AddItem(*this, "icon_about.png", "About");
}

}  // namespace orvanta
