/*
 * Opens a media file, describes its streams and decodes its video pictures into bitmaps. LoadFile
 * gives Impl a demuxer context that the queries read directly; DecodeFrame and Seek attach the
 * frame reader to a video stream when first needed. CopyFrameToBitmap then takes the reader's
 * current picture through the display filters and the converter. Reader and queries share the one
 * context, so the reader must be closed before the context is released or handed on. Calls that
 * fail mostly leave their reason in lastError.
 */
#include "engine/ff_decoder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/display_picture.h"
#include "engine/frame_converter.h"
#include "engine/frame_reader.h"
#include "engine/info_text.h"
#include "engine/kept_inputs.h"
#include "engine/media_file.h"

namespace orvanta {

namespace {

// Negative values become 0 and large ones stop at the type's limit: a bit rate of 3,000,000,000 is
// given as 2,147,483,647.
int32_t ClampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

bool IsValidRate(AVRational rate)
{
    return rate.num > 0 && rate.den > 0;
}

}  // namespace

struct TFFDecoder::Impl {
    FormatContextPtr format;
    std::string fileName;
    std::string forcedFormat;
    FrameReader reader;  // the video stream being decoded
    DisplayPicture display;  // its pictures upright and in standard range
    FrameConverter converter;
    int bitmapBits = 24;
    std::string lastError;

    // Returns null for no file, an index out of range or a stream of another type, so callers can
    // pass bestStream()'s -1 straight in. AVMEDIA_TYPE_UNKNOWN accepts any type.
    AVStream* stream(int index, AVMediaType type) const
    {
        if (!format || index < 0 || unsigned(index) >= format->nb_streams)
            return nullptr;
        AVStream* s = format->streams[index];
        return type == AVMEDIA_TYPE_UNKNOWN || s->codecpar->codec_type == type ? s : nullptr;
    }

    // The stream FFmpeg would choose for playback, -1 when there is none.
    int bestStream(AVMediaType type) const
    {
        if (!format)
            return -1;
        const int index = av_find_best_stream(format.get(), type, -1, -1, nullptr, 0);
        // The library reports failure as various negative error codes; they are all folded into
        // -1.
        return index >= 0 ? index : -1;
    }

    // The stream's picture size as shown: a quarter turn swaps the sides.
    static void shownSize(const AVStream* s, int& width, int& height)
    {
        width = s->codecpar->width;
        height = s->codecpar->height;
        // Stored 1920x1080 with a quarter turn is reported as 1080x1920, matching the bitmaps that
        // the display filters produce.
        if (StreamOrientation(s).swapsSides)
            std::swap(width, height);
    }

    int countStreams(AVMediaType type) const
    {
        if (!format)
            return 0;
        return int(std::count_if(format->streams, format->streams + format->nb_streams,
                                 [type](const AVStream* s) { return s->codecpar->codec_type == type; }));
    }

    // In microseconds, or -1 when neither stream nor file states a duration. A stream duration of
    // 450000 in a 1/90000 time base gives 5,000,000.
    int64_t streamDurationUs(const AVStream* s) const
    {
        if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
            return av_rescale_q(s->duration, s->time_base, AV_TIME_BASE_Q);
        // Some containers (Matroska) only know the file's duration.
        return format->duration != AV_NOPTS_VALUE ? format->duration : -1;
    }

    // Needs an open format, which GetInfoText checks first. The open I/O context is asked before
    // the file system, and -1 means neither knows the size.
    int64_t fileSize() const
    {
        if (format->pb) {
            const int64_t size = avio_size(format->pb);
            if (size >= 0)
                return size;
        }
        // The error_code overload reports a name that is no regular file, such as a network
        // address, without throwing.
        std::error_code ec;
        const auto size = std::filesystem::file_size(fileName, ec);
        return ec ? -1 : int64_t(size);
    }

