#pragma once
// Where the program reads its data and settings: the folder of the running
// executable, or the folder named by ORVANTA_HOME.

#include <string>

namespace orvanta {

// The program folder with a trailing "/".
std::string ProgramFolder();
// The file name of the running executable, without its folder.
std::string ExecutableName();
// folder with a trailing "/" added when missing.
std::string WithTrailingSlash(std::string folder);
bool FolderExists(const std::string& path);
bool PathExists(const std::string& path);
// Number of processors of the machine, at least 1.
int ProcessorCount();

}  // namespace orvanta
