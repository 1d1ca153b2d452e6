/*
 * Turns plain structs into the text of a profile catalog, so that a test states just the fields it
 * cares about and takes the defaults for the rest. WriteCatalog hands its profiles to
 * FormatDatText, which writes one Profile block for each and uses Tag for the single-line
 * elements. NumberedProfiles supplies lists whose entries differ only in name. Ids are counted
 * from 1 in list order, whatever the profiles hold.
 */
#pragma once
// Small profile catalogs written as format.dat into a test folder.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace orvanta::test {

struct TestProfile {
    std::string ext = ".mp4";
    std::string title = "MP4";
    std::string picture = "mp4";
    int category = 2;
    std::string name = "MP4 Video";
    std::string sizes = "\"Smart Fit\",320*240,640*480";
    std::string frameRates = "\"Smart Fit\",\"25 fps\",\"29.97 fps\"";
    std::string videoBitrates = "\"Smart Fit\",\"768 kbps\",\"1500 kbps\"";
    std::string audioBitrates = "\"96 kbps\",\"128 kbps\"";
    std::string sampleRates = "\"44100 Hz\",\"48000 Hz\"";
    std::string channels = "\"1 Channel Mono\",\"2 Channels Stereo\"";
    std::string audioEncoders = "aac";  // empty: no list line
    std::string videoEncoders = "libx264,mpeg4";
    int32_t width = -1;
    int32_t height = -1;
    int32_t videoBitrate = -1;
    // Whole thousandths keep the decimal point out of the file: 29.97 fps is 29970.
    int32_t frameRateThousandths = -1000;  // -1 fps: the source's
    int32_t sampleRate = 44100;
    int32_t audioBitrate = 128000;
    int32_t channelCount = 2;
    std::string audioEncoder = "aac";
    std::string videoEncoder = "libx264";
    int32_t norm = 0;
};

inline std::string Tag(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">\n";
}

inline std::string FormatDatText(const std::vector<TestProfile>& profiles)
{
    std::string t = "<Product>\n";
    int id = 1;
    for (const auto& p : profiles) {
        // Values go in unescaped, so a double quote in ext, title or picture would end its
        // attribute early.
        t += "<Profile id=\"" + std::to_string(id++) + "\" ext=\"" + p.ext + "\" title=\"" + p.title +
             "\" picture=\"" + p.picture + "\" category=\"" + std::to_string(p.category) + "\">\n";
        t += Tag("Name", p.name) + "<Choices>\n" + Tag("Spare", "0") + Tag("SizeList", p.sizes) +
             Tag("FrameRateList", p.frameRates) + Tag("VideoBitrateList", p.videoBitrates) +
             Tag("AudioBitrateList", p.audioBitrates) + Tag("SampleRateList", p.sampleRates) +
             Tag("ChannelList", p.channels);
        if (!p.audioEncoders.empty())
            t += Tag("AudioEnclist", p.audioEncoders);
        if (!p.videoEncoders.empty())
            t += Tag("VideoEnclist", p.videoEncoders);
        t += "</Choices>\n" + Tag("Width", std::to_string(p.width)) + Tag("Ratio", "source") +
             Tag("Height", std::to_string(p.height));
        // Eight lines share the tag Value: five numbers of the profile, then three zeros. Nothing
        // but their order tells them apart, so it must not change.
        for (const int32_t v : {p.videoBitrate, p.frameRateThousandths, p.sampleRate, p.audioBitrate,
                                p.channelCount, 0, 0, 0})
            t += Tag("Value", std::to_string(v));
        t += Tag("AudioEncoder", p.audioEncoder) + Tag("VideoEncoder", p.videoEncoder) +
             Tag("Norm", std::to_string(p.norm)) + Tag("Formate", "0") + Tag("Remark", "") + "</Profile>\n";
    }
    return t + "</Product>\n";
}

// Writes folder/format.dat.
inline void WriteCatalog(const std::string& folder, const std::vector<TestProfile>& profiles)
{
    // The temporary stream is closed at the end of this statement, so the catalog can be read as
    // soon as the function returns. The folder must exist already: ofstream makes none.
    std::ofstream(folder + "/format.dat", std::ios::binary) << FormatDatText(profiles);
}

// n profiles of one category named "P0", "P1", ...
inline std::vector<TestProfile> NumberedProfiles(int n, int category = 2)
{
    // n must not be negative, as the cast would turn it into a huge size; 0 gives an empty list.
    std::vector<TestProfile> profiles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        profiles[static_cast<size_t>(i)].name = "P" + std::to_string(i);
        profiles[static_cast<size_t>(i)].category = category;
    }
    return profiles;
}

}  // namespace orvanta::test
