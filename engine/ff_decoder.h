#pragma once
// TFFDecoder: opens one media file, reports its streams and decodes video
// pictures from it. Used for probing sources, thumbnails and the editing
// previews; the preview player reuses its demux/decode core.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/bitmap.h"

namespace orvanta {

struct TFileStreamInfo {
    int64_t Duration = -1;   // microseconds; -1 or 0 when unknown
    int64_t StartTime = 0;   // microseconds
    int64_t BitRate = 0;     // bits per second of the whole file, 0 when unknown
    std::string FormatName;  // demuxer short name ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm")
};

struct TVideoStreamInfo {
    int32_t StreamIndex = -1;
    std::string CodecText;           // e.g. "h264 (High)"
    int32_t BitRate = 0;             // bits per second, 0 when unknown
    float DisplayAspectRatio = -1;   // width/height as displayed; -1 when unknown
    int32_t FrameRateNum = 0;
    int32_t FrameRateDen = 1;
    int32_t Width = 0;               // as shown: upright
    int32_t Height = 0;
    int64_t Duration = -1;           // microseconds, -1 when unknown
};

struct TAudioStreamInfo {
    int32_t StreamIndex = -1;
    std::string CodecText;  // e.g. "aac (LC)"
    int32_t BitRate = 0;
    int32_t Channels = 0;
    int32_t SampleRate = 0;
};

class TFFDecoder {
public:
    TFFDecoder();
    ~TFFDecoder();
    TFFDecoder(const TFFDecoder&) = delete;
    TFFDecoder& operator=(const TFFDecoder&) = delete;

    // Opens fileName (UTF-8 path); forcedFormat names a demuxer, empty = guess.
    // Closes any file opened before. False when the file is not media.
    bool LoadFile(const std::string& fileName, const std::string& forcedFormat = {});
    void CloseFile();
    // Hands the opened file to the kept inputs (engine/kept_inputs.h), for
    // the task that converts it, and closes the rest. Only for a file that
    // nothing was decoded from or sought in since LoadFile: the task goes on
    // reading from where the file is.
    void KeepFileForConversion();
    bool Loaded() const;
    std::string FileName() const;
    // The demuxer name given to LoadFile, empty when it guessed.
    std::string ForcedFormat() const;

    int StreamCount() const;
    int AudioStreamCount() const;
    int VideoStreamCount() const;
    int SubtitleStreamCount() const;
    bool IsVideoStream(int streamIndex) const;
    bool IsAudioStream(int streamIndex) const;
    bool IsSubtitleStream(int streamIndex) const;

    // Picture size of the default video stream as shown (upright when its
    // display matrix turns it by a quarter), 0 without video.
    int FrameWidth() const;
    int FrameHeight() const;

    TFileStreamInfo GetFileInfo() const;
    // Default video/audio stream, or the stream of that index. False when
    // there is no such stream; info then holds -1 for its bit rate and
    // sizes (video) or bit rate, channels and sample rate (audio).
    bool GetVideoInfo(TVideoStreamInfo& info) const;
    bool GetVideoInfo(int streamIndex, TVideoStreamInfo& info) const;
    bool GetAudioInfo(TAudioStreamInfo& info) const;
    bool GetAudioInfo(int streamIndex, TAudioStreamInfo& info) const;
    // Duration of the default video stream in microseconds, -1 when unknown.
    int64_t VideoDuration() const;

    // The information text: CR LF separated lines "File Name: ...",
    // "Duration: hh:mm:ss.mmm, start: s.ssssss, bitrate: N kb/s",
    // "File Size: ...", then per stream "Stream #N(lang): Kind: details"
    // with " (default)" on default streams, followed by its metadata lines.
    std::string GetInfoText() const;

    // Decodes the next picture of streamIndex (-1 = default video stream).
    // False at the end of the stream, on a decoding error, or without video.
    bool DecodeFrame(int streamIndex = -1);
    // Time of the last decoded picture in microseconds from the file start.
    int64_t FrameTime() const;
    bool EndOfStream() const;
    // Seeks to positionUs (microseconds): the next DecodeFrame returns the
    // first picture at or after that time. flags are reserved (0).
    bool Seek(int64_t positionUs, int flags = 0);

    // Whether the default video stream has a decoder, told without decoding.
    bool HasVideoDecoder() const;

    // 24 or 32: the pixel depth CopyFrameToBitmap writes.
    void SetBitmapBits(int bits);
    int BitmapBits() const;
    // Copies the last decoded picture as shown: upright by the stream's
    // display matrix, an HDR picture tone-mapped to standard range, at its
    // own (upright) size. False when none.
    bool CopyFrameToBitmap(Bitmap& bitmap) const;

    std::string LastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace orvanta
