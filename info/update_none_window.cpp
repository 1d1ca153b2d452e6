/*
 * Builds a fixed window of two centred text lines and an OK button that closes it through
 * accept(), with nothing for the caller to fill in.
 */
#include "info/update_none_window.h"

#include "info/skin_button.h"
#include "info/update_window_look.h"
#include "widgets/glint_button.h"
#include "widgets/glint_label.h"

namespace orvanta {

namespace {
// Makes one text line, owned by its parent. With 24 pixels on either side, 24 + 352 + 24 fills the
// 400-pixel window, so centring in the label also centres in the window.
TGlintLabel* Text(QWidget* parent, const char* name, const char* text, int top, const QFont& font)
{
    auto* label = new TGlintLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(24, top, 352, 24);
    label->setFont(font);
    label->setFontColor(kUpdateTextColor);
    label->setTransparent(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}
}  // namespace

TForm_nonew::TForm_nonew(QWidget* parent)
    : PictureDialog(kUpdateWindowSize, QStringLiteral("No Update"), QStringLiteral("skins/tips_bg.png"), 20, parent)
{
    setObjectName(QStringLiteral("Form_nonew"));
    ShapeUpdateWindow(*this);
    Latest_label = Text(this, "Latest_label", kLatestText, 66, UpdateFont(15, true));
    // The first line ends at 66 + 24 = 90, which leaves 10 pixels above this one.
    NoUpdate_label = Text(this, "NoUpdate_label", kNoUpdateText, 100, UpdateFont(13));
    OK_button = SkinButton(this, "OK_button", "btn_ok.png", QRect(300, kUpdateButtonTop, 80, 26));
    connect(OK_button, &TGlintButton::clicked, this, &QDialog::accept);
}

}  // namespace orvanta
