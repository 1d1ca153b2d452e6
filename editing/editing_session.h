#pragma once
// What the crop and effects windows' working states share, as the window
// drives them: loading from the task, the shown picture, where the frame
// goes on opening, the frame's moves, the changed flag and Reset's enabled
// state, and OK's writing into the task.

#include "editing/crop_geometry.h"
#include "editing/preview_playback.h"

namespace orvanta {

struct TDVDItem;

class EditingSession {
public:
    virtual ~EditingSession() = default;

    // Opening: the working values from the task; nothing changed yet.
    virtual void Load(const TDVDItem& task) = 0;
    // The decoded picture the views show, with its place in the left view.
    ShownPicture& Shown() { return shown_; }
    const ShownPicture& Shown() const { return shown_; }
    // Where the frame goes on opening.
    virtual ViewFrame OpeningFrame(const TDVDItem& task) const = 0;
    // The frame was moved or resized by the user.
    virtual void FrameMoved() { Touched(); }
    // OK: the working values into the task.
    virtual void Store(const ViewFrame& frame, TDVDItem& task) const = 0;

    bool Changed() const { return changed_; }
    bool ResetEnabled() const { return resetEnabled_; }

protected:
    // A fresh opening: nothing changed, Reset off, no picture.
    void Opened()
    {
        changed_ = false;
        resetEnabled_ = false;
        shown_.Clear();
    }
    // A change by the user: Cancel asks to save, Reset is on.
    void Touched()
    {
        changed_ = true;
        resetEnabled_ = true;
    }
    void ResetDone() { resetEnabled_ = false; }

private:
    ShownPicture shown_;
    bool changed_ = false;
    bool resetEnabled_ = false;
};

}  // namespace orvanta
