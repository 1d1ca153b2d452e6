/*
 * Chooses the image an element shows: a stored frame or a blend. Tick asks the fade state for a
 * step and turns its outcome into a frame index or a fresh blend. A negative shown_ means blend_
 * is the image.
 */
#include "widgets/glint_face.h"

#include "widgets/fade_blender.h"

namespace orvanta {

void GlintFace::SetFrames(const StripFrames& frames)
{
    frames_ = frames;
    normal_ = ToBlendFormat(frames_[kFrameNormal]);
    hover_ = ToBlendFormat(frames_[kFrameHover]);
    // A blend on show was made from the old frames, so it is made again at the current level, or
    // dropped for the normal frame.
    if (shown_ < 0 && !BlendFrames(normal_, hover_, fade_.Level(), blend_))
        shown_ = kFrameNormal;
}

const QImage& GlintFace::Frame(int index) const
{
    // Static, because a reference to it is returned for an index outside the strip.
    static const QImage none;
    if (index < 0 || index >= kStripFrameCount)
        return none;
    return frames_[static_cast<size_t>(index)];
}

const QImage& GlintFace::Image() const
{
    return shown_ < 0 ? blend_ : Frame(shown_);
}

void GlintFace::Show(int frame)
{
    fade_.Stop();
    shown_ = frame;
}

void GlintFace::ShowHover()
{
    Show(kFrameHover);
    fade_.SetLevel(FadeState::kMaxLevel);
}

void GlintFace::ShowNormal()
{
    Show(kFrameNormal);
    fade_.SetLevel(0);
}

bool GlintFace::Tick()
{
    const FadeState::Step step = fade_.Advance();
    switch (step.outcome) {
    case FadeState::Outcome::Idle:
        return false;
    case FadeState::Outcome::ReachedHover:
        shown_ = kFrameHover;
        return false;
    case FadeState::Outcome::ReachedNormal:
        shown_ = kFrameNormal;
        return false;
    case FadeState::Outcome::Blend:
        // Frames that cannot be blended (none, or of different sizes) show
        // the frame the fade is heading for.
        shown_ = BlendFrames(normal_, hover_, step.level, blend_) ? -1
                 : fade_.FadingIn()                                ? kFrameHover
                                                                   : kFrameNormal;
        // Still true when blending failed, so the owner's timer keeps running until the level
        // reaches its end.
        return true;
    }
    return false;
}

}  // namespace orvanta
