/*
 * Builds the text of one style sheet in two stages. The fixed rules go through PaletteSheet, which
 * fills in colours and font. The picture rules are appended afterwards, so the folder's path is
 * not searched for @names. Indicators writes the rules of one control and calls Indicator for each
 * of its states.
 */
#include "widgets/skin_style_sheet.h"

#include "widgets/house_palette.h"

namespace orvanta {

namespace {

// One indicator state: `selector` gets the picture skins/qss/<file>.png.
QString Indicator(const QString& qss, const char* selector, const char* file)
{
    // The three-string arg fills all markers in one pass, so a path that itself contains %3 is not
    // substituted again.
    return QStringLiteral("%1 { image: url(%2%3.png); }\n").arg(QLatin1String(selector), qss, QLatin1String(file));
}

QString Indicators(const QString& qss, const char* control, const char* prefix)
{
    const QString c = QLatin1String(control);
    const QString p = QLatin1String(prefix);
    QString sheet = QStringLiteral("%1::indicator { width: 16px; height: 16px; }\n").arg(c);
    // Each disabled rule follows the hover rule of equal specificity, so it wins when both match.
    const struct {
        const char* state;
        const char* file;
    } states[] = {
        {":unchecked", "unchecked"},          {":unchecked:hover", "unchecked_hover"},
        {":unchecked:disabled", "unchecked_disabled"}, {":checked", "checked"},
        {":checked:hover", "checked_hover"},  {":checked:disabled", "checked_disabled"},
    };
    // With QCheckBox and check_, the state :checked:hover gives QCheckBox::indicator:checked:hover
    // and check_checked_hover.png. The qPrintable buffers are temporaries that last until the call
    // returns, which is enough because Indicator copies their text.
    for (const auto& s : states)
        sheet += Indicator(qss, qPrintable(c + QStringLiteral("::indicator") + QLatin1String(s.state)),
                           qPrintable(p + QLatin1String(s.file)));
    return sheet;
}

}  // namespace

QString SkinStyleSheet(const QString& programFolder)
{
    // No separator is added here, so programFolder must already end in a slash.
    const QString qss = programFolder + QStringLiteral("skins/qss/");
    QString sheet = PaletteSheet(QStringLiteral(
        "QLabel, QCheckBox, QRadioButton { color: @text; font-family: @font; font-size: 12px; }\n"
        "QCheckBox, QRadioButton { spacing: 6px; }\n"
        "QCheckBox:disabled, QRadioButton:disabled { color: @disabledtext; }\n"
        "QLabel#fine { color: @finetext; font-size: 11px; }\n"
        "QLabel#compact { font-size: 11px; }\n"
        "QComboBox, QLineEdit { background: white; color: @text; font-family: @font; font-size: 12px;"
        " border: 1px solid @line; border-radius: 3px; padding: 0px 6px; }\n"
        "QComboBox:disabled, QLineEdit:disabled { background: @disabledfill; color: @disabledtext;"
        " border-color: @tab; }\n"
        "QComboBox:hover, QLineEdit:hover { border-color: @accent; }\n"
        "QComboBox:disabled:hover, QLineEdit:disabled:hover { border-color: @tab; }\n"
        "QComboBox::drop-down { width: 20px; border: none; }\n"
        "QComboBox QAbstractItemView { background: white; color: @text; border: 1px solid @line;"
        " selection-background-color: @accent; selection-color: white; outline: none; }\n"
        "QLineEdit { selection-background-color: @accent; selection-color: white; }\n"));
    sheet += QStringLiteral("QComboBox::down-arrow { image: url(%1combo_arrow.png); }\n").arg(qss);
    sheet += QStringLiteral("QComboBox::down-arrow:disabled { image: url(%1combo_arrow_disabled.png); }\n").arg(qss);
    sheet += Indicators(qss, "QCheckBox", "check_");
    sheet += Indicators(qss, "QRadioButton", "radio_");
    return sheet;
}

}  // namespace orvanta
