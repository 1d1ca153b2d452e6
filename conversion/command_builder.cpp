#include "conversion/command_builder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

#include "conversion/output_path.h"
#include "core/output_frame.h"
#include "core/plain_text.h"
#include "core/rotation.h"
#include "core/task_record.h"
#include "core/track_names.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"

namespace orvanta {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool OneOf(std::string_view text, std::initializer_list<std::string_view> values)
{
    return std::find(values.begin(), values.end(), text) != values.end();
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Codec field values that stand for the container's default codec.
bool IsDefaultCodec(const std::string& codec)
{
    return codec.empty() || codec == "-1" || codec == "Smart Fit";
}

// A probed codec description without its details: "h264 (High)" -> "h264".
std::string CodecBase(const std::string& description)
{
    return LowerCase(std::string(Trimmed(std::string_view(description).substr(0, description.find('(')))));
}

double Ratio(double a, double b)
{
    return b != 0 ? a / b : 0;
}

std::string SizeText(int64_t w, int64_t h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// The aspect labels "TV(4:3)" and "HDTV(16:9)"; any other class is unknown.
const char* AspectLabel(int32_t aspectClass)
{
    return aspectClass == 0 ? "4:3" : aspectClass == 1 ? "16:9" : nullptr;
}

// An aspect text fit for "-aspect": "a:b" of whole numbers as it is, or a
// positive decimal number written again by us. Aspect texts come from probing
// and from settings, so anything else ("0" for unknown included) gives empty.
std::string AspectValue(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon != std::string::npos) {
        const std::string_view a = std::string_view(text).substr(0, colon);
        const std::string_view b = std::string_view(text).substr(colon + 1);
        const bool valid = AllDigits(a) && AllDigits(b) && a.find_first_not_of('0') != std::string_view::npos &&
                           b.find_first_not_of('0') != std::string_view::npos;
        return valid ? text : std::string();
    }
    double value = 0;
    return ReadDecimalNumber(text, value) && value > 0 ? DecimalText(value) : std::string();
}

// The aspect of a picture turned by a quarter: "16:9" gives "9:16", a
// number its inverse; empty stays empty.
std::string InvertedAspect(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon != std::string::npos)
        return text.substr(colon + 1) + ":" + text.substr(0, colon);
    double value = 0;
    if (!ReadDecimalNumber(text, value) || value <= 0)
        return {};
    // Twelve decimals: 16:9 written as 1.77777777777778 turns into 0.5625,
    // not 0.562499999999999.
    return DecimalText(std::round(1e12 / value) / 1e12);
}

bool AnyEffect(const TDVDItem& task)
{
    const int32_t values[] = {task.Lightness, task.Mosaic,  task.Contrast, task.Saturation,
                              task.Blur,      task.Sharpen, task.Emboss,   task.Noise,
                              task.OldFilm,   task.RedShift, task.GreenShift, task.BlueShift};
    return task.CropSet || task.FlipHorizontal || task.FlipVertical || task.Pencil || task.Rotation != 0 ||
           std::any_of(std::begin(values), std::end(values), [](int32_t v) { return v != 0; });
}

// One output build: the working values of the steps, filled in order.
class OutputBuilder {
public:
    OutputBuilder(TDVDItem& task, const BuildSettings& settings) : task_(task), settings_(settings) {}

    bool Build(BuildResult& result);

private:
    void NormaliseTask();
    void PickDefaultCodecs();
    void PickChannels();
    void PickSize();
    void PickFrameRate();
    void PickAspect();
    void AppendVideoBitrate();
    double SourceBitrateFactor() const;
    void AppendAudioBitrate();
    void PickEncoders();
    bool MatchesDefault(const std::string& sourceCodec, const std::string& wanted, MediaKind kind) const;
    bool SameContainer() const;
    void ApplyContainerRules();
    void ApplyDiscTarget(const std::string& name, bool frameFromNorm);
    void AppendRates();
    void AppendEncoders();
    void NameDiscFile();
    void ApplyCrop();
    void ApplyOrientation();
    void ApplyGeometry();
    double DisplayAspect(int64_t g, int64_t h) const;
    void ApplyLetterBox(int64_t g, int64_t h, int64_t w, int64_t hTarget);
    void PlacePicture(int64_t left, int64_t top, int64_t w, int64_t h, int64_t frameW, int64_t frameH);
    std::string OutputPath() const;
    void AppendTail(BuildResult& result);

