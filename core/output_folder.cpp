/*
 * Checks at the moment of the call whether the last file still exists, and falls back to the
 * folder.
 */
#include "core/output_folder.h"

#include "platform/program_folder.h"

namespace orvanta {

void ShowOutput(Shell& shell, const std::string& lastFile, const std::string& outputFolder)
{
    if (!lastFile.empty() && PathExists(lastFile))
        shell.RevealFile(lastFile);
    else
        shell.OpenFolder(outputFolder);
}

}  // namespace orvanta
