/*
 * Builds one list of profiles from format.dat and User.ini, and stores new user profiles in the
 * latter. LoadCatalog parses and bounds the shipped profiles, sorts them into pages, and then
 * appends one profile for each used slot of User.ini. The shipped ones therefore fill the places
 * up to lastBuiltIn_ and the user's follow. SaveUserProfile relies on that order, and on
 * ShippedIndex to trace a profile back to its shipped base. When a load or save returns false,
 * error_ holds the reason.
 */
#include "core/profile_catalog.h"

#include <fstream>
#include <sstream>

#include "core/profile_bounds.h"
#include "core/task_record.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"

namespace orvanta {

// Indexed by a profile's Category. A saved user profile gets 0, "Custom", and SortIntoPages
// numbers its pages from 3 on, so moving an entry moves the profiles shown under it.
const std::vector<std::string> kCategoryPages = {"Custom",  "Recent",     "Video", "Audio", "HD",   "DVD/VCD", "Web",
                                                 "Apple",   "Samsung",    "HTC",   "Blackberry", "Nokia", "Sony",
                                                 "Others"};

std::string CategoryPageName(int32_t page)
{
    // A page outside the table, such as the -1 of a slot without "categoryid", gives an empty
    // name.
    return page >= 0 && page < static_cast<int32_t>(kCategoryPages.size()) ? kCategoryPages[static_cast<size_t>(page)]
                                                                            : std::string();
}

namespace {

// Walks the lines of format.dat. Every read names what it expected, so a
// broken catalog reports where it broke instead of reading past its end.
class LineReader {
public:
    explicit LineReader(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // The file is read in binary, so CR LF endings arrive whole and the CR has to go here.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines_.push_back(line);
        }
    }

    bool atEnd() const { return next_ >= lines_.size(); }
    // The line the reader is at, without consuming it; empty at the end.
    const std::string& peek() const
    {
        // A static string, so that the reference returned at the end of the text stays valid.
        static const std::string none;
        return atEnd() ? none : lines_[next_];
    }

    bool line(std::string& out, const char* what)
    {
        if (atEnd())
            return fail(what, "the file ends");
        out = lines_[next_++];
        return true;
    }
    bool skip(int count, const char* what)
    {
        // Skipped lines must still exist: a text that ends among them is an error.
        std::string ignored;
        for (int i = 0; i < count; ++i)
            if (!line(ignored, what))
                return false;
        return true;
    }
    // The text between the first ">" and the next "<".
    bool value(std::string& out, const char* what)
    {
        std::string l;
        if (!line(l, what))
            return false;
        const size_t open = l.find('>');
        if (open == std::string::npos)
            return fail(what, "no value");
        const size_t close = l.find('<', open + 1);
        // "<Name>MP4</Name>" gives "MP4". Without a second "<" the rest of the line is taken, so
        // "<Name/>" gives an empty value and no error.
        out = l.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        return true;
    }
    bool number(int32_t& out, const char* what)
    {
        std::string text;
        if (!value(text, what))
            return false;
        if (!ReadInt32Text(text, out))
            return fail(what, "not a number");
        return true;
    }
    // An optional element: read only when the next line holds its tag.
    bool optionalValue(const char* tag, std::string& out)
    {
        // A missing element is no error: out keeps what it had, and the line stays unread for the
        // next call.
        if (peek().find(tag) == std::string::npos)
            return true;
        return value(out, tag);
    }
    bool optionalNumber(const char* tag, int32_t& out)
    {
        if (peek().find(tag) == std::string::npos)
            return true;
        return number(out, tag);
    }
    void skipIfContains(const char* tag)
    {
        // Takes the self-closed form of an optional element. optionalValue does not match that
        // form, since "<AudioEnclist>" is not found in "<AudioEnclist/>", so the line would
        // otherwise be read as the next element.
        if (!atEnd() && peek().find(tag) != std::string::npos)
            ++next_;
    }

    bool fail(const char* what, const char* why)
    {
        // Returning false lets a caller report and give up in one statement. The && chains stop at
        // the first false, so the message of the first failure is the one that stays.
        error = std::string(why) + " at line " + std::to_string(next_ + 1) + " (" + what + ")";
        return false;
    }