    void Append(const std::string& option) { AppendOption(options_, option); }
    void SetVideoUnlessCopy(const std::string& encoder)
    {
        if (videoEnc_ != "copy")
            videoEnc_ = encoder;
    }
    void SetAudioUnlessCopy(const std::string& encoder)
    {
        if (audioEnc_ != "copy")
            audioEnc_ = encoder;
    }

    TDVDItem& task_;
    const BuildSettings& settings_;
    std::string options_;
    bool hasVideo_ = false;  // both output sizes 0 make an audio-only output

    std::string channelsText_;
    std::string sampleRateText_;
    std::string frameRateText_;
    std::string sizeText_;
    std::string aspectText_;
    std::string audioEnc_;
    std::string videoEnc_;
    std::string filterChain_;
    int64_t targetW_ = 0;
    int64_t targetH_ = 0;
    int64_t effectiveW_ = 0;  // the source size after cropping
    int64_t effectiveH_ = 0;
    bool resizeFlag_ = false;
    bool sourceSized_ = false;  // the output takes the picture's own size
    int32_t askedW_ = 0;        // the task's output size before the build wrote it back
    int32_t askedH_ = 0;
    bool framedCrop_ = false;   // the cropped picture is boxed into the profile's frame
    double cropAspect_ = 0;     // the cropped picture's display aspect
    // Where the picture lies in the frame made so far, as fractions of it.
    std::array<double, 4> pictureBox_{0, 0, 1, 1};
    bool frameTurned_ = false;  // a quarter turn turned the output frame with the picture
    std::string ext_;
    std::string defaultVideoCodec_;
    std::string defaultAudioCodec_;
};

bool OutputBuilder::Build(BuildResult& result)
{
    if (task_.ProfileName == "---" || task_.Status == "Done")
        return false;
    if (std::string why = SectionRefusal(task_); !why.empty()) {
        result.refusal = std::move(why);
        return false;
    }

    NormaliseTask();
    PickDefaultCodecs();
    PickChannels();
    sampleRateText_ = std::to_string(task_.SampleRate > 0 ? task_.SampleRate : task_.SourceSampleRate);
    PickSize();
    if (hasVideo_)
        PickFrameRate();
    PickAspect();
    if (hasVideo_)
        AppendVideoBitrate();
    AppendAudioBitrate();
    PickEncoders();
    ApplyContainerRules();
    AppendRates();
    AppendEncoders();
    NameDiscFile();
    if (hasVideo_) {
        ApplyCrop();
        ApplyOrientation();
        ApplyGeometry();
        // With a crop, the size meant as the source's is the crop's own; it
        // stays asked as -1, or a later build would take the source's size
        // written back for a frame of its own.
        if (task_.CropSet) {
            task_.OutputWidth = askedW_ == -1 ? -1 : task_.OutputWidth;
            task_.OutputHeight = askedH_ == -1 ? -1 : task_.OutputHeight;
        }
    } else {
        Append("-vn ");
    }

    BuildResult built;
    built.output.FileName = OutputPath();
    if (settings_.claimedOutputs)
        settings_.claimedOutputs->insert(built.output.FileName);
    task_.OutputFile = built.output.FileName;
    if (task_.MergeFlag)
        built.mergeListPath = built.output.FileName;
    AppendTail(built);
    if (options_.empty())
        return false;

    // Effects and subtitles are both drawn into each output picture, after
    // the crop, flips and turn: the effect where its region went, the
    // subtitles upright over it. The input hook stays off.
    built.output.VideoOutputHook = hasVideo_ && (task_.HasEffects || DrawsSubtitles(task_));
    task_.OutputPictureBox = hasVideo_ ? pictureBox_ : std::array<double, 4>{};
    built.output.Options = options_;
    built.disablePreview = Contains(options_, "-c:v copy");
    result = std::move(built);
    return true;
}

void OutputBuilder::NormaliseTask()
{
    // A player's or a disc's frame is fixed, whatever the profile says.
    sourceSized_ = SourceSizedOutput(task_) && !FixedFrameOutput(task_);
    askedW_ = task_.OutputWidth;
    askedH_ = task_.OutputHeight;
    if (task_.OutputWidth == -1)
        task_.OutputWidth = task_.SourceWidth;
    if (task_.OutputHeight == -1)
        task_.OutputHeight = task_.SourceHeight;
    if (task_.VideoCodec != "Smart Fit")
        task_.VideoCodec = UpperCase(task_.VideoCodec);
    if (task_.AudioCodec != "Smart Fit")
        task_.AudioCodec = UpperCase(task_.AudioCodec);
    task_.HasEffects = AnyEffect(task_);
    hasVideo_ = task_.OutputWidth + task_.OutputHeight > 0;
    effectiveW_ = task_.SourceWidth;
    effectiveH_ = task_.SourceHeight;
}

void OutputBuilder::PickDefaultCodecs()
{
    ext_ = LowerCase(task_.OutputExt);
    defaultVideoCodec_ = DefaultCodecFor(ext_, MediaKind::Video).shortName;
    defaultAudioCodec_ = DefaultCodecFor(ext_, MediaKind::Audio).shortName;
}

void OutputBuilder::PickChannels()
{
    const int32_t channels = task_.Channels;
    const int32_t source = task_.SourceChannels;
    if (channels == 1 || channels == 2) {
        channelsText_ = std::to_string(channels);
    } else if (channels >= 3 || (channels < 1 && source > 2)) {
        // Only AC-3 and AAC are trusted with 5.1; everything else gets stereo.
        std::string codec = LowerCase(IsDefaultCodec(task_.AudioCodec) ? defaultAudioCodec_ : task_.AudioCodec);
        if (Contains(codec, "ac3"))
            codec = "ac3";
        else if (Contains(codec, "aac"))
            codec = "aac";
        const bool surround = codec == "ac3" || codec == "aac";
        channelsText_ = surround ? "6" : "2";
        if (surround)
            audioEnc_ = codec;
    } else if (channels < 1 && (source == 1 || source == 2)) {
        channelsText_ = std::to_string(source);
    }
}

void OutputBuilder::PickSize()
{
    if (task_.OutputWidth > 0 && task_.OutputHeight > 0) {
        targetW_ = task_.OutputWidth;
        targetH_ = task_.OutputHeight;
        sizeText_ = SizeText(targetW_, targetH_);
    }
}

void OutputBuilder::PickFrameRate()
{
    const double source = task_.SourceFrameRate;
    if (task_.FrameRate > 0)
        frameRateText_ = DecimalText(task_.FrameRate);
    else if (source < 12 || source >= 30)
        frameRateText_ = "23.976";
    else  // two decimals, cut: 23.976 -> 23.97 (the epsilon keeps 29.97 from becoming 29.96)
        frameRateText_ = DecimalText(std::floor(source * 100 + 1e-9) / 100);

    if (ext_ == ".mpg") {
        const double rate = task_.FrameRate == -1 ? source : task_.FrameRate;
        frameRateText_ = rate > 29.97 ? "29.97" : rate < 23.97 ? "23.97" : DecimalText(rate);
    } else if (ext_ == ".vcd" || ext_ == ".dvd") {
        frameRateText_.clear();
    }
}

void OutputBuilder::PickAspect()
{
    if (!task_.OutputAspect.empty() && task_.OutputAspect != "Auto")
        aspectText_ = AspectValue(task_.OutputAspect);
    if (aspectText_.empty())
        aspectText_ = AspectValue(task_.SourceAspect);
}

void OutputBuilder::AppendVideoBitrate()
{
    if (settings_.vbr) {
        const char* quantiser = settings_.vbrLevel == 0 ? "0.01" : settings_.vbrLevel == 2 ? "100" : "4";
        Append(std::string("-qscale ") + quantiser + " ");
    } else if (task_.VideoBitrate > 0) {
        Append("-b:v " + std::to_string(task_.VideoBitrate / 1000) + "k");
    } else if (task_.SourceVideoBitrate > 0) {
        const int64_t rate = std::llround(static_cast<double>(task_.SourceVideoBitrate) * SourceBitrateFactor());
        Append("-b:v " + std::to_string(rate / 1000) + "k");
    }
    // An unknown source bit rate gives nothing to scale: the encoder's own
    // rate control decides.
}

// How much of the source's bit rate the output needs: H.264 sources need
// more when re-encoded with an older codec, other sources less when encoded
// with H.264; RealVideo sources are small for their quality.
double OutputBuilder::SourceBitrateFactor() const
{
    const std::string& codec = task_.VideoCodec;
    // The catalog names H.264 by its encoder as often as by its format.
    const bool h264Wanted = OneOf(codec, {"H264", "AVC1", "LIBX264", "X264"});
    const std::string sourceCodec = LowerCase(task_.SourceVideoCodec);
    if (Contains(sourceCodec, "h264") || Contains(sourceCodec, "avc")) {
        const bool keep = ((IsDefaultCodec(codec) || h264Wanted) && !OneOf(ext_, {".mpg", ".asf", ".wmv", ".avi"})) ||
                          (ext_ == ".avi" && h264Wanted);
        return keep ? 1 : 2;
    }
    const bool toH264 =
        h264Wanted || ext_ == ".mkv" || (OneOf(ext_, {".mp4", ".m4v", ".mov"}) && IsDefaultCodec(codec));
    const std::string container = LowerCase(task_.SourceFormat);
    if (container == "rm" || container == "rmvb")
        return toH264 ? 2 : 4;
    return toH264 ? 0.5 : 1;
}

void OutputBuilder::AppendAudioBitrate()
{
    if (OneOf(ext_, {".3gp", ".3g2", ".vcd", ".dvd"}))
        return;
    int64_t rate = task_.AudioBitrate;
    int64_t low = 64000;
    int64_t high = 256000;
    if (ext_ == ".mpg") {
        if (rate == -1) {
            Append("-b:a 128k");
            return;
        }
        low = 128000;
        high = 192000;
    } else {
        if (rate == -1)
            rate = task_.SourceAudioBitrate;
        if (ext_ == ".mkv")
            low = 128000;
    }
    const int64_t kbit = (rate < low ? low : rate <= high ? rate : high) / 1000;
    Append("-b:a " + std::to_string(kbit) + "k");
}

void OutputBuilder::PickEncoders()
{
    for (std::string* codec : {&task_.VideoCodec, &task_.AudioCodec}) {
        std::string value = IsDefaultCodec(*codec) ? std::string() : LowerCase(*codec);
        if (!value.empty() && !IsOptionToken(value))
            value.clear();  // not a codec name; the container's default serves
        *codec = value;
    }
    if (!task_.VideoCodec.empty()) {
        videoEnc_ = task_.VideoCodec;
        defaultVideoCodec_ = task_.VideoCodec;
    }
    if (!task_.AudioCodec.empty()) {
        audioEnc_ = task_.AudioCodec;
        defaultAudioCodec_ = task_.AudioCodec;
    } else if (ext_ == ".mkv") {
        audioEnc_ = "ac3";
        defaultAudioCodec_ = "ac3";
    }

    // Stream copy when nothing about the picture changes and the source's
    // codec is what the output would be encoded with anyway.
    const bool pictureKept =
        hasVideo_ && task_.SubtitleIndex == 0 && !task_.MergeFlag && !task_.HasEffects &&
        (task_.VideoBitrate == -1 || task_.VideoBitrate == task_.SourceVideoBitrate) &&
        (!(task_.FrameRate >= 0) || task_.FrameRate == task_.SourceFrameRate) &&
        task_.OutputWidth == task_.SourceWidth && task_.OutputHeight == task_.SourceHeight;
    if (pictureKept && (MatchesDefault(CodecBase(task_.SourceVideoCodec), defaultVideoCodec_, MediaKind::Video) ||
                        (SameContainer() && task_.VideoCodec.empty())))
        videoEnc_ = "copy";

    const bool soundKept = !task_.MergeFlag &&
                           (task_.AudioBitrate == -1 || task_.AudioBitrate == task_.SourceAudioBitrate) &&
                           (task_.Channels == -1 || task_.Channels == 0 || task_.Channels == task_.SourceChannels) &&
                           (task_.SampleRate == -1 || task_.SampleRate == task_.SourceSampleRate);
    if (soundKept) {
        const std::string sourceCodec = CodecBase(task_.SourceAudioCodec);
        // MP4 carries AC-3 as it is.
        const std::string wanted =
            sourceCodec == "ac3" && audioEnc_.empty() && ext_ == ".mp4" ? std::string("ac3") : defaultAudioCodec_;
        if (MatchesDefault(sourceCodec, wanted, MediaKind::Audio) || (SameContainer() && task_.AudioCodec.empty()))
            audioEnc_ = "copy";
    }

    if (audioEnc_ != "copy")
        Append("-vol " + std::to_string(task_.Volume == -1 ? 200 : task_.Volume));
}

// The source codec is the wanted one, or the one FFmpeg would encode a raw
// stream of that codec with ("h264" -> "libx264").
bool OutputBuilder::MatchesDefault(const std::string& sourceCodec, const std::string& wanted, MediaKind kind) const
{
    if (wanted.empty() || sourceCodec.empty())
        return false;
    return sourceCodec == wanted || DefaultCodecFor("aaa." + sourceCodec, kind).shortName == wanted;
}

bool OutputBuilder::SameContainer() const
{
    return "." + LowerCase(task_.SourceFormat) == ext_;
}

void OutputBuilder::ApplyContainerRules()
{
    const std::string aac = AacEncoderName();
    if (ext_ == ".flv" || ext_ == ".swf") {
        if (!OneOf(sampleRateText_, {"11025", "22050", "44100"}))
            sampleRateText_ = "44100";
    } else if (ext_ == ".ogg") {
        SetAudioUnlessCopy("libvorbis");
        SetVideoUnlessCopy("libtheora");
    } else if (ext_ == ".psp" || ext_ == ".ipod") {
        // Both players take MPEG-4 at 320x240 in an MP4 file.
        const bool psp = ext_ == ".psp";
        if (psp)
            Append("-f psp");
        SetVideoUnlessCopy("mpeg4");
        SetAudioUnlessCopy(aac);
        targetW_ = 320;
        targetH_ = 240;
        sizeText_ = SizeText(targetW_, targetH_);
        resizeFlag_ = true;
        if (psp)
            sampleRateText_ = "24000";
        if (psp || frameRateText_.empty())
            frameRateText_ = "15000/1001";
        ext_ = psp ? "_psp.mp4" : "_ipod.mp4";
    } else if (ext_ == ".mp4") {
        SetAudioUnlessCopy(aac);
        if (videoEnc_.empty())
            videoEnc_ = "libx264";
    } else if (ext_ == ".m4v") {
        SetAudioUnlessCopy(aac);
    } else if (ext_ == ".avi") {
        if (audioEnc_.empty())
            audioEnc_ = "mp3";
    } else if (ext_ == ".mov") {
        if (settings_.audioEncoderItem == 0)
            SetAudioUnlessCopy(aac);
    } else if (ext_ == ".rm10" || ext_ == ".rm") {
        const bool rv10 = ext_ == ".rm10";
        SetVideoUnlessCopy(rv10 ? "rv10" : "rv20");
        ext_ = rv10 ? "_rv10.rm" : "_rv20.rm";
    } else if (ext_ == ".webm") {
        Append("-f webm");
        SetVideoUnlessCopy("libvpx");
        SetAudioUnlessCopy("libvorbis");
    } else if (ext_ == ".wmv") {
        SetVideoUnlessCopy("wmv2");
        SetAudioUnlessCopy("wmav2");
    } else if (ext_ == ".mkv") {
        SetVideoUnlessCopy("libx264");
    } else if (ext_ == ".wma") {
        Append("-vn");
        SetAudioUnlessCopy("wmav2");
    } else if (ext_ == ".3gp" || ext_ == ".3g2") {
        channelsText_ = "1";
        sampleRateText_ = "8000";
        Append("-b:a 12.2k");
    } else if (ext_ == ".vcd" || ext_ == ".svcd" || ext_ == ".dvd") {
        ApplyDiscTarget(ext_.substr(1), true);
    } else if (ext_ == ".vob") {
        ApplyDiscTarget("dvd", false);
    } else if (ext_ == ".dv") {
        frameRateText_.clear();
    }
}

// The engine's "-target" preset sets codecs, rates and frame; only the norm
// and the display aspect are ours to give.
void OutputBuilder::ApplyDiscTarget(const std::string& name, bool frameFromNorm)
{
    const bool pal = settings_.normItem == 1;
    frameRateText_.clear();
    if (frameFromNorm) {
        resizeFlag_ = true;
        if (name == "vcd") {
            targetW_ = 352;
            targetH_ = pal ? 288 : 240;
        } else if (name == "dvd") {
            targetW_ = 720;
            targetH_ = pal ? 576 : 480;
        }
    }
    sizeText_.clear();
    aspectText_.clear();
    audioEnc_.clear();
    videoEnc_.clear();
    Append("-target " + std::string(pal ? "pal-" : "ntsc-") + name);
    std::string aspect = AspectValue(task_.SourceAspect);
    if (aspect.empty() && task_.SourceWidth > 0 && task_.SourceHeight > 0)
        aspect = DecimalText(Ratio(task_.SourceWidth, task_.SourceHeight));
    if (!aspect.empty())
        Append("-aspect " + aspect);
}

void OutputBuilder::AppendRates()
{
    const std::pair<const char*, const std::string*> rates[] = {
        {"-ac ", &channelsText_}, {"-ar ", &sampleRateText_}, {"-r ", &frameRateText_}};
    for (const auto& [option, text] : rates)
        if (!text->empty() && *text != "0" && *text != "-1")
            Append(option + *text);
}

void OutputBuilder::AppendEncoders()
{
    if (audioEnc_ == "dts")
        audioEnc_ = "dca";
    else if (audioEnc_ == "mp3")
        audioEnc_ = "libmp3lame";
    if (!audioEnc_.empty())
        Append("-c:a " + audioEnc_);
    if (audioEnc_ == "aac")
        Append("-astrict experimental");

    if (!hasVideo_) {
        videoEnc_.clear();  // "-vn" follows: no video is encoded at all
        return;
    }
    if (videoEnc_ == "xvid")
        videoEnc_ = "libxvid";
    else if (videoEnc_ == "x264" || videoEnc_ == "h264")
        videoEnc_ = "libx264";
    if (videoEnc_ == "divx") {
        // DivX is MPEG-4 with the DivX tag.
        videoEnc_.clear();
        Append("-c:v mpeg4 -tag:v DIVX -vstrict unofficial");
        if (frameRateText_.empty())
            Append("-r 15000/1001");
    }
    if (!videoEnc_.empty())
        Append("-c:v " + videoEnc_);
    // Left alone, an encoder keeps a 10-bit or 4:2:2 source's pixel format
    // where it can (H.264 High 10), which most players cannot play.
    const std::string encoder =
        videoEnc_.empty() ? (Contains(options_, "-c:v mpeg4") ? std::string("mpeg4")
                                                              : DefaultCodecFor(ext_, MediaKind::Video).shortName)
                          : videoEnc_;
    if (encoder != "copy" && !Contains(options_, "-target") && WantsPlain420(encoder))
        Append("-pix_fmt yuv420p");
}

void OutputBuilder::NameDiscFile()
{
    if (!OneOf(ext_, {".vcd", ".svcd", ".dvd"}))
        return;
    const int item = settings_.normItem;
    const char* norm = item >= 0 && item < static_cast<int>(std::size(kNormItems)) ? kNormItems[item] : kNormItems[0];
    ext_ = "_" + LowerCase(norm) + "_" + ext_.substr(1) + ".mpg";
}

void OutputBuilder::ApplyCrop()
{
    if (!task_.CropSet)
        return;
    // The crop's own size, widened or narrowed to show undistorted.
    const FrameSize own = CroppedFrame(task_);
    if (own.width <= 0 || own.height <= 0)
        return;  // an empty box crops nothing
    AppendFilter(filterChain_, CropFilter(task_));
    const auto [left, right, top, bottom] = task_.CropBox;
    effectiveW_ = Even(int64_t{right} - left);
    effectiveH_ = Even(int64_t{bottom} - top);
    // A profile with a frame of its own (not the source's size, or a
    // player's fixed frame) keeps it: the geometry boxes the cropped picture
    // into it with its display aspect, as it boxes an uncropped one. A disc
    // target scales to its frame whatever the chain gives it.
    if (!Contains(options_, "-target") && targetW_ > 0 && targetH_ > 0 && (resizeFlag_ || !sourceSized_)) {
        framedCrop_ = true;
        cropAspect_ = Ratio(own.width, own.height);
        return;
    }
    targetW_ = own.width;
    targetH_ = own.height;
    resizeFlag_ = true;
    sizeText_ = SizeText(targetW_, targetH_);
    aspectText_ = DecimalText(Ratio(targetW_, targetH_));
}

// Flips and rotation follow the crop, so the box stays in source pixels.
void OutputBuilder::ApplyOrientation()
{
    const bool quarterTurn = QuarterTurns(task_.Rotation) % 2 == 1;
    // A same-as-source size is the turned picture's own: its frame turns too.
    frameTurned_ = quarterTurn && sourceSized_;
    const std::string filter = OrientationFilter(task_, effectiveW_, effectiveH_, frameTurned_);
    if (filter.empty())
        return;
    AppendFilter(filterChain_, filter);
    if (frameTurned_) {
        std::swap(effectiveW_, effectiveH_);
        std::swap(targetW_, targetH_);
        if (!sizeText_.empty())
            sizeText_ = SizeText(targetW_, targetH_);
        aspectText_ = InvertedAspect(aspectText_);
    } else if (quarterTurn) {
        // The turned picture is boxed into an even frame of the same size.
        const TurnedFit f = QuarterTurnFit(effectiveW_, effectiveH_);
        PlacePicture(f.left, f.top, f.fitW, f.fitH, f.frameW, f.frameH);
        effectiveW_ = std::max<int64_t>(2, Even(effectiveW_));
        effectiveH_ = std::max<int64_t>(2, Even(effectiveH_));
    }
}

void OutputBuilder::ApplyGeometry()
{
    const int64_t g = effectiveW_;
    const int64_t h = effectiveH_;
    const bool plain = (g == targetW_ && h == targetH_ && !resizeFlag_ && !task_.MergeFlag &&
                        !OneOf(ext_, {".wmv", ".asf", ".avi"})) ||
                       Contains(options_, "target") || (task_.CropSet && !framedCrop_);
    if (plain) {
        const char* label = AspectLabel(task_.AspectClass);
        if (label && !task_.CropSet && !frameTurned_ && task_.OutputWidth == task_.SourceWidth &&
            task_.OutputHeight == task_.SourceHeight)
            aspectText_ = label;
    } else {
        ApplyLetterBox(g, h, targetW_, targetH_);
    }
    if (!aspectText_.empty())
        Append("-aspect " + aspectText_);
    if (!sizeText_.empty()) {
        std::string size = sizeText_;
        // A same-as-source size of an odd source: 4:2:0 encoders need even
        // sizes, so it is rounded down.
        if (videoEnc_ != "copy" && targetW_ > 1 && targetH_ > 1 && task_.OutputWidth == task_.SourceWidth &&
            task_.OutputHeight == task_.SourceHeight && size == SizeText(targetW_, targetH_))
            size = SizeText(Even(targetW_), Even(targetH_));
        size[size.find('x')] = ':';
        AppendFilter(filterChain_, "scale=" + size);
    }
}

// The display aspect of the g x h picture: a crop's own, else the
// source's (its label's, else the probed one, else the frame's own).
double OutputBuilder::DisplayAspect(int64_t g, int64_t h) const
{
    if (framedCrop_)
        return frameTurned_ ? Ratio(1, cropAspect_) : cropAspect_;
    return SourceDisplayAspect(task_, static_cast<double>(g), static_cast<double>(h));
}

// The picture so far, in a w x h frame, is placed at (left, top) of a
// frameW x frameH one.
void OutputBuilder::PlacePicture(int64_t left, int64_t top, int64_t w, int64_t h, int64_t frameW, int64_t frameH)
{
    if (frameW <= 0 || frameH <= 0)
        return;
    const double fw = static_cast<double>(frameW);
    const double fh = static_cast<double>(frameH);
    const double wd = static_cast<double>(w);
    const double hd = static_cast<double>(h);
    pictureBox_ = {(static_cast<double>(left) + pictureBox_[0] * wd) / fw,
                   (static_cast<double>(top) + pictureBox_[1] * hd) / fh,
                   (static_cast<double>(left) + pictureBox_[2] * wd) / fw,
                   (static_cast<double>(top) + pictureBox_[3] * hd) / fh};
}

// Keeps the picture's display aspect inside a frame of another aspect by
// black borders: on the sides (pillar-box) or on top and bottom (letter-box).
void OutputBuilder::ApplyLetterBox(int64_t g, int64_t h, int64_t w, int64_t hTarget)
{
    const double d = DisplayAspect(g, h);
    const double r = Ratio(static_cast<double>(w), static_cast<double>(hTarget));
    aspectText_ = r > 0 ? DecimalText(r) : std::string();
    if (g > 0 && h > 0 && r > 0 && d > 0) {
        const double gd = static_cast<double>(g);
        const double hd = static_cast<double>(h);
        int64_t side = 0;
        bool onSides = true;
        if (g > h && std::llround(static_cast<double>(w) / d) > hTarget) {
            const int64_t total = std::llround(gd / d * r) - g;
            side = 2 * ((total / 2) / 2);
        } else if (g > h) {
            const int64_t total = std::llround(hd * d / r) - h;
            side = 2 * ((total / 2) / 2);
            onSides = false;
        } else {
            // A crop's display aspect is its own already: its frame ratio is g / h.
            const double k = d - (framedCrop_ ? Ratio(gd, hd) : Ratio(task_.SourceWidth, task_.SourceHeight)) + 1;
            if (k > 0)
                side = 2 * (std::llround((r * hd - k * gd) / k / 2) / 2);
        }
        if (side > 0) {
            const int64_t left = onSides ? side : 0;
            const int64_t top = onSides ? 0 : side;
            AppendFilter(filterChain_, PadFilter(g, h, top, top, left, left));
            // PadFilter rounds the padded frame up to even sides.
            const int64_t paddedW = g + 2 * left + ((g + 2 * left) & 1);
            const int64_t paddedH = h + 2 * top + ((h + 2 * top) & 1);
            PlacePicture(left, top, g, h, paddedW, paddedH);
        }
    }
    if (w > 0 && hTarget > 0)
        sizeText_ = SizeText(w, hTarget);
}

std::string OutputBuilder::OutputPath() const
{
    if (task_.MergeFlag) {
        const std::string base =
            "Merge_Temp" + std::to_string(task_.MergePartIndex + 1) + "-" + std::to_string(settings_.mergeCounter);
        return FreeOutputPath(WithTrailingSlash(settings_.programDir) + "MergeVideo/", base, ext_,
                              settings_.claimedOutputs);
    }
    // No folder set means the working folder, never the root.
    const std::string& folder = settings_.outputFolder;
    const std::string base = std::filesystem::path(task_.OutputName).stem().string();
    return FreeOutputPath(folder.empty() ? folder : WithTrailingSlash(folder), base, ext_, settings_.claimedOutputs);
}

// Duration, subtitles, stream choice, the filter chain and threads.
void OutputBuilder::AppendTail(BuildResult& result)
{
    const int64_t duration = task_.TrimEnd - task_.TrimStart;
    if (duration > 0)
        Append("-t " + DecimalText(static_cast<double>(duration) / 1000000.0));

    if (task_.SubtitleIndex == 0)
        Append("-sn");
    else if (ext_ == ".mkv")
        Append("-c:s copy");

    const int32_t track = task_.AudioTrackIndex;
    if (task_.VideoStreamCount > 0 && track >= 0 && track < static_cast<int32_t>(task_.AudioTracks.size())) {
        const std::string& entry = task_.AudioTracks[static_cast<size_t>(track)];
        if (entry != "None" && entry != "Default") {
            Append("-map 0:v");
            Append("-map 0:" + std::to_string(TrackStreamNumber(entry)));
        }
    }

    if (!filterChain_.empty())
        Append("-vf \"" + filterChain_ + "\"");

    // The chosen core count limits every encoder of an output that encodes
    // a picture (the engine gives it to each of them), one core included; a
    // stream copy encodes nothing.
    const int cores = std::max(settings_.coreNumber, 1);
    if (hasVideo_ && videoEnc_ != "copy") {
        Append("-threads " + std::to_string(cores));
        result.threadsRequested += cores;
        result.encodesPictures = true;
    }
    if (OneOf(ext_, {".mkv", ".mov", ".m4v"}) && videoEnc_ != "mpeg4")
        result.threadsRequested += cores;
}

}  // namespace

