/*
 * Reads the watch command's arguments in one pass from left to right: flags, options with a value,
 * and everything else as folders. The folder count is checked last, so a faulty option is reported
 * first. A repeated option keeps its last value. Options read before an error stay set, so the
 * result counts only when true is returned.
 */
#include "cli/watch_options.h"

#include "platform/number_text.h"

namespace orvanta::cli {

bool ParseWatchOptions(const std::vector<std::string>& args, WatchOptions& options, std::string& error)
{
    std::vector<std::string> folders;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json" || a == "--once") {
            (a == "--json" ? options.json : options.once) = true;
            continue;
        }
        if (a == "--") {
            folders.insert(folders.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Only a leading "--" marks an option; a word such as "-x" is taken as a folder.
        if (a.rfind("--", 0) != 0) {
            folders.push_back(a);
            continue;
        }
        if (i + 1 >= args.size())
            return error = "option " + a + " needs a value", false;
        // Stepping i here keeps the value from being read as a folder on the next turn. The value
        // is taken whatever it looks like, even with leading dashes.
        const std::string& v = args[++i];
        int32_t n = 0;
        if (a == "--profile") {
            if (!ReadInt32Text(v, n) || n < 0)
                return error = "--profile needs a profile index, not '" + v + "'", false;
            options.profile = n;
        } else if (a == "--parallel") {
            if (!ReadInt32Text(v, n) || n < 1 || n > 10)
                return error = "--parallel needs a number from 1 to 10, not '" + v + "'", false;
            options.parallel = n;
        } else if (a == "--out") {
            options.outputFolder = v;
        } else if (a == "--done") {
            options.doneFolder = v;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    // Two folders give "one folder to watch, not 2".
    if (folders.size() != 1)
        return error = folders.empty() ? "no folder to watch" : "one folder to watch, not " +
                                                                   std::to_string(folders.size()),
               false;
    options.inFolder = folders.front();
    return true;
}

}  // namespace orvanta::cli
