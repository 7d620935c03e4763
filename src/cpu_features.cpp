// SPDX-License-Identifier: MIT
#include "cpu_features.h"

#include <atomic>

// How to ask an x86 processor: the compiler's own intrinsics under MSVC, <cpuid.h> and the xgetbv
// instruction under GCC and Clang.
#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#define QUORBEL_ASKS_X86 1
namespace {
void cpuid(unsigned leaf, unsigned registers[4]) noexcept
{
    int answer[4] = {};
    __cpuidex(answer, int(leaf), 0);
    for (int n = 0; n < 4; ++n) {
        registers[n] = unsigned(answer[n]);
    }
}
unsigned long long extended_control_register() noexcept
{
    return _xgetbv(0);
}
} // namespace
#elif (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define QUORBEL_ASKS_X86 1
namespace {
void cpuid(unsigned leaf, unsigned registers[4]) noexcept
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(leaf, 0, a, b, c, d);
    registers[0] = a;
    registers[1] = b;
    registers[2] = c;
    registers[3] = d;
}
unsigned long long extended_control_register() noexcept
{
    unsigned low = 0, high = 0; // _xgetbv would need -mxsave for the whole file
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<unsigned long long>(high) << 32) | low;
}
} // namespace
#endif

namespace quorbel::detail {
namespace {

#if defined(QUORBEL_ASKS_X86)
int ask_processor() noexcept
{
    enum : int { eax, ebx, ecx, edx };
    unsigned registers[4] = {};
    cpuid(0, registers);
    const unsigned highest_leaf = registers[eax];
    if (highest_leaf < 1) {
        return 0;
    }
    cpuid(1, registers);
    int features = 0;
    features |= (registers[edx] >> 26 & 1U) != 0 ? cpu_sse2 : 0;
    features |= (registers[ecx] >> 9 & 1U) != 0 ? cpu_ssse3 : 0;
    // The processor may have AVX2 while the system does not save the wide registers (OSXSAVE, then the
    // SSE and AVX state in XCR0).
    const bool system_saves_wide_registers =
        (registers[ecx] >> 27 & 1U) != 0 && (extended_control_register() & 0x6) == 0x6;
    if (system_saves_wide_registers && highest_leaf >= 7) {
        cpuid(7, registers);
        features |= (registers[ebx] >> 5 & 1U) != 0 ? cpu_avx2 : 0;
    }
    return features;
}
#else
int ask_processor() noexcept
{
    return 0;
}
#endif

// -1 until asked. Threads that ask at once all get the same answer, so no lock is needed.
std::atomic<int> features_known{-1};

} // namespace

int processor_features() noexcept
{
    int features = features_known.load(std::memory_order_relaxed);
    if (features < 0) {
        features = ask_processor();
        features_known.store(features, std::memory_order_relaxed);
    }
    return features;
}

} // namespace quorbel::detail
