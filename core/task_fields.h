#pragma once
// The fields of a task that outlive a session, named, for the saved task
// list. One list serves writing and reading: VisitStoredFields calls
// visit(name, field) for each, in declaration order, and the visitor
// overloads its call for the field types (int32_t, int64_t, bool, double,
// std::string, std::vector<std::string>, std::array<int32_t, 4>,
// std::array<double, 4>).
//
// Left out on purpose: the picture (Thumbnail, made again from the source),
// the progress of a run (ProgressPercent, ProgressTime, ProgressTotal,
// ElapsedTime, ProgressText: a task that was converting comes back as not
// converted), the download thread and the rows of downloads in progress,
// the subtitle drawing position (SubtitleCursor), and the parts and
// subtitle entries, which have their own sections.

#include "core/task_record.h"

namespace orvanta {

template <class Task, class Visit>
void VisitStoredFields(Task& t, Visit&& visit)
{
    visit("FrameWidth", t.FrameWidth);
    visit("FrameHeight", t.FrameHeight);
    visit("AspectClass", t.AspectClass);
    visit("DurationText", t.DurationText);
    visit("DisplayName", t.DisplayName);
    visit("Checked", t.Checked);
    visit("Converted", t.Converted);
    visit("AudioTrackIndex", t.AudioTrackIndex);
    visit("SubtitleIndex", t.SubtitleIndex);
    visit("AudioTracks", t.AudioTracks);
    visit("SubtitleTracks", t.SubtitleTracks);
    visit("VideoStreamCount", t.VideoStreamCount);
    visit("AudioStreamCount", t.AudioStreamCount);
    visit("SourceFile", t.SourceFile);
    visit("FileSizeText", t.FileSizeText);
    visit("ProfileName", t.ProfileName);
    visit("SizeText", t.SizeText);
    visit("Status", t.Status);
    visit("OutputName", t.OutputName);
    visit("OutputFile", t.OutputFile);
    visit("Duration", t.Duration);
    visit("ProfileIndex", t.ProfileIndex);
    visit("SourceWidth", t.SourceWidth);
    visit("SourceHeight", t.SourceHeight);
    visit("ProfileTitle", t.ProfileTitle);
    visit("OutputExt", t.OutputExt);
    visit("OutputWidth", t.OutputWidth);
    visit("OutputHeight", t.OutputHeight);
    visit("OutputAspect", t.OutputAspect);
    visit("SourceFormat", t.SourceFormat);
    visit("SourceVideoBitrate", t.SourceVideoBitrate);
    visit("SourceFrameRate", t.SourceFrameRate);
    visit("SourceSampleRate", t.SourceSampleRate);
    visit("SourceAudioBitrate", t.SourceAudioBitrate);
    visit("SourceChannels", t.SourceChannels);
    visit("SourceAspect", t.SourceAspect);
    visit("SourceAudioCodec", t.SourceAudioCodec);
    visit("SourceVideoCodec", t.SourceVideoCodec);

    visit("VideoBitrate", t.VideoBitrate);
    visit("FrameRate", t.FrameRate);
    visit("SampleRate", t.SampleRate);
    visit("AudioBitrate", t.AudioBitrate);
    visit("Channels", t.Channels);
    visit("Interpolation", t.Interpolation);
    visit("ResizeStyle", t.ResizeStyle);
    visit("Zoom", t.Zoom);
    visit("AudioCodec", t.AudioCodec);
    visit("VideoCodec", t.VideoCodec);
    visit("Norm", t.Norm);
    visit("Volume", t.Volume);
    visit("Formate", t.Formate);
    visit("HasEffects", t.HasEffects);
    visit("OutputPictureBox", t.OutputPictureBox);

    visit("EffectScaleX", t.EffectScaleX);
    visit("EffectScaleY", t.EffectScaleY);
    visit("EffectLeft", t.EffectLeft);
    visit("EffectTop", t.EffectTop);
    visit("EffectRight", t.EffectRight);
    visit("EffectBottom", t.EffectBottom);
    visit("EffectViewLeft", t.EffectViewLeft);
    visit("EffectViewTop", t.EffectViewTop);
    visit("EffectViewRight", t.EffectViewRight);
    visit("EffectViewBottom", t.EffectViewBottom);
    visit("Lightness", t.Lightness);
    visit("Mosaic", t.Mosaic);
    visit("Contrast", t.Contrast);
    visit("Saturation", t.Saturation);
    visit("Blur", t.Blur);
    visit("Sharpen", t.Sharpen);
    visit("Emboss", t.Emboss);
    visit("Noise", t.Noise);
    visit("OldFilm", t.OldFilm);
    visit("RedShift", t.RedShift);
    visit("GreenShift", t.GreenShift);
    visit("BlueShift", t.BlueShift);
    visit("FlipVertical", t.FlipVertical);
    visit("FlipHorizontal", t.FlipHorizontal);
    visit("Pencil", t.Pencil);
    visit("Rotation", t.Rotation);

    visit("MergeFlag", t.MergeFlag);
    visit("MergePartIndex", t.MergePartIndex);

    visit("TrimSet", t.TrimSet);
    visit("TrimStart", t.TrimStart);
    visit("TrimEnd", t.TrimEnd);

    visit("CropSet", t.CropSet);
    visit("CropLeft", t.CropLeft);
    visit("CropRight", t.CropRight);
    visit("CropTop", t.CropTop);
    visit("CropBottom", t.CropBottom);
    visit("CropViewLeft", t.CropViewLeft);
    visit("CropViewRight", t.CropViewRight);
    visit("CropViewTop", t.CropViewTop);
    visit("CropViewBottom", t.CropViewBottom);
    visit("CropScaleX", t.CropScaleX);
    visit("CropScaleY", t.CropScaleY);
    visit("CropBox", t.CropBox);

    visit("MediaUrl", t.MediaUrl);
    visit("PageUrl", t.PageUrl);
}

}  // namespace orvanta
