#pragma once
// Start-up steps the CLI shares with the window: the program folder and the
// catalog, failing with the same notices.

#include "core/profile_catalog.h"

namespace orvanta::cli {

// 0 when loaded; else prints "Initialization failed, please reinstall!
// Code=003" on stderr and returns 3.
int LoadCatalogOrFail(ProfileCatalog& catalog);

}  // namespace orvanta::cli
