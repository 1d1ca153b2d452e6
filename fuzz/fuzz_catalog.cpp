// The catalog reader: format.dat and the user profiles of User.ini. The
// input holds format.dat up to its first NUL byte and User.ini after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile_catalog.h"
#include "fuzz/fuzz_input.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInputSize)
        return -1;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view formatDat = input.substr(0, split);
    const std::string_view userIni = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    std::vector<TFormat> profiles;
    std::string error;
    if (ParseFormatDat(std::string(formatDat), profiles, error))
        SortIntoPages(profiles);

    if (!fuzz::WriteRunFile("format.dat", formatDat) || !fuzz::WriteRunFile("User.ini", userIni))
        return 0;
    ProfileCatalog catalog;
    if (catalog.LoadCatalog(fuzz::RunFolder())) {
        for (const TFormat& f : catalog.Profiles())
            CategoryPageName(f.Category);
    }
    return 0;
}
