// SPDX-License-Identifier: MIT
// The ways of reading at run time, one per instruction set, and the one this processor uses. Each is
// a table of functions that give exactly the answers of the portable reading.
#ifndef QUORBEL_IMPLEMENTATION_H
#define QUORBEL_IMPLEMENTATION_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <quorbel/quorbel.h>

#include "compiler.h"

#if defined(__has_feature)
#if __has_feature(memory_sanitizer)
#define QUORBEL_MEMORY_SANITIZER 1
#endif
#endif

namespace quorbel::detail {

struct implementation {
    const char* name; // as QUORBEL_IMPLEMENTATION names it
    int needs;        // the cpu_feature bits it runs on
    numeral_reading (*read_lenient)(const char* text, std::size_t length) noexcept;
    std::int64_t (*lenient_total)(const char* text) noexcept; // zero-terminated; no_total on an error
    numeral_reading (*read_standard)(const char* text, std::size_t length) noexcept;
    std::size_t (*find_numerals)(const char* text, std::size_t length, std::size_t from, find_options options,
                                 found_numeral* found, std::size_t capacity) noexcept;
};

extern const implementation portable_implementation;

// The processor family being compiled for, named here once, and its kernels, X(name) for each, slowest
// first. Each kernel is a file of its own in its family's folder (src/x86/sse2.cpp defines
// sse2_implementation). Every build compiles every family's folder, and a file holds nothing off its
// own family (#if QUORBEL_FAMILY_X86 around it), so that no build names a processor or a kernel: a new
// kernel is its file and its name on its family's line, a new family its folder and a line here.
// WebAssembly's SIMD is chosen when the module is built (-msimd128), since a host cannot be asked.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define QUORBEL_FAMILY_X86 1
#define QUORBEL_KERNELS(X) X(sse2) X(ssse3) X(avx2)
#elif defined(__aarch64__) || defined(_M_ARM64)
#define QUORBEL_FAMILY_ARM64 1
#define QUORBEL_KERNELS(X) X(neon)
#elif defined(__wasm_simd128__)
#define QUORBEL_FAMILY_WASM_SIMD128 1
#define QUORBEL_KERNELS(X) X(simd128)
#else
#define QUORBEL_KERNELS(X)
#endif
#ifndef QUORBEL_FAMILY_X86
#define QUORBEL_FAMILY_X86 0
#endif
#ifndef QUORBEL_FAMILY_ARM64
#define QUORBEL_FAMILY_ARM64 0
#endif
#ifndef QUORBEL_FAMILY_WASM_SIMD128
#define QUORBEL_FAMILY_WASM_SIMD128 0
#endif

#define QUORBEL_DECLARE_KERNEL(name) extern const implementation name##_implementation;
QUORBEL_KERNELS(QUORBEL_DECLARE_KERNEL)
#undef QUORBEL_DECLARE_KERNEL

// Every implementation built, the portable one first; null-terminated.
extern const implementation* const all_implementations[];

// Whether this processor has every feature that `way` needs.
bool can_run(const implementation& way) noexcept;

// The one that a request names (QUORBEL_IMPLEMENTATION's value, or null), when this processor can run
// it; else the fastest one it can run.
const implementation& implementation_for(const char* requested) noexcept;

// The implementation that reads. Until the first reading it is `choosing_implementation`, each of whose
// functions makes the choice and then reads with the chosen one; afterwards it is the chosen one. So a
// reading at run time is one load and one call, with no test of whether the choice is made. Each thread
// that makes the choice makes the same one and stores the same pointer, so no lock is needed.
QUORBEL_INTERNAL extern std::atomic<const implementation*> implementation_in_use;
QUORBEL_INTERNAL extern const implementation choosing_implementation;

// The implementation that reads now. Inline: every reading at run time asks.
inline const implementation& reading_implementation() noexcept
{
    return *implementation_in_use.load(std::memory_order_acquire);
}

// The implementation in use, chosen now if no reading has chosen it yet.
const implementation& chosen_implementation() noexcept;

// Makes `chosen` the one in use, for the tests to run every path through the public functions; false
// (and nothing changed) when this processor cannot run it. Not thread-safe with readings in flight.
bool use_implementation(const implementation& chosen) noexcept;

// The lenient total of a zero-terminated text read by `read` in pieces of about 4 KiB, each found by
// strnlen, so that a bad byte ends the reading near where it stands.
std::int64_t lenient_total_in_pieces(const char* text,
                                     numeral_reading (*read)(const char* text,
                                                             std::size_t length) noexcept) noexcept;

// The lenient total of a zero-terminated text measured by strlen first, then read by `read` as a view.
// Under MemorySanitizer the kernels read zero-terminated texts so: their aligned loads, which never
// cross a page, also hold bytes past the terminator, which MemorySanitizer rightly calls uninitialized.
std::int64_t lenient_total_measured(const char* text,
                                    numeral_reading (*read)(const char* text,
                                                            std::size_t length) noexcept) noexcept;

// The lenient reading's answer for a text that holds a byte outside the letter table at or after
// `checked`: the bytes before it are letters, as a vector pass has found, so that only the last round
// of registers is looked through again, not the text from its start.
numeral_reading refuse_at_first_non_letter(const char* text, std::size_t length,
                                           std::size_t checked) noexcept;

} // namespace quorbel::detail

#endif
