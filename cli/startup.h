#pragma once
// Start-up steps the CLI shares with the window: the program folder and the
// catalog, failing with the same notices.

#include <optional>
#include <string>

#include "core/profile_catalog.h"

namespace orvanta::cli {

// 0 when loaded; else prints "Initialization failed, please reinstall!
// Code=003" on stderr and returns 3.
int LoadCatalogOrFail(ProfileCatalog& catalog);

// The profile new tasks take, as the window starts with it: the one saved
// as default, the first when that is out of range.
int DefaultProfileIndex(const ProfileCatalog& catalog);

// The profile a command uses: chosen, else the default one. -1 after
// "orvanta-cli COMMAND: there is no profile ..." on stderr when the catalog
// holds no such index.
int CommandProfileIndex(const ProfileCatalog& catalog, std::optional<int> chosen, const std::string& command);

// Creates the output folder when missing. False after "orvanta-cli COMMAND:
// cannot create the output folder ..." on stderr when it is not there after.
bool MakeOutputFolder(const std::string& folder, const std::string& command);

}  // namespace orvanta::cli
