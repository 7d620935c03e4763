// SPDX-License-Identifier: MIT
// The SSSE3 kernel: 16 bytes at a time, each letter's facts looked up by pshufb (see letter_nibbles.h)
// and the pairs found by the neighbour rule of read_lenient_portable, so that a register's total needs
// nothing from the next. A view is read within its bytes only: the last bytes as the 16 that end the
// text, slid into place, or, for a text shorter than 16, gathered by loads inside it.
#include "ssse3.h"

#include "../cpu_features.h"
#include "../implementation.h"
#include "../letter_words.h"
#include "ssse3_registers.h"

namespace quorbel::detail::x86 {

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
    return total_of(sums, 1);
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
        return refuse_at_first_non_letter(text, length, 0);
    }
    return {total, numeral_errc::none, length};
}

// The first bytes of a zero-terminated text, read as strlen reads them: an aligned load, which never
// crosses a page, holding at least the text's first byte. When the terminator is among them, the text
// is read from that one register; else by `long_total`. The load may hold bytes on
// either side of the text's block, which AddressSanitizer would report; they are cleared unread.
QUORBEL_NO_ADDRESS_SANITIZER QUORBEL_SSSE3 std::int64_t
lenient_total_ssse3(const char* text, std::int64_t (*long_total)(const char* text) noexcept) noexcept
{
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(text) % 16;
    // The block around the text is reached from its address as a number: no pointer into the text
    // reaches bytes before it.
    const __m128i chunk =
        _mm_load_si128(reinterpret_cast<const __m128i*>( // NOLINT(performance-no-int-to-ptr)
            reinterpret_cast<std::uintptr_t>(text) - offset));
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128()))) >> offset;
    if (zeros == 0) {
        return long_total(text);
    }
    const std::size_t length = std::size_t(count_trailing_zeros(zeros));
    // Lanes offset... of the chunk down to 0, and the lanes from the terminator on cleared: for "XIV" at
    // offset 13, X I V are lanes 13 to 15, moved to 0 to 2.
    const __m128i bytes =
        _mm_and_si128(_mm_shuffle_epi8(chunk, from_table(slide_indexes + offset)),
                      _mm_xor_si128(from_table(zeros_then_ones + 16 - length), _mm_set1_epi8(-1)));
    return register_total(bytes, length);
}

namespace {
[[maybe_unused]] std::int64_t long_total_in_pieces(const char* text) noexcept
{
    return lenient_total_in_pieces(text, read_lenient_ssse3);
}

std::int64_t lenient_total_by_registers(const char* text) noexcept
{
#if defined(QUORBEL_MEMORY_SANITIZER)
    return lenient_total_measured(text, read_lenient_ssse3);
#else
    return lenient_total_ssse3(text, long_total_in_pieces);
#endif
}
} // namespace

QUORBEL_SSSE3 numeral_reading read_standard_ssse3(const char* text, std::size_t length) noexcept
{
    // The longest standard numeral, MMMDCCCLXXXVIII, has 15 letters.
    if (length >= 1 && length <= 15) {
        const std::int64_t value = standard_value(load_short(text, length), length);
        if (value != 0) {
            return {value, numeral_errc::none, length};
        }
    }
    return read_standard({text, length});
}

namespace {

// The lanes whose kinds are at least `n`: adding 0x80 - n with saturation sets their top bit alone.
QUORBEL_SSSE3_INLINE unsigned kinds_at_least(__m128i kinds, unsigned n) noexcept
{
    return unsigned(_mm_movemask_epi8(_mm_adds_epu8(kinds, _mm_set1_epi8(static_cast<char>(0x80 - n)))));
}

// find_numerals' masks for the 64 bytes at `block`, 16 at a time, by the kinds of letter_nibbles.h.
template <bool with_overlines, bool capitals_only>
QUORBEL_SSSE3_INLINE word_masks classify_words(const char* block, __m128i low_kinds,
                                               __m128i high_kinds) noexcept
{
    word_masks masks{0, 0, 0};
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + std::size_t{16} * part));
        const __m128i high_halves = _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
        const __m128i kinds =
            _mm_and_si128(_mm_shuffle_epi8(low_kinds, bytes), _mm_shuffle_epi8(high_kinds, high_halves));
        std::uint64_t letters = kinds_at_least(kinds, letter_kinds_from);
        if (capitals_only) {
            // A small letter has bit 5 set, which two places up is its lane's top bit.
            letters &= ~std::uint64_t{unsigned(_mm_movemask_epi8(_mm_slli_epi16(bytes, 2)))};
        }
        const unsigned shift = 16 * part;
        masks.letters |= letters << shift;
        masks.word |= std::uint64_t{kinds_at_least(kinds, word_kinds_from)} << shift;
        if (with_overlines) {
            const __m128i overlines = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(overline_first)),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(overline_second)));
            masks.run |= (letters | unsigned(_mm_movemask_epi8(overlines))) << shift;
        } else {
            masks.run |= letters << shift;
        }
    }
    return masks;
}

QUORBEL_SSSE3 std::size_t find_numerals_ssse3(const char* text, std::size_t length, std::size_t from,
                                              find_options options, found_numeral* found,
                                              std::size_t capacity) noexcept
{
    const __m128i low_kinds = load(low_kinds_table);
    const __m128i high_kinds = load(high_kinds_table);
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [low_kinds, high_kinds](const char* block, auto with_overlines, auto capitals_only) QUORBEL_SSSE3 {
            return classify_words<decltype(with_overlines)::value, decltype(capitals_only)::value>(
                block, low_kinds, high_kinds);
        },
        [](const char* within, std::size_t end, std::size_t& start)
            QUORBEL_SSSE3 { return standard_ending_at(within, end, start); });
}

} // namespace

QUORBEL_SSSE3 numeral_reading finish_lenient_ssse3(const char* text, std::size_t length, std::size_t at,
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

} // namespace quorbel::detail::x86

const quorbel::detail::implementation quorbel::detail::ssse3_implementation = {
    "ssse3",
    cpu_ssse3,
    x86::read_lenient_ssse3,
    x86::lenient_total_by_registers,
    x86::read_standard_ssse3,
    x86::find_numerals_ssse3};
