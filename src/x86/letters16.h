// SPDX-License-Identifier: MIT
// Texts read 16 bytes to a register, as the SSSE3 and the AVX2 kernels read short texts, the ends of
// long ones and standard numerals: a letter's facts looked up by pshufb (see letter_nibbles.h), the
// pairs found by the neighbour rule of read_lenient_portable, and short texts loaded without reading
// past them. Each kernel's entries take these in, compiled for its own instruction set.
#ifndef QUORBEL_X86_LETTERS16_H
#define QUORBEL_X86_LETTERS16_H

#include <tmmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <quorbel/quorbel.h>

#include "../compiler.h"
#include "../implementation.h"
#include "letter_nibbles.h"

#define QUORBEL_SSSE3 QUORBEL_TARGET("ssse3")
#define QUORBEL_SSSE3_INLINE QUORBEL_ALWAYS_INLINE QUORBEL_SSSE3

namespace quorbel::detail::x86::letters16 {

struct tables16 {
    __m128i letter, rest, fifties, opener, closer;
};

QUORBEL_SSSE3_INLINE __m128i load(const nibble_table& entries) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries.data()));
}

// 16 bytes alike. GCC, where it sees such a constant's bytes in a function for AVX, builds it from a
// general register in three instructions (movabs, vmovq, vpunpcklqdq), which a short text pays for on
// every call. These are defined out of its sight, in letters16.cpp, and so are read from memory by the
// instruction that uses them.
struct bytes_alike {
    alignas(16) char bytes[16];
};
QUORBEL_INTERNAL extern const bytes_alike case_bits;        // 0x20, which makes a letter small
QUORBEL_INTERNAL extern const bytes_alike start_slot_flips; // start_slot_flip

QUORBEL_SSSE3_INLINE __m128i load(const bytes_alike& alike) noexcept
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(alike.bytes));
}

QUORBEL_SSSE3_INLINE tables16 load_tables() noexcept
{
    return {load(letter_table), load(biased_rest_table), load(biased_fifties_table), load(opener_table),
            load(closer_table)};
}

// What the letters add to the total, in bytes: the biased parts of letter_nibbles.h, each at most 22, so
// that a byte can add up 11 of them before the bytes are summed.
struct sums16 {
    __m128i rest;
    __m128i fifties;
};

// Registers that the byte sums take before they are summed; one more may end a text.
constexpr std::size_t registers_a_round = 10;

QUORBEL_SSSE3_INLINE __m128i byte_sums(__m128i bytes) noexcept
{
    return _mm_sad_epu8(bytes, _mm_setzero_si128());
}

// All ones in each lane of `bytes` whose letter starts no pair, by the neighbour rule; `next` holds the
// 16 bytes one further on, their look-ahead. Lanes 14 and 15 of `no_open_before` tell whether the two
// bytes before opened no pair; on the way out it tells the same of `bytes`.
QUORBEL_SSSE3_INLINE __m128i no_starts(const tables16& t, __m128i bytes, __m128i next,
                                       __m128i& no_open_before) noexcept
{
    const __m128i no_open =
        _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(t.opener, bytes), _mm_shuffle_epi8(t.closer, next)),
                       _mm_setzero_si128());
    // Lane q of one_back is no_open(q - 1), of two_back no_open(q - 2), across from the bytes before.
    const __m128i one_back = _mm_alignr_epi8(no_open, no_open_before, 15);
    const __m128i two_back = _mm_alignr_epi8(no_open, no_open_before, 14);
    no_open_before = no_open;
    // starts(q) = opens(q) and not (opens(q - 1) and not opens(q - 2)), in terms of no_open.
    return _mm_or_si128(no_open, _mm_andnot_si128(one_back, two_back));
}

// All ones in each lane of `bytes` that holds a letter.
QUORBEL_SSSE3_INLINE __m128i letter_lanes(const tables16& t, __m128i bytes) noexcept
{
    return _mm_cmpeq_epi8(_mm_shuffle_epi8(t.letter, bytes), _mm_or_si128(bytes, load(case_bits)));
}

