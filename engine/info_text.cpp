/*
 * Turns the facts libavformat has read about an input into readable text. BuildInfoText writes the
 * lines about the whole file, then has StreamLines add each stream, wrapping the result of
 * StreamDetailsText in index, language, disposition and metadata. StreamDetailsText picks a
 * builder by media type; the builders join their parts with Append, so a part that comes back
 * empty vanishes along with its comma. Video sizes as shown come from ShownPictureOf, which
 * DisplayAspectRatio shares, so the text and the ratio agree on which side is the width. No state
 * is kept between calls.
 */
#include "engine/info_text.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <utility>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/avstring.h>
#include <libavutil/pixdesc.h>
}

#include "engine/channel_layout_text.h"
#include "engine/display_orientation.h"
#include "engine/stream_fields.h"

namespace orvanta {

namespace {

const char* const LineEnd = "\r\n";

// Cuts the result at 255 characters. Metadata values can be longer than that, so StreamLines
// appends them to the result instead of formatting them here.
__attribute__((format(printf, 1, 2))) std::string Printf(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// FFmpeg's name lookups return null for a value they do not know, and a std::string must not be
// built from null.
std::string OrUnknown(const char* name)
{
    return name ? name : "unknown";
}

// Joins non-empty parts with ", ".
void Append(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    if (!text.empty())
        text += ", ";
    text += part;
}

// "25", "29.97", "23.976"... as FFmpeg prints rates.
std::string RateText(AVRational rate)
{
    const double value = av_q2d(rate);
    // The rate in whole hundredths picks the format: 30000/1001 gives 2997, not a multiple of 100,
    // so "29.97"; 25/1 gives 2500, so "25"; 1000/1 gives 100000, so "1k". A rate that rounds to 0
    // hundredths, such as 1/1000, is printed with four decimals as "0.0010".
    const uint64_t hundredths = uint64_t(std::llround(value * 100));
    if (!hundredths)
        return Printf("%1.4f", value);
    if (hundredths % 100)
        return Printf("%3.2f", value);
    if (hundredths % (100 * 1000))
        return Printf("%1.0f", value);
    return Printf("%1.0fk", value / 1000);
}

std::string BitRateText(int64_t bitRate)
{
    // Zero or less means unknown and gives empty text, which Append skips. The division drops the
    // rest: 318999 gives "318 kb/s".
    return bitRate > 0 ? Printf("%" PRId64 " kb/s", bitRate / 1000) : std::string();
}

const char* FieldOrderText(int order)
{
    switch (order) {
    case AV_FIELD_PROGRESSIVE: return "progressive";
    case AV_FIELD_TT: return "top first";
    case AV_FIELD_BB: return "bottom first";
    case AV_FIELD_TB: return "top coded first (swapped)";
    case AV_FIELD_BT: return "bottom coded first (swapped)";
    default: return nullptr;
    }
}

// "yuv420p(tv, bt709, progressive)"
std::string PixelFormatText(const AVCodecParameters* par)
{
    if (par->format == AV_PIX_FMT_NONE)
        return {};
    std::string text = OrUnknown(av_get_pix_fmt_name(AVPixelFormat(par->format)));
    std::string detail;
    const AVColorRange range = KnownRange(par->color_range);
    const AVColorSpace colourSpace = KnownColourSpace(par->color_space);
    const AVColorPrimaries colourPrimaries = KnownPrimaries(par->color_primaries);
    const AVColorTransferCharacteristic colourTransfer = KnownTransfer(par->color_trc);
    if (range != AVCOL_RANGE_UNSPECIFIED)
        Append(detail, OrUnknown(av_color_range_name(range)));
    // One known value is enough to print all three, as matrix/primaries/transfer, so that a reader
    // can tell which is which: "bt2020nc/bt2020/smpte2084". Three equal names shrink to one, as in
    // "bt709".
    if (colourSpace != AVCOL_SPC_UNSPECIFIED || colourPrimaries != AVCOL_PRI_UNSPECIFIED
        || colourTransfer != AVCOL_TRC_UNSPECIFIED) {
        const std::string space = OrUnknown(av_color_space_name(colourSpace));
        const std::string primaries = OrUnknown(av_color_primaries_name(colourPrimaries));
        const std::string transfer = OrUnknown(av_color_transfer_name(colourTransfer));
        Append(detail, space == primaries && space == transfer ? space : space + "/" + primaries + "/" + transfer);
    }
    if (const char* order = FieldOrderText(KnownFieldOrder(par->field_order)))
        Append(detail, order);
    if (!detail.empty())
        text += "(" + detail + ")";
    return text;
}

// The picture's size and pixel shape as shown: a stream stored turned by a
// quarter (a portrait phone video) is shown as high as it is stored wide,
// its pixels turned with it.
struct ShownPicture {
    int width = 0;
    int height = 0;
    AVRational sar{0, 1};
};

ShownPicture ShownPictureOf(AVFormatContext* format, AVStream* stream)
{
    const AVCodecParameters* par = stream->codecpar;
    ShownPicture shown{par->width, par->height, av_guess_sample_aspect_ratio(format, stream, nullptr)};
    if (StreamOrientation(stream).swapsSides) {
        std::swap(shown.width, shown.height);
        // The pixels turn with the picture: 1440x1080 at 4:3 becomes 1080x1440 at 3:4. An unknown
        // shape of 0:1 becomes 1:0 here, so callers have to test both terms, not just the
        // numerator.
        std::swap(shown.sar.num, shown.sar.den);
    }
    return shown;
}

// "320x240 [SAR 1:1 DAR 4:3]"
std::string PictureSizeText(AVFormatContext* format, AVStream* stream)
{
    const ShownPicture shown = ShownPictureOf(format, stream);
    if (shown.width <= 0 || shown.height <= 0)
        return {};
    std::string text = Printf("%dx%d", shown.width, shown.height);
    const AVRational sar = shown.sar;
    if (sar.num > 0 && sar.den > 0) {
        int darNum = 0, darDen = 0;
        // The display ratio is the size times the pixel shape, in lowest terms: 720x576 at 16:15
        // gives 11520:8640, which is 4:3. The products are 64-bit because a large size times a
        // large term can exceed an int; a ratio whose terms stay above 1024 * 1024 is
        // approximated.
        av_reduce(&darNum, &darDen, int64_t(shown.width) * sar.num, int64_t(shown.height) * sar.den, 1024 * 1024);
        text += Printf(" [SAR %d:%d DAR %d:%d]", sar.num, sar.den, darNum, darDen);
    }
    return text;
}

// The metadata line of a stream stored turned or mirrored:
// "stored 1920x1080, turned 90 degrees clockwise"; empty for one stored upright.
std::string StoredOrientationText(const AVStream* stream)
{
    // FFmpeg's display matrix is 3x3, stored row by row, and entries 0, 1, 3 and 4 hold the turn
    // and mirroring in 16.16 fixed point. Upright has 65536 at 0 and 4, whose product of 2^32
    // overflows 32 bits, hence the doubles in the determinant below. A left-right mirror has
    // -65536 at 0, which makes the determinant negative.
    const int32_t* matrix = StreamDisplayMatrix(stream);
    if (StreamOrientation(stream).filters.empty())
        return {};
    const AVCodecParameters* par = stream->codecpar;
    std::string text = Printf("stored %dx%d", par->width, par->height);
    if (const int degrees = DisplayRotationDegrees(matrix); degrees != 0)
        text += Printf(", turned %d degrees clockwise", degrees);
    // A negative determinant: the picture is shown mirrored as well.
    if (double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3] < 0)
        text += ", mirrored";
    return text;
}

std::string VideoDetails(AVFormatContext* format, AVStream* stream)
{
    std::string text = CodecNameText(stream->codecpar);
    Append(text, PixelFormatText(stream->codecpar));
    Append(text, PictureSizeText(format, stream));
    Append(text, BitRateText(stream->codecpar->bit_rate));
    // A stream without a known average rate has a zero term here; testing both keeps RateText from
    // dividing by zero.
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        Append(text, RateText(stream->avg_frame_rate) + " fps");
    return text;
}

std::string AudioDetails(const AVCodecParameters* par)
{
    std::string text = CodecNameText(par);
    if (par->sample_rate > 0)
        Append(text, Printf("%d Hz", par->sample_rate));
    if (par->ch_layout.nb_channels > 0)
        Append(text, LayoutName(par->ch_layout));
    if (par->format != AV_SAMPLE_FMT_NONE) {
        const AVSampleFormat sampleFormat = AVSampleFormat(par->format);
        std::string sample = OrUnknown(av_get_sample_fmt_name(sampleFormat));
        // The sample format only tells the container width of a sample. 24-bit sound held in
        // 32-bit samples reads "s32 (24 bit)", while 16-bit sound in s16 needs no addition.
        if (par->bits_per_raw_sample > 0 && par->bits_per_raw_sample != av_get_bytes_per_sample(sampleFormat) * 8)
            sample += Printf(" (%d bit)", par->bits_per_raw_sample);
        Append(text, sample);
    }
    Append(text, BitRateText(par->bit_rate));
    return text;
}

std::string SubtitleDetails(const AVCodecParameters* par)
{
    std::string text = CodecNameText(par);
    // Picture subtitles can carry the size of the canvas they are drawn for; without one only the
    // codec name is shown.
    if (par->width > 0 && par->height > 0)
        Append(text, Printf("%dx%d", par->width, par->height));
    return text;
}

const char* KindText(AVMediaType type)
{
    switch (type) {
    case AVMEDIA_TYPE_VIDEO: return "Video";
    case AVMEDIA_TYPE_AUDIO: return "Audio";
    case AVMEDIA_TYPE_SUBTITLE: return "Subtitle";
    case AVMEDIA_TYPE_DATA: return "Data";
    case AVMEDIA_TYPE_ATTACHMENT: return "Attachment";
    default: return "Unknown";
    }
}

// Disposition is a set of flags, so several texts may follow each other, in the table's order.
// Each brings its own leading space, because the caller appends the result directly to the stream
// details. Flags that are not in the table are not shown.
std::string DispositionText(int disposition)
{
    static const struct {
        int flag;
        const char* text;
    } names[] = {
        {AV_DISPOSITION_DEFAULT, " (default)"},
        {AV_DISPOSITION_DUB, " (dub)"},
        {AV_DISPOSITION_ORIGINAL, " (original)"},
        {AV_DISPOSITION_COMMENT, " (comment)"},
        {AV_DISPOSITION_FORCED, " (forced)"},
        {AV_DISPOSITION_HEARING_IMPAIRED, " (hearing impaired)"},
        {AV_DISPOSITION_VISUAL_IMPAIRED, " (visual impaired)"},
        {AV_DISPOSITION_ATTACHED_PIC, " (attached pic)"},
    };
    std::string text;
    for (const auto& name : names)
        if (disposition & name.flag)
            text += name.text;
    return text;
}

// Metadata values come from the file: a line break in one must not start
// a line of its own.
std::string OneLine(std::string text)
{
    // Replaced one for one, so a CR LF pair becomes two spaces and the length stays the same.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// A language tag as a stream line may hold it: its leading letters, three
// at most ("eng", "und"; "en-US" gives "en"). Whatever follows could
// otherwise pose as the rest of the stream line.
std::string LanguageCode(const char* tag)
{
    std::string code;
    // A tag that starts with anything but an ASCII letter gives empty text, and StreamLines then
    // leaves out the parentheses.
    for (const char* c = tag; *c && code.size() < 3; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (!letter)
            break;
        code += *c;
    }
    return code;
}

std::string StreamLines(AVFormatContext* format, AVStream* stream)
{
    std::string text = Printf("Stream #%d", stream->index);
    if (const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0))
        if (const std::string code = LanguageCode(language->value); !code.empty())
            text += "(" + code + ")";
    text += std::string(": ") + KindText(stream->codecpar->codec_type) + ": " + StreamDetailsText(format, stream);
    text += DispositionText(stream->disposition) + LineEnd;

    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry; passing the last one found
    // moves on to the next.
    while ((entry = av_dict_get(stream->metadata, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        // The lookup above ignores case too, so a "LANGUAGE" entry has to be recognised here in
        // the same way, or it would be listed a second time.
        if (av_strcasecmp(entry->key, "language") == 0)
            continue;
        // Keys are padded to 16 columns so that the colons line up; a longer key pushes its own
        // colon to the right.
        text += Printf("    %-16s: ", OneLine(entry->key).c_str()) + OneLine(entry->value) + LineEnd;
    }
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        if (const std::string stored = StoredOrientationText(stream); !stored.empty())
            text += Printf("    %-16s: ", "displaymatrix") + stored + LineEnd;
    return text;
}

}  // namespace

std::string ClockText(int64_t us)
{
    const char* sign = us < 0 ? "-" : "";
    // Rounding comes before the split into fields, so that it carries through all of them:
    // 59999600 us becomes 60000 ms and prints "00:01:00.000", not a 60 in the seconds. The sign is
    // taken off first, so a negative time rounds by its magnitude and has a single minus in front.
    const int64_t ms = ((us < 0 ? -us : us) + 500) / 1000;
    return Printf("%s%02" PRId64 ":%02d:%02d.%03d", sign, ms / 3600000, int(ms / 60000 % 60), int(ms / 1000 % 60),
                  int(ms % 1000));
}

std::string FileSizeText(int64_t bytes)
{
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return Printf("%" PRId64 " B", bytes);
    double value = double(bytes) / 1024;
    size_t unit = 0;
    // Each step is 1024: 1536000 bytes are 1500 KB, then 1.46 MB. The loop stops at the last unit,
    // so larger sizes stay in TB with a growing number.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    return Printf("%.2f %s", value, units[unit]);
}

std::string CodecNameText(const AVCodecParameters* par)
{
    std::string text = avcodec_get_name(par->codec_id);
    // The lookup returns null for a codec without named profiles or a stream whose profile is
    // unknown; the name then stands alone.
    if (const char* profile = avcodec_profile_name(par->codec_id, par->profile))
        text += std::string(" (") + profile + ")";
    return text;
}

double DisplayAspectRatio(AVFormatContext* format, AVStream* stream)
{
    const ShownPicture shown = ShownPictureOf(format, stream);
    const AVRational sar = shown.sar;
    if (shown.width <= 0 || shown.height <= 0 || sar.num <= 0 || sar.den <= 0)
        return -1;
    // A pixel ten times wider than high (or higher than wide) is no real
    // pixel shape but a damaged or hostile header; believed, it asks the
    // padding and scaling for pictures of millions of pixels a side.
    const double pixelShape = av_q2d(sar);
    // A 200x100 picture with pixels of 20:1 thus gives 2, not 40. Exactly 1:10 and 10:1 are still
    // believed. PictureSizeText does not apply these limits and prints the shape it was given.
    if (pixelShape < kMinPixelShape || pixelShape > kMaxPixelShape)
        return double(shown.width) / shown.height;
    return double(shown.width) * sar.num / (double(shown.height) * sar.den);
}

std::string StreamDetailsText(AVFormatContext* format, AVStream* stream)
{
    switch (stream->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO: return VideoDetails(format, stream);
    case AVMEDIA_TYPE_AUDIO: return AudioDetails(stream->codecpar);
    case AVMEDIA_TYPE_SUBTITLE: return SubtitleDetails(stream->codecpar);
    default: return CodecNameText(stream->codecpar);
    }
}

std::string BuildInfoText(AVFormatContext* format, const std::string& fileName, int64_t fileSize)
{
    // The name is the user's and may hold anything a file name can, line
    // breaks included: it stays on its own line.
    std::string text = "File Name: " + OneLine(fileName) + LineEnd;
    text += std::string("Format: ") + format->iformat->name + LineEnd;

    // libavformat counts a file's duration and start time in AV_TIME_BASE units, which are
    // microseconds, so the value goes to ClockText unconverted.
    text += "Duration: " + (format->duration == AV_NOPTS_VALUE ? std::string("N/A") : ClockText(format->duration));
    const int64_t start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    // The sign is printed on its own because the whole part cannot carry it below one second:
    // -500000 divides to 0, and would lose its minus. Split this way it prints "-0.500000".
    const int64_t startMagnitude = start < 0 ? -start : start;
    text += Printf(", start: %s%" PRId64 ".%06" PRId64, start < 0 ? "-" : "", startMagnitude / AV_TIME_BASE,
                   startMagnitude % AV_TIME_BASE);
    text += ", bitrate: " + (format->bit_rate > 0 ? BitRateText(format->bit_rate) : std::string("N/A")) + LineEnd;

    text += "File Size: " + (fileSize >= 0 ? FileSizeText(fileSize) : std::string("N/A")) + LineEnd;

    for (unsigned i = 0; i < format->nb_streams; ++i)
        text += StreamLines(format, format->streams[i]);
    return text;
}

}  // namespace orvanta
