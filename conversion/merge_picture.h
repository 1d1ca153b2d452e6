#pragma once
// A merge part without a picture (a song) in a mission of videos is shown
// over a black picture of the common frame, so that the joined video runs
// on while it plays: a small black still image, repeated by the part's
// video filters for as long as its sound lasts, stands in for the picture.

#include <cstdint>
#include <string>

#include "conversion/build_settings.h"
#include "core/task_record.h"

namespace orvanta {

// The part's conversion reads a picture of its own: a video of some size,
// not a song (whose cover picture its input options leave out).
bool ShowsPicture(const TDVDItem& part, const BuildSettings& settings);

// Writes the small black still image to path (a greyscale PGM).
bool WriteBlackPicture(const std::string& path, std::string& error);

// While it lives, part looks to the command builder like a video of the
// common frame at the common frame rate; its own facts come back after.
class PictureStandIn {
public:
    PictureStandIn(TDVDItem& part, int32_t width, int32_t height, double frameRate);
    ~PictureStandIn();
    PictureStandIn(const PictureStandIn&) = delete;
    PictureStandIn& operator=(const PictureStandIn&) = delete;

private:
    TDVDItem& part_;
    int32_t width_, height_;
    std::string aspect_;
    double frameRate_;
    int32_t aspectClass_;
};

// The output options of such a part: the still image (the engine task's
// second input) repeated before the other video filters.
std::string WithRepeatedPicture(const std::string& options);

// The frame rate a stand-in picture runs at where no rate is known yet.
inline constexpr double kStandInFrameRate = 25;

// The maps of such a part's two inputs: the still image's picture, the
// part's own sound.
inline constexpr const char* kPictureMaps = " -map 1:v:0 -map 0:a:0";

}  // namespace orvanta