// Adds the letters of `bytes` to `sums`, their look-ahead and the bytes before as no_starts takes them;
// returns their letter_lanes. A letter that starts a pair looks its part up in its own slot, which
// takes its value away: IX adds -1 + 10.
QUORBEL_SSSE3_INLINE __m128i add_letters(const tables16& t, __m128i bytes, __m128i next,
                                         __m128i& no_open_before, sums16& sums) noexcept
{
    const __m128i no_start = no_starts(t, bytes, next, no_open_before);
    const __m128i slots = _mm_xor_si128(bytes, _mm_andnot_si128(no_start, load(start_slot_flips)));
    sums.rest = _mm_add_epi8(sums.rest, _mm_shuffle_epi8(t.rest, slots));
    sums.fifties = _mm_add_epi8(sums.fifties, _mm_shuffle_epi8(t.fifties, slots));
    return letter_lanes(t, bytes);
}

// The total of `sums`, into which `registers` registers have been added, each byte with its bias.
QUORBEL_SSSE3_INLINE std::int64_t total_of(const sums16& sums, std::size_t registers) noexcept
{
    // The rest's sums in the low halves of two 64-bit lanes and the fifties' in the high, both far below
    // 2^32, added across into one 64-bit number and stored: 32-bit x86 cannot move 64 bits to a general
    // register.
    const __m128i halves = _mm_add_epi64(byte_sums(sums.rest), _mm_slli_epi64(byte_sums(sums.fifties), 32));
    std::uint64_t both = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&both),
                     _mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
    const auto biases = std::int64_t(16 * registers);
    return std::int64_t(both & 0xFFFFFFFFU) - biases * rest_bias +
           50 * (std::int64_t(both >> 32) - biases * fifties_bias);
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

// The hundreds and the rest below 100 of the letters in `letters`, zero elsewhere, when they are a
// standard numeral. Any places will do for letters that are no standard numeral, as long as they
// index the numerals' tables: the callers compare the letters with the numeral of the places, which
// then differs. In a standard numeral every letter followed by a larger one starts a pair (IX, XC,
// CM), so a pair is taken wherever a letter is followed by one it can pair with. Such a letter looks
// up its start slot (see signed_parts), which holds its value taken away: for XIV, 10 + (-1) + 5.
// The C of XC counts as a hundred, so the rest goes below 0 and borrows one: CXC is 2 hundreds and
// -10, so 1 and 90.
struct numeral_places {
    unsigned hundreds; // 0 to 39
    unsigned below_hundred;
};

// The places from the biased sums of 16 lanes: the rest's in the low 32 bits, the hundreds' above.
QUORBEL_ALWAYS_INLINE numeral_places places_of_sums(std::uint64_t sums) noexcept
{
    // Each of the 16 lanes, a zero byte's too, holds both biases.
    const int rest = int(sums & 0xFFFFFFFFU) - 16 * below_hundred_bias;
    const int borrow = rest < 0 ? 1 : 0;
    const unsigned high = unsigned(int(sums >> 32) - 16 * hundreds_bias - borrow);
    const unsigned low = unsigned(rest + 100 * borrow);
    return {high < 40 ? high : 0, low < 100 ? low : 0};
}

QUORBEL_SSSE3_INLINE numeral_places standard_places(__m128i letters) noexcept
{
    const __m128i pairs = _mm_and_si128(_mm_shuffle_epi8(load(opener_table), letters),
                                        _mm_shuffle_epi8(load(closer_table), _mm_srli_si128(letters, 1)));
    const __m128i slots = _mm_xor_si128(letters, _mm_min_epu8(pairs, load(start_slot_flips)));
    const __m128i below_hundred = byte_sums(_mm_shuffle_epi8(load(biased_below_hundred_table), slots));
    const __m128i hundreds = byte_sums(_mm_shuffle_epi8(load(biased_hundreds_table), slots));
    const __m128i halves = _mm_or_si128(below_hundred, _mm_slli_epi64(hundreds, 32));
    std::uint64_t sums = 0;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&sums),
                     _mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves)));
    return places_of_sums(sums);
}

