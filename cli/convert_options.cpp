#include "cli/convert_options.h"

#include "core/task_record.h"
#include "platform/number_text.h"

namespace orvanta::cli {

namespace {

bool ReadCount(const std::string& text, int low, int high, int& value)
{
    int32_t n = 0;
    if (!ReadInt32Text(text, n) || n < low || n > high)
        return false;
    value = n;
    return true;
}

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

}  // namespace

bool ParseConvertOptions(const std::vector<std::string>& args, ConvertOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dry-run") {
            options.dryRun = true;
            continue;
        }
        if (a == "--json") {
            options.json = true;
            continue;
        }
        if (a == "--") {
            options.files.insert(options.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a.rfind("--", 0) != 0) {
            options.files.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        int n = 0;
        if (a == "--profile") {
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
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (options.subtitleFile && options.subtitleTrack) {
        error = "--subtitle and --subtitle-track cannot be used together";
        return false;
    }
    if (options.files.empty()) {
        error = "no files to convert";
        return false;
    }
    return true;
}

}  // namespace orvanta::cli
