#pragma once
// Test helpers for converting one source with one shipped profile through
// the same run the window uses, and for reading what the built options ask.

#include <string>
#include <vector>

#include "core/profile_catalog.h"
#include "engine/engine_records.h"

namespace orvanta::test {

// The shipped catalog of the program folder, loaded once.
const ProfileCatalog& ShippedCatalog();
// The indexes of every shipped profile.
std::vector<int> ShippedIndexes();

struct ProfileConversion {
    bool added = false;      // the source became a task
    bool started = false;    // the run started
    bool converted = false;  // the task ended as converted
    std::string outputFile;  // the file the engine was told to write
    std::string options;     // the built output options
    // The task's output size; both 0 for an audio-only output.
    int outputWidth = 0;
    int outputHeight = 0;
    std::vector<std::string> notices;  // every notice shown, in order
    std::string firstNotice() const { return notices.empty() ? std::string() : notices.front(); }
};

// Converts source with the shipped profile at index into outputFolder.
ProfileConversion ConvertWithProfile(const std::string& source, int index, const std::string& outputFolder);

// The codec ffprobe names for an encoder the options ask for.
std::string CodecOfEncoder(const std::string& encoder);

// The token after option name in an option string, empty when absent.
std::string OptionValue(const std::string& options, const std::string& name);

// The size of a "scale=W:H" filter in a filter chain; false without one.
bool ScaleSize(const std::string& chain, int& width, int& height);

// The part of a file name that names its container, as ffprobe reports it.
std::string ContainerOf(const std::string& path);

}  // namespace orvanta::test