    // Makes the reader decode streamIndex, starting from the file's start.
    bool selectVideoStream(int streamIndex)
    {
        // Asking again for the current stream keeps its decoding position; only a change of stream
        // goes back to the start.
        if (reader.streamIndex() == streamIndex)
            return true;
        // Must be noted before open() changes the reader's state. Earlier decoding has already
        // moved the shared demuxer forward, so the new stream needs a seek to 0; a first open does
        // not.
        const bool readBefore = reader.isOpen();
        std::string error;
        if (!reader.open(format.get(), streamIndex, error) || (readBefore && !reader.seek(0, error))) {
            // Closing both keeps a failed switch from leaving the reader on one stream and the
            // display filters set for another.
            reader.close();
            display.clear();
            lastError = error;
            return false;
        }
        display.setup(format->streams[streamIndex], true);
        return true;
    }
};

TFFDecoder::TFFDecoder() : d(std::make_unique<Impl>()) {}

TFFDecoder::~TFFDecoder() = default;

bool TFFDecoder::LoadFile(const std::string& fileName, const std::string& forcedFormat)
{
    // The old file goes first, so a failed load leaves nothing loaded. The bitmap depth is kept
    // from file to file.
    CloseFile();
    std::string error;
    d->format = OpenMediaFile(fileName, forcedFormat, error);
    if (!d->format) {
        d->lastError = error;
        return false;
    }
    d->fileName = fileName;
    d->forcedFormat = forcedFormat;
    d->lastError.clear();
    return true;
}

void TFFDecoder::CloseFile()
{
    // The reader works on the format context through a plain pointer, so it is closed before the
    // context is freed.
    d->reader.close();
    d->display.clear();
    d->format.reset();
    d->fileName.clear();
    d->forcedFormat.clear();
}

void TFFDecoder::KeepFileForConversion()
{
    // Decoding ends before the context changes hands. CloseFile comes last because it clears the
    // name and forced format that KeepInput is given.
    d->reader.close();
    KeepInput(d->fileName, d->forcedFormat, std::move(d->format));
    CloseFile();
}

bool TFFDecoder::Loaded() const
{
    return d->format != nullptr;
}

std::string TFFDecoder::FileName() const
{
    return d->fileName;
}

std::string TFFDecoder::ForcedFormat() const
{
    return d->forcedFormat;
}

int TFFDecoder::StreamCount() const
{
    return d->format ? int(d->format->nb_streams) : 0;
}

int TFFDecoder::AudioStreamCount() const
{
    return d->countStreams(AVMEDIA_TYPE_AUDIO);
}

int TFFDecoder::VideoStreamCount() const
{
    return d->countStreams(AVMEDIA_TYPE_VIDEO);
}

int TFFDecoder::SubtitleStreamCount() const
{
    return d->countStreams(AVMEDIA_TYPE_SUBTITLE);
}

bool TFFDecoder::IsVideoStream(int streamIndex) const
{
    return d->stream(streamIndex, AVMEDIA_TYPE_VIDEO) != nullptr;
}

bool TFFDecoder::IsAudioStream(int streamIndex) const
{
    return d->stream(streamIndex, AVMEDIA_TYPE_AUDIO) != nullptr;
}

bool TFFDecoder::IsSubtitleStream(int streamIndex) const
{
    return d->stream(streamIndex, AVMEDIA_TYPE_SUBTITLE) != nullptr;
}

int TFFDecoder::FrameWidth() const
{
    // Describes the best video stream, not necessarily the one being decoded. Without one the size
    // is 0, whereas GetVideoInfo reports -1.
    const AVStream* s = d->stream(d->bestStream(AVMEDIA_TYPE_VIDEO), AVMEDIA_TYPE_VIDEO);
    int width = 0, height = 0;
    if (s)
        d->shownSize(s, width, height);
    return width;
}

int TFFDecoder::FrameHeight() const
{
    const AVStream* s = d->stream(d->bestStream(AVMEDIA_TYPE_VIDEO), AVMEDIA_TYPE_VIDEO);
    int width = 0, height = 0;
    if (s)
        d->shownSize(s, width, height);
    return height;
}

TFileStreamInfo TFFDecoder::GetFileInfo() const
{
    TFileStreamInfo info;
    if (!d->format)
        return info;
    const AVFormatContext* format = d->format.get();
    // An unknown duration becomes -1, but an unknown start time becomes 0 so it can be used in
    // sums.
    info.Duration = format->duration == AV_NOPTS_VALUE ? -1 : format->duration;
    info.StartTime = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    info.BitRate = std::max<int64_t>(format->bit_rate, 0);
    info.FormatName = format->iformat->name;
    return info;
}

bool TFFDecoder::GetVideoInfo(TVideoStreamInfo& info) const
{
    return GetVideoInfo(d->bestStream(AVMEDIA_TYPE_VIDEO), info);
}

bool TFFDecoder::GetVideoInfo(int streamIndex, TVideoStreamInfo& info) const
{
    info = TVideoStreamInfo();
    AVStream* s = d->stream(streamIndex, AVMEDIA_TYPE_VIDEO);
    if (!s) {
        // The information window shows these as "nothing known".
        info.BitRate = info.Width = info.Height = -1;
        return false;
    }
    const AVCodecParameters* par = s->codecpar;
    info.StreamIndex = streamIndex;
    info.CodecText = CodecNameText(par);
    info.BitRate = ClampToInt32(par->bit_rate);
    info.DisplayAspectRatio = float(DisplayAspectRatio(d->format.get(), s));
    // The average rate is preferred, then r_frame_rate; 0/1 tells the caller that neither is
    // usable.
    const AVRational rate = IsValidRate(s->avg_frame_rate) ? s->avg_frame_rate
                            : IsValidRate(s->r_frame_rate) ? s->r_frame_rate
                                                           : AVRational{0, 1};
    info.FrameRateNum = rate.num;
    info.FrameRateDen = rate.den;
    d->shownSize(s, info.Width, info.Height);
    info.Duration = d->streamDurationUs(s);
    return true;
}

bool TFFDecoder::GetAudioInfo(TAudioStreamInfo& info) const
{
    return GetAudioInfo(d->bestStream(AVMEDIA_TYPE_AUDIO), info);
}

bool TFFDecoder::GetAudioInfo(int streamIndex, TAudioStreamInfo& info) const
{
    info = TAudioStreamInfo();
    const AVStream* s = d->stream(streamIndex, AVMEDIA_TYPE_AUDIO);
    if (!s) {
        info.BitRate = info.Channels = info.SampleRate = -1;
        return false;
    }
    const AVCodecParameters* par = s->codecpar;
    info.StreamIndex = streamIndex;
    info.CodecText = CodecNameText(par);
    info.BitRate = ClampToInt32(par->bit_rate);
    info.Channels = par->ch_layout.nb_channels;
    info.SampleRate = par->sample_rate;
    return true;
}

int64_t TFFDecoder::VideoDuration() const
{
    const AVStream* s = d->stream(d->bestStream(AVMEDIA_TYPE_VIDEO), AVMEDIA_TYPE_VIDEO);
    return s ? d->streamDurationUs(s) : -1;
}

std::string TFFDecoder::GetInfoText() const
{
    // The check guards fileSize() too, which reads the format without testing it.
    return d->format ? BuildInfoText(d->format.get(), d->fileName, d->fileSize()) : std::string();
}

bool TFFDecoder::DecodeFrame(int streamIndex)
{
    if (!d->format) {
        d->lastError = "No file loaded";
        return false;
    }
    // Any negative index means the best video stream. With no video it stays -1 and is refused by
    // the check below.
    const int index = streamIndex < 0 ? d->bestStream(AVMEDIA_TYPE_VIDEO) : streamIndex;
    if (!IsVideoStream(index)) {
        d->lastError = "No video stream";
        return false;
    }
    if (!d->selectVideoStream(index))
        return false;
    if (!d->reader.next()) {
        // A picture still held by the reader shows that decoding worked before, so the failure is
        // reported as the end of the stream.
        d->lastError = d->reader.frame() ? "End of stream" : "No picture could be decoded";
        return false;
    }
    return true;
}

int64_t TFFDecoder::FrameTime() const
{
    return d->reader.frame() ? d->reader.frameTimeUs() : -1;
}

bool TFFDecoder::EndOfStream() const
{
    // No file counts as ended, so a loop that waits for the end also stops then.
    return !d->format || d->reader.atEnd();
}

bool TFFDecoder::Seek(int64_t positionUs, int /*flags*/)
{
    if (!d->format) {
        d->lastError = "No file loaded";
        return false;
    }
    std::string error;
    // An open reader keeps its stream; otherwise the best video stream is selected before seeking.
    if (!d->reader.isOpen()) {
        const int video = d->bestStream(AVMEDIA_TYPE_VIDEO);
        if (video < 0) {
            // Nothing to decode: just move the demuxer, for whoever reads next.
            const int64_t start = d->format->start_time == AV_NOPTS_VALUE ? 0 : d->format->start_time;
            // Stream -1 makes the target microseconds on the file's own clock, so the start time
            // is added: 5,000,000 in a file starting at 1,400,000 seeks to 6,400,000. The backward
            // flag lands at or before that point.
            const int result = av_seek_frame(d->format.get(), -1, start + std::max<int64_t>(positionUs, 0),
                                             AVSEEK_FLAG_BACKWARD);
            if (result < 0)
                d->lastError = "Seek failed";
            return result >= 0;
        }
        if (!d->selectVideoStream(video))
            return false;
    }
    if (!d->reader.seek(positionUs, error)) {
        d->lastError = error;
        return false;
    }
    return true;
}

bool TFFDecoder::HasVideoDecoder() const
{
    const AVStream* s = d->stream(d->bestStream(AVMEDIA_TYPE_VIDEO), AVMEDIA_TYPE_VIDEO);
    // Tells only that FFmpeg has a decoder for the codec; none is opened here.
    return s && avcodec_find_decoder(s->codecpar->codec_id) != nullptr;
}

void TFFDecoder::SetBitmapBits(int bits)
{
    // Any value other than 32 selects 24 bits.
    d->bitmapBits = bits == 32 ? 32 : 24;
}

int TFFDecoder::BitmapBits() const
{
    return d->bitmapBits;
}

// Needs a picture from DecodeFrame first. Although const, it changes state behind d: the display
// filters may be set up or lose tone mapping, and lastError may be written.
bool TFFDecoder::CopyFrameToBitmap(Bitmap& bitmap) const
{
    const AVFrame* frame = d->reader.frame();
    if (!frame) {
        d->lastError = "No picture decoded";
        return false;
    }
    std::string error;
    const AVFrame* shown = d->display.apply(frame, error);
    if (!shown) {
        d->lastError = error;
        return false;
    }
    // Converted right away, as the filtered picture is valid only until the next apply() or
    // clear().
    if (!d->converter.toBitmap(shown, bitmap, d->bitmapBits)) {
        d->lastError = "Cannot convert the picture";
        return false;
    }
    return true;
}

std::string TFFDecoder::LastError() const
{
    return d->lastError;
}

}  // namespace orvanta
