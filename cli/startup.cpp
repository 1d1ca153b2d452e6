/*
 * Provides the steps commands take before their own work: loading the catalog, settling on a
 * profile and making the output folder. The catalog has to be loaded first, because the index
 * functions check against its count.
 */
#include "cli/startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/settings_store.h"
#include "core/startup_loads.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

int LoadCatalogOrFail(ProfileCatalog& catalog)
{
    if (catalog.LoadCatalog(ProgramFolder()))
        return 0;
    std::fprintf(stderr, "%s\n", InitializationFailedText("003").c_str());
    return 3;
}

int DefaultProfileIndex(const ProfileCatalog& catalog)
{
    const int index = SettingsStore(ProgramFolder()).DefaultProfile();
    // With 10 profiles, a saved 12 gives 0. An empty catalog gives 0 as well, so check the count
    // before using the index.
    return index >= 0 && index < catalog.Count() ? index : 0;
}

int CommandProfileIndex(const ProfileCatalog& catalog, std::optional<int> chosen, const std::string& command)
{
    // A chosen index that is out of range is refused, not replaced by the default.
    const int profile = chosen.value_or(DefaultProfileIndex(catalog));
    if (profile >= 0 && profile < catalog.Count())
        return profile;
    std::fprintf(stderr, "orvanta-cli %s: there is no profile %d; the catalog holds 0 to %d\n", command.c_str(),
                 profile, catalog.Count() - 1);
    return -1;
}

bool MakeOutputFolder(const std::string& folder, const std::string& command)
{
    std::error_code ec;
    // The error code form reports failure without throwing. Its value is not read, since the check
    // below decides.
    std::filesystem::create_directories(folder, ec);
    if (FolderExists(folder))
        return true;
    std::fprintf(stderr, "orvanta-cli %s: cannot create the output folder %s\n", command.c_str(), folder.c_str());
    return false;
}

}  // namespace orvanta::cli
