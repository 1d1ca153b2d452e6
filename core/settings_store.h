#pragma once
// Typed access to Se001.ini in the program folder. Every call opens, reads
// or writes and closes the file; nothing is cached. Integers are read
// clamped into the range their control or their use allows.

#include <cstdint>
#include <string>

#include "platform/ini_file.h"

namespace orvanta {

constexpr int kRecentSlots = 16;

// The Options lists the [Setup] indexes select from; a stored index is read
// back clamped into its list.
constexpr int kSetupBatchCountItems = 11;  // "Auto", "1" .. "10"
constexpr int kSetupPriorityItems = 6;     // "Idle" .. "Highest"
constexpr int kSetupIntervalItems = 3;     // every day, week, month
constexpr int kMaxDateCount = 30;         // the longest interval in days
// The stored default lies past the five-item list; the list shows its last
// item for it, and the store keeps values within that default.
constexpr int kDownloadThreadDefault = 10;

class SettingsStore {
public:
    // programFolder with its trailing "/"; the file is programFolder + "Se001.ini".
    explicit SettingsStore(std::string programFolder);

    const std::string& ProgramFolder() const { return folder_; }
    std::string FilePath() const { return ini_.Path(); }

    // [Setup]
    // Default: the program folder + "OutputVideo/" when that folder exists,
    // else the program folder.
    std::string OutputDIR() const;
    bool SetOutputDIR(const std::string& folder);
    std::string DefaultOutputDIR() const;
    std::string Date() const;
    bool SetDate(const std::string& date);
    int Date_count() const;
    bool SetDate_count(int count);
    bool Updata() const;
    bool SetUpdata(bool on);
    int Autoupdata() const;
    bool SetAutoupdata(int item);
    std::string SoundFile() const;
    bool SetSoundFile(const std::string& file);
    bool Sound() const;
    bool SetSound(bool on);
    int BatchCount() const;
    bool SetBatchCount(int item);
    int ThreadMode() const;
    bool SetThreadMode(int item);
    // Default: the last item of the core list, number of processors - 1.
    int CpuCore() const;
    bool SetCpuCore(int item);
    int Download_Thread() const;
    bool SetDownload_Thread(int item);
    bool LoadDVDTip() const;
    bool SetLoadDVDTip(bool on);
    std::string Merge_Tip() const;
    bool SetMerge_Tip(const std::string& value);

    // [ProFiles]
    int DefaultProfile() const;
    bool SetDefaultProfile(int index);
    // slot 1..16; -1 for an empty slot.
    int Recent(int slot) const;
    bool SetRecent(int slot, int index);

    // [LastClick]
    std::string LastClickRoot() const;
    bool SetLastClickRoot(const std::string& page);
    int LastClickSubitem(int def = -1) const;
    bool SetLastClickSubitem(int index);

private:
    int readInt(const char* section, const char* key, int def, int lo, int hi) const;
    std::string folder_;
    IniFile ini_;
};

}  // namespace orvanta
