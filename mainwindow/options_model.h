#pragma once
// The Options dialog's logic: its values read from Se001.ini at creation,
// each change written to the file at once, the snapshot Cancel puts back
// and the Defaults button. The dialog only shows what this holds.

#include <string>

#include "core/settings_store.h"
#include "mainwindow/options_values.h"

namespace orvanta {

class OptionsModel {
public:
    OptionsModel(std::string programFolder, int processorCount);

    const OptionsValues& Values() const { return values_; }
    int ProcessorCount() const { return processorCount_; }
    std::string DefaultSoundFile() const;

    // Each setter stores its key at once (the completion action has none).
    // Indexes outside their list are brought into it.
    void SetBatchCountItem(int item);
    void SetCompletionItem(int item);
    void SetSoundFile(const std::string& file);
    void SetSound(bool on);
    void SetThreadMode(int item);
    void SetCpuCoreItem(int item);
    void SetDownloadThreadItem(int item);
    void SetUpdata(bool on);
    void SetAutoupdata(int item);
    void SetLoadDVDTip(bool on);

    // Taken when the dialog is activated.
    void TakeSnapshot();
    const OptionsValues& Snapshot() const { return snapshot_; }
    // Cancel: the nine snapshot values come back and are stored again; the
    // batch count is not part of the snapshot and stays.
    void RestoreSnapshot();
    // Defaults: every value but the core number and the max tasks.
    void ApplyDefaults();

private:
    void load();

    SettingsStore store_;
    int processorCount_;
    OptionsValues values_;
    OptionsValues snapshot_;
};

}  // namespace orvanta
