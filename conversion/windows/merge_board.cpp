/*
 * Turns the state of a shared MergeMissions object into pixels, and mouse gestures back into calls
 * on that object. Painting, hit testing and dropping read the same merge_layout geometry with the
 * same scroll offsets, which keeps what is drawn and what can be clicked in agreement. A gesture
 * runs from press through move to release: the press fills dragged_ or sets selecting_, a move may
 * turn the carried tiles into a drag, and the release applies the result and resets that state.
 * Mission ids double as indexes into Missions() and as bar rows, and video numbers are indexes
 * into Videos().
 */
#include "conversion/windows/merge_board.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "conversion/merge_layout.h"
#include "core/task_record.h"
#include "widgets/house_palette.h"

namespace orvanta {

namespace ml = merge_layout;

namespace {

// Compared with the Manhattan length and must be exceeded: a move of 3 right and 1 down (4) is
// still a click, 3 right and 2 down (5) starts a drag.
constexpr int kDragDistance = 4;
constexpr QRgb kDropLine = qRgb(214, 40, 40);

QFont HouseFont(int pixels, bool bold = false)
{
    QFont font(palette::kFontFamily);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Cuts after the last '/'; a path without one is returned whole.
QString FileNameOnly(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

// The missions are held by reference, so the object must outlive the board.
MergeBoard::MergeBoard(MergeMissions& missions, QWidget* parent) : QWidget(parent), missions_(missions)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setFixedSize(ml::kBoxWidth, ml::kBoxHeight);
    setMouseTracking(true);
    // paintEvent covers the whole widget with its own image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MergeBoard::SetThumbnail(const std::string& file, const QImage& picture)
{
    // The size must match the picture rectangle in drawTile, which draws the image at its top left
    // corner without scaling. A second picture for the same file replaces the first.
    thumbnails_[file] = picture.scaled(60, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void MergeBoard::ScrollTiles(int rows)
{
    const int total = ml::TileRows(static_cast<int>(missions_.LooseVideos().size()));
    // When there are fewer rows than fit, the inner max makes the upper limit 0, so the clamp
    // range is never inverted.
    rowOffset_ = std::clamp(rowOffset_ + rows, 0, std::max(0, total - ml::kVisibleTileRows));
    update();
}

void MergeBoard::ScrollBars(int rows)
{
    const int total = static_cast<int>(missions_.Missions().size());
    barOffset_ = std::clamp(barOffset_ + rows, 0, std::max(0, total - ml::kVisibleBars));
    update();
}

void MergeBoard::ScrollMissionVideos(int columns)
{
    int id = missions_.SelectedMission();
    // With no mission selected the scroll applies to the topmost bar in view. The id is used as an
    // index below, so it is held within the list.
    if (id < 0 && !missions_.Missions().empty())
        id = std::max(0, std::min(barOffset_, static_cast<int>(missions_.Missions().size()) - 1));
    if (id < 0)
        return;
    const int count = missions_.Missions()[static_cast<size_t>(id)].count;
    const int fits = (ml::kBoxWidth - ml::kMissionTileLeft) / ml::kMissionTilePitch;
    // The index operator creates a zero entry on first use, and the reference writes the clamped
    // value straight back into the map.
    int& offset = columnOffsets_[id];
    // The last offset is the one that still fills the row: if seven tiles fit and the mission has
    // ten, the offset runs from 0 to 3.
    offset = std::clamp(offset + columns, 0, std::max(0, count - fits));
    update();
}

// Looks up with find instead of the index operator, so that const callers such as the painting add
// no entries; a mission that was never scrolled starts at 0.
int MergeBoard::columnOffset(int mission) const
{
    const auto it = columnOffsets_.find(mission);
    return it == columnOffsets_.end() ? 0 : it->second;
}

// Above kUpperBottom only a loose video can be hit and mission stays -1. Below it a point on a bar
// gives the mission, and also the video if one lies there, so callers test video first.
MergeBoard::Hit MergeBoard::hitAt(QPoint p) const
{
    Hit hit;
    if (p.y() < ml::kUpperBottom) {
        const std::vector<int> loose = missions_.LooseVideos();
        for (size_t i = 0; i < loose.size(); ++i) {
            const ml::Box tile = ml::LooseTile(static_cast<int>(i), rowOffset_);
            if (ml::LooseTileVisible(tile) && tile.Contains(p.x(), p.y()))
                hit.video = loose[i];
        }
        return hit;
    }
    hit.mission = ml::BarRowAt(p.y(), barOffset_, static_cast<int>(missions_.Missions().size()));
    if (hit.mission >= 0) {
        // MissionVideoAt gives a place within the mission; the member list translates it into an
        // index into Videos().
        const std::vector<int> members = missions_.MissionVideos(hit.mission);
        const int k = ml::MissionVideoAt(p.x(), columnOffset(hit.mission), static_cast<int>(members.size()));
        if (k >= 0)
            hit.video = members[static_cast<size_t>(k)];
    }
    return hit;
}

// Paints from back to front: backgrounds, hints, loose tiles, bars with their videos, then the
// selection rectangle and the carried tile, which have to lie over everything else.
void MergeBoard::paintEvent(QPaintEvent*)
{
    QImage surface(size(), QImage::Format_RGB32);
    QPainter p(&surface);
    p.fillRect(surface.rect(), QColor(palette::kWhite));
    p.fillRect(0, ml::kUpperBottom, width(), height() - ml::kUpperBottom, QColor(palette::kCanvas));
    p.setPen(QColor(palette::kLine));
    p.drawLine(0, ml::kUpperBottom - 1, width(), ml::kUpperBottom - 1);

    const std::vector<int> loose = missions_.LooseVideos();
    if (loose.empty()) {
        p.setFont(HouseFont(13));
        p.setPen(QColor(palette::kFineText));
        p.drawText(QRect(0, 0, width(), ml::kUpperBottom), Qt::AlignCenter,
                   missions_.Missions().empty() ? QStringLiteral("Add videos to the task list to merge them.")
                                                : QStringLiteral("Every video is in a merge item."));
    } else if (missions_.Missions().empty()) {
        p.setFont(HouseFont(12));
        p.setPen(QColor(palette::kFineText));
        p.drawText(QRect(0, ml::kUpperBottom, width(), ml::kBarHeight), Qt::AlignCenter,
                   QStringLiteral("Select videos and press \"New item\", then drag more onto an item."));
    }
    for (size_t i = 0; i < loose.size(); ++i) {
        const ml::Box tile = ml::LooseTile(static_cast<int>(i), rowOffset_);
        if (ml::LooseTileVisible(tile))
            drawTile(p, tile.x, tile.y, missions_.Videos()[static_cast<size_t>(loose[i])]);
    }

    const QPoint at = mapFromGlobal(QCursor::pos());
    // Outside a drag the row is -1, which matches no mission, so no drop line is drawn.
    const int hoverRow =
        dragging_ ? ml::BarRowAt(at.y(), barOffset_, static_cast<int>(missions_.Missions().size())) : -1;
    for (const MergeMission& m : missions_.Missions()) {
        const int top = ml::BarTop(m.id, barOffset_);
        if (!ml::BarVisible(top))
            continue;
        drawBar(p, top, m);
        const std::vector<int> members = missions_.MissionVideos(m.id);
        for (size_t k = 0; k < members.size(); ++k) {
            const int left = ml::MissionTileLeft(static_cast<int>(k), columnOffset(m.id));
            if (ml::MissionTileVisible(left))
                drawTile(p, left, top, missions_.Videos()[static_cast<size_t>(members[k])]);
        }
        if (hoverRow == m.id) {
            // The same DropPlace call decides in dropAt where the videos go, so the line marks the
            // real target.
            const int place = ml::DropPlace(at.x(), columnOffset(m.id), static_cast<int>(members.size()));
            p.fillRect(ml::DropLineX(place, columnOffset(m.id)), top, 2, ml::kBarHeight, QColor(kDropLine));
        }
    }

    if (selecting_) {
        // A dotted rectangle, drawn inverting so that it reads on any tile.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // White XORed with the pixels already in the surface inverts each channel, for example 40
        // becomes 215. The tiles must therefore be painted before this.
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(pressedAt_, mouseAt_).normalized());
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (dragging_ && !dragged_.empty()) {
        p.setOpacity(0.7);
        // Only the first carried video is shown, half transparent and centred under the pointer,
        // even when several are being dragged.
        drawTile(p, mouseAt_.x() - ml::kTileWidth / 2, mouseAt_.y() - ml::kTileHeight / 2,
                 missions_.Videos()[static_cast<size_t>(dragged_.front())]);
        p.setOpacity(1);
    }
    // The painter on the image is ended before the finished image is copied to the widget.
    p.end();
    QPainter(this).drawImage(0, 0, surface);
}

// x and y are the corner of the whole tile cell. Picture (x + 15, 60 wide) and name (x + 10, 70
// wide) share the centre x + 45. A file without a thumbnail gets a plain filled block.
void MergeBoard::drawTile(QPainter& p, int x, int y, const MergeVideo& video) const
{
    const QRect frame(x + 2, y + 1, ml::kTileWidth - 4, ml::kTileHeight - 2);
    p.setPen(QColor(video.selected ? palette::kAccent : palette::kLine));
    p.setBrush(QColor(video.selected ? palette::kAccentPale : palette::kWhite));
    p.drawRoundedRect(frame, 3, 3);
    const auto it = thumbnails_.find(video.file);
    const QRect picture(x + 15, y + 2, 60, 40);
    if (it != thumbnails_.end())
        p.drawImage(picture.topLeft(), it->second);
    else
        p.fillRect(picture, QColor(palette::kText));
    p.setFont(HouseFont(11));
    p.setPen(QColor(video.selected ? palette::kAccent : palette::kText));
    const QRect name(x + 10, y + 44, 70, 14);
    p.drawText(name, Qt::AlignCenter,
               p.fontMetrics().elidedText(FileNameOnly(video.file), Qt::ElideRight, name.width()));
    if (video.selected) {
        p.setPen(QPen(QColor(palette::kAccent), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(picture.adjusted(-1, -1, 1, 1));
    }
}

// Draws the bar and its caption column only; paintEvent adds the mission's videos on top
// afterwards, to the right of the separator line.
void MergeBoard::drawBar(QPainter& p, int top, const MergeMission& mission) const
{
    const QRect bar(0, top, ml::kBarWidth, ml::kBarHeight);
    p.setPen(QColor(mission.selected ? palette::kAccent : palette::kLine));
    p.setBrush(QColor(mission.selected ? palette::kAccentPale : palette::kTabHover));
    // An outline drawn with a 1 px pen reaches one pixel past the rectangle's width and height,
    // hence the shrinking by one.
    p.drawRoundedRect(bar.adjusted(0, 0, -1, -1), 4, 4);
    if (mission.selected)
        p.fillRect(0, top + 4, 3, ml::kBarHeight - 8, QColor(palette::kAccent));
    p.setPen(QColor(palette::kText));
    p.setFont(HouseFont(12, true));
    p.drawText(QRect(8, top + 10, 125, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(mission.title));
    p.setFont(HouseFont(11));
    p.setPen(QColor(palette::kFineText));
    p.drawText(QRect(8, top + 32, 125, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Subfile(s): %1").arg(mission.count));
    p.drawText(QRect(8, top + 46, 125, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(FormatClock(mission.duration)));
    p.setPen(QColor(palette::kLine));
    p.drawLine(ml::kMissionTileLeft - 4, top + 6, ml::kMissionTileLeft - 4, top + ml::kBarHeight - 6);
}

// Decides which gesture begins. A tile fills dragged_, a bar selects its mission and starts
// nothing, and an empty place starts the rectangle. The leftovers of an earlier gesture are
// cleared first.
void MergeBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = mouseAt_ = event->position().toPoint();
    dragged_.clear();
    dragging_ = selecting_ = false;
    const bool adding = event->modifiers() & Qt::ControlModifier;
    const Hit hit = hitAt(pressedAt_);
    if (hit.video >= 0) {
        const MergeVideo& v = missions_.Videos()[static_cast<size_t>(hit.video)];
        // Ctrl toggles the tile. Without it, a loose tile that is already selected leaves the
        // selection alone, so that a group can be picked up by any of its members; a mission's
        // video is always selected by itself.
        if (adding)
            missions_.SelectVideo(hit.video, !v.selected);
        else if (!v.selected || v.mission >= 0)
            missions_.SelectOnlyVideo(hit.video);
        // A mission's video travels alone, loose ones with all other selected loose tiles,
        // including those scrolled out of view. The list is built after the selection change
        // above, so it reflects the new selection.
        if (v.mission >= 0) {
            dragged_ = {hit.video};
        } else {
            for (int i : missions_.LooseVideos())
                if (missions_.Videos()[static_cast<size_t>(i)].selected)
                    dragged_.push_back(i);
        }
    } else if (hit.mission >= 0) {
        missions_.ClearSelection();
        missions_.SelectMission(hit.mission);
    } else {
        if (!adding)
            missions_.ClearSelection();
        selecting_ = true;
    }
    update();
}

void MergeBoard::mouseMoveEvent(QMouseEvent* event)
{
    mouseAt_ = event->position().toPoint();
    // Once set, dragging_ stays on until the release, even if the pointer returns to where it was
    // pressed.
    if (!dragged_.empty() && !dragging_ && (mouseAt_ - pressedAt_).manhattanLength() > kDragDistance)
        dragging_ = true;
    // Mouse tracking delivers moves without a button held too; those need no repaint.
    if (dragging_ || selecting_)
        update();
}

// A press on a tile released within the drag distance drops nothing. Ctrl is read anew here, so
// its state at release decides whether the rectangle adds. dragged_ is cleared last because dropAt
// reads it.
void MergeBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mouseAt_ = event->position().toPoint();
    if (dragging_)
        dropAt(mouseAt_);
    else if (selecting_)
        selectInRectangle(event->modifiers() & Qt::ControlModifier);
    dragging_ = selecting_ = false;
    dragged_.clear();
    update();
}

// A drop on a bar places the videos there, one above kUpperBottom releases them from their
// mission, and one below the last bar does nothing.
void MergeBoard::dropAt(QPoint p)
{
    const int missions = static_cast<int>(missions_.Missions().size());
    const int row = ml::BarRowAt(p.y(), barOffset_, missions);
    bool changed = false;
    if (row >= 0) {
        int place = ml::DropPlace(p.x(), columnOffset(row), missions_.Missions()[static_cast<size_t>(row)].count);
        for (int video : dragged_) {
            // A video moved within its own mission leaves a gap before the place.
            const MergeVideo& v = missions_.Videos()[static_cast<size_t>(video)];
            // The place was computed while the video was still in the row. Dragging position 0 to
            // place 3 therefore passes 2, since the later videos move up by one.
            if (v.mission == row && v.position < place)
                --place;
            // The call stands left of the || so that it runs for every video, even after changed
            // is true. place++ puts the next video behind this one and keeps their order.
            changed = missions_.PlaceVideo(video, row, place++) || changed;
        }
    } else if (p.y() < ml::kUpperBottom) {
        for (int video : dragged_)
            changed = missions_.Release(video) || changed;
    }
    if (changed)
        emit edited();
}

void MergeBoard::selectInRectangle(bool adding)
{
    const QRect r = QRect(pressedAt_, mouseAt_).normalized();
    // The extra pixel matches the drawn outline, which covers one more than the rectangle's width
    // and height.
    const ml::Box band{r.x(), r.y(), r.width() + 1, r.height() + 1};
    const std::vector<int> loose = missions_.LooseVideos();
    for (size_t i = 0; i < loose.size(); ++i) {
        const ml::Box tile = ml::LooseTile(static_cast<int>(i), rowOffset_);
        // Without Ctrl, loose tiles outside the band are deselected, among them those scrolled out
        // of view; with Ctrl they keep their state.
        if (ml::LooseTileVisible(tile) && tile.Meets(band))
            missions_.SelectVideo(loose[i], true);
        else if (!adding)
            missions_.SelectVideo(loose[i], false);
    }
}

void MergeBoard::wheelEvent(QWheelEvent* event)
{
    // A positive delta means the wheel turned away from the user and goes to earlier rows. One
    // event moves one row, whatever the size of the delta.
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    if (event->position().y() < ml::kUpperBottom)
        ScrollTiles(step);
    else
        ScrollBars(step);
}

}  // namespace orvanta
