// The rate bound of a download as arithmetic on given times: no clock runs.

#include <gtest/gtest.h>

#include "download/transfer_pace.h"

namespace orvanta {
namespace {

using Clock = TransferPace::Clock;
using std::chrono::milliseconds;

constexpr int64_t kChunk = TransferPace::kChunkBytes;
// libcurl hands a body over in pieces of at most 16 KB.
constexpr int64_t kPiece = 16384;

// Feeds total bytes in pieces, each arriving when the previous wait ended
// plus networkMs per piece; returns when the last byte may be followed.
Clock::time_point Feed(TransferPace& pace, Clock::time_point at, int64_t total, int networkMs)
{
    Clock::time_point release = at;
    for (int64_t sent = 0; sent < total; sent += kPiece) {
        at = std::max(at, release) + milliseconds(networkMs);
        release = pace.Arrived(std::min(kPiece, total - sent), at);
    }
    return std::max(at, release);
}

TEST(TransferPace, AFastConnectionGetsOneChunkPerPauseAndNoLess)
{
    const Clock::time_point start{};
    TransferPace pace(start);
    // 4 MB at once (no time on the wire): 40 whole chunks, each held to
    // 100 ms, not the 256 pauses of one per piece.
    const Clock::time_point end = Feed(pace, start, 4 * 1024 * 1024, 0);
    EXPECT_EQ(pace.Chunks(), 40);
    EXPECT_EQ(end - start, milliseconds(4000));
}

TEST(TransferPace, ASlowConnectionIsNeverHeldBack)
{
    const Clock::time_point start{};
    TransferPace pace(start);
    // 50 ms a piece: a chunk takes 350 ms on the wire, more than its pause.
    const Clock::time_point end = Feed(pace, start, 10 * kChunk, 50);
    EXPECT_EQ(end - start, milliseconds(50 * ((10 * kChunk + kPiece - 1) / kPiece)));
}

TEST(TransferPace, AStallGivesNoBurstAfterIt)
{
    const Clock::time_point start{};
    TransferPace pace(start);
    Clock::time_point at = Feed(pace, start, 2 * kChunk, 0);
    EXPECT_EQ(at - start, milliseconds(200));
    // Five seconds without a byte, then everything at once: still one
    // chunk per 100 ms from the moment the bytes came back.
    at += milliseconds(5000);
    const Clock::time_point end = Feed(pace, at, 10 * kChunk, 0);
    EXPECT_EQ(end - at, milliseconds(900));
}

TEST(TransferPace, ALateWakeDoesNotSlowTheRest)
{
    const Clock::time_point start{};
    TransferPace pace(start);
    Clock::time_point release = pace.Arrived(kChunk, start);
    EXPECT_EQ(release - start, milliseconds(100));
    // The waiter woke 30 ms late; the next chunk arrives at once.
    release = pace.Arrived(kChunk, release + milliseconds(30));
    EXPECT_EQ(release - start, milliseconds(200));
    // A piece that ends no chunk asks for no wait.
    EXPECT_LE(pace.Arrived(10, release + milliseconds(1)), release + milliseconds(1));
}

}  // namespace
}  // namespace orvanta
