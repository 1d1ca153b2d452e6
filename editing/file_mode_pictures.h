#pragma once
// FileModePictures: the pictures of a file the player plays in file mode.
// The player gives the sound and the clock with its video switched off;
// on each of its position events this decodes the file's video up to the
// clock (FileModeDecodeUpTo) and tells whether the last picture decoded is
// to be shown. The preview window and bench/player_window_play both follow
// the clock through it.

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/ff_decoder.h"

namespace orvanta {

class FileModePictures {
public:
    explicit FileModePictures(TFFDecoder& decoder) : decoder_(decoder) {}

    // A position event: decodes up to position. True when the decoder's
    // last picture is to be shown now.
    bool FollowClock(int64_t position);
    // The last decoded picture into picture, as CopyFrameToBitmap gives it.
    bool CopyPicture(Bitmap& picture) const { return decoder_.CopyFrameToBitmap(picture); }
    int64_t PictureTime() const { return decoder_.FrameTime(); }
    // The player's position interval for the decoder's file
    // (FileModePositionInterval of its video's frame rate).
    int PositionInterval() const;

private:
    TFFDecoder& decoder_;
};

}  // namespace orvanta
