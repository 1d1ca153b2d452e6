/*
 * Prints the catalog's profiles with their indexes, as a tab-separated table or as a JSON array.
 * Arguments are checked before the catalog is loaded, so an unknown one returns 2 without touching
 * it. The two forms treat marker values differently: ProfileJson hands the fields on as they are
 * stored, while ProfileLine puts words such as "source" in place of several of them.
 */
#include "cli/profiles_command.h"

#include <cstdio>

#include "cli/json_writer.h"
#include "cli/startup.h"
#include "core/profile_catalog.h"
#include "platform/number_text.h"

namespace orvanta::cli {

namespace {

// The index is the position in the catalog, the same number CommandProfileIndex checks, and the
// page name is derived from Category. Values such as -1 are not translated, so whoever reads the
// JSON has to interpret them.
std::string ProfileJson(const TFormat& f, int index)
{
    JsonObject o;
    o.add("index", index)
        .add("page", CategoryPageName(f.Category))
        .add("Id", f.Id)
        .add("Ext", f.Ext)
        .add("Title", f.Title)
        .add("Picture", f.Picture)
        .add("Category", f.Category)
        .add("Name", f.Name)
        .add("Spare", f.Spare)
        .add("SizeChoices", f.SizeChoices)
        .add("FrameRateChoices", f.FrameRateChoices)
        .add("VideoBitrateChoices", f.VideoBitrateChoices)
        .add("AudioBitrateChoices", f.AudioBitrateChoices)
        .add("SampleRateChoices", f.SampleRateChoices)
        .add("ChannelChoices", f.ChannelChoices)
        .add("AudioEncoderChoices", f.AudioEncoderChoices)
        .add("VideoEncoderChoices", f.VideoEncoderChoices)
        .add("Width", f.Width)
        .add("Height", f.Height)
        .add("VideoBitrate", f.VideoBitrate)
        .add("FrameRate", f.FrameRate)
        .add("SampleRate", f.SampleRate)
        .add("AudioBitrate", f.AudioBitrate)
        .add("Channels", f.Channels)
        .add("Interpolation", f.Interpolation)
        .add("ResizeStyle", f.ResizeStyle)
        .add("Zoom", f.Zoom)
        .add("AudioEncoder", f.AudioEncoder)
        .add("VideoEncoder", f.VideoEncoder)
        .add("Norm", f.Norm)
        .add("Formate", f.Formate);
    return o.text();
}

// Only -1 becomes "source"; 0 is printed as a number. The unit brings its own leading space:
// 128000 with " b/s" gives "128000 b/s".
std::string OrSource(int64_t value, const char* unit)
{
    return value == -1 ? std::string("source") : std::to_string(value) + unit;
}

std::string ProfileLine(const TFormat& f, int index)
{
    // Both sides must hold the marker. A mixed pair such as -1 and 480 falls through to the last
    // case and prints "-1x480".
    const std::string size = f.Width == 0 && f.Height == 0 ? "no video"
                             : f.Width == -1 && f.Height == -1
                                 ? "source"
                                 : std::to_string(f.Width) + "x" + std::to_string(f.Height);
    // Any negative frame rate reads as "source", whereas the other columns test for exactly -1.
    const std::string rate = f.FrameRate < 0 ? "source" : DecimalNumberText(f.FrameRate) + " fps";
    const std::string channels = f.Channels == -1 ? "source" : std::to_string(f.Channels) + " ch";
    // An empty encoder name prints as "-1", so the slash has text on both sides; two empty names
    // give "-1/-1".
    const std::string encoders = (f.VideoEncoder.empty() ? "-1" : f.VideoEncoder) + "/" +
                                 (f.AudioEncoder.empty() ? "-1" : f.AudioEncoder);
    return std::to_string(index) + "\t" + CategoryPageName(f.Category) + "\t" + f.Name + "\t" + f.Ext + "\t" + size +
           "\t" + OrSource(f.VideoBitrate, " b/s") + "\t" + rate + "\t" + OrSource(f.AudioBitrate, " b/s") + "\t" +
           OrSource(f.SampleRate, " Hz") + "\t" + channels + "\t" + encoders;
}

}  // namespace

int RunProfilesCommand(const std::vector<std::string>& args)
{
    bool json = false;
    for (const auto& a : args) {
        if (a == "--json") {
            json = true;
        } else {
            std::fprintf(stderr, "orvanta-cli profiles: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    ProfileCatalog catalog;
    if (int code = LoadCatalogOrFail(catalog); code != 0)
        return code;
    // Returns before the table heading is printed, so that the array is not mixed with table text.
    if (json) {
        std::vector<std::string> items;
        for (int i = 0; i < catalog.Count(); ++i)
            items.push_back(ProfileJson(catalog.At(i), i));
        std::printf("%s\n", JsonArray(items).c_str());
        return 0;
    }
    // These eleven headings must stay in the order in which ProfileLine joins its columns.
    std::printf("index\tpage\tname\text\tsize\tvideo bit rate\tframe rate\taudio bit rate\tsample rate\tchannels\t"
                "encoders (video/audio)\n");
    for (int i = 0; i < catalog.Count(); ++i)
        std::printf("%s\n", ProfileLine(catalog.At(i), i).c_str());
    return 0;
}

}  // namespace orvanta::cli
