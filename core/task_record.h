#pragma once
// TDVDItem, one conversion task, and the task list that owns them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/subtitle_entry.h"
#include "engine/bitmap.h"

namespace orvanta {

class DownloadWorker;  // a row's download thread, not owned by the task

struct TDVDItem {
    // Leading block.
    int32_t FrameWidth = 0;
    int32_t FrameHeight = 0;
    int32_t AspectClass = 0;  // 0 = 4:3, 1 = 16:9, else unknown

    // Names, lists and flags.
    std::string DurationText;
    std::string DisplayName;
    bool Checked = false;
    bool Converted = false;
    int32_t AudioTrackIndex = 0;
    int32_t SubtitleIndex = 0;
    std::vector<std::string> AudioTracks;
    std::vector<std::string> SubtitleTracks;
    int32_t VideoStreamCount = 0;
    int32_t AudioStreamCount = 0;
    std::unique_ptr<Bitmap> Thumbnail;
    std::string SourceFile;
    std::string FileSizeText;
    std::string ProfileName;
    std::string SizeText;
    std::string Status;
    std::string OutputName;
    // The path the last run queued this task to write, the free name it
    // really got ("..._(new_1).mp4" included); empty before a run.
    std::string OutputFile;
    int64_t Duration = 0;
    int32_t ProfileIndex = 0;
    int32_t SourceWidth = 0;
    int32_t SourceHeight = 0;
    std::string ProfileTitle;
    std::string OutputExt;
    int32_t OutputWidth = 0;
    int32_t OutputHeight = 0;
    std::string OutputAspect;
    int32_t ProgressPercent = 0;
    int64_t ProgressTime = 0;
    int64_t ProgressTotal = 0;
    int64_t ElapsedTime = 0;
    std::string ProgressText;
    std::string SourceFormat;
    int64_t SourceVideoBitrate = 0;
    double SourceFrameRate = 0;
    int64_t SourceSampleRate = 0;
    int64_t SourceAudioBitrate = 0;
    int32_t SourceChannels = 0;
    std::string SourceAspect;
    std::string SourceAudioCodec;
    std::string SourceVideoCodec;

    // Output settings copied from the profile; -1 = same as source.
    int64_t VideoBitrate = 0;
    double FrameRate = 0;
    int64_t SampleRate = 0;
    int64_t AudioBitrate = 0;
    int32_t Channels = 0;
    int32_t Interpolation = 0;
    int32_t ResizeStyle = 0;
    int32_t Zoom = 0;
    std::string AudioCodec;
    std::string VideoCodec;
    int32_t Norm = 0;
    int32_t Volume = 0;
    int32_t Formate = 0;
    bool HasEffects = false;
    // Where the last build put the cropped, flipped and turned picture in
    // the output frame: left, top, right, bottom as fractions of the frame's
    // width and height. All 0 (no build yet) stands for the whole frame.
    std::array<double, 4> OutputPictureBox{};

    // Effects, flips, rotation.
    double EffectScaleX = 0;
    double EffectScaleY = 0;
    int32_t EffectLeft = 0;
    int32_t EffectTop = 0;
    int32_t EffectRight = 0;
    int32_t EffectBottom = 0;
    int32_t EffectViewLeft = 0;
    int32_t EffectViewTop = 0;
    int32_t EffectViewRight = 0;
    int32_t EffectViewBottom = 0;
    int32_t Lightness = 0;
    int32_t Mosaic = 0;
    int32_t Contrast = 0;
    int32_t Saturation = 0;
    int32_t Blur = 0;
    int32_t Sharpen = 0;
    int32_t Emboss = 0;
    int32_t Noise = 0;
    int32_t OldFilm = 0;
    int32_t RedShift = 0;
    int32_t GreenShift = 0;
    int32_t BlueShift = 0;
    bool FlipVertical = false;
    bool FlipHorizontal = false;
    bool Pencil = false;
    int32_t Rotation = 0;

    // Merging.
    bool MergeFlag = false;
    int32_t MergePartIndex = 0;
    std::vector<std::unique_ptr<TDVDItem>> MergeParts;

    // Trim.
    bool TrimSet = false;
    int64_t TrimStart = 0;
    int64_t TrimEnd = 0;

    // Crop.
    bool CropSet = false;
    int32_t CropLeft = 0;
    int32_t CropRight = 0;
    int32_t CropTop = 0;
    int32_t CropBottom = 0;
    int32_t CropViewLeft = 0;
    int32_t CropViewRight = 0;
    int32_t CropViewTop = 0;
    int32_t CropViewBottom = 0;
    double CropScaleX = 0;
    double CropScaleY = 0;
    std::array<int32_t, 4> CropBox{};  // left, right, top, bottom

    // Download rows.
    bool Downloading = false;
    int32_t DownloadPercent = 0;
    std::string DownloadText;
    DownloadWorker* DownloadThread = nullptr;
    std::string MediaUrl;
    std::string PageUrl;

    // Subtitles drawn into the picture.
    std::vector<TMySub> SubtitleEntries;
    int32_t SubtitleCursor = 0;
};

using TaskPtr = std::unique_ptr<TDVDItem>;

// A new record with every field zero, false, empty or absent.
TaskPtr NewTask();
// Clears a task's progress fields: percent, times and the progress text.
void ResetProgress(TDVDItem& task);
// Releases a task with everything it owns, merge parts included.
void DisposeTask(TaskPtr task);

// Hooks the list calls when a task leaves it: download rows ask their
// thread to stop, the merge window forgets the task.
struct TaskRemovalHooks {
    virtual ~TaskRemovalHooks() = default;
    virtual void StopDownload(TDVDItem& task) = 0;
    virtual void ForgetMergeGroup(int32_t mergePartIndex) = 0;
    virtual void ForgetMergeSource(const std::string& sourceFile) = 0;
};

// The ordered list of tasks with its selection. Owns the records.
class TaskList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    TDVDItem& At(int index) { return *items_.at(static_cast<size_t>(index)); }
    const TDVDItem& At(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TDVDItem& operator[](int index) { return At(index); }
    const TDVDItem& operator[](int index) const { return At(index); }

    // Appends a task at the end; returns its index.
    int Add(TaskPtr task);
    // Index of the first task whose SourceFile equals path exactly, or -1.
    int IndexOfSource(const std::string& path) const;

    // Removes the row at CurrentTask (the list menu's "Remove"). Returns
    // false when there is no current task.
    bool RemoveCurrent(TaskRemovalHooks* hooks = nullptr);
    // Disposes every task; CurrentTask becomes -1.
    void Clear();
    // Disposes every task whose SourceFile equals path; does nothing while a
    // conversion runs. Returns the number removed.
    int RemoveTasksBySource(const std::string& path, bool conversionRunning);
    // Takes the task at index out of the list without disposing it (a merge
    // group's part moves into the group); null when there is no such row.
    TaskPtr Take(int index);

    int32_t CurrentTask = -1;        // selected row, -1 none
    TDVDItem* ActiveTask = nullptr;  // the task being prepared or converted

    TDVDItem* Current() { return CurrentTask >= 0 && CurrentTask < Count() ? &At(CurrentTask) : nullptr; }

private:
    void clampCurrent();
    std::vector<TaskPtr> items_;
};

// "hh:mm:ss" of t microseconds; hours are not limited to two digits.
std::string FormatClock(int64_t t);
// "hh:mm:ss[.fff]" to microseconds; -1 when the text does not read.
int64_t ParseClock(const std::string& text);
// x with up to 15 significant digits, trailing zeros dropped, "." as the
// decimal point whatever the locale.
std::string DecimalText(double x);

}  // namespace orvanta
