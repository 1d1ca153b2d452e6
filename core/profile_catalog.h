#pragma once
// The profile catalog: the shipped profiles of format.dat, sorted into
// category pages, followed by the user's saved profiles from User.ini.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta {

struct TDVDItem;

struct TFormat {
    int32_t Id = 0;
    std::string Ext;
    std::string Title;
    std::string Picture;
    int32_t Category = 0;
    std::string Name;
    std::string Spare;
    std::string SizeChoices;
    std::string FrameRateChoices;
    std::string VideoBitrateChoices;
    std::string AudioBitrateChoices;
    std::string SampleRateChoices;
    std::string ChannelChoices;
    std::string AudioEncoderChoices;
    std::string VideoEncoderChoices;
    int32_t Width = 0;
    int32_t Height = 0;
    int64_t VideoBitrate = 0;
    double FrameRate = 0;
    int64_t SampleRate = 0;
    int64_t AudioBitrate = 0;
    int32_t Channels = 0;
    int32_t Interpolation = 0;
    int32_t ResizeStyle = 0;
    int32_t Zoom = 0;
    std::string AudioEncoder;
    std::string VideoEncoder;
    int32_t Norm = 0;
    int32_t Formate = 0;
    // The shipped profile this one is made from: its own catalog index for
    // a shipped profile, the base's for a user profile, -1 when unknown.
    int32_t ShippedIndex = -1;
};

// Page names by page index (0 "Custom" .. 13 "Others").
extern const std::vector<std::string> kCategoryPages;
std::string CategoryPageName(int32_t page);

constexpr int kMaxUserProfiles = 18;

class ProfileCatalog {
public:
    // Reads programDir/format.dat and programDir/User.ini. False when the
    // catalog cannot be read or breaks its layout (nothing is loaded then).
    bool LoadCatalog(const std::string& programDir);

    // Stores task's output settings as the newest user profile named name,
    // in User.ini (older slots shift down, the 18th is dropped) and here.
    bool SaveUserProfile(const std::string& programDir, const TDVDItem& task, const std::string& name);

    const std::vector<TFormat>& Profiles() const { return profiles_; }
    int Count() const { return static_cast<int>(profiles_.size()); }
    const TFormat& At(int index) const { return profiles_.at(static_cast<size_t>(index)); }
    // Index of the last shipped profile; user profiles follow it.
    int LastBuiltIn() const { return lastBuiltIn_; }
    int UserCount() const { return Count() - lastBuiltIn_ - 1; }
    std::string LastError() const { return error_; }

private:
    std::vector<TFormat> profiles_;
    int lastBuiltIn_ = -1;
    std::string error_;
};

// Parses the text of format.dat. False with error set when the layout
// breaks; profiles then holds what was read before.
bool ParseFormatDat(const std::string& text, std::vector<TFormat>& profiles, std::string& error);
// The stable exchange sort by Category and the renumbering into pages.
void SortIntoPages(std::vector<TFormat>& profiles);

}  // namespace orvanta
