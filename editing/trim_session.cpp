/*
 * Holds a working copy of the section as times and as marker places, and leaves the task's times
 * alone until Store. Open comes first, since it loads the duration used to convert between pixels
 * and times. A drag runs PressMarker, MoveMarker, ReleaseMarker; the release leaves a pending
 * snap, which SnapTo or the next PositionStep, whichever comes first, uses up by replacing the
 * selected time with the reported position.
 */
#include "editing/trim_session.h"

#include "core/task_record.h"
#include "editing/trim_player.h"
#include "editing/trim_section.h"

namespace orvanta {

void TrimSession::Open(const TDVDItem& task)
{
    selected_ = TrimMarker::Start;
    changed_ = false;
    playSection_ = false;
    pendingSnap_ = false;
    dragging_ = false;
    start_ = task.TrimStart;
    end_ = task.TrimEnd;
    duration_ = task.Duration;
    if (task.TrimSet)
        placeMarkers(trim::StartMarkerLeft(start_, duration_), trim::EndMarkerLeft(end_, duration_));
    else
        placeHome();
}

void TrimSession::PressMarker(TrimMarker marker, int cursorX)
{
    dragging_ = true;
    dragged_ = marker;
    lastX_ = cursorX;
}

bool TrimSession::MoveMarker(int cursorX)
{
    if (!dragging_)
        return false;
    changed_ = true;
    const int dx = cursorX - lastX_;
    // Each move counts from the previous one, not from the press: a press at 100 followed by moves
    // to 104 and 107 gives dx 4, then 3.
    lastX_ = cursorX;
    if (dragged_ == TrimMarker::Start) {
        placeMarkers(trim::DragStartMarker(startLeft_, endLeft_, dx), endLeft_);
        // The time is read back from the placed marker, so it reflects whatever limit the drag
        // helper applied to the move.
        start_ = trim::StartMarkerTime(startLeft_, duration_);
    } else {
        placeMarkers(startLeft_, trim::DragEndMarker(startLeft_, endLeft_, dx));
        end_ = trim::EndMarkerTime(endLeft_, duration_);
    }
    return true;
}

int64_t TrimSession::ReleaseMarker()
{
    dragging_ = false;
    selected_ = dragged_;
    pendingSnap_ = true;
    return SelectedTime();
}

void TrimSession::SnapTo(int64_t reached)
{
    if (!pendingSnap_)
        return;
    setSelectedTime(reached);
    pendingSnap_ = false;
}

TrimPositionStep TrimSession::PositionStep(int64_t position, int64_t fileDuration)
{
    TrimPositionStep step;
    step.progressWidth = trim::ProgressWidth(position, fileDuration);
    // Judged before a pending snap is taken, so the position is compared with the end as it stood
    // when the event arrived.
    step.pause = playSection_ && position > end_;
    if (pendingSnap_) {
        setSelectedTime(position);
        pendingSnap_ = false;
        step.sectionChanged = true;
    }
    return step;
}

void TrimSession::StepMarker(TrimPlayer& player, bool forward, const std::function<void()>& betweenSeeks)
{
    int64_t m = SelectedTime();
    if (player.CurrentPosition() != m)
        player.Seek(m, TrimPlayer::kSeekKeyFrame, true);
    const int64_t p0 = player.CurrentPosition();
    const int64_t step = forward ? kStepUs : -kStepUs;
    // Key-frame seeks can land back where they began, so the target grows until the position
    // moves. Forward from 5,000,000, the first seek asks for 6,000,000; if the player still
    // reports its old position, the next asks for 7,000,000.
    for (int pass = 0; pass < kStepPasses; ++pass) {
        const int64_t now = player.CurrentPosition();
        if (forward ? now > p0 : now < p0)
            break;
        player.Seek(m + step, TrimPlayer::kSeekKeyFrame, true);
        if (betweenSeeks)
            betweenSeeks();
        m += step;
    }
    setSelectedTime(player.CurrentPosition());
    // Keeps the section length from going negative; a crossing leaves an empty section.
    if (end_ < start_)
        end_ = start_;
    if (selected_ == TrimMarker::Start)
        placeMarkers(trim::StartMarkerLeft(start_, duration_), endLeft_);
    else
        placeMarkers(startLeft_, trim::EndMarkerLeft(end_, duration_));
}

void TrimSession::Reset(TDVDItem& task)
{
    changed_ = true;
    placeHome();
    start_ = 0;
    end_ = duration_;
    task.TrimSet = false;
}

void TrimSession::Store(TDVDItem& task) const
{
    StoreSection(task, start_, end_);
}

std::string TrimSession::SectionText() const
{
    return FormatClock(SectionLength());
}

void TrimSession::placeMarkers(int startLeft, int endLeft)
{
    startLeft_ = startLeft;
    endLeft_ = endLeft;
    range_ = trim::RangeBarBetween(startLeft, endLeft);
}

void TrimSession::placeHome()
{
    startLeft_ = trim::kStartMarkerHome;
    endLeft_ = trim::kEndMarkerHome;
    range_ = trim::RangeBar{};
}

void TrimSession::setSelectedTime(int64_t time)
{
    if (selected_ == TrimMarker::Start)
        start_ = time;
    else
        end_ = time;
}

}  // namespace orvanta
