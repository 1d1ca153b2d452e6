#include "cli/startup.h"

#include <cstdio>

#include "platform/program_folder.h"

namespace orvanta::cli {

int LoadCatalogOrFail(ProfileCatalog& catalog)
{
    if (catalog.LoadCatalog(ProgramFolder()))
        return 0;
    std::fprintf(stderr, "Initialization failed, please reinstall! Code=003\n");
    return 3;
}

}  // namespace orvanta::cli
