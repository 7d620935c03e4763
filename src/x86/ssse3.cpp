// SPDX-License-Identifier: MIT
// The SSSE3 kernel: 16 bytes at a time, each letter's facts looked up by pshufb (see letter_nibbles.h)
// and the pairs found by the neighbour rule of read_lenient_portable, so that a register's total needs
// nothing from the next. A view is read within its bytes only: the last bytes as the 16 that end the
// text, slid into place, or, for a text shorter than 16, gathered by loads inside it.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include "../cpu_features.h"
#include "../letter_words.h"
#include "letters16.h"

namespace quorbel::detail::x86::ssse3 {

using namespace letters16; // this kernel's registers are those of 16 bytes

QUORBEL_SSSE3 numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
    return read_lenient_by_registers(text, length);
}

QUORBEL_SSSE3 numeral_reading read_standard(const char* text, std::size_t length) noexcept
{
    return read_standard_by_register(text, length);
}

namespace {
// Not inlined into lenient_total, whose short texts would then pay for this one's registers.
[[maybe_unused]] QUORBEL_NOINLINE std::int64_t long_total_in_pieces(const char* text) noexcept
{
    return lenient_total_in_pieces(text, read_lenient);
}
} // namespace

// A text whose first aligned register holds its terminator is read from that register; a longer one
// in pieces of about 4 KiB.
QUORBEL_NO_ADDRESS_SANITIZER QUORBEL_SSSE3 std::int64_t lenient_total(const char* text) noexcept
{
#if defined(QUORBEL_MEMORY_SANITIZER)
    return lenient_total_measured(text, read_lenient);
#else
    return zero_terminated_total(text, long_total_in_pieces);
#endif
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

QUORBEL_SSSE3 std::size_t find_numerals(const char* text, std::size_t length, std::size_t from,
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

} // namespace quorbel::detail::x86::ssse3

const quorbel::detail::implementation quorbel::detail::ssse3_implementation = {"ssse3",
                                                                               cpu_ssse3,
                                                                               x86::ssse3::read_lenient,
                                                                               x86::ssse3::lenient_total,
                                                                               x86::ssse3::read_standard,
                                                                               x86::ssse3::find_numerals};

#endif // QUORBEL_FAMILY_X86
