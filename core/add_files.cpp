/*
 * Adds a batch of named files to the task list and reports the failures in one notice. AddFiles
 * and DropFiles both run AddNames, which differs by origin in how it treats text files, names
 * failures and ends. Names that failed gather in FailedFiles, and FinishAdding then prepares the
 * list for display.
 */
#include "core/add_files.h"

#include "core/plain_text.h"
#include "core/source_facts.h"

namespace orvanta {

namespace {

constexpr int kNamedFailures = 9;

enum class AddOrigin { Dialog, Drop };

// Keeps the window busy for exactly as long as it lives, however adding ends.
class BusyScope {
public:
    explicit BusyScope(AddFilesUi& ui) : ui_(ui) { ui_.BeginBusy(); }
    ~BusyScope() { ui_.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AddFilesUi& ui_;
};

// A reason read from outside (FFmpeg's text) stays on its one line.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

bool IsTextFile(const std::string& fileName)
{
    return LowerCase(FileExtension(fileName)) == ".txt";
}

AddFilesResult AddNames(const std::vector<std::string>& fileNames, TaskList& list, const SourceAdder& addSource,
                        AddFilesUi& ui, AddOrigin origin, const std::function<std::string()>& failureReason = {})
{
    AddFilesResult result;
    FailedFiles failed;
    {
        // The inner block ends the busy state before the notice is shown, and also when addSource
        // throws.
        const BusyScope busy(ui);
        for (const std::string& name : fileNames) {
            ui.ProcessEvents();
            // Duplicates count neither as added nor as failed.
            if (list.IndexOfSource(name) >= 0)
                continue;  // already a task: nothing to say
            const bool textFile = origin == AddOrigin::Drop && IsTextFile(name);
            if (!textFile && addSource(name)) {
                ++result.added;
                continue;
            }
            // The reason is asked for right after the refusal, before another file is tried; a
            // text file never reached addSource and gets none.
            failed.Add(origin == AddOrigin::Drop ? FileNameWithoutFolder(name) : name,
                       !textFile && failureReason ? failureReason() : std::string());
        }
    }
    result.failed = failed.Count();
    if (result.failed > 0)
        ui.ShowNotice(failed.NoticeText());
    // Three dropped and three failed stops here; two failed and one duplicate goes on. An empty
    // drop also stops, as 0 equals 0.
    if (origin == AddOrigin::Drop && size_t(result.failed) == fileNames.size())
        return result;
    FinishAdding(list, ui);
    return result;
}

}  // namespace

// Names one to nine are listed, the tenth adds the dots, and later ones only raise the count.
void FailedFiles::Add(const std::string& name, const std::string& reason)
{
    ++count_;
    if (count_ == 1)
        names_ = "\r\r";
    if (count_ <= kNamedFailures)
        names_ += name + "\r" + (reason.empty() ? std::string() : "    " + OneLine(reason) + "\r");
    else if (count_ == kNamedFailures + 1)
        names_ += "......";
}

std::string FailedFiles::NoticeText() const
{
    return "Failed to import files." + names_;
}

AddFilesResult AddFiles(const std::vector<std::string>& fileNames, TaskList& list, const SourceAdder& addSource,
                        AddFilesUi& ui, const std::function<std::string()>& failureReason)
{
    return AddNames(fileNames, list, addSource, ui, AddOrigin::Dialog, failureReason);
}

AddFilesResult DropFiles(const std::vector<std::string>& fileNames, TaskList& list, const SourceAdder& addSource,
                         AddFilesUi& ui)
{
    return AddNames(fileNames, list, addSource, ui, AddOrigin::Drop);
}

void FinishAdding(TaskList& list, AddFilesUi& ui)
{
    if (list.Empty())
        return;
    list.CurrentTask = list.Count() - 1;
    // This is the first task of the whole list, not of the files just added.
    list.At(0).Checked = true;
    ui.ShowAddedTasks(list);
}

}  // namespace orvanta
