// SPDX-License-Identifier: MIT
// The SSSE3 kernel: 16 bytes at a time, each letter's facts looked up by pshufb (see letter_nibbles.h)
// and the pairs found by the neighbour rule of read_lenient_portable, so that a register's total needs
// nothing from the next. A view is read within its bytes only: the last bytes as the 16 that end the
// text, slid into place, or, for a text shorter than 16, gathered by loads inside it.
#include "ssse3.h"

#include <tmmintrin.h>

#include <cstring>

#include "../cpu_features.h"
#include "../implementation.h"
#include "../letter_words.h"
#include "letter_nibbles.h"

#define QUORBEL_SSSE3 __attribute__((target("ssse3")))
#define QUORBEL_SSSE3_INLINE [[gnu::always_inline]] inline QUORBEL_SSSE3

namespace quorbel::detail::x86 {
namespace {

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
alignas(16) constexpr signed char slide_indexes[32] = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128};
// 16 bytes from `16 - by` on: -128 `by` times, then 0 1 2 ...: moves bytes up by `by` lanes.
constexpr signed char raise_indexes[32] = {-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                                           -128, -128, -128, -128, -128, 0,    1,    2,    3,    4,    5,
                                           6,    7,    8,    9,    10,   11,   12,   13,   14,   15};
constexpr signed char zeros_then_ones[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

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

} // namespace

// The lenient total of the letters in `bytes`, which is zero past the text's `length` (at most 16)
// bytes, or no_total when a byte of the text is no letter.
QUORBEL_SSSE3_INLINE std::int64_t register_total(__m128i bytes, std::size_t length) noexcept
{
    const tables16 t = load_tables();
    sums16 sums = {_mm_setzero_si128(), _mm_setzero_si128()};
    __m128i no_open_before = _mm_set1_epi8(-1);
    const __m128i letters = add_letters(t, bytes, _mm_srli_si128(bytes, 1), no_open_before, sums);
    // Past the text the lanes hold zero bytes, which are no letters but count for nothing.
    if (_mm_movemask_epi8(_mm_or_si128(letters, from_table(zeros_then_ones + 16 - length))) != 0xFFFF) {
        return no_total;
    }
    return total_of(sums);
}

QUORBEL_SSSE3 numeral_reading read_lenient_ssse3(const char* text, std::size_t length) noexcept
{
    if (length == 0) {
        return {0, numeral_errc::none, 0};
    }
    if (length > 16) {
        return finish_lenient_ssse3(text, length, 0, 0, 0);
    }
    const std::int64_t total = register_total(load_last(text, length, length), length);
    if (total == no_total) {
        return refuse_at_first_non_letter(text, length);
    }
    return {total, numeral_errc::none, length};
}

// The first bytes of a zero-terminated text, read as strlen reads them: an aligned load, which never
// crosses a page, holding at least the text's first byte. When the terminator is among them, the text
// is read from that one register; else by `long_total`. The load may hold bytes on
// either side of the text's block, which AddressSanitizer would report; they are cleared unread.
__attribute__((no_sanitize("address"))) QUORBEL_SSSE3 std::int64_t
lenient_total_ssse3(const char* text, std::int64_t (*long_total)(const char* text) noexcept) noexcept
{
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(text) % 16;
    const __m128i chunk =
        _mm_load_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<std::uintptr_t>(text) - offset));
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128()))) >> offset;
    if (zeros == 0) {
        return long_total(text);
    }
    const std::size_t length = std::size_t(__builtin_ctz(zeros));
    // Lanes offset... of the chunk down to 0, and the lanes from the terminator on cleared: for "XIV" at
    // offset 13, X I V are lanes 13 to 15, moved to 0 to 2.
    const __m128i bytes =
        _mm_and_si128(_mm_shuffle_epi8(chunk, from_table(slide_indexes + offset)),
                      _mm_xor_si128(from_table(zeros_then_ones + 16 - length), _mm_set1_epi8(-1)));
    return register_total(bytes, length);
}

namespace {
std::int64_t long_total_in_pieces(const char* text) noexcept
{
    return lenient_total_in_pieces(text, read_lenient_ssse3);
}

std::int64_t lenient_total_by_registers(const char* text) noexcept
{
    return lenient_total_ssse3(text, long_total_in_pieces);
}
} // namespace

