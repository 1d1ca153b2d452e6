#pragma once
// The prober's information text and the stream descriptions in it, laid out
// the way FFmpeg describes an input:
//   File Name: /videos/clip.mp4
//   Format: mov,mp4,m4a,3gp,3g2,mj2
//   Duration: 00:00:02.000, start: 0.000000, bitrate: 421 kb/s
//   File Size: 102.83 KB
//   Stream #0(und): Video: h264 (High), yuv420p(progressive), 320x240 [SAR 1:1 DAR 4:3], 318 kb/s, 25 fps (default)
//       handler_name    : VideoHandler
//   Stream #1(eng): Audio: aac (LC), 44100 Hz, stereo, fltp, 96 kb/s (default)
// Lines end with CR LF.

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace orvanta {

// "hh:mm:ss.mmm", rounded to the millisecond; more hour digits from 100 hours.
std::string ClockText(int64_t us);
// A size for people: "512 B", "456.78 KB", "1.23 MB", "4.56 GB".
std::string FileSizeText(int64_t bytes);
// Codec name with its profile: "h264 (High)", "aac (LC)", "pcm_s16le".
std::string CodecNameText(const AVCodecParameters* par);
// The pixel shapes (sample aspect ratios) believed: 1:10 .. 10:1.
constexpr double kMinPixelShape = 0.1;
constexpr double kMaxPixelShape = 10.0;
// Display aspect ratio of a video stream as shown (upright, for one its
// display matrix turns by a quarter), -1 when the pixel shape is unknown; a
// pixel shape outside the believed range counts as square.
double DisplayAspectRatio(AVFormatContext* format, AVStream* stream);
// The codec description of a stream line, after its kind; the picture size
// is the upright one. A video stream stored turned or mirrored gets a
// "displaymatrix" line after its metadata saying how it is stored.
std::string StreamDetailsText(AVFormatContext* format, AVStream* stream);
// The whole text; fileSize in bytes, negative when unknown.
std::string BuildInfoText(AVFormatContext* format, const std::string& fileName, int64_t fileSize);

}  // namespace orvanta
