/*
 * Prints a line as plain text, percent signs included, and flushes it.
 */
#include "cli/print_line.h"

namespace orvanta::cli {

void PrintLine(FILE* to, const std::string& line)
{
    std::fprintf(to, "%s\n", line.c_str());
    std::fflush(to);
}

}  // namespace orvanta::cli
