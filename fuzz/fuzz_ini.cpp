// IniFile and IniDocument reading an INI file of any content: the values
// the settings store and the catalog ask for, and edits in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/ini_file.h"

using namespace orvanta;

namespace {

void ReadIni(const std::string& path)
{
    const IniFile ini(path);
    for (const char* section : {"Setup", "ProFiles", "LastClick", "Save_1"}) {
        ini.SectionExists(section);
        for (const std::string& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, -1);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, -1);
        }
    }
    ini.ReadInteger("Setup", "CpuCore", 0);

    IniDocument document = IniDocument::Load(path);
    for (const char* section : {"Setup", "Save_1", "Save_18"}) {
        for (const std::string& key : document.Keys(section))
            document.Read(section, key);
    }
    // Edits only in memory: Save would replace the memory file by a rename.
    document.Write("Save_2", "Name", "x");
    document.EraseSection("Save_1");
    document.Write("Save_1", "Index", "0");
    document.Read("Save_1", "Index");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::ReadAsFile(data, size, ReadIni);
}
