// SPDX-License-Identifier: MIT
// The SSSE3 kernel's registers: a letter's facts looked up by pshufb (see letter_nibbles.h), the pairs
// found by the neighbour rule of read_lenient_portable, and short texts loaded without reading past
// them. The AVX2 kernel reads short numerals with them too.
#ifndef QUORBEL_X86_SSSE3_REGISTERS_H
#define QUORBEL_X86_SSSE3_REGISTERS_H

#include <tmmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <quorbel/quorbel.h>

#include "letter_nibbles.h"

#define QUORBEL_SSSE3 __attribute__((target("ssse3")))
#define QUORBEL_SSSE3_INLINE [[gnu::always_inline]] inline QUORBEL_SSSE3

namespace quorbel::detail::x86 {

struct tables16 {
    __m128i letter, value_low, value_high, opener, closer, discount;
};

QUORBEL_SSSE3_INLINE __m128i load(const nibble_table& entries) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data()));
}

QUORBEL_SSSE3_INLINE tables16 load_tables() noexcept
{
    return {load(letter_table), load(value_low_table), load(value_high_table),
            load(opener_table), load(closer_table),    load(discount_table)};
}

// Two 64-bit sums: of the letters' values, and of what the pairs' first letters take back.
struct sums16 {
    __m128i letters;
    __m128i discount;
};

QUORBEL_SSSE3_INLINE __m128i byte_sums(__m128i bytes) noexcept
{
    return _mm_sad_epu8(bytes, _mm_setzero_si128());
}

// Adds the letters of `bytes` to `sums`; `next` holds the 16 bytes one further on, their look-ahead.
// Lanes 14 and 15 of `no_open_before` tell whether the two bytes before opened no pair; on the way out
// it tells the same of `bytes`. Returns all ones in each lane that holds a letter.
QUORBEL_SSSE3_INLINE __m128i add_letters(const tables16& t, __m128i bytes, __m128i next,
                                         __m128i& no_open_before, sums16& sums) noexcept
{
    const __m128i no_open =
        _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(t.opener, bytes), _mm_shuffle_epi8(t.closer, next)),
                       _mm_setzero_si128());
    // Lane q of one_back is no_open(q - 1), of two_back no_open(q - 2), across from the bytes before.
    const __m128i one_back = _mm_alignr_epi8(no_open, no_open_before, 15);
    const __m128i two_back = _mm_alignr_epi8(no_open, no_open_before, 14);
    // starts(q) = opens(q) and not (opens(q - 1) and not opens(q - 2)), in terms of no_open.
    const __m128i no_start = _mm_or_si128(no_open, _mm_andnot_si128(one_back, two_back));
    const __m128i letter_values =
        _mm_add_epi64(byte_sums(_mm_shuffle_epi8(t.value_low, bytes)),
                      _mm_slli_epi64(byte_sums(_mm_shuffle_epi8(t.value_high, bytes)), 8));
    sums.letters = _mm_add_epi64(sums.letters, letter_values);
    sums.discount = _mm_add_epi64(sums.discount,
                                  byte_sums(_mm_andnot_si128(no_start, _mm_shuffle_epi8(t.discount, bytes))));
    no_open_before = no_open;
    return _mm_cmpeq_epi8(_mm_shuffle_epi8(t.letter, bytes), _mm_or_si128(bytes, _mm_set1_epi8(0x20)));
}

QUORBEL_SSSE3_INLINE std::int64_t total_of(const sums16& sums) noexcept
{
    const __m128i both = _mm_sub_epi64(sums.letters, sums.discount);
    std::int64_t total = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&total), _mm_add_epi64(both, _mm_unpackhi_epi64(both, both)));
    return total;
}

