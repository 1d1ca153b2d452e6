#pragma once
// Adding the command line's files as tasks, the way the open dialog does.

#include <string>
#include <vector>

#include "core/add_files.h"
#include "core/profile_catalog.h"
#include "core/task_record.h"

namespace orvanta::cli {

// The window's side of adding, without a window: notices go to stderr.
class ConsoleAddUi : public AddFilesUi {
public:
    void BeginBusy() override {}
    void EndBusy() override {}
    void ProcessEvents() override {}
    void ShowNotice(const std::string& text) override;
    void ShowAddedTasks(TaskList&) override {}
};

// Probes each file into a task with the given profile; the number of files
// that failed (their notice is on stderr). Duplicates are skipped silently.
int AddCommandLineFiles(const std::vector<std::string>& files, const TFormat& profile, int profileIndex,
                         TaskList& tasks);

}  // namespace orvanta::cli
