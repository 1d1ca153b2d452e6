#pragma once
// Whether a download fits on the disk of its folder, asked before the
// first byte is taken rather than found out when the disk is full.

#include <cstdint>
#include <string>

namespace orvanta {

// The bytes an unprivileged writer may still put into folder's file system
// (statvfs); -1 when it cannot be told.
int64_t FreeBytes(const std::string& folder);

// Empty when bytes fit into folder (or its free space cannot be told);
// otherwise the reason, naming both amounts.
std::string NoRoomReason(const std::string& folder, int64_t bytes);

}  // namespace orvanta
