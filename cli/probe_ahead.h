#pragma once
// Probing the command line's files before they are added: a batch waits on
// every probe before its first task starts, so the files are probed on
// several threads at once, each with a prober of its own, and then added
// in their order as if probed one by one.

#include <string>
#include <vector>

#include "core/profile_catalog.h"
#include "core/task_record.h"

namespace orvanta::cli {

struct ProbedFile {
    TaskPtr task;         // null when the file was refused
    std::string failure;  // why, when it was
};

// Probes every file (for a conversion: no thumbnail) with at most threads
// probers at once; the results are in the order of files.
std::vector<ProbedFile> ProbeFiles(const std::vector<std::string>& files, const TFormat& profile, int profileIndex,
                                   int threads);

}  // namespace orvanta::cli
