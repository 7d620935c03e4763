// SPDX-License-Identifier: MIT
// The portable implementation: the constexpr readings of the header, one byte at a time. Every other
// implementation is checked against it, and it is the one taken where no other can run.
#include "implementation.h"
#include "letter_words.h"

namespace quorbel::detail {
namespace {

numeral_reading lenient(const char* text, std::size_t length) noexcept
{
    return read_lenient_portable({text, length});
}

std::int64_t total(const char* text) noexcept
{
    return lenient_total_in_pieces(text, lenient);
}

numeral_reading standard(const char* text, std::size_t length) noexcept
{
    return read_standard({text, length});
}

// What each byte is for find_numerals: bit 0 a letter, bit 1 an overline byte, bit 2 an ASCII word byte,
// bit 3 a capital letter.
struct byte_kinds {
    unsigned char of[256];
};

constexpr byte_kinds kinds_by_byte = [] {
    byte_kinds kinds{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const bool letter = letter_of_byte(byte) != no_letter;
        const bool overline = byte == 0xCC || byte == 0x85;
        const bool word = is_ascii_word_byte(static_cast<char>(byte));
        const bool capital = letter && (byte & 0x20U) == 0;
        kinds.of[byte] = static_cast<unsigned char>((letter ? 1 : 0) | (overline ? 2 : 0) | (word ? 4 : 0) |
                                                    (capital ? 8 : 0));
    }
    return kinds;
}();

// The masks as the x86 kernels make them: the letters (capitals alone when asked), and the run their
// letters and, in the vinculum reading, the overline bytes.
word_masks classify_words(const char* block, bool with_overlines, bool capitals_only) noexcept
{
    word_masks masks{0, 0, 0};
    const unsigned letter_bit = capitals_only ? 3 : 0;
    const unsigned overline_bit = with_overlines ? 2U : 0U;
    for (unsigned n = 0; n < 64; ++n) {
        const unsigned kind = kinds_by_byte.of[static_cast<unsigned char>(block[n])];
        const std::uint64_t letter = kind >> letter_bit & 1U;
        masks.letters |= letter << n;
        masks.run |= (letter | std::uint64_t{(kind & overline_bit) != 0}) << n;
        masks.word |= std::uint64_t{kind >> 2 & 1U} << n;
    }
    return masks;
}

std::size_t find(const char* text, std::size_t length, std::size_t from, find_options options,
                 found_numeral* found, std::size_t capacity) noexcept
{
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [](const char* block, auto with_overlines, auto capitals_only) {
            return classify_words(block, with_overlines, capitals_only);
        },
        nullptr);
}

} // namespace

const implementation portable_implementation = {"portable", 0, lenient, total, standard, find};

} // namespace quorbel::detail
