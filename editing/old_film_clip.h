#pragma once
// The old-film overlay: data/oldfilm.dat in the program folder, decoded frame
// by frame and started again at its end.

#include <string>

#include "editing/effect_chain.h"
#include "engine/ff_decoder.h"

namespace orvanta {

class OldFilmClip : public OverlayFrames {
public:
    // data/oldfilm.dat under programFolder.
    static std::string PathIn(const std::string& programFolder);

    // False when the file is missing or holds no video.
    bool Open(const std::string& path);
    bool IsOpen() const;
    // Back to the first frame.
    void Rewind();
    bool NextFrame(Bitmap& frame) override;

private:
    TFFDecoder decoder_;
};

}  // namespace orvanta
