// SPDX-License-Identifier: MIT
#include "cpu_features.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>

namespace quorbel::detail {
namespace {

int ask_processor() noexcept
{
    int features = 0;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return features;
    }
    if ((edx & bit_SSE2) != 0) {
        features |= cpu_sse2;
    }
    if ((ecx & bit_SSSE3) != 0) {
        features |= cpu_ssse3;
    }
    if ((ecx & bit_OSXSAVE) == 0) {
        return features;
    }
    // The processor may have AVX2 while the system does not save the wide registers.
    unsigned xcr0 = 0, xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0_high) : "c"(0));
    if ((xcr0 & 0x6) == 0x6 && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 &&
        (ebx & bit_AVX2) != 0) {
        features |= cpu_avx2;
    }
    return features;
}

} // namespace

bool cpu_has(cpu_feature feature) noexcept
{
    // Asked only while the implementation is chosen, once.
    return (ask_processor() & feature) != 0;
}

} // namespace quorbel::detail
#else
bool quorbel::detail::cpu_has(cpu_feature) noexcept
{
    return false;
}
#endif
