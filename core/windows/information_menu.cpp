/*
 * Builds the main window's information menu: the constructor styles it and fills it through
 * AddItem, keeping each action in a member. Nothing is connected here, so choosing an item has an
 * effect only through handlers attached to those actions.
 */
#include "core/windows/information_menu.h"

#include <QIcon>

#include "info/picture_dialog.h"

namespace orvanta {

namespace {
// The menu owns the returned action, so callers must not delete it. icon is a file name inside
// skins/.
QAction* AddItem(QMenu& menu, const char* icon, const char* text)
{
    const QImage picture = ProgramPicture(QStringLiteral("skins/") + QLatin1String(icon));
    return menu.addAction(QIcon(QPixmap::fromImage(picture)), QLatin1String(text));
}
}  // namespace

InformationMenu::InformationMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("Info_menu"));
    setStyleSheet(QStringLiteral(
        "QMenu { background: white; border: 1px solid rgb(173,174,179); padding: 4px 0px;"
        " font-family: Arial; font-size: 12px; color: rgb(50,50,50); }"
        "QMenu::item { padding: 6px 24px 6px 8px; }"
        "QMenu::icon { padding-left: 10px; }"
        "QMenu::item:selected { background: rgb(38,120,221); color: white; }"
        "QMenu::separator { height: 1px; background: rgb(222,223,230); margin: 4px 8px; }"));
    // Items appear in the order they are added, with the separator between the support entries and
    // the last two.
    ProductOverview = AddItem(*this, "icon_product.png", "Product Overview");
    SupportEmail = AddItem(*this, "icon_mail.png", "Support via Email");
    SupportTwitter = AddItem(*this, "icon_social.png", "Support via Twitter");
    addSeparator();
    CheckUpdateLog = AddItem(*this, "icon_changelog.png", "Check Update Log");
    About = AddItem(*this, "icon_about.png", "About");
}

}  // namespace orvanta
