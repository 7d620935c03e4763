// SPDX-License-Identifier: MIT
// The SSSE3 kernel's entry for the AVX2 kernel, which hands it the last bytes of a long text.
#ifndef QUORBEL_X86_SSSE3_H
#define QUORBEL_X86_SSSE3_H

#include <cstddef>
#include <cstdint>

#include <quorbel/quorbel.h>

namespace quorbel::detail::x86 {

// The kernel's entries in its implementation table.
numeral_reading read_lenient_ssse3(const char* text, std::size_t length) noexcept;
// The lenient total of a zero-terminated text whose first register holds its terminator, or else
// what `long_total` gives.
std::int64_t lenient_total_ssse3(const char* text,
                                 std::int64_t (*long_total)(const char* text) noexcept) noexcept;
numeral_reading read_standard_ssse3(const char* text, std::size_t length) noexcept;

// The lenient reading of the `length` bytes at `text`, of which those before `at` (fewer than
// `length`) are letters that total `total_before`; bit 0 of `opens_before` is set when the letter at
// `at - 1` opens a pair with the one at `at`, bit 1 when the letter at `at - 2` opens one.
numeral_reading finish_lenient_ssse3(const char* text, std::size_t length, std::size_t at,
                                     unsigned opens_before, std::int64_t total_before) noexcept;

} // namespace quorbel::detail::x86

#endif