    std::string error;

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

// Takes the first five quoted values of the line by position, whatever the attributes around them
// are called: id, extension, title, picture, category.
bool ReadHeader(const std::string& line, TFormat& f, LineReader& reader)
{
    std::vector<std::string> quoted;
    size_t pos = 0;
    while (quoted.size() < 5) {
        const size_t open = line.find('"', pos);
        // A missing opening quote makes close npos too, so the one test below covers both.
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos)
            return reader.fail("header", "fewer than five quoted values");
        quoted.push_back(line.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    f.Ext = quoted[1];
    f.Title = quoted[2];
    f.Picture = quoted[3];
    if (!ReadInt32Text(quoted[0], f.Id) || !ReadInt32Text(quoted[4], f.Category))
        return reader.fail("header", "not a number");
    // ParseFormatDat stops at the first profile that fails, so one bad extension rejects the whole
    // catalog.
    if (!IsOutputExtension(f.Ext))
        return reader.fail("header", "not a file extension");
    return true;
}

bool ReadProfile(LineReader& r, TFormat& f)
{
    std::string header;
    // number() fills an int32_t, so the rates are read into these and moved to their fields
    // afterwards.
    int32_t frameRate = 0, videoBitrate = 0, sampleRate = 0, audioBitrate = 0;
    // The elements have no fixed names here: each call takes the next line, so the order of the
    // calls is the layout of format.dat. Swapping two of them would put values into the wrong
    // fields without an error, as the names passed along serve only the messages.
    const bool ok = r.line(header, "header") && ReadHeader(header, f, r) && r.value(f.Name, "Name") &&
                    r.skip(1, "line after Name") && r.value(f.Spare, "Spare") &&
                    r.value(f.SizeChoices, "SizeChoices") && r.value(f.FrameRateChoices, "FrameRateChoices") &&
                    r.value(f.VideoBitrateChoices, "VideoBitrateChoices") &&
                    r.value(f.AudioBitrateChoices, "AudioBitrateChoices") &&
                    r.value(f.SampleRateChoices, "SampleRateChoices") &&
                    r.value(f.ChannelChoices, "ChannelChoices");
    if (!ok)
        return false;
    if (!r.optionalValue("<AudioEnclist>", f.AudioEncoderChoices))
        return false;
    r.skipIfContains("<AudioEnclist/>");
    if (!r.optionalValue("<VideoEnclist>", f.VideoEncoderChoices))
        return false;
    r.skipIfContains("<VideoEnclist/>");
    if (!(r.skip(1, "line before Width") && r.number(f.Width, "Width") && r.skip(1, "line before Height") &&
          r.number(f.Height, "Height") && r.number(videoBitrate, "VideoBitrate") &&
          r.number(frameRate, "FrameRate") && r.number(sampleRate, "SampleRate") &&
          r.number(audioBitrate, "AudioBitrate") && r.number(f.Channels, "Channels") &&
          r.number(f.Interpolation, "Interpolation") && r.number(f.ResizeStyle, "ResizeStyle") &&
          r.number(f.Zoom, "Zoom")))
        return false;
    f.VideoBitrate = videoBitrate;
    // format.dat holds the rate in thousandths: 29970 gives 29.97. A -1 gives -0.001, which
    // BoundProfileValues turns back into -1.
    f.FrameRate = frameRate / 1000.0;
    f.SampleRate = sampleRate;
    f.AudioBitrate = audioBitrate;
    if (!r.optionalValue("<AudioEncoder>", f.AudioEncoder))
        return false;
    r.skipIfContains("<AudioEncoder/>");
    if (!r.optionalValue("<VideoEncoder>", f.VideoEncoder))
        return false;
    r.skipIfContains("<VideoEncoder/>");
    // Without these elements Norm and Formate keep the values a new TFormat starts with.
    return r.optionalNumber("<Norm>", f.Norm) && r.optionalNumber("<Formate>", f.Formate) &&
           r.skip(2, "closing lines");
}

std::string SlotName(int n)
{
    return "Save_" + std::to_string(n);
}

// The keys SaveUserProfile carries along when it shifts the slots. Each slot's section is erased
// before it is written again, so a key stored in Save_1 but not listed here would be lost at the
// next save.
const char* const kSlotKeys[] = {"Index",         "Name",        "categoryid",    "Icon",         "Width",
                                 "Height",        "Video_Bitrate", "Frame_Rate",  "Sample_Rate",  "Audio_Bitrate",
                                 "Channels",      "Interpolation", "ResizeStyle", "Zoom",         "AudioEncoder",
                                 "VideoEncoder",  "Norm",        "Formate"};

// The output values a user profile stores, from the task that is saved.
void CopyOutputSettings(const TDVDItem& task, TFormat& f)
{
    // The reverse of ApplyProfileFields for the output values. What is not copied, such as the
    // extension, title and picture, stays as the base profile has it.
    f.Width = task.OutputWidth;
    f.Height = task.OutputHeight;
    f.VideoBitrate = task.VideoBitrate;
    f.FrameRate = task.FrameRate;
    f.SampleRate = task.SampleRate;
    f.AudioBitrate = task.AudioBitrate;
    f.Channels = task.Channels;
    f.Interpolation = task.Interpolation;
    f.ResizeStyle = task.ResizeStyle;
    f.Zoom = task.Zoom;
    f.AudioEncoder = task.AudioCodec;
    f.VideoEncoder = task.VideoCodec;
    f.Norm = task.Norm;
    f.Formate = task.Formate;
}

}  // namespace

// Appends to profiles as it goes, so after a failure the vector holds the profiles read up to
// there; LoadCatalog passes a local one and drops it.
bool ParseFormatDat(const std::string& text, std::vector<TFormat>& profiles, std::string& error)
{
    LineReader reader(text);
    if (!reader.skip(1, "first line"))
        return error = reader.error, false;
    for (;;) {
        TFormat f;
        if (!ReadProfile(reader, f)) {
            error = reader.error;
            return false;
        }
        BoundProfileValues(f);
        profiles.push_back(std::move(f));
        // A text that stops right after a complete profile is still an error: without the closing
        // tag the catalog may have been cut short.
        if (reader.atEnd()) {
            error = "the file ends before </Product>";
            return false;
        }
        if (reader.peek().find("</Product>") != std::string::npos)
            return true;
    }
}

// Orders the profiles by category and then renumbers the categories so that each new group takes
// the next page.
void SortIntoPages(std::vector<TFormat>& profiles)
{
    const size_t n = profiles.size();
    // Neighbours are swapped only when strictly out of order, so profiles of one category keep
    // their order from the file. That order matters, because the place in the sorted list is the
    // index stored in User.ini.
    for (size_t pass = 0; pass < n; ++pass)
        for (size_t i = 0; i + 1 < n; ++i)
            if (profiles[i].Category > profiles[i + 1].Category)
                std::swap(profiles[i], profiles[i + 1]);
    if (n == 0)
        return;
    // The first group keeps its number and later ones count from 3: categories 2, 2, 5, 5, 9
    // become 2, 2, 3, 3, 4. The original number is kept apart because the profile before has
    // already been renumbered when the next one is compared.
    int32_t lastOriginal = profiles[0].Category;
    int32_t nextPage = 3;
    for (size_t i = 1; i < n; ++i) {
        const int32_t original = profiles[i].Category;
        const int32_t previous = profiles[i - 1].Category;
        if (original != lastOriginal && original != previous)
            profiles[i].Category = nextPage++;
        else
            profiles[i].Category = previous;
        lastOriginal = original;
    }
}

bool ProfileCatalog::LoadCatalog(const std::string& programDir)
{
    // Emptied before anything can fail, so a failed load leaves no profiles and a lastBuiltIn_ of
    // -1.
    profiles_.clear();
    lastBuiltIn_ = -1;
    std::ifstream in(programDir + "format.dat", std::ios::binary);
    if (!in) {
        error_ = "cannot read " + programDir + "format.dat";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<TFormat> shipped;
    if (!ParseFormatDat(text.str(), shipped, error_))
        return false;
    SortIntoPages(shipped);
    // Numbered after the sort, so ShippedIndex is the place in profiles_ and matches the "Index"
    // of a slot.
    for (size_t i = 0; i < shipped.size(); ++i)
        shipped[i].ShippedIndex = static_cast<int32_t>(i);
    profiles_ = std::move(shipped);
    // Has to be set before the user's profiles are appended, while the last entry is still a
    // shipped one.
    lastBuiltIn_ = Count() - 1;

    const IniDocument user = IniDocument::Load(programDir + "User.ini");
    // A key that is missing or does not read as a number gives def. The result is 64 bits wide to
    // serve the bit rates as well; the narrower fields cast it back.
    auto readInt = [&](const std::string& slot, const char* key, int64_t def) {
        const auto value = user.Read(slot, key);
        int32_t n = 0;
        return value && ReadInt32Text(*value, n) ? static_cast<int64_t>(n) : def;
    };
    for (int slot = 1; slot <= kMaxUserProfiles; ++slot) {
        const std::string s = SlotName(slot);
        const int64_t index = readInt(s, "Index", -1);
        // Unused slots are written with Index -1, and a slot that is absent reads the same.
        if (index == -1)
            continue;
        // An index beyond the shipped profiles still makes a profile, but one that starts from an
        // empty TFormat instead of a base.
        TFormat f;
        if (index >= 0 && index <= lastBuiltIn_)
            f = profiles_[static_cast<size_t>(index)];  // ShippedIndex comes along
        // User.ini holds the rate as a plain decimal such as 29.97, not in thousandths as
        // format.dat does.
        double frameRate = -1;
        const auto rate = user.Read(s, "Frame_Rate");
        if (!rate || !ReadDecimalNumber(*rate, frameRate))
            frameRate = -1;
        // From here on the slot's values replace those of the base, and a missing key gives -1 or
        // an empty text, not the base's value. Only fields not set here, such as the title and the
        // choice lists, still come from the base.
        f.Name = user.Read(s, "Name").value_or("");
        f.Category = static_cast<int32_t>(readInt(s, "categoryid", -1));
        f.Width = static_cast<int32_t>(readInt(s, "Width", -1));
        f.Height = static_cast<int32_t>(readInt(s, "Height", -1));
        f.VideoBitrate = readInt(s, "Video_Bitrate", -1);
        f.FrameRate = frameRate;
        f.SampleRate = readInt(s, "Sample_Rate", -1);
        f.AudioBitrate = readInt(s, "Audio_Bitrate", -1);
        f.Channels = static_cast<int32_t>(readInt(s, "Channels", -1));
        f.Interpolation = static_cast<int32_t>(readInt(s, "Interpolation", -1));
        f.ResizeStyle = static_cast<int32_t>(readInt(s, "ResizeStyle", -1));
        f.Zoom = static_cast<int32_t>(readInt(s, "Zoom", -1));
        f.AudioEncoder = user.Read(s, "AudioEncoder").value_or("");
        f.VideoEncoder = user.Read(s, "VideoEncoder").value_or("");
        f.Norm = static_cast<int32_t>(readInt(s, "Norm", -1));
        f.Formate = static_cast<int32_t>(readInt(s, "Formate", -1));
        BoundProfileValues(f);
        // The extension comes from the checked base; one without a base
        // has none, as the layout says. Anything else is no profile of ours.
        if (!f.Ext.empty() && !IsOutputExtension(f.Ext))
            continue;
        profiles_.push_back(std::move(f));
    }
    // Clears a message left by an earlier failed call.
    error_.clear();
    return true;
}

bool ProfileCatalog::SaveUserProfile(const std::string& programDir, const TDVDItem& task, const std::string& name)
{
    if (task.ProfileIndex < 0 || task.ProfileIndex >= Count()) {
        error_ = "no profile " + std::to_string(task.ProfileIndex);
        return false;
    }
    const TFormat base = At(task.ProfileIndex);
    TFormat saved = base;
    saved.Name = name;
    saved.Category = 0;
    CopyOutputSettings(task, saved);

    // A profile saved from a user profile is stored on the same shipped
    // base: a user profile's own index names no base after a restart.
    const int32_t baseIndex = base.ShippedIndex >= 0 ? base.ShippedIndex : task.ProfileIndex;
    // With 40 shipped profiles lastBuiltIn_ is 39, and a base index of 40 or more would name a
    // user profile.
    if (baseIndex > lastBuiltIn_) {
        error_ = "profile " + std::to_string(task.ProfileIndex) + " has no shipped base";
        return false;
    }
    // Lets a later save that starts from this new profile find the same base without a reload.
    saved.ShippedIndex = baseIndex;

    // Shift the slots down by one, values unchanged; slot 18 falls off. The
    // slots are written again in order, Save_1 first.
    const std::string path = programDir + "User.ini";
    IniDocument user = IniDocument::Load(path);
    // Indexed by the new slot number, so entries 0 and 1 stay empty. Slot n is read into entry n +
    // 1, and the loop ends before the last slot, whose values are not carried over.
    std::vector<std::vector<std::pair<std::string, std::string>>> slots(kMaxUserProfiles + 1);
    for (int n = 1; n < kMaxUserProfiles; ++n)
        for (const char* key : kSlotKeys)
            if (auto v = user.Read(SlotName(n), key))
                slots[static_cast<size_t>(n) + 1].emplace_back(key, *v);
    // Erasing all slots first keeps a key that only the old holder of a slot had from showing up
    // in the profile that moves in.
    for (int n = 1; n <= kMaxUserProfiles; ++n)
        user.EraseSection(SlotName(n));
    const std::string first = SlotName(1);
    // LoadCatalog reads these same keys back, so a key renamed on one side only would load as its
    // default. The chain stops at the first value that is refused.
    bool written =
        user.Write(first, "Index", std::to_string(baseIndex)) && user.Write(first, "Name", name) &&
        user.Write(first, "categoryid", "0") && user.Write(first, "Icon", base.Picture) &&
        user.Write(first, "Width", std::to_string(saved.Width)) &&
        user.Write(first, "Height", std::to_string(saved.Height)) &&
        user.Write(first, "Video_Bitrate", std::to_string(saved.VideoBitrate)) &&
        user.Write(first, "Frame_Rate", DecimalText(saved.FrameRate)) &&
        user.Write(first, "Sample_Rate", std::to_string(saved.SampleRate)) &&
        user.Write(first, "Audio_Bitrate", std::to_string(saved.AudioBitrate)) &&
        user.Write(first, "Channels", std::to_string(saved.Channels)) &&
        user.Write(first, "Interpolation", std::to_string(saved.Interpolation)) &&
        user.Write(first, "ResizeStyle", std::to_string(saved.ResizeStyle)) &&
        user.Write(first, "Zoom", std::to_string(saved.Zoom)) &&
        user.Write(first, "AudioEncoder", saved.AudioEncoder) &&
        user.Write(first, "VideoEncoder", saved.VideoEncoder) &&
        user.Write(first, "Norm", std::to_string(saved.Norm)) &&
        user.Write(first, "Formate", std::to_string(saved.Formate));
    for (int n = 2; n <= kMaxUserProfiles && written; ++n) {
        const auto& values = slots[static_cast<size_t>(n)];
        // An empty entry means there was nothing to move here; the -1 makes LoadCatalog pass over
        // the slot.
        if (values.empty())
            written = user.Write(SlotName(n), "Index", "-1");
        for (const auto& [key, value] : values)
            written = written && user.Write(SlotName(n), key, value);
    }
    // Save is reached only when each value was accepted, and written then tells which of the two
    // steps failed.
    if (!written || !user.Save(path)) {
        error_ = written ? "cannot write " + path : "a value cannot be stored (line break in a name?)";
        return false;
    }

    // In memory: the new profile takes the first user place; older ones move
    // one place on and the oldest drops off when all 18 places are used.
    const auto firstUser = profiles_.begin() + lastBuiltIn_ + 1;
    // Done only after the file is saved, so a failed save leaves the list in memory as it was.
    profiles_.insert(firstUser, std::move(saved));
    // One profile was added, so dropping the last one is enough to return to the limit.
    if (UserCount() > kMaxUserProfiles)
        profiles_.pop_back();
    return true;
}

}  // namespace orvanta