// The numerals of each place in small letters, as place_numerals holds them, in the top lanes of 16 bytes
// with zeros below.
struct numerals_at_top {
    alignas(16) char letters[100][16];
};

constexpr numerals_at_top at_top(const place_numerals& place) noexcept
{
    numerals_at_top table{};
    for (std::size_t n = 0; n < 100; ++n) {
        const std::size_t length = place.length[n];
        for (std::size_t at = 0; at < length; ++at) {
            table.letters[n][16 - length + at] = place.letters[1][n][at];
        }
    }
    return table;
}
inline constexpr numerals_at_top hundreds_at_top = at_top(hundreds_numerals);
inline constexpr numerals_at_top below_hundred_at_top = at_top(below_hundred_numerals);

// For each rest below 100, the pshufb indexes that move the hundreds' letters down below its own:
// slide_indexes from its length on, one load where the length and then the indexes would be two.
struct slides_by_rest {
    alignas(16) signed char indexes[100][16];
};
inline constexpr slides_by_rest slides_below_hundred = [] {
    slides_by_rest table{};
    for (std::size_t n = 0; n < 100; ++n) {
        for (std::size_t lane = 0; lane < 16; ++lane) {
            table.indexes[n][lane] = slide_indexes[lane + below_hundred_numerals.length[n]];
        }
    }
    return table;
}();

// The numeral of `places` in small letters, in the top lanes of 16 bytes with zeros below.
QUORBEL_SSSE3_INLINE __m128i numeral_at_top(const numeral_places& places) noexcept
{
    const __m128i below_hundred =
        _mm_load_si128(reinterpret_cast<const __m128i*>(below_hundred_at_top.letters[places.below_hundred]));
    const __m128i hundreds = _mm_shuffle_epi8(
        _mm_load_si128(reinterpret_cast<const __m128i*>(hundreds_at_top.letters[places.hundreds])),
        _mm_load_si128(reinterpret_cast<const __m128i*>(slides_below_hundred.indexes[places.below_hundred])));
    return _mm_or_si128(hundreds, below_hundred);
}

// The value of the standard numeral that `text` holds in its top lanes, in small letters, with zeros
// below, or 0 when it holds none: the numeral of its places is put beside it and compared whole.
QUORBEL_SSSE3_INLINE std::int64_t standard_value_at_top(__m128i text) noexcept
{
    const numeral_places places = standard_places(text);
    const bool same = _mm_movemask_epi8(_mm_cmpeq_epi8(numeral_at_top(places), text)) == 0xFFFF;
    return same ? std::int64_t{100 * places.hundreds + places.below_hundred} : 0;
}

// The value of the standard numeral in `kept`, which holds `length` (1 to 15) bytes and zeros above
// them, or 0 when they are none. Setting bit 5 of every byte makes a letter small and leaves every
// other byte no letter and not zero, so there is no letter check first; the bytes are then moved up
// to the top lanes, the zeros above them shifted out.
QUORBEL_SSSE3_INLINE std::int64_t standard_value(__m128i kept, std::size_t length) noexcept
{
    const __m128i folded = _mm_or_si128(kept, load(case_bits));
    return standard_value_at_top(_mm_shuffle_epi8(folded, from_table(raise_indexes + length)));
}

