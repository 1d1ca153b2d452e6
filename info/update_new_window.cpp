/*
 * Presents an available update and passes the user's two actions out through callbacks. SetNotice
 * fills the labels, and a click on the link hands its current caption to openLink_, so the address
 * asked for is the one on display. Neither callback closes the window here; Close_button does,
 * through reject().
 */
#include "info/update_new_window.h"

#include <QLabel>

#include "info/skin_button.h"
#include "info/update_window_look.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

namespace orvanta {

namespace {
const QColor kLinkBlue(38, 120, 221);
}  // namespace

TForm_havenew::TForm_havenew(Open openLink, std::function<void()> openUpdateLog, QWidget* parent)
    : PictureDialog(kUpdateWindowSize, QStringLiteral("New Version"), QStringLiteral("skins/tips_bg.png"), 20,
                    parent),
      openLink_(std::move(openLink))
{
    setObjectName(QStringLiteral("Form_havenew"));
    ShapeUpdateWindow(*this);

    Message_label = new QLabel(this);
    Message_label->setObjectName(QStringLiteral("Message_label"));
    Message_label->setGeometry(24, 40, 352, 80);
    Message_label->setWordWrap(true);
    Message_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The message comes from outside the program. Qt's automatic format detection could render
    // markup in it, while plain text shows it literally.
    Message_label->setTextFormat(Qt::PlainText);
    Message_label->setFont(UpdateFont(13));
    Message_label->setStyleSheet(QStringLiteral("color: rgb(50,50,50); background: transparent;"));

    Link_label = new TGlintLabel(this);
    Link_label->setObjectName(QStringLiteral("Link_label"));
    Link_label->setGeometry(24, 126, 352, 20);
    QFont linkFont = UpdateFont(12);
    linkFont.setUnderline(true);
    Link_label->setFont(linkFont);
    Link_label->setFontColor(kLinkBlue);
    Link_label->setTransparent(true);
    Link_label->setCursor(Qt::PointingHandCursor);
    connect(Link_label, &TGlintLabel::clicked, this, [this] {
        // Calling an empty std::function throws, so a window built without this callback ignores
        // the click.
        if (openLink_)
            openLink_(Link_label->Caption());
    });

    // This button ends at 290, 10 pixels before Close_button, which itself ends 20 pixels short of
    // the 400-pixel window's edge.
    UpdateLog_button = SkinButton(this, "UpdateLog_button", "btn_updatelog.png", QRect(180, kUpdateButtonTop, 110, 26));
    Close_button = SkinButton(this, "Close_button", "btn_close_80x26.png", QRect(300, kUpdateButtonTop, 80, 26));
    connect(Close_button, &TGlintButton::clicked, this, &QDialog::reject);
    // The callback moves into the lambda and lives as long as the connection, so it needs no
    // member of its own.
    connect(UpdateLog_button, &TGlintButton::clicked, this, [openUpdateLog = std::move(openUpdateLog)] {
        if (openUpdateLog)
            openUpdateLog();
    });
}

void TForm_havenew::SetNotice(const QString& message, const QString& link)
{
    // Replaces both texts together, so no link from an earlier notice stays beside a new message;
    // an empty link leaves the lower label blank.
    Message_label->setText(message);
    Link_label->setCaption(link);
}

}  // namespace orvanta
