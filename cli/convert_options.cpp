/*
 * Turns the argument list of the convert command into a ConvertOptions in one pass from left to
 * right, then checks the combinations that no single argument can show. Small helpers read the
 * values and report failure by their result, so that ParseConvertOptions can put both the option
 * and the offending text into error. The optional fields stay unset unless given, which keeps "not
 * given" apart from a value such as 0. When a value option is repeated the last one wins, while
 * file names add up in their order. After a failure the options may already hold what was read
 * before it.
 */
#include "cli/convert_options.h"

#include "core/task_record.h"
#include "editing/effect_values.h"
#include "platform/number_text.h"

namespace orvanta::cli {

namespace {

// Both bounds are inclusive, and value is left untouched on failure.
bool ReadCount(const std::string& text, int low, int high, int& value)
{
    int32_t n = 0;
    if (!ReadInt32Text(text, n) || n < low || n > high)
        return false;
    value = n;
    return true;
}

// Gives the position of the exact, case-sensitive match, which is the number the options store:
// "medium" in the --vbr list gives 1. No match gives -1.
int ItemOf(const std::string& text, std::initializer_list<const char*> items)
{
    int i = 0;
    for (const char* item : items) {
        if (text == item)
            return i;
        ++i;
    }
    return -1;
}

// "L,T,R,B": four whole numbers, left and top not below 0, right and bottom
// beyond them.
bool ReadRectangle(const std::string& text, std::array<int32_t, 4>& edges)
{
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i) {
        // No comma follows the last edge, so the end of the text stands in for one. "0,0,640,480"
        // has its commas at 1, 3 and 7, and the fourth piece ends at size 11.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos || !ReadInt32Text(text.substr(start, comma - start), edges[i]))
            return false;
        start = comma + 1;
    }
    return start == text.size() + 1 && edges[0] >= 0 && edges[1] >= 0 && edges[2] > edges[0] && edges[3] > edges[1];
}

std::string EffectList()
{
    std::string list;
    for (const std::string& name : EffectNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

bool ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dry-run" || a == "--hflip" || a == "--vflip") {
            // The |= keeps flags set by earlier arguments: with "--hflip --vflip" the second pass
            // adds false to flipHorizontal, which stays true.
            options.dryRun |= a == "--dry-run";
            options.flipHorizontal |= a == "--hflip";
            options.flipVertical |= a == "--vflip";
            continue;
        }
        if (a == "--json") {
            options.json = true;
            continue;
        }
        if (a == "--") {
            // Takes the rest unread, so a file whose name begins with "--" can still be given.
            options.files.insert(options.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Two dashes make an option here; "-x" counts as a file name.
        if (a.rfind("--", 0) != 0) {
            options.files.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, and stepping i keeps the loop
        // from reading it again as a file. A new flag without a value has to be handled above this
        // point.
        const std::string& v = args[++i];
        int n = 0;
        if (a == "--profile") {
            // The comma expression in the return sets error and yields false in one statement. No
            // catalog is at hand here, so only the number's form and range are checked.
            if (!ReadCount(v, 0, 1 << 30, n))
                return error = "--profile needs a profile index, not '" + v + "'", false;
            options.profile = n;
        } else if (a == "--out") {
            options.outputFolder = v;
        } else if (a == "--parallel") {
            if (!ReadCount(v, 1, 10, n))
                return error = "--parallel needs a number from 1 to 10, not '" + v + "'", false;
            options.parallel = n;
        } else if (a == "--cores") {
            if (!ReadCount(v, 1, 256, n))
                return error = "--cores needs a number from 1 to 256, not '" + v + "'", false;
            options.cores = n;
        } else if (a == "--trim") {
            const size_t comma = v.find(',');
            // A missing comma sets both ends to -1, so the one range check below covers that case
            // too.
            const int64_t start = comma == std::string::npos ? -1 : ParseClock(v.substr(0, comma));
            const int64_t end = comma == std::string::npos ? -1 : ParseClock(v.substr(comma + 1));
            if (start < 0 || end < 0 || end <= start)
                return error = "--trim needs START,END as hh:mm:ss clocks with END after START, not '" + v + "'",
                       false;
            options.trimStart = start;
            options.trimEnd = end;
        } else if (a == "--vbr") {
            const int level = ItemOf(v, {"highest", "medium", "lowest"});
            if (level < 0)
                return error = "--vbr needs highest, medium or lowest, not '" + v + "'", false;
            options.vbrLevel = level;
        } else if (a == "--norm") {
            const int item = ItemOf(v, {"auto", "pal", "ntsc"});
            if (item < 0)
                return error = "--norm needs auto, pal or ntsc, not '" + v + "'", false;
            options.normItem = item;
        } else if (a == "--subtitle") {
            options.subtitleFile = v;
        } else if (a == "--subtitle-track") {
            if (!ReadCount(v, 0, 1 << 30, n))
                return error = "--subtitle-track needs a stream number, not '" + v + "'", false;
            options.subtitleTrack = n;
        } else if (a == "--crop" || a == "--effect-region") {
            // The picture size is not known yet; ApplyEditOptions compares the edges with each
            // source later.
            std::array<int32_t, 4> edges{};
            if (!ReadRectangle(v, edges))
                return error = a + " needs LEFT,TOP,RIGHT,BOTTOM in source pixels with RIGHT > LEFT >= 0 and " +
                               "BOTTOM > TOP >= 0, not '" + v + "'",
                       false;
            (a == "--crop" ? options.crop : options.effectRegion) = edges;
        } else if (a == "--rotate") {
            int32_t degrees = 0;
            // Negative turns and turns beyond 360 pass, as -90 and 450 both leave remainder 0, and
            // they are stored as given.
            if (!ReadInt32Text(v, degrees) || degrees % 90 != 0)
                return error = "--rotate needs a multiple of 90 degrees (clockwise), not '" + v + "'", false;
            options.rotation = degrees;
        } else if (a == "--effect") {
            if (!EffectByName(v))
                return error = "--effect needs one of " + EffectList() + ", not '" + v + "'", false;
            options.effect = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // These checks wait until the loop is done because the options may come in any order.
    if (options.subtitleFile && options.subtitleTrack) {
        error = "--subtitle and --subtitle-track cannot be used together";
        return false;
    }
    if (options.effectRegion && !options.effect) {
        error = "--effect-region needs --effect";
        return false;
    }
    if (options.files.empty()) {
        error = "no files to convert";
        return false;
    }
    return true;
}

}  // namespace orvanta::cli