// The standard numeral made of the letters that end at `end`, from 16 bytes into a text on: its
// value is 0 when they are none. The 16 bytes that end there are loaded, and everything below the
// last byte that is no letter cleared: the letters stay in the top lanes, where the numeral of their
// places is put together to be compared with them. No branch depends on the letters, so that the reads
// of many numerals overlap.
QUORBEL_SSSE3_INLINE std::int64_t standard_ending_at(const char* text, std::size_t end,
                                                     std::size_t& start) noexcept
{
    const __m128i ending = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + end - 16));
    const __m128i ones = _mm_set1_epi8(-1);
    // Lane q keeps all ones while lanes q to 15 hold letters, the lanes above q folded in by steps
    // of 1, 2, 4 and 8. For 16 bytes that end in " XIV": XIV in lanes 13 to 15 keeps them, and the
    // blank in lane 12 clears it and every lane below.
    const __m128i folded = _mm_or_si128(ending, load(case_bits));
    __m128i trailing = _mm_cmpeq_epi8(_mm_shuffle_epi8(load(letter_table), ending), folded);
    trailing = _mm_and_si128(trailing, _mm_alignr_epi8(ones, trailing, 1));
    trailing = _mm_and_si128(trailing, _mm_alignr_epi8(ones, trailing, 2));
    trailing = _mm_and_si128(trailing, _mm_alignr_epi8(ones, trailing, 4));
    trailing = _mm_and_si128(trailing, _mm_alignr_epi8(ones, trailing, 8));
    // In small letters, as the numerals beside them are written.
    const __m128i letters = _mm_and_si128(folded, trailing);
    // 16 letters are no standard numeral: the numeral put beside them has at most 15.
    start = end - count_ones(unsigned(_mm_movemask_epi8(trailing)));
    return standard_value_at_top(letters);
}

// The lenient total of the letters in `bytes`, or no_total when a byte of the text is no letter. The
// lanes past the text, all ones in `past_text`, hold zero bytes, which count for nothing. Its bytes are
// summed once, so each letter's value is looked up whole, in two bytes, beside the neighbour rule
// rather than after it: only what the pairs' starts take away waits for the rule.
QUORBEL_SSSE3_INLINE std::int64_t register_total(__m128i bytes, __m128i past_text) noexcept
{
    const tables16 t = load_tables();
    __m128i no_open_before = _mm_set1_epi8(-1); // no pair opened before the register
    const __m128i no_start = no_starts(t, bytes, _mm_srli_si128(bytes, 1), no_open_before);
    if (_mm_movemask_epi8(_mm_or_si128(letter_lanes(t, bytes), past_text)) != 0xFFFF) {
        return no_total;
    }
    const __m128i letters =
        _mm_add_epi64(byte_sums(_mm_shuffle_epi8(load(value_low_table), bytes)),
                      _mm_slli_epi64(byte_sums(_mm_shuffle_epi8(load(value_high_table), bytes)), 8));
    const __m128i taken =
        byte_sums(_mm_andnot_si128(no_start, _mm_shuffle_epi8(load(taken_by_start_table), bytes)));
    // Each half's sum, below zero where a pair crosses from the low half into the high one; their sum
    // is the total, far inside 32 bits.
    const __m128i halves = _mm_sub_epi64(letters, taken);
    return _mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_unpackhi_epi64(halves, halves)));
}

// The lenient reading of the `length` bytes at `text`, of which those before `at` (fewer than
// `length`) are letters that total `total_before`; bit 0 of `opens_before` is set when the letter at
// `at - 1` opens a pair with the one at `at`, bit 1 when the letter at `at - 2` opens one.
QUORBEL_SSSE3_INLINE numeral_reading finish_lenient(const char* text, std::size_t length, std::size_t at,
                                                    unsigned opens_before, std::int64_t total_before) noexcept
{
    const tables16 t = load_tables();
    const auto no_open = [opens_before](unsigned bit) {
        return static_cast<char>((opens_before & bit) != 0 ? 0 : -1);
    };
    __m128i no_open_before =
        _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, no_open(2), no_open(1));
    std::int64_t total = total_before;
    for (;;) {
        const std::size_t round_start = at;
        sums16 sums = {_mm_setzero_si128(), _mm_setzero_si128()};
        __m128i letters = _mm_set1_epi8(-1);
        std::size_t registers = 0;
        // Each register but the last has its look-ahead inside the text.
        for (; registers < registers_a_round && length - at > 16; ++registers, at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
            letters = _mm_and_si128(letters, add_letters(t, bytes, next, no_open_before, sums));
        }
        if (length - at <= 16) {
            const std::size_t rest = length - at;
            const __m128i last = load_last(text, length, rest);
            // Past the text the lanes hold zero bytes, which are no letters but count for nothing.
            letters = _mm_and_si128(
                letters, _mm_or_si128(add_letters(t, last, _mm_srli_si128(last, 1), no_open_before, sums),
                                      from_table(zeros_then_ones + 16 - rest)));
            if (_mm_movemask_epi8(letters) != 0xFFFF) {
                return refuse_at_first_non_letter(text, length, round_start);
            }
            return {total + total_of(sums, registers + 1), numeral_errc::none, length};
        }
        if (_mm_movemask_epi8(letters) != 0xFFFF) {
            return refuse_at_first_non_letter(text, length, round_start);
        }
        total += total_of(sums, registers);
    }
}

