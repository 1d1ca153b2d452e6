/*
 * Keeps a decoder's pictures in step with the player's clock and derives from the frame rate how
 * often the clock should report.
 */
#include "editing/file_mode_pictures.h"

#include "editing/play_rules.h"

namespace orvanta {

bool FileModePictures::FollowClock(int64_t position)
{
    return FileModeDecodeUpTo(position, decoder_.FrameTime(), [this](int64_t& frameTime) {
        if (!decoder_.DecodeFrame())
            return false;
        // Handing the new time back is what lets the decode loop see it has reached the clock.
        frameTime = decoder_.FrameTime();
        return true;
    });
}

int FileModePictures::PositionInterval() const
{
    TVideoStreamInfo video;
    return decoder_.GetVideoInfo(video) ? FileModePositionInterval(video.FrameRateNum, video.FrameRateDen)
                                        : kDefaultPositionIntervalMs;
}

}  // namespace orvanta
