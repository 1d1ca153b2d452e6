/*
 * Feeds the effect chain an endless run of overlay pictures by decoding one clip and seeking to
 * its start whenever a decode fails.
 */
#include "editing/old_film_clip.h"

#include "platform/program_folder.h"

namespace orvanta {

std::string OldFilmClip::PathIn(const std::string& programFolder)
{
    return WithTrailingSlash(programFolder) + "data/oldfilm.dat";
}

bool OldFilmClip::Open(const std::string& path)
{
    // Set before loading; the effects work on 24-bit pixels.
    decoder_.SetBitmapBits(24);
    if (!decoder_.LoadFile(path) || decoder_.VideoStreamCount() == 0) {
        decoder_.CloseFile();
        return false;
    }
    return true;
}

bool OldFilmClip::IsOpen() const
{
    return decoder_.Loaded();
}

void OldFilmClip::Rewind()
{
    if (decoder_.Loaded())
        decoder_.Seek(0);
}

bool OldFilmClip::NextFrame(Bitmap& frame)
{
    if (!decoder_.Loaded())
        return false;
    if (!decoder_.DecodeFrame()) {
        // The end of the clip: loop.
        decoder_.Seek(0);
        // A second failure right after the seek ends the call, so a clip without a decodable frame
        // cannot loop forever.
        if (!decoder_.DecodeFrame())
            return false;
    }
    return decoder_.CopyFrameToBitmap(frame);
}

}  // namespace orvanta
