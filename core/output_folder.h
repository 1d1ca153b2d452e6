#pragma once
// The open-output-folder rule: show the last converted file selected in
// the file manager while it exists, else open the output folder.

#include <string>

#include "platform/desktop_actions.h"

namespace orvanta {

// lastFile may be empty (nothing converted yet).
void ShowOutput(Shell& shell, const std::string& lastFile, const std::string& outputFolder);

}  // namespace orvanta
