/*
 * Creates one picture and three labels on the window, then only changes their contents when
 * another profile or task state is to be shown. The picture is composed over the piece of window
 * background behind it, so its transparent parts seem to let the window through.
 */
#include "mainwindow/profile_summary.h"

#include "widgets/house_palette.h"

#include <QFile>
#include <QPainter>

#include "core/profile_summary_lines.h"
#include "widgets/glint_image.h"
#include "widgets/glint_label.h"

namespace orvanta {

ProfileSummary::ProfileSummary(QWidget* window, QImage background, QString programFolder)
    : background_(std::move(background)), folder_(std::move(programFolder))
{
    // The window is the Qt parent of the picture and the labels, so it deletes them; this object
    // only points to them.
    Picture = new TGlintImage(window);
    Picture->setObjectName(QStringLiteral("Profile_image"));
    Picture->setGeometry(kPictureAt.x(), kPictureAt.y(), kPictureWidth, kPictureHeight);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    for (int i = 0; i < 3; ++i) {
        auto* label = new TGlintLabel(window);
        label->setObjectName(QStringLiteral("Profile_label%1").arg(i + 1));
        label->setTransparent(true);
        label->setFont(font);
        label->setFontColor(QColor(palette::kText));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(kLabelLeft, kLabelTops[i], kLabelWidth, kLabelHeight);
        Labels[i] = label;
    }
}

void ProfileSummary::ShowProfileSummary(const TFormat& f, const TaskList& tasks)
{
    // The loop below reads three lines, one for each label, in the order SummaryLines gives them.
    const auto lines = SummaryLines(f, tasks);
    for (int i = 0; i < 3; ++i)
        Labels[i]->setCaption(QString::fromStdString(lines[static_cast<size_t>(i)]));
    QString file = folder_ + QStringLiteral("Format/") + QString::fromStdString(f.Picture) + QStringLiteral(".png");
    // The empty name is tested separately, since it would otherwise look for "Format/.png".
    if (f.Picture.empty() || !QFile::exists(file))
        file = folder_ + QStringLiteral("Format/generic.png");
    // A picture that does not load leaves the background alone.
    Picture->setPicture(ComposePicture(background_, kPictureAt, QImage(file)));
}

QImage ProfileSummary::ComposePicture(const QImage& background, QPoint at, const QImage& picture)
{
    QImage result(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    // White remains where the background is missing or does not reach.
    result.fill(Qt::white);
    QPainter painter(&result);
    // The source rectangle starts at the picture's place in the window and lands at 0, 0 of the
    // result, so the cut lines up with the background around it.
    if (!background.isNull())
        painter.drawImage(QPoint(0, 0), background, QRect(at, QSize(kPictureWidth, kPictureHeight)));
    // The picture is drawn from the top left corner without scaling: a larger one is cut off, a
    // smaller one leaves background visible.
    if (!picture.isNull())
        painter.drawImage(QPoint(0, 0), picture);
    return result;
}

}  // namespace orvanta
