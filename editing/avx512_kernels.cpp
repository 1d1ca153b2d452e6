#include "editing/avx512_kernels.h"

#include <atomic>

namespace orvanta {

namespace {

std::atomic<bool> allowed{true};

}  // namespace

bool Avx512KernelsAvailable()
{
    // libgcc's answer also checks that the system saves the 512-bit registers.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return available;
}

bool Avx512KernelsOn()
{
    return allowed.load(std::memory_order_relaxed) && Avx512KernelsAvailable();
}

void AllowAvx512Kernels(bool allow)
{
    allowed.store(allow, std::memory_order_relaxed);
}

}  // namespace orvanta
