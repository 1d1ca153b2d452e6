#pragma once
// PaintBox1 of the merge window: draws the loose tiles, the mission bars and
// their videos off-screen, and turns the mouse into the window's edits:
// clicking selects, dragging on an empty place selects by rectangle,
// dragging tiles onto a bar puts them into that mission at the marked place
// (within a mission it moves them), dragging a mission's video up to the
// tiles takes it out again. The wheel scrolls the area under the mouse.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "conversion/merge_missions.h"

namespace orvanta {

class MergeBoard : public QWidget {
    Q_OBJECT

public:
    MergeBoard(MergeMissions& missions, QWidget* parent);

    // The tile pictures: each file's thumbnail, shrunk to 60 x 40.
    void SetThumbnail(const std::string& file, const QImage& picture);

    // Scrolling: tile rows up and down, bars up and down, the selected
    // mission's videos left and right. Each keeps within what there is.
    void ScrollTiles(int rows);
    void ScrollBars(int rows);
    void ScrollMissionVideos(int columns);
    int TileRowOffset() const { return rowOffset_; }
    int BarOffset() const { return barOffset_; }

signals:
    // The missions were edited by the mouse.
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Hit {
        int video = -1;    // tile index, -1 none
        int mission = -1;  // bar row under the point, -1 none
    };
    Hit hitAt(QPoint p) const;
    int columnOffset(int mission) const;
    void drawTile(QPainter& p, int x, int y, const MergeVideo& video) const;
    void drawBar(QPainter& p, int top, const MergeMission& mission) const;
    void dropAt(QPoint p);
    void selectInRectangle(bool adding);

    MergeMissions& missions_;
    std::map<std::string, QImage> thumbnails_;
    std::map<int, int> columnOffsets_;  // by mission id
    int rowOffset_ = 0;
    int barOffset_ = 0;

    // The mouse: a press that may become a drag or a selection rectangle.
    QPoint pressedAt_;
    QPoint mouseAt_;
    std::vector<int> dragged_;  // tile indexes carried
    bool dragging_ = false;
    bool selecting_ = false;
};

}  // namespace orvanta
