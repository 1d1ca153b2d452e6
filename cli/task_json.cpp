/*
 * Writes a task record as one JSON object whose member names equal the field names. Most fields go
 * straight to add. The thumbnail and the crop box are turned into JSON text by the two helpers and
 * put in with addRaw, since they are nested values and not strings. RunProbeCommand collects these
 * objects into its array.
 */
#include "cli/task_json.h"

#include "cli/json_writer.h"

namespace orvanta::cli {

namespace {

// Gives only the size of the picture, not its pixels: a 320 by 240 thumbnail yields a width of 320
// and a height of 240. The pointer is borrowed for the call, and the bitmap stays with the task.
std::string ThumbnailJson(const Bitmap* thumbnail)
{
    // The bare word null, put in with addRaw, keeps the Thumbnail member present for a task
    // without a picture.
    if (!thumbnail)
        return "null";
    // The object is a temporary that lives until the end of this statement, so text() has to be
    // taken within the same chain.
    return JsonObject().add("width", thumbnail->width).add("height", thumbnail->height).text();
}

// Keeps the order of the array, without naming the edges: {0, 0, 640, 480} becomes a JSON array of
// 0, 0, 640 and 480.
std::string CropBoxJson(const std::array<int32_t, 4>& box)
{
    std::vector<std::string> items;
    // A decimal integer is already valid JSON, so the text needs no quoting before JsonArray joins
    // it.
    for (const int32_t edge : box)
        items.push_back(std::to_string(edge));
    return JsonArray(items);
}

}  // namespace

// Only reads the record, and leaves no member out because of the task's state. CropLeft is written
// whether or not CropSet is true, and DownloadText whether or not Downloading is, so a reader
// should look at such flags before using the values beside them.
std::string TaskJson(const TDVDItem& t)
{
    JsonObject o;
    // The names are spelled out by hand next to the fields. A field added to TDVDItem does not
    // appear in the output until it gets a line here, and changing a name in quotes changes what
    // scripts reading the JSON must look for. The null that ThumbnailJson can return and the array
    // from CropBoxJson must keep going through addRaw, as add would take them for plain strings.
    o.add("FrameWidth", t.FrameWidth)
        .add("FrameHeight", t.FrameHeight)
        .add("AspectClass", t.AspectClass)
        .add("DurationText", t.DurationText)
        .add("DisplayName", t.DisplayName)
        .add("Checked", t.Checked)
        .add("Converted", t.Converted)
        .add("AudioTrackIndex", t.AudioTrackIndex)
        .add("SubtitleIndex", t.SubtitleIndex)
        .add("AudioTracks", t.AudioTracks)
        .add("SubtitleTracks", t.SubtitleTracks)
        .add("VideoStreamCount", t.VideoStreamCount)
        .add("AudioStreamCount", t.AudioStreamCount)
        .addRaw("Thumbnail", ThumbnailJson(t.Thumbnail.get()))
        .add("SourceFile", t.SourceFile)
        .add("FileSizeText", t.FileSizeText)
        .add("ProfileName", t.ProfileName)
        .add("SizeText", t.SizeText)
        .add("Status", t.Status)
        .add("OutputName", t.OutputName)
        .add("Duration", t.Duration)
        .add("ProfileIndex", t.ProfileIndex)
        .add("SourceWidth", t.SourceWidth)
        .add("SourceHeight", t.SourceHeight)
        .add("ProfileTitle", t.ProfileTitle)
        .add("OutputExt", t.OutputExt)
        .add("OutputWidth", t.OutputWidth)
        .add("OutputHeight", t.OutputHeight)
        .add("OutputAspect", t.OutputAspect)
        .add("ProgressPercent", t.ProgressPercent)
        .add("ProgressTime", t.ProgressTime)
        .add("ProgressTotal", t.ProgressTotal)
        .add("ElapsedTime", t.ElapsedTime)
        .add("ProgressText", t.ProgressText)
        .add("SourceFormat", t.SourceFormat)
        .add("SourceVideoBitrate", t.SourceVideoBitrate)
        .add("SourceFrameRate", t.SourceFrameRate)
        .add("SourceSampleRate", t.SourceSampleRate)
        .add("SourceAudioBitrate", t.SourceAudioBitrate)
        .add("SourceChannels", t.SourceChannels)
        .add("SourceAspect", t.SourceAspect)
        .add("SourceAudioCodec", t.SourceAudioCodec)
        .add("SourceVideoCodec", t.SourceVideoCodec)
        .add("VideoBitrate", t.VideoBitrate)
        .add("FrameRate", t.FrameRate)
        .add("SampleRate", t.SampleRate)
        .add("AudioBitrate", t.AudioBitrate)
        .add("Channels", t.Channels)
        .add("Interpolation", t.Interpolation)
        .add("ResizeStyle", t.ResizeStyle)
        .add("Zoom", t.Zoom)
        .add("AudioCodec", t.AudioCodec)
        .add("VideoCodec", t.VideoCodec)
        .add("Norm", t.Norm)
        .add("Volume", t.Volume)
        .add("Formate", t.Formate)
        .add("HasEffects", t.HasEffects)
        .add("EffectScaleX", t.EffectScaleX)
        .add("EffectScaleY", t.EffectScaleY)
        .add("EffectLeft", t.EffectLeft)
        .add("EffectTop", t.EffectTop)
        .add("EffectRight", t.EffectRight)
        .add("EffectBottom", t.EffectBottom)
        .add("EffectViewLeft", t.EffectViewLeft)
        .add("EffectViewTop", t.EffectViewTop)
        .add("EffectViewRight", t.EffectViewRight)
        .add("EffectViewBottom", t.EffectViewBottom)
        .add("Lightness", t.Lightness)
        .add("Mosaic", t.Mosaic)
        .add("Contrast", t.Contrast)
        .add("Saturation", t.Saturation)
        .add("Blur", t.Blur)
        .add("Sharpen", t.Sharpen)
        .add("Emboss", t.Emboss)
        .add("Noise", t.Noise)
        .add("OldFilm", t.OldFilm)
        .add("RedShift", t.RedShift)
        .add("GreenShift", t.GreenShift)
        .add("BlueShift", t.BlueShift)
        .add("FlipVertical", t.FlipVertical)
        .add("FlipHorizontal", t.FlipHorizontal)
        .add("Pencil", t.Pencil)
        .add("Rotation", t.Rotation)
        .add("MergeFlag", t.MergeFlag)
        .add("MergePartIndex", t.MergePartIndex)
        .add("TrimSet", t.TrimSet)
        .add("TrimStart", t.TrimStart)
        .add("TrimEnd", t.TrimEnd)
        .add("CropSet", t.CropSet)
        .add("CropLeft", t.CropLeft)
        .add("CropRight", t.CropRight)
        .add("CropTop", t.CropTop)
        .add("CropBottom", t.CropBottom)
        .add("CropViewLeft", t.CropViewLeft)
        .add("CropViewRight", t.CropViewRight)
        .add("CropViewTop", t.CropViewTop)
        .add("CropViewBottom", t.CropViewBottom)
        .add("CropScaleX", t.CropScaleX)
        .add("CropScaleY", t.CropScaleY)
        .addRaw("CropBox", CropBoxJson(t.CropBox))
        .add("Downloading", t.Downloading)
        .add("DownloadPercent", t.DownloadPercent)
        .add("DownloadText", t.DownloadText)
        .add("MediaUrl", t.MediaUrl)
        .add("PageUrl", t.PageUrl)
        .add("SubtitleCursor", t.SubtitleCursor);
    return o.text();
}

}  // namespace orvanta::cli