// The `length` (1 to 15) bytes at `text` in the low lanes, zero above, read by loads that stay inside
// them: two overlapping 8- or 4-byte loads, or three single bytes. For "MCMXCIV" (7): the 4 bytes at 0
// (MCMX) and the 4 at 3 (XCIV) moved down by one byte to give CIV at lanes 4 to 6.
QUORBEL_SSSE3_INLINE __m128i load_short(const char* text, std::size_t length) noexcept
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (length >= 8) {
        std::memcpy(&low, text, 8);
        if (length > 8) {
            std::memcpy(&high, text + length - 8, 8);
            high >>= 8 * (16 - length);
        }
    } else if (length >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + length - 4, 4);
        low = first | (std::uint64_t{last} >> (8 * (8 - length))) << 32;
    } else {
        const auto byte = [text](std::size_t at) {
            return std::uint64_t{static_cast<unsigned char>(text[at])};
        };
        low = (byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16) &
              ((std::uint64_t{1} << (8 * length)) - 1);
    }
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// 16 bytes from `from` on: 0 1 2 ... 15, then -128, which makes pshufb give a zero byte.
alignas(16) inline constexpr signed char slide_indexes[32] = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128};
// 16 bytes from `16 - by` on: -128 `by` times, then 0 1 2 ...: moves bytes up by `by` lanes.
inline constexpr signed char raise_indexes[32] = {
    -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15};
inline constexpr signed char zeros_then_ones[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                                    0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

QUORBEL_SSSE3_INLINE __m128i from_table(const signed char* at) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The last `rest` (1 to 16) bytes of a text of `length` bytes in the low lanes, zero above.
QUORBEL_SSSE3_INLINE __m128i load_last(const char* text, std::size_t length, std::size_t rest) noexcept
{
    if (length < 16) {
        return load_short(text, length);
    }
    // The 16 bytes that end the text hold the rest in their top lanes: move them down.
    const __m128i ending = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + length - 16));
    return _mm_shuffle_epi8(ending, from_table(slide_indexes + 16 - rest));
}

// The value of the standard numeral in `kept`, which holds `length` (1 to 15) bytes and zeros above
// them, or 0 when they are none. A text is standard exactly when it is the standard numeral of its
// lenient total, so this reads the total and puts that numeral beside the text: the hundreds' letters
// first, then the rest's moved behind them by pshufb.
QUORBEL_SSSE3_INLINE std::int64_t standard_value(__m128i kept, std::size_t length) noexcept
{
    const tables16 t = load_tables();
    sums16 sums = {_mm_setzero_si128(), _mm_setzero_si128()};
    __m128i no_open_before = _mm_set1_epi8(-1);
    add_letters(t, kept, _mm_srli_si128(kept, 1), no_open_before, sums);
    const std::int64_t total = total_of(sums);
    if (total < 1 || total > 3999) {
        return 0;
    }
    const std::size_t high = std::size_t(total) / 100;
    const std::size_t low = std::size_t(total) % 100;
    const std::size_t high_length = hundreds_numerals.length[high];
    if (high_length + below_hundred_numerals.length[low] != length) {
        return 0;
    }
    const __m128i numeral = _mm_or_si128(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(hundreds_numerals.letters[0][high])),
        _mm_shuffle_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(below_hundred_numerals.letters[0][low])),
            from_table(raise_indexes + 16 - high_length)));
    // A byte equal to a capital but for bit 5 is that letter in either case: no letter check first.
    const __m128i capitals_of_text = _mm_and_si128(kept, _mm_set1_epi8(~0x20));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(numeral, capitals_of_text)) == 0xFFFF ? total : 0;
}

// The standard numeral made of the letters that end at `end`, from 16 bytes into a text on: its
// value is 0 when they are none. The 16 bytes that end there are loaded, and the letters at their top
// moved down, as load_last moves them.
QUORBEL_SSSE3_INLINE found_numeral standard_ending_at(const char* text, std::size_t end) noexcept
{
    const __m128i ending = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + end - 16));
    const __m128i letters = _mm_cmpeq_epi8(_mm_shuffle_epi8(load(letter_table), ending),
                                           _mm_or_si128(ending, _mm_set1_epi8(0x20)));
    const unsigned others = ~unsigned(_mm_movemask_epi8(letters)) & 0xFFFFU;
    if (others == 0) {
        return {end, 0, 0}; // 16 letters or more: longer than any standard numeral
    }
    const std::size_t length = std::size_t(unsigned(__builtin_clz(others)) - 16U); // after the last other
    const __m128i kept = _mm_shuffle_epi8(ending, from_table(slide_indexes + 16 - length));
    return {end - length, length, standard_value(kept, length)};
}

} // namespace quorbel::detail::x86

#endif
