#pragma once
// The preview window's arithmetic, apart from its widgets: where the
// decoder's picture is painted, the volume knob, the seek slider, and what
// a position event does with the decoder in file mode.

#include <cstdint>
#include <functional>

#include "engine/player_settings.h"

namespace orvanta {

struct PlayRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A picture of pictureWidth x pictureHeight fitted into area keeping its
// aspect: full width with equal top and bottom margins when its width ratio
// to the area is the larger, else full height with equal side margins.
PlayRect FitPictureInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The volume knob travels kVolumeTravel pixels right of its base.
constexpr int kVolumeTravel = 54;
int KnobLeftForVolume(int volume, int volumeBase);
int VolumeForFill(int fillWidth);
int ClampKnobLeft(int left, int volumeBase);

// The seek slider's range and its value for a position.
constexpr int kSeekMaximum = 1000;
int SeekValueFor(int64_t position, int64_t duration);
int64_t SeekPositionFor(int value, int64_t duration);
// Width of the slider's progress picture.
int SeekProgressWidth(int value, int sliderWidth);

// What the position event does with the decoder in file mode.
enum class FileModeStep {
    CatchUp,  // more than a second behind: decode, paint nothing
    Paint,    // decode the next frame and paint it
    Wait,     // the last frame is not yet due
};
FileModeStep FileModeStepFor(int64_t position, int64_t lastFrameTime);

// The most frames one position event decodes in file mode: a clip whose
// frames come faster than the position events (30 fps against 25 events a
// second) keeps up, and a decoder far behind catches up over several events
// without holding the window for long.
constexpr int kFileModeFramesPerEvent = 8;

// File mode on a position event: decodes (decodeNext, false at the end)
// until the last frame reaches position or kFileModeFramesPerEvent frames
// went, the frames on the way not painted. True when the last frame decoded
// is to be painted: it is due and at most a second behind.
bool FileModeDecodeUpTo(int64_t position, int64_t lastFrameTime, const std::function<bool(int64_t&)>& decodeNext);

// The position interval in file mode, ms, for a clip of rateNum/rateDen
// frames a second: half a picture's time, so that an event comes while
// each picture is due and none is skipped (a 30 fps clip at 40 ms events
// would show five pictures in six), from kLeastPositionIntervalMs to
// kDefaultPositionIntervalMs; the default when the rate is unknown.
int FileModePositionInterval(int rateNum, int rateDen);

// The slider shows while the mouse is this close to the picture's bottom.
constexpr int kSeekRevealDistance = 20;

}  // namespace orvanta
