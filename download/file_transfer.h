#pragma once
// TransferFile: one HTTP(S) GET of a download's file into a file that is
// open for writing, on the calling thread. It holds the transfer to the
// rate of TransferPace, never writes more than the size the file is
// expected to have, refuses a size the disk of its folder cannot hold
// before the first byte is written, and says why it did not complete.

#include <cstdint>
#include <functional>
#include <string>

#include "download/transfer_pace.h"

namespace orvanta {

struct FileTransferSetup {
    std::string url;  // http or https
    int fd = -1;      // written from its current position on
    // The size the file must have; 0 or less: the length the server
    // announces for this very transfer (a transfer without one fails).
    int64_t expected = 0;
    // The folder the file goes to, for its free space.
    std::string folder;
    long connectTimeoutMs = 15000;
    // The transfer fails when no byte arrives for this long.
    long stallTimeoutMs = 30000;
    int64_t chunkBytes = TransferPace::kChunkBytes;
    TransferPace::Clock::duration chunkPause = TransferPace::kChunkPause;
};

// Called on the transferring thread.
struct FileTransferHooks {
    // Polled between reads and while waiting for the server.
    std::function<bool()> stopRequested;
    // After every chunk, in between at most once per chunk pause, and once
    // the whole file is in: received of expected bytes.
    std::function<void(int64_t received, int64_t expected)> progress;
    // Waits until the given moment, or less when a stop is asked for.
    std::function<void(TransferPace::Clock::time_point)> waitUntil;
};

struct FileTransferResult {
    // The expected bytes arrived, all of them and no more.
    bool complete = false;
    int64_t received = 0;
    // The size the file was checked against; -1 when none was known.
    int64_t expected = -1;
    // Why the transfer did not complete; empty when it did or was stopped.
    std::string reason;
};

FileTransferResult TransferFile(const FileTransferSetup& setup, const FileTransferHooks& hooks);

}  // namespace orvanta
