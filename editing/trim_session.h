#pragma once
// The trim window's working state without the window: the section being
// chosen (working start and end), the two markers' places, the selected
// marker, the changed, play-section and pending-snap flags, and the steps
// that change them: opening on a task, dragging and releasing a marker,
// each position the player reports, one-second marker stepping, Reset and
// what OK stores.

#include <cstdint>
#include <functional>
#include <string>

#include "editing/trim_geometry.h"

namespace orvanta {

struct TDVDItem;
class TrimPlayer;

enum class TrimMarker { Start, End };

// What a position event changes on the window.
struct TrimPositionStep {
    int progressWidth = 0;
    bool pause = false;        // play-section passed the working end
    bool sectionChanged = false;  // a pending snap moved a working time
};

class TrimSession {
public:
    // Stepping gives up after this many seeks.
    static constexpr int kStepPasses = 51;
    static constexpr int64_t kStepUs = 1000000;

    // Opening: selected marker start, flags cleared, the working section
    // and the markers from the task (home places unless TrimSet).
    void Open(const TDVDItem& task);

    // A marker drag: pressed at cursor x, moved to cursor x (screen
    // coordinates), released. Move returns whether a marker is being
    // dragged. Release selects the marker, sets the pending snap and
    // returns the time to seek to.
    void PressMarker(TrimMarker marker, int cursorX);
    bool MoveMarker(int cursorX);
    int64_t ReleaseMarker();
    bool Dragging() const { return dragging_; }
    TrimMarker DraggedMarker() const { return dragged_; }

    // The position a waited seek after the release really reached: the
    // pending snap takes it at once, so that a position event the player
    // posted before that seek cannot move the section back.
    void SnapTo(int64_t reached);

    // Each player position while the window shows.
    TrimPositionStep PositionStep(int64_t position, int64_t fileDuration);

    // "Play" clears play-section; "Play section" sets it after playing.
    void SetPlaySection(bool on) { playSection_ = on; }

    // "Next frame" (forward) and "Previous frame": moves the selected
    // marker by whole seconds until the player's position has really moved
    // past where it stood, at most kStepPasses seeks, then takes the
    // position the player reports. betweenSeeks runs after each seek (the
    // window lets pending events run).
    void StepMarker(TrimPlayer& player, bool forward, const std::function<void()>& betweenSeeks);

    // Reset: the whole source, markers home, changed; the task's TrimSet
    // is cleared at once.
    void Reset(TDVDItem& task);
    // OK's steps: the section, TrimSet, SizeText and Status into the task.
    void Store(TDVDItem& task) const;

    int64_t Start() const { return start_; }
    int64_t End() const { return end_; }
    int64_t Duration() const { return duration_; }
    int64_t SectionLength() const { return end_ - start_; }
    // The section length as the window shows it ("hh:mm:ss").
    std::string SectionText() const;
    int StartLeft() const { return startLeft_; }
    int EndLeft() const { return endLeft_; }
    trim::RangeBar Range() const { return range_; }
    TrimMarker Selected() const { return selected_; }
    int64_t SelectedTime() const { return selected_ == TrimMarker::Start ? start_ : end_; }
    bool Changed() const { return changed_; }
    bool PlaySection() const { return playSection_; }
    bool PendingSnap() const { return pendingSnap_; }

private:
    void setSelectedTime(int64_t time);
    void placeMarkers(int startLeft, int endLeft);
    void placeHome();

    int64_t start_ = 0;
    int64_t end_ = 0;
    int64_t duration_ = 0;
    int startLeft_ = trim::kStartMarkerHome;
    int endLeft_ = trim::kEndMarkerHome;
    // The whole track at home (17, 866); between the markers once placed.
    trim::RangeBar range_;
    TrimMarker selected_ = TrimMarker::Start;
    bool changed_ = false;
    bool playSection_ = false;
    bool pendingSnap_ = false;
    bool dragging_ = false;
    TrimMarker dragged_ = TrimMarker::Start;
    int lastX_ = 0;
};

}  // namespace orvanta
