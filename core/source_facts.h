#pragma once
// The facts of a new source task that follow from its name and its probed
// numbers, kept apart from the probing so each rule stands on its own.

#include <cstdint>
#include <string>

namespace orvanta {

// "/videos/my.clip.mp4" -> "my.clip.mp4".
std::string FileNameWithoutFolder(const std::string& fileName);
// The output name of the taskNumber-th task: the file name without folder,
// every "." made "_", then "_Output_" and the number ("my_clip_mp4_Output_3").
std::string OutputNameFor(const std::string& fileName, int taskNumber);
// The extension as written, with its dot: ".Mp4"; empty without one.
std::string FileExtension(const std::string& fileName);
// The extension upper-cased without its dot: "MKV"; empty without one.
std::string SourceFormatOf(const std::string& fileName);

// The source's display aspect as decimal text. When the prober does not
// know it (-1, read as 0) the picture's own width / height stands in; "0"
// without a picture.
std::string SourceAspectText(double displayAspect, int width, int height);

// SourceVideoBitrate from the file's bit-rate text (kb/s) and the video
// stream's own bit rate (b/s, used when it is plausible), at most 10 Mb/s.
int64_t SourceVideoBitrateFrom(const std::string& fileBitrateText, int64_t videoStreamBitrate);

// The total bit rate the duration check may trust: 0 (no check) when the
// picture's rate is unknown or only the cap, or a stream's rate is unknown.
int64_t DurationCheckBitrate(int64_t videoBitrate, int64_t audioBitrate, bool hasVideo, bool hasAudio);

// Some files report a duration far shorter than they play (a damaged or
// lying header). When the duration that the size and bit rate give is more
// than six times the reported one, that estimate is taken instead.
int64_t CheckedDuration(int64_t duration, int64_t fileSize, int64_t totalBitrate);

}  // namespace orvanta
