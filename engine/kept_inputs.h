#pragma once
// Opened inputs handed from a probe to the task that converts the file: a
// command-line batch probes every file and then runs it, and reading a
// file's streams decodes pictures, which for a camera's clip takes longer
// than the rest of the task's start. A kept input is the probe's opened
// file with nothing read past its stream facts, so the task goes on from
// exactly where a fresh opening would be.

#include <string>

#include "engine/media_file.h"

namespace orvanta {

// At most this many inputs are kept at once: the first tasks of a batch
// start with them, the later ones open their files themselves.
constexpr size_t kMaxKeptInputs = 16;

// Keeps format, opened by OpenMediaFile(fileName, forcedFormat) with nothing
// read since, for the next TakeKeptInput of that file. When kMaxKeptInputs
// are kept already, or the file cannot be identified, format is closed.
void KeepInput(const std::string& fileName, const std::string& forcedFormat, FormatContextPtr format);

// The input kept for fileName and forcedFormat, when the file on disk is
// still the one that was opened (same device, inode, size and change time);
// else null. A kept input is taken once.
FormatContextPtr TakeKeptInput(const std::string& fileName, const std::string& forcedFormat);

// Whether an input is kept for fileName (unchanged on disk) and forcedFormat.
bool HasKeptInput(const std::string& fileName, const std::string& forcedFormat);

}  // namespace orvanta
