// SPDX-License-Identifier: MIT
// What the implementation asks of its compiler beyond standard C++17, in each compiler's own words:
// GCC's and Clang's builtins and attributes, MSVC's intrinsics. MSVC compiles the x86 intrinsics of
// every instruction set without a target attribute, so QUORBEL_TARGET says nothing there.
#ifndef QUORBEL_COMPILER_H
#define QUORBEL_COMPILER_H

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#define QUORBEL_TARGET(isa)
#define QUORBEL_ALWAYS_INLINE __forceinline
#define QUORBEL_COLD __declspec(noinline)
#define QUORBEL_NOINLINE __declspec(noinline)
#define QUORBEL_NO_ADDRESS_SANITIZER __declspec(no_sanitize_address)
#define QUORBEL_LIKELY(condition) (condition)
#define QUORBEL_PREFETCH(address) _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0)
#define QUORBEL_FLATTEN
#else
#define QUORBEL_TARGET(isa) __attribute__((target(isa)))
#define QUORBEL_ALWAYS_INLINE [[gnu::always_inline]] inline
#define QUORBEL_COLD [[gnu::noinline, gnu::cold]] // out of line, and laid out with the rarely run code
#define QUORBEL_NOINLINE [[gnu::noinline]]
#define QUORBEL_NO_ADDRESS_SANITIZER __attribute__((no_sanitize("address")))
#define QUORBEL_LIKELY(condition) __builtin_expect(!!(condition), 1)
#define QUORBEL_PREFETCH(address) __builtin_prefetch(address)
// Every call in the function inlined into it, as far down as they go.
#define QUORBEL_FLATTEN [[gnu::flatten]]
#endif

// A region of code compiled for the instruction set `isa` (a string: "ssse3", "avx2"), every function
// defined in it, lambdas and templates among them, as if each had QUORBEL_TARGET(isa):
//   QUORBEL_TARGET_REGION("avx2")
//   namespace ... { ... }
//   QUORBEL_END_TARGET_REGION
// System headers go before it. MSVC needs no target for intrinsics, so it is empty there.
#define QUORBEL_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define QUORBEL_TARGET_REGION(isa)                                                                           \
    QUORBEL_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define QUORBEL_END_TARGET_REGION QUORBEL_PRAGMA(clang attribute pop)
#elif defined(__GNUC__)
#define QUORBEL_TARGET_REGION(isa) QUORBEL_PRAGMA(GCC push_options) QUORBEL_PRAGMA(GCC target(isa))
#define QUORBEL_END_TARGET_REGION QUORBEL_PRAGMA(GCC pop_options)
#else
#define QUORBEL_TARGET_REGION(isa)
#define QUORBEL_END_TARGET_REGION
#endif

// For a variable of the library's own that is declared extern: -fvisibility=hidden makes only what is
// defined hidden, so code elsewhere would reach the variable through the GOT, two instructions, where
// one relative to the instruction pointer does. Windows has no such visibility.
#if defined(__ELF__)
#define QUORBEL_INTERNAL __attribute__((visibility("hidden")))
#else
#define QUORBEL_INTERNAL
#endif

namespace quorbel::detail {

// The number of zero bits below the lowest one bit; `bits` is not 0. The 32-bit count leaves a 64-bit
// register holding it with no widening.
QUORBEL_ALWAYS_INLINE unsigned count_trailing_zeros(std::uint32_t bits) noexcept
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long at = 0;
    _BitScanForward(&at, static_cast<unsigned long>(bits));
    return unsigned(at);
#else
    return unsigned(__builtin_ctz(bits));
#endif
}

QUORBEL_ALWAYS_INLINE unsigned count_trailing_zeros(std::uint64_t bits) noexcept
{
#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
    unsigned long at = 0;
    _BitScanForward64(&at, bits);
    return unsigned(at);
#elif defined(_MSC_VER) && !defined(__clang__)
    const auto low = static_cast<std::uint32_t>(bits);
    return low != 0 ? count_trailing_zeros(low)
                    : 32 + count_trailing_zeros(static_cast<std::uint32_t>(bits >> 32));
#else
    return unsigned(__builtin_ctzll(bits));
#endif
}

// The number of one bits.
QUORBEL_ALWAYS_INLINE unsigned count_ones(std::uint64_t bits) noexcept
{
#if defined(_MSC_VER) && !defined(__clang__)
    bits -= bits >> 1 & 0x5555555555555555U; // no popcnt instruction assumed
    bits = (bits & 0x3333333333333333U) + (bits >> 2 & 0x3333333333333333U);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FU;
    return unsigned((bits * 0x0101010101010101U) >> 56);
#else
    return unsigned(__builtin_popcountll(bits));
#endif
}

} // namespace quorbel::detail

#endif
