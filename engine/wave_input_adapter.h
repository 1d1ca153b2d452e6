#pragma once
// TWaveInputAdapter: a source of raw PCM for the "waveinput" input format.
// An engine input named by the adapter's Handle() (decimal text) with the
// input options "-f waveinput -ar R -ac C -sample_fmt s16" reads its samples
// by calling OnData until it reports the end. Handles are registry numbers,
// not addresses: a name that no live adapter holds fails to open.

#include <cstdint>
#include <functional>
#include <string>

namespace orvanta {

class TWaveInputAdapter {
public:
    TWaveInputAdapter();
    ~TWaveInputAdapter();
    TWaveInputAdapter(const TWaveInputAdapter&) = delete;
    TWaveInputAdapter& operator=(const TWaveInputAdapter&) = delete;

    int64_t Handle() const;
    std::string HandleText() const;

    // Fills size bytes of interleaved samples; returns false at the end of
    // the data. Called on the engine's worker thread.
    std::function<bool(uint8_t* buffer, int size)> OnData;

private:
    int64_t handle_;
};

}  // namespace orvanta
