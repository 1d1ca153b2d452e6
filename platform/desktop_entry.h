#pragma once
// The desktop entry an installation writes, Linux's stand-in for the
// registry's uninstall key: $XDG_DATA_HOME/applications/orvanta.desktop
// ($HOME/.local/share when XDG_DATA_HOME is unset) and the icon it names
// in the hicolor theme, where desktops look for it.

#include <string>

namespace orvanta {

std::string DesktopEntryPath();
std::string DesktopIconPath();

// Deletes the entry and its icon, and the folders under the data folder
// they leave empty; what is missing is no error.
void RemoveDesktopEntry();

}  // namespace orvanta
