#pragma once
// Turning a media file into a task: the prober reads its streams, facts,
// track names and a thumbnail, the current profile's output settings are
// copied in, and the task is appended to the list.

#include <string>

#include "core/profile_catalog.h"
#include "core/task_record.h"
#include "engine/bitmap.h"
#include "engine/ff_decoder.h"

namespace orvanta {

// Why a file was refused: it did not load, its video did not decode, or it
// is a single still picture.
enum class ProbeFailure { None, Load, Decode, StillPicture };

// The number (from 0) a task of fileName takes when added to list: the
// task count, skipping a name a row already has (after a removal two rows
// of one source would otherwise get one number).
int NextTaskNumber(const std::string& fileName, const TaskList& list);
// Gives task the names of the number'th task of its source.
void NameTask(TDVDItem& task, int number);

// How much a probe reads: everything the task list shows, or only what a
// conversion needs (no picture decoded, so no thumbnail), for the command
// line, where a batch waits on every probe; there the opened file is kept
// for the task's run (engine/kept_inputs.h).
enum class ProbeDepth { List, Conversion };

class SourceProbe {
public:
    // prober is the program's one prober, used for one file at a time;
    // musicPicture (130 x 100) is the thumbnail of audio-only sources.
    SourceProbe(TFFDecoder& prober, Bitmap musicPicture, ProbeDepth depth = ProbeDepth::List);

    // Probes fileName and appends its task to list. False, and nothing is
    // added, when the file does not load, has video that does not decode, or
    // is a single still picture.
    bool AddSourceFile(const std::string& fileName, const TFormat& profile, int profileIndex, TaskList& list);

    // The task AddSourceFile would append to a list of taskCount tasks;
    // nullptr when it would fail. The prober's file is closed either way.
    TaskPtr ProbeSourceFile(const std::string& fileName, const TFormat& profile, int profileIndex, int taskCount);

    // The prober's information text of the file probed last; empty when it
    // did not load.
    const std::string& LastInfoText() const { return infoText_; }
    // Why the file probed last was refused; empty when it was not.
    const std::string& LastFailure() const { return failure_; }
    ProbeFailure LastFailureKind() const { return failureKind_; }

private:
    std::unique_ptr<Bitmap> thumbnail();
    void readSourceFacts(TDVDItem& task) const;
    void fillTrackLists(TDVDItem& task) const;

    TFFDecoder& prober_;
    Bitmap musicPicture_;
    ProbeDepth depth_;
    std::string infoText_;
    std::string failure_;
    ProbeFailure failureKind_ = ProbeFailure::None;
};

}  // namespace orvanta
