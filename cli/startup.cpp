#include "cli/startup.h"

#include <cstdio>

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

}  // namespace orvanta::cli
