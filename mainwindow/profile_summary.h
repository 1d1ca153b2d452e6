#pragma once
// The profile area of the main window below the profile button: the large
// picture of the current profile composited over the window's background,
// and the three summary labels.

#include <QImage>
#include <QPoint>
#include <QString>

#include "core/profile_catalog.h"
#include "core/task_record.h"

class QWidget;

namespace orvanta {

class TGlintImage;
class TGlintLabel;

class ProfileSummary {
public:
    static constexpr QPoint kPictureAt{777, 200};
    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 230;
    static constexpr int kLabelLeft = 792;
    static constexpr int kLabelTops[3] = {472, 496, 520};
    static constexpr int kLabelWidth = 194;
    static constexpr int kLabelHeight = 18;

    // window: the main window, parent of the controls; background: its
    // background picture; programFolder with its trailing "/".
    ProfileSummary(QWidget* window, QImage background, QString programFolder);

    // Shows profile f: the labels from SummaryLines, the picture
    // Format/<Picture>.png (Format/generic.png when it has none) over the
    // background copy.
    void ShowProfileSummary(const TFormat& f, const TaskList& tasks);

    // The 200 x 230 rectangle of background at `at` with picture drawn over
    // it through its alpha channel.
    static QImage ComposePicture(const QImage& background, QPoint at, const QImage& picture);

    TGlintImage* Picture = nullptr;
    TGlintLabel* Labels[3] = {};

private:
    QImage background_;
    QString folder_;
};

}  // namespace orvanta
