/*
 * Probes files on several threads that share one counter. ProbeFiles sizes the results up front,
 * so each thread writes to its own slots without a lock and the vector never moves.
 */
#include "cli/probe_ahead.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "engine/ff_decoder.h"

namespace orvanta::cli {

std::vector<ProbedFile> ProbeFiles(const std::vector<std::string>& files, const TFormat& profile, int profileIndex,
                                   int threads)
{
    std::vector<ProbedFile> results(files.size());
    if (files.empty())
        return results;
    std::atomic<size_t> next{0};
    // Each prober takes the next file not yet taken; a result is written
    // only by the thread that took its file.
    const auto probeSome = [&] {
        TFFDecoder prober;
        SourceProbe probe(prober, PlainMusicPicture(), ProbeDepth::Conversion);
        // next++ hands each index out once; a thread stops when its index is past the last file.
        for (size_t i = next++; i < files.size(); i = next++) {
            results[i].task = probe.ProbeSourceFile(files[i], profile, profileIndex, 0);
            if (!results[i].task)
                results[i].failure = probe.LastFailure();
        }
    };
    // At least one prober and no more than there are files: 8 threads for 3 files give 3, and 0
    // threads give 1.
    const size_t count = std::min(size_t(std::max(threads, 1)), files.size());
    std::vector<std::thread> probers;
    // Starts at 1 because the calling thread is itself a prober.
    for (size_t i = 1; i < count; ++i)
        probers.emplace_back(probeSome);
    probeSome();
    // The threads use this function's locals, so they must end before it returns.
    for (std::thread& t : probers)
        t.join();
    return results;
}

}  // namespace orvanta::cli
