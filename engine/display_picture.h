#pragma once
// DisplayPicture: turns a video stream's decoded pictures into the pictures
// as they are meant to be seen: upright by the stream's display matrix and,
// when asked, an HDR picture tone-mapped to standard range BT.709. A stream
// that needs neither passes its pictures through untouched. The prober,
// the player and the transcoder put it first, so thumbnails, previews,
// video hooks and outputs all see the same picture. One per stream, used
// from one thread.

#include <memory>
#include <string>

#include "engine/display_orientation.h"
#include "engine/filter_graph.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

class DisplayPicture {
public:
    DisplayPicture();
    ~DisplayPicture();
    DisplayPicture(const DisplayPicture&) = delete;
    DisplayPicture& operator=(const DisplayPicture&) = delete;

    // Made for stream: its orientation, and tone mapping when toneMap is
    // on and the stream's transfer is PQ or HLG.
    void setup(const AVStream* stream, bool toneMap);
    void clear();

    // True when pictures are changed at all.
    bool active() const { return !chain_.empty(); }
    bool toneMaps() const { return toneMaps_; }
    // A quarter turn: shown pictures are as wide as stored ones are high.
    bool swapsSides() const { return orientation_.swapsSides; }

    // The picture as it is meant to be seen: frame itself when nothing
    // changes it, else a picture that stays valid until the next call or
    // clear(); its timestamps are frame's. Null, with the reason in error,
    // when the filters fail.
    const AVFrame* apply(const AVFrame* frame, std::string& error);
    // The same for a frame the caller may then change: frame itself, or
    // this object's picture.
    AVFrame* apply(AVFrame* frame, std::string& error);

    // Sets the filters up for pictures like sample (size, format, pixel
    // shape) and tells what comes out. Tone mapping that cannot be done for
    // them, here or on a later picture, is left out (toneMaps() turns
    // false). False with error when the rest cannot be set up either.
    bool prepare(const AVFrame* sample, std::string& error);
    int outputWidth() const;
    int outputHeight() const;
    int outputFormat() const;
    AVRational outputSampleAspect() const;

private:
    // The filtered picture; passed when frame goes through as it is; null
    // with error when the filters fail.
    AVFrame* filtered(const AVFrame* frame, std::string& error, bool& passed);
    void dropToneMapping();

    DisplayOrientation orientation_;
    bool toneMaps_ = false;
    std::string chain_;
    AVRational timeBase_{1, 90000};
    AVRational frameRate_{0, 1};
    std::unique_ptr<FilterGraph> graph_ = std::make_unique<FilterGraph>();
    AVFrame* in_ = nullptr;
    AVFrame* out_ = nullptr;
};

}  // namespace orvanta
