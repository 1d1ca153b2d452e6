/*
 * Keeps an in-memory copy of the dialog's values in step with the settings store: a setter first
 * brings an index into its list, keeps the result in values_, then hands that same result to
 * store_. The constructor loads the values and copies them as the first snapshot, so a restore
 * without an earlier TakeSnapshot goes back to the loaded state. Restoring and applying defaults
 * run through the setters, so both write to the store as well.
 */
#include "mainwindow/options_model.h"

#include <algorithm>
#include <iterator>

namespace orvanta {

namespace {

// An index brought into a list of `count` items. A stored index past the
// end shows the last item (the stored download default of 10 does).
int IntoList(int item, int count)
{
    // std::clamp needs its upper bound to be no lower than 0, so count must be at least 1; the
    // item arrays are not empty and processorCount_ is raised to 1. With five max tasks items a
    // stored 10 becomes 4, and -1 becomes 0.
    return std::clamp(item, 0, count - 1);
}

constexpr int kBatchCountItemCount = static_cast<int>(std::size(kBatchCountItems));
constexpr int kCompletionItemCount = static_cast<int>(std::size(kCompletionItems));
constexpr int kPriorityItemCount = static_cast<int>(std::size(kPriorityItems));
constexpr int kMaxTaskItemCount = static_cast<int>(std::size(kMaxTaskItems));
constexpr int kIntervalItemCount = static_cast<int>(std::size(kIntervalItems));

}  // namespace

OptionsModel::OptionsModel(std::string programFolder, int processorCount)
    : store_(std::move(programFolder)), processorCount_(std::max(1, processorCount))
{
    load();
    snapshot_ = values_;
}

std::string OptionsModel::DefaultSoundFile() const
{
    // The name is appended as it is, so the program folder must end with its own separator.
    return store_.ProgramFolder() + "Complete.wav";
}

// The completion action is not read here, so it keeps the initial value OptionsValues gives it.
void OptionsModel::load()
{
    // Read without writing back: an index out of its list only changes what
    // the list shows until the user picks an item.
    values_.soundFile = store_.SoundFile();
    values_.batchCountItem = IntoList(store_.BatchCount(), kBatchCountItemCount);
    values_.threadMode = IntoList(store_.ThreadMode(), kPriorityItemCount);
    values_.sound = store_.Sound();
    values_.updata = store_.Updata();
    values_.autoupdata = IntoList(store_.Autoupdata(), kIntervalItemCount);
    values_.loadDVDTip = store_.LoadDVDTip();
    // The item counts from 0: a stored 7 on a machine with 4 processors becomes 3, which the list
    // shows as "4".
    values_.cpuCoreItem = IntoList(store_.CpuCore(), processorCount_);
    values_.downloadThreadItem = IntoList(store_.Download_Thread(), kMaxTaskItemCount);
}

void OptionsModel::SetBatchCountItem(int item)
{
    values_.batchCountItem = IntoList(item, kBatchCountItemCount);
    // The store gets the index after clamping, not the argument: an item of 12 is kept and stored
    // as 10.
    store_.SetBatchCount(values_.batchCountItem);
}

void OptionsModel::SetCompletionItem(int item)
{
    values_.completionItem = IntoList(item, kCompletionItemCount);
}

void OptionsModel::SetSoundFile(const std::string& file)
{
    values_.soundFile = file;
    store_.SetSoundFile(file);
}

void OptionsModel::SetSound(bool on)
{
    values_.sound = on;
    store_.SetSound(on);
}

void OptionsModel::SetThreadMode(int item)
{
    values_.threadMode = IntoList(item, kPriorityItemCount);
    store_.SetThreadMode(values_.threadMode);
}

void OptionsModel::SetCpuCoreItem(int item)
{
    values_.cpuCoreItem = IntoList(item, processorCount_);
    store_.SetCpuCore(values_.cpuCoreItem);
}

void OptionsModel::SetDownloadThreadItem(int item)
{
    values_.downloadThreadItem = IntoList(item, kMaxTaskItemCount);
    store_.SetDownload_Thread(values_.downloadThreadItem);
}

void OptionsModel::SetUpdata(bool on)
{
    values_.updata = on;
    store_.SetUpdata(on);
}

void OptionsModel::SetAutoupdata(int item)
{
    values_.autoupdata = IntoList(item, kIntervalItemCount);
    store_.SetAutoupdata(values_.autoupdata);
}

void OptionsModel::SetLoadDVDTip(bool on)
{
    values_.loadDVDTip = on;
    store_.SetLoadDVDTip(on);
}

void OptionsModel::TakeSnapshot()
{
    snapshot_ = values_;
}

void OptionsModel::RestoreSnapshot()
{
    // The setters change values_ and the store but not snapshot_, so the same snapshot can be
    // restored again later.
    const OptionsValues saved = snapshot_;
    SetCompletionItem(saved.completionItem);
    SetThreadMode(saved.threadMode);
    SetSoundFile(saved.soundFile);
    SetSound(saved.sound);
    SetUpdata(saved.updata);
    SetAutoupdata(saved.autoupdata);
    SetCpuCoreItem(saved.cpuCoreItem);
    SetDownloadThreadItem(saved.downloadThreadItem);
    SetLoadDVDTip(saved.loadDVDTip);
}

void OptionsModel::ApplyDefaults()
{
    // A default-constructed OptionsValues supplies the defaults, so they are changed in that
    // struct, not here. Its sound file is empty, which is why that one comes from
    // DefaultSoundFile. snapshot_ is left alone, so a Cancel afterwards still finds the earlier
    // values.
    const OptionsValues defaults;
    // "No Action", not the "Open Destination Folder" a new window starts with.
    SetCompletionItem(static_cast<int>(CompletionAction::NoAction));
    SetSoundFile(DefaultSoundFile());
    SetBatchCountItem(defaults.batchCountItem);
    SetThreadMode(defaults.threadMode);
    SetSound(defaults.sound);
    SetUpdata(defaults.updata);
    SetAutoupdata(defaults.autoupdata);
    SetLoadDVDTip(defaults.loadDVDTip);
}

}  // namespace orvanta