// The lenient reading of a view, 16 bytes at a time.
QUORBEL_SSSE3_INLINE numeral_reading read_lenient_by_registers(const char* text, std::size_t length) noexcept
{
    if (length == 0) {
        return {0, numeral_errc::none, 0};
    }
    if (length > 16) {
        return finish_lenient(text, length, 0, 0, 0);
    }
    const std::int64_t total =
        register_total(load_last(text, length, length), from_table(zeros_then_ones + 16 - length));
    if (total == no_total) {
        return refuse_at_first_non_letter(text, length, 0);
    }
    return {total, numeral_errc::none, length};
}

// The first bytes of a zero-terminated text, read as strlen reads them: an aligned load, which never
// crosses a page, holding at least the text's first byte. When the terminator is among them, the text
// is read from that one register. When it is in the next aligned 16 bytes, and the text is no longer
// than 16, the two blocks are put together into one register: a short numeral that crosses a 16-byte
// boundary (MCMXCIV at offset 12) costs a load and two shuffles more, not the long reading. Else it is
// read by `long_total`.
// The loads may hold bytes on either side of the text's block, which AddressSanitizer would report;
// they are cleared unread.
template <typename LongTotal>
QUORBEL_SSSE3_INLINE QUORBEL_NO_ADDRESS_SANITIZER std::int64_t
zero_terminated_total(const char* text, LongTotal long_total) noexcept
{
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(text) % 16;
    // The block around the text is reached from its address as a number: no pointer into the text
    // reaches bytes before it.
    const auto* const block = reinterpret_cast<const __m128i*>( // NOLINT(performance-no-int-to-ptr)
        reinterpret_cast<std::uintptr_t>(text) - offset);
    const __m128i chunk = _mm_load_si128(block);
    const __m128i zero = _mm_setzero_si128();
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero))) >> offset;
    // Lanes offset... of the chunk down to 0: for "XIV" at offset 13, X I V are lanes 13 to 15, moved
    // to 0 to 2.
    __m128i bytes = _mm_shuffle_epi8(chunk, from_table(slide_indexes + offset));
    std::size_t past = 0; // lanes past the text
    if (zeros != 0) {
        past = 16 - count_trailing_zeros(zeros);
    } else {
        // The text goes on to the next block, which then holds at least one of its bytes. Its lanes go
        // up behind the first block's: MCMXCIV at offset 12 is MCMX from lanes 12 to 15 of the first,
        // and CIV from lanes 0 to 2 of the next, moved up to 4 to 6. One register holds `offset` more.
        const __m128i next = _mm_load_si128(block + 1);
        const std::size_t in_next =
            count_trailing_zeros(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(next, zero))) | 1U << 16);
        if (in_next > offset) {
            return long_total(text);
        }
        past = offset - in_next;
        bytes = _mm_or_si128(bytes, _mm_shuffle_epi8(next, from_table(raise_indexes + offset)));
    }
    // The lanes from the terminator on cleared.
    const __m128i past_text = from_table(zeros_then_ones + past);
    return register_total(_mm_andnot_si128(past_text, bytes), past_text);
}

// The standard reading of a view: one register for a numeral of up to 15 letters, else the portable one.
QUORBEL_SSSE3_INLINE numeral_reading read_standard_by_register(const char* text, std::size_t length) noexcept
{
    // The longest standard numeral, MMMDCCCLXXXVIII, has 15 letters.
    if (length >= 1 && length <= 15) {
        const std::int64_t value = standard_value(load_short(text, length), length);
        if (value != 0) {
            return {value, numeral_errc::none, length};
        }
    }
    return detail::read_standard({text, length});
}

} // namespace quorbel::detail::x86::letters16

#endif