bool DrawsSubtitles(const TDVDItem& task)
{
    const int32_t subtitleCount = static_cast<int32_t>(task.SubtitleTracks.size());
    const bool addedSubtitle = task.SubtitleIndex >= 1 && task.SubtitleIndex == subtitleCount - 1;
    const bool trackSubtitle = task.SourceFormat == "MKV" && task.SubtitleIndex >= 1;
    return addedSubtitle || trackSubtitle;
}

std::string SectionRefusal(const TDVDItem& task)
{
    if (task.Duration <= 0 || task.TrimStart < task.Duration)
        return {};
    return "The section starts at " + FormatClock(task.TrimStart) + ", at or after the end of the source (" +
           FormatClock(task.Duration) + ").";
}

namespace {

// Sources that carry sound only; matched as whole names.
bool IsAudioOnlySource(const std::string& fileName)
{
    std::string ext = LowerCase(std::filesystem::path(fileName).extension().string());
    if (ext.empty())
        return false;
    return OneOf(std::string_view(ext).substr(1),
                 {"aac", "ac3", "mp2", "mp3", "wav", "wma", "mka", "au", "aiff", "flac"});
}

}  // namespace

TInputOptions BuildInputOptions(const TDVDItem& task, const BuildSettings& settings)
{
    TInputOptions input;
    input.FileName = task.SourceFile;
    if (IsOptionToken(settings.forcedInputFormat))
        AppendOption(input.Options, "-f " + settings.forcedInputFormat);
    if (IsAudioOnlySource(task.SourceFile))
        AppendOption(input.Options, "-vn");
    if (task.TrimStart > 0)
        AppendOption(input.Options, "-ss " + DecimalText(static_cast<double>(task.TrimStart) / 1000000.0));
    return input;
}

bool BuildOutputOptions(TDVDItem& task, const BuildSettings& settings, BuildResult& result)
{
    return OutputBuilder(task, settings).Build(result);
}

}  // namespace orvanta
