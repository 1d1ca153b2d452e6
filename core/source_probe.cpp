#include "core/source_probe.h"

#include <cmath>
#include <filesystem>

#include "core/info_fields.h"
#include "core/plain_text.h"
#include "core/profile_apply.h"
#include "core/source_facts.h"
#include "core/thumbnail.h"
#include "core/track_names.h"

namespace orvanta {

namespace {

// Closes the prober's file however probing ends.
class FileCloser {
public:
    explicit FileCloser(TFFDecoder& prober) : prober_(prober) {}
    ~FileCloser() { prober_.CloseFile(); }
    // A copy would close the prober's file a second time when it is destroyed.
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    TFFDecoder& prober_;
};

int64_t FileSizeOf(const std::string& fileName)
{
    // The error_code form keeps file_size from throwing. A size of 0 makes the estimate in
    // CheckedDuration 0, so the reported duration stands.
    std::error_code error;
    const auto size = std::filesystem::file_size(fileName, error);
    return error ? 0 : int64_t(size);
}

}  // namespace

int NextTaskNumber(const std::string& fileName, const TaskList& list)
{
    int number = list.Count();
    const auto taken = [&](int n) {
        const std::string name = OutputNameFor(fileName, n + 1);
        for (int i = 0; i < list.Count(); ++i)
            if (list[i].OutputName == name)
                return true;
        return false;
    };
    while (taken(number))
        ++number;
    return number;
}

void NameTask(TDVDItem& task, int number)
{
    task.DisplayName = task.OutputName = OutputNameFor(task.SourceFile, number + 1);
}

SourceProbe::SourceProbe(TFFDecoder& prober, Bitmap musicPicture, ProbeDepth depth)
    : prober_(prober), musicPicture_(std::move(musicPicture)), depth_(depth)
{
}

bool SourceProbe::AddSourceFile(const std::string& fileName, const TFormat& profile, int profileIndex,
                                TaskList& list)
{
    TaskPtr task = ProbeSourceFile(fileName, profile, profileIndex, NextTaskNumber(fileName, list));
    if (!task)
        return false;
    list.Add(std::move(task));
    return true;
}

TaskPtr SourceProbe::ProbeSourceFile(const std::string& fileName, const TFormat& profile, int profileIndex,
                                     int taskCount)
{
    infoText_.clear();
    failure_.clear();
    failureKind_ = ProbeFailure::None;
    const FileCloser closer(prober_);
    if (!prober_.LoadFile(fileName)) {
        failure_ = prober_.LastError();
        failureKind_ = ProbeFailure::Load;
        return nullptr;
    }
    // Audio-only files decode no picture and are welcome all the same. A
    // conversion decodes the video anyway and says why when it cannot:
    // before one only a missing decoder is looked for, as a picture of a
    // camera's file can take longer to decode than the file to open.
    const bool decodes = depth_ == ProbeDepth::Conversion ? prober_.HasVideoDecoder() : prober_.DecodeFrame(-1);
    if (!decodes && prober_.VideoStreamCount() > 0) {
        failure_ = "No picture of its video can be decoded.";
        failureKind_ = ProbeFailure::Decode;
        return nullptr;
    }
    infoText_ = prober_.GetInfoText();
    if (IsStillPicture(infoText_)) {
        failure_ = "It is a still picture, not a video.";
        failureKind_ = ProbeFailure::StillPicture;
        return nullptr;
    }
    const int64_t fileSize = FileSizeOf(fileName);

    TaskPtr task = NewTask();
    task->SourceFile = fileName;
    task->Checked = true;
    task->Downloading = false;
    task->Duration = prober_.GetFileInfo().Duration;
    if (task->Duration <= 0)
        task->Duration = 1;
    task->FileSizeText = InfoFileSizeText(infoText_);
    task->SourceVideoCodec = InfoCodecFirstForm(infoText_, "Video");
    task->SourceAudioCodec = InfoCodecFirstForm(infoText_, "Audio");
    if (depth_ == ProbeDepth::List) {
        // The thumbnail shows the picture at 2% of the way, past black lead-ins.
        prober_.Seek(std::llround(double(task->Duration) * 0.02), 0);
        task->Thumbnail = thumbnail();
    }

    ApplyProfileFields(*task, profile, profileIndex);
    task->SourceWidth = task->FrameWidth = prober_.FrameWidth();
    task->SourceHeight = task->FrameHeight = prober_.FrameHeight();
    task->AspectClass = 999;
    task->Volume = -1;
    task->MergeParts.clear();
    task->MergeFlag = false;

    readSourceFacts(*task);
    NameTask(*task, taskCount);
    task->SourceFormat = SourceFormatOf(fileName);
    fillTrackLists(*task);
    task->Converted = false;
    task->AudioTrackIndex = 0;
    task->SubtitleIndex = 0;
    task->VideoStreamCount = prober_.VideoStreamCount();
    task->AudioStreamCount = prober_.AudioStreamCount();

    task->Duration = CheckedDuration(task->Duration, fileSize,
                                     DurationCheckBitrate(task->SourceVideoBitrate, task->SourceAudioBitrate,
                                                          task->VideoStreamCount > 0, task->AudioStreamCount > 0));
    task->DurationText = FormatClock(task->Duration);
    task->TrimStart = 0;
    task->TrimEnd = task->Duration;
    task->TrimSet = false;
    task->SizeText = EstimateSizeText(*task, profile.AudioBitrate, profile.VideoBitrate);
    task->Status = "Ready";
    // Effects, rotation and crop stay as NewTask made them: off.
    // Nothing was read past the streams' facts: the conversion goes on with
    // this opening instead of reading them again.
    if (depth_ == ProbeDepth::Conversion)
        prober_.KeepFileForConversion();
    return task;
}

std::unique_ptr<Bitmap> SourceProbe::thumbnail()
{
    // Copies the music picture rather than moving it, since the member serves every later
    // audio-only file.
    if (prober_.VideoStreamCount() == 0)
        return std::make_unique<Bitmap>(musicPicture_);
    Bitmap picture;
    prober_.DecodeFrame(-1);
    prober_.SetBitmapBits(32);
    if (!prober_.CopyFrameToBitmap(picture))
        return std::make_unique<Bitmap>(kThumbnailWidth, kThumbnailHeight);  // the row shows black
    return std::make_unique<Bitmap>(MakeThumbnail(picture));
}

void SourceProbe::readSourceFacts(TDVDItem& task) const
{
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    const bool hasVideo = prober_.GetVideoInfo(video);
    const bool hasAudio = prober_.GetAudioInfo(audio);

    // The default streams' codecs replace the first ones the text names.
    if (hasVideo)
        task.SourceVideoCodec = LowerCase(video.CodecText);
    if (hasAudio)
        task.SourceAudioCodec = LowerCase(audio.CodecText);
    task.SourceVideoBitrate = SourceVideoBitrateFrom(InfoBitrateText(infoText_), video.BitRate);
    // A zero denominator yields 0 instead of a division by zero; 30000 / 1001 yields about 29.97.
    task.SourceFrameRate = video.FrameRateDen ? double(video.FrameRateNum) / video.FrameRateDen : 0;
    task.SourceSampleRate = audio.SampleRate;
    task.SourceAudioBitrate = audio.BitRate;
    task.SourceChannels = audio.Channels;
    task.SourceAspect =
        SourceAspectText(hasVideo ? double(video.DisplayAspectRatio) : -1, task.SourceWidth, task.SourceHeight);
}

void SourceProbe::fillTrackLists(TDVDItem& task) const
{
    // Every audio and subtitle stream gets an entry; the names parsed from
    // the information text replace the plain numbered ones where there are
    // enough of them.
    const TrackNames names = ParseTrackNames(infoText_);
    task.AudioTracks.clear();
    task.SubtitleTracks.clear();
    // Pushes the plain name first, so the list's new size tells which parsed name belongs to the
    // entry: the second entry takes parsed[1] if at least two were parsed. The plain name carries
    // the stream's index in the file, not its place in the list.
    const auto addEntry = [](std::vector<std::string>& list, const std::vector<std::string>& parsed,
                             const char* plain, int stream) {
        list.push_back(plain + std::to_string(stream));
        if (parsed.size() >= list.size())
            list.back() = parsed[list.size() - 1];
    };
    for (int i = 0; i < prober_.StreamCount(); ++i) {
        if (prober_.IsAudioStream(i))
            addEntry(task.AudioTracks, names.Audio, "Language ", i);
        else if (prober_.IsSubtitleStream(i))
            addEntry(task.SubtitleTracks, names.Subtitles, "Subtitle ", i);
    }
    if (task.AudioTracks.empty())
        task.AudioTracks.push_back("None");
    // Added after the loop because addEntry matches names by list size; an earlier "None" would
    // shift every parsed name by one. It makes SubtitleIndex 0 mean no subtitle, with the file's
    // own streams from 1.
    task.SubtitleTracks.insert(task.SubtitleTracks.begin(), "None");
    task.SubtitleTracks.push_back("Add subtitle");
}

}  // namespace orvanta