// The standard reading of up to 15 bytes in one go. A text is standard exactly when it is the standard
// numeral of its lenient total, so this reads the total and puts that numeral beside the text: the
// hundreds' letters first, then the rest's moved behind them by pshufb.
QUORBEL_SSSE3 numeral_reading read_standard_ssse3(const char* text, std::size_t length) noexcept
{
    // The longest standard numeral, MMMDCCCLXXXVIII, has 15 letters.
    if (length == 0 || length > 15) {
        return read_standard({text, length});
    }
    const tables16 t = load_tables();
    const __m128i kept = load_short(text, length);
    sums16 sums = {_mm_setzero_si128(), _mm_setzero_si128()};
    __m128i no_open_before = _mm_set1_epi8(-1);
    add_letters(t, kept, _mm_srli_si128(kept, 1), no_open_before, sums);
    const std::int64_t total = total_of(sums);
    if (total >= 1 && total <= 3999) {
        const std::size_t high = std::size_t(total / 100);
        const std::size_t low = std::size_t(total % 100);
        const std::size_t high_length = hundreds_numerals.length[high];
        if (high_length + below_hundred_numerals.length[low] == length) {
            const __m128i numeral = _mm_or_si128(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(hundreds_numerals.letters[0][high])),
                _mm_shuffle_epi8(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(below_hundred_numerals.letters[0][low])),
                    from_table(raise_indexes + 16 - high_length)));
            // A byte equal to a capital but for bit 5 is that letter in either case: no letter check first.
            const __m128i capitals_of_text = _mm_and_si128(kept, _mm_set1_epi8(~0x20));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(numeral, capitals_of_text)) == 0xFFFF) {
                return {total, numeral_errc::none, length};
            }
        }
    }
    return read_standard({text, length});
}

namespace {

// All ones in each lane of `bytes` from `low` to `high`, unsigned.
QUORBEL_SSSE3_INLINE __m128i in_range(__m128i bytes, char low, char high) noexcept
{
    const __m128i above_low = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_subs_epu8(above_low, _mm_set1_epi8(static_cast<char>(high - low))),
                          _mm_setzero_si128());
}

QUORBEL_SSSE3_INLINE unsigned lanes(__m128i all_ones_where) noexcept
{
    return unsigned(_mm_movemask_epi8(all_ones_where));
}

// The masks of next_letter_word for the 64 bytes at `block`, 16 at a time.
QUORBEL_SSSE3 word_masks classify_words(const char* block) noexcept
{
    const __m128i letter = load(letter_table);
    word_masks masks{0, 0, 0};
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i letters =
            _mm_cmpeq_epi8(_mm_shuffle_epi8(letter, bytes), _mm_or_si128(bytes, _mm_set1_epi8(0x20)));
        const __m128i overlines = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(overline_first)),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8(overline_second)));
        const __m128i ascii_word =
            _mm_or_si128(_mm_or_si128(in_range(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z'),
                                      in_range(bytes, '0', '9')),
                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')));
        const unsigned shift = 16 * part;
        masks.letters |= std::uint64_t{lanes(letters)} << shift;
        masks.run |= std::uint64_t{lanes(_mm_or_si128(letters, overlines))} << shift;
        // A byte from 0x80 up has its top bit set, which movemask reads as it is.
        masks.word |= std::uint64_t{lanes(ascii_word) | lanes(bytes)} << shift;
    }
    return masks;
}

} // namespace

letter_word next_letter_word_ssse3(const char* text, std::size_t length, std::size_t from) noexcept
{
    return find_letter_word(text, length, from, classify_words);
}

namespace {
bool usable() noexcept
{
    return cpu_has(cpu_ssse3);
}
} // namespace

QUORBEL_SSSE3 numeral_reading finish_lenient_ssse3(const char* text, std::size_t length, std::size_t at,
                                                   unsigned opens_before, std::int64_t total_before) noexcept
{
    const tables16 t = load_tables();
    sums16 sums = {_mm_setzero_si128(), _mm_setzero_si128()};
    const auto no_open = [opens_before](unsigned bit) {
        return static_cast<char>((opens_before & bit) != 0 ? 0 : -1);
    };
    __m128i no_open_before =
        _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, no_open(2), no_open(1));
    // Each register but the last has its look-ahead inside the text.
    for (; length - at > 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
        if (_mm_movemask_epi8(add_letters(t, bytes, next, no_open_before, sums)) != 0xFFFF) {
            return refuse_at_first_non_letter(text, length);
        }
    }
    const std::size_t rest = length - at;
    const __m128i last = load_last(text, length, rest);
    const __m128i letters = add_letters(t, last, _mm_srli_si128(last, 1), no_open_before, sums);
    // Past the text the lanes hold zero bytes, which are no letters but count for nothing.
    if (_mm_movemask_epi8(_mm_or_si128(letters, from_table(zeros_then_ones + 16 - rest))) != 0xFFFF) {
        return refuse_at_first_non_letter(text, length);
    }
    return {total_before + total_of(sums), numeral_errc::none, length};
}

} // namespace quorbel::detail::x86

const quorbel::detail::implementation quorbel::detail::ssse3_implementation = {
    "ssse3",
    x86::usable,
    x86::read_lenient_ssse3,
    x86::lenient_total_by_registers,
    x86::read_standard_ssse3,
    x86::next_letter_word_ssse3};
