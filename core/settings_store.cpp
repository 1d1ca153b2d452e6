/*
 * Maps each setting to a section and key of the ini file and supplies the default for a missing
 * key. Most integer getters go through readInt, which forces the value into a range, while the
 * setters write what they are given and return the result of the write. An out-of-range number can
 * therefore be stored, but comes back changed on the next read. Strings are returned without any
 * check.
 */
#include "core/settings_store.h"

#include <algorithm>
#include <limits>

#include "platform/program_folder.h"

namespace orvanta {

namespace {
constexpr const char* kSetup = "Setup";
constexpr const char* kProFiles = "ProFiles";
constexpr const char* kLastClick = "LastClick";
// Profile indexes: the catalog checks the upper end, the store only keeps
// them from overflowing where a caller adds to them.
constexpr int kMaxIndex = std::numeric_limits<int>::max() - 1;
}  // namespace

// folder_ has to stay declared before ini_, because members are initialised in declaration order
// and the ini path is built from the finished folder.
SettingsStore::SettingsStore(std::string programFolder)
    : folder_(WithTrailingSlash(std::move(programFolder))), ini_(folder_ + "Se001.ini")
{
}

int SettingsStore::readInt(const char* section, const char* key, int def, int lo, int hi) const
{
    // The file is the user's to edit: a value outside what its list or its
    // use allows is brought to the nearest end, so that no caller has to
    // guard against it (a core count of 2147483647 overflows CpuCore() + 1).
    const int64_t value = ini_.ReadInteger(section, key, def);
    // The clamp works on 64 bits, so the cast to int cannot wrap. It needs lo <= hi, and it
    // applies to the default as well.
    return static_cast<int>(std::clamp<int64_t>(value, lo, hi));
}

std::string SettingsStore::DefaultOutputDIR() const
{
    // The folder is looked for on each call, so the answer changes once it is created or removed.
    const std::string output = folder_ + "OutputVideo/";
    return FolderExists(output) ? output : folder_;
}

std::string SettingsStore::OutputDIR() const
{
    return ini_.ReadString(kSetup, "OutputDIR", DefaultOutputDIR());
}

bool SettingsStore::SetOutputDIR(const std::string& folder)
{
    return ini_.WriteString(kSetup, "OutputDIR", folder);
}

std::string SettingsStore::Date() const
{
    return ini_.ReadString(kSetup, "Date", "2010-02-02");
}

bool SettingsStore::SetDate(const std::string& date)
{
    return ini_.WriteString(kSetup, "Date", date);
}

int SettingsStore::Date_count() const
{
    // A stored 45 reads as 30 and a negative count as 0.
    return readInt(kSetup, "Date_count", 0, 0, kMaxDateCount);
}

bool SettingsStore::SetDate_count(int count)
{
    return ini_.WriteInteger(kSetup, "Date_count", count);
}

bool SettingsStore::Updata() const
{
    return ini_.ReadBool(kSetup, "Updata", true);
}

bool SettingsStore::SetUpdata(bool on)
{
    return ini_.WriteBool(kSetup, "Updata", on);
}

int SettingsStore::Autoupdata() const
{
    // An interval the list does not hold is the default one, as the update
    // schedule has always counted it (weekly), not the nearest item.
    const int item = readInt(kSetup, "Autoupdata", 1, -1, kSetupIntervalItems);
    // The bounds -1 and 3 lie one step outside the list, so a bad value stays recognisable after
    // the clamp: 7 becomes 3 and then 1. Clamping to 0..2 would have turned it into the monthly
    // item.
    return item >= 0 && item < kSetupIntervalItems ? item : 1;
}

bool SettingsStore::SetAutoupdata(int item)
{
    return ini_.WriteInteger(kSetup, "Autoupdata", item);
}

std::string SettingsStore::SoundFile() const
{
    return ini_.ReadString(kSetup, "SoundFile", folder_ + "Complete.wav");
}

bool SettingsStore::SetSoundFile(const std::string& file)
{
    return ini_.WriteString(kSetup, "SoundFile", file);
}

bool SettingsStore::Sound() const
{
    return ini_.ReadBool(kSetup, "Sound", true);
}

bool SettingsStore::SetSound(bool on)
{
    return ini_.WriteBool(kSetup, "Sound", on);
}

int SettingsStore::BatchCount() const
{
    // The list has 11 items, so the last valid index is 10 and a stored 25 reads as 10.
    return readInt(kSetup, "BatchCount", 0, 0, kSetupBatchCountItems - 1);
}

bool SettingsStore::SetBatchCount(int item)
{
    return ini_.WriteInteger(kSetup, "BatchCount", item);
}

int SettingsStore::ThreadMode() const
{
    return readInt(kSetup, "ThreadMode", 3, 0, kSetupPriorityItems - 1);
}

bool SettingsStore::SetThreadMode(int item)
{
    return ini_.WriteInteger(kSetup, "ThreadMode", item);
}

int SettingsStore::CpuCore() const
{
    // At least one core is assumed, which keeps the upper bound from falling below 0. With 8
    // processors the default and the highest index are both 7.
    const int cores = std::max(1, ProcessorCount());
    return readInt(kSetup, "CpuCore", cores - 1, 0, cores - 1);
}

bool SettingsStore::SetCpuCore(int item)
{
    return ini_.WriteInteger(kSetup, "CpuCore", item);
}

int SettingsStore::Download_Thread() const
{
    return readInt(kSetup, "Download_Thread", kDownloadThreadDefault, 0, kDownloadThreadDefault);
}

bool SettingsStore::SetDownload_Thread(int item)
{
    return ini_.WriteInteger(kSetup, "Download_Thread", item);
}

bool SettingsStore::LoadDVDTip() const
{
    return ini_.ReadBool(kSetup, "LoadDVDTip", true);
}

bool SettingsStore::SetLoadDVDTip(bool on)
{
    return ini_.WriteBool(kSetup, "LoadDVDTip", on);
}

std::string SettingsStore::Merge_Tip() const
{
    // Kept as text, unlike the other tip setting, so a caller has to compare strings.
    return ini_.ReadString(kSetup, "Merge_Tip", "0");
}

bool SettingsStore::SetMerge_Tip(const std::string& value)
{
    return ini_.WriteString(kSetup, "Merge_Tip", value);
}

int SettingsStore::DefaultProfile() const
{
    // The result is at least 0 but may lie beyond the catalog, whose size is not known here.
    return readInt(kProFiles, "Default", 0, 0, kMaxIndex);
}

bool SettingsStore::SetDefaultProfile(int index)
{
    return ini_.WriteInteger(kProFiles, "Default", index);
}

int SettingsStore::Recent(int slot) const
{
    // The slot number becomes part of the key and is not checked, so callers must keep it within 1
    // to kRecentSlots. Anything below -1 reads as -1, the mark of an empty slot.
    return readInt(kProFiles, ("Recent_" + std::to_string(slot)).c_str(), -1, -1, kMaxIndex);
}

bool SettingsStore::SetRecent(int slot, int index)
{
    return ini_.WriteInteger(kProFiles, "Recent_" + std::to_string(slot), index);
}

std::string SettingsStore::LastClickRoot() const
{
    return ini_.ReadString(kLastClick, "Root", "");
}

bool SettingsStore::SetLastClickRoot(const std::string& page)
{
    return ini_.WriteString(kLastClick, "Root", page);
}

int SettingsStore::LastClickSubitem(int def) const
{
    // The caller's default is clamped too, so a def below -1 comes back as -1.
    return readInt(kLastClick, "Subitem", def, -1, kMaxIndex);
}

bool SettingsStore::SetLastClickSubitem(int index)
{
    return ini_.WriteInteger(kLastClick, "Subitem", index);
}

}  // namespace orvanta
