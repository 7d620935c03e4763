// SPDX-License-Identifier: MIT
// The portable implementation: the readings of the header, one byte at a time, with the lenient reading
// table-driven and a block at a time. It is the one taken where no other can run, and the tests hold it,
// as every other, to the oracles.
#include "compiler.h"
#include "find_blocks.h"
#include "implementation.h"

namespace quorbel::detail {
namespace {

// The letters as small numbers, by rising value, and 0 for a byte that is no letter: 1 I, 2 V, 3 X,
// 4 L, 5 C, 6 D, 7 M. A letter opens a pair when it is I, X or C (odd, and below 6) and the next is
// one or two above it: I (1) before V (2) or X (3), X (3) before L (4) or C (5), C (5) before D or M.
struct byte_classes {
    unsigned char of[256];
};

constexpr byte_classes classes_by_byte = [] {
    byte_classes classes{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        classes.of[byte] = static_cast<unsigned char>(letter_of_byte(byte) + 1);
    }
    return classes;
}();

constexpr std::int64_t values_by_class[8] = {0, 1, 5, 10, 50, 100, 500, 1000};

constexpr std::uint64_t each_byte(unsigned byte) noexcept
{
    return std::uint64_t{0x0101010101010101} * byte;
}

// Bit 7 of each byte of `bytes` that is zero, and of no other.
constexpr std::uint64_t zero_bytes(std::uint64_t bytes) noexcept
{
    return ~(((bytes & each_byte(0x7F)) + each_byte(0x7F)) | bytes) & each_byte(0x80);
}

// The openers among eight letters, from their classes and the classes of the eight after each, as bit
// 7 of each byte: I before V, for example, is 1 before 2, one above. No byte carries into the next, as
// every class is at most 7:
//
//   classes   1 3 5 7 1 2     (I X C M I V)
//   after     3 5 7 1 2 0
//   opens     1 1 1 0 1 0
constexpr std::uint64_t openers(std::uint64_t classes, std::uint64_t after) noexcept
{
    const std::uint64_t odd = classes << 7 & each_byte(0x80);
    const std::uint64_t six_up = (classes + each_byte(0x7A)) & each_byte(0x80);
    // the step up to the next letter, as a byte: 0 to 7, or 0xF9 to 0xFF below
    const std::uint64_t step = ((after | each_byte(0x80)) - classes) ^ each_byte(0x80);
    return odd & ~six_up & (zero_bytes(step ^ each_byte(1)) | zero_bytes(step ^ each_byte(2)));
}

// Bit 7 of each of the eight bytes, as eight bits, the first byte's lowest.
constexpr unsigned byte_bits(std::uint64_t flags) noexcept
{
    return static_cast<unsigned>((flags >> 7) * std::uint64_t{0x0102040810204080} >> 56);
}

// The lenient reading 64 bytes at a time, as read_lenient_portable reads it, with no branch on the
// letters. Each byte's class is looked up once; the block's openers are found eight at a time (see
// openers) and made a word. A letter starts a pair when it opens one, unless the letter before opens
// and is itself a run's first (see lenient.h): over the block's word that is
//
//   starts = opens & ~(opens before & ~opens two before)
//
// with the last two of the block before shifted in, and a pair's first letter takes twice its value
// away from the sum of all. Whether every byte is a letter is looked at once a block.
numeral_reading lenient_by_blocks(const char* text, std::size_t length) noexcept
{
    constexpr std::size_t block = 64;
    std::int64_t total = 0;
    std::uint64_t opens_before = 0; // the block before's openers, its last two at the top
    for (std::size_t start = 0; start < length; start += block) {
        const std::size_t count = length - start < block ? length - start : block;
        // The block's classes eight to a word, the first in the lowest byte, then the first class after
        // the block (none after the text's end); zeros past the text.
        std::uint64_t words[block / 8 + 1] = {};
        std::int64_t sum = 0;
        const auto classes_of = [&sum, text](std::size_t from, std::size_t bytes) {
            std::uint64_t word = 0;
            for (std::size_t n = 0; n < bytes; ++n) {
                const unsigned class_of = classes_by_byte.of[static_cast<unsigned char>(text[from + n])];
                word |= std::uint64_t{class_of} << (n * 8);
                sum += values_by_class[class_of];
            }
            return word;
        };
        std::size_t whole = 0; // the bytes in whole words of eight
        for (; whole + 8 <= count; whole += 8) {
            words[whole / 8] = classes_of(start + whole, 8); // eight bytes, unrolled
        }
        if (whole < count) {
            words[whole / 8] = classes_of(start + whole, count - whole);
        }
        if (start + count < length) {
            words[count / 8] |=
                std::uint64_t{classes_by_byte.of[static_cast<unsigned char>(text[start + count])]}
                << (count % 8 * 8);
        }
        std::uint64_t opens = 0;
        std::uint64_t no_letter = 0;
        for (std::size_t eight = 0; eight < count; eight += 8) {
            const std::uint64_t these = words[eight / 8];
            const std::uint64_t after = these >> 8 | words[eight / 8 + 1] << 56;
            opens |= std::uint64_t{byte_bits(openers(these, after))} << eight;
            no_letter |= std::uint64_t{byte_bits(zero_bytes(these))} << eight;
        }
        if (count < block) {
            no_letter &= (std::uint64_t{1} << count) - 1; // the zeros past the text are no bytes of it
        }
        if (no_letter != 0) {
            return refuse_at_first_non_letter(text, length, start);
        }
        const std::uint64_t one_back = opens << 1 | opens_before >> 63;
        const std::uint64_t two_back = opens << 2 | opens_before >> 62;
        for (std::uint64_t starts = opens & ~(one_back & ~two_back); starts != 0; starts &= starts - 1) {
            const unsigned at = count_trailing_zeros(starts);
            sum -= 2 * values_by_class[words[at / 8] >> (at % 8 * 8) & 0xFFU];
        }
        total += sum;
        opens_before = opens;
    }
    return {total, numeral_errc::none, length};
}

// A numeral's few letters are read one at a time, as the header reads them: a block's words would cost
// more to set up than they save (MCMXCIV took half as long again).
constexpr std::size_t short_text_bytes = 16;

numeral_reading lenient(const char* text, std::size_t length) noexcept
{
    return length <= short_text_bytes ? read_lenient_portable({text, length})
                                      : lenient_by_blocks(text, length);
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

// The masks as the vector kernels make them: the letters (capitals alone when asked), and the run their
// letters and, in the vinculum reading, the overline bytes. Eight bytes' kinds are put into a word, and
// each mask's eight bits taken from it at once (see byte_bits), so that a byte costs a load, a shift
// and an or.
template <bool with_overlines, bool capitals_only> word_masks classify_words(const char* block) noexcept
{
    constexpr unsigned letter_bit = capitals_only ? 3 : 0;
    word_masks masks{0, 0, 0};
    for (unsigned eight = 0; eight < 64; eight += 8) {
        std::uint64_t kinds = 0;
        for (unsigned n = 0; n < 8; ++n) {
            kinds |= std::uint64_t{kinds_by_byte.of[static_cast<unsigned char>(block[eight + n])]} << (8 * n);
        }
        // Bit 7 of each byte for its kind's bit `bit`.
        const auto kind_bits = [kinds](unsigned bit) { return kinds << (7 - bit) & each_byte(0x80); };
        const std::uint64_t letters = kind_bits(letter_bit);
        masks.letters |= std::uint64_t{byte_bits(letters)} << eight;
        masks.run |= std::uint64_t{byte_bits(with_overlines ? letters | kind_bits(1) : letters)} << eight;
        masks.word |= std::uint64_t{byte_bits(kind_bits(2))} << eight;
    }
    return masks;
}

std::size_t find(const char* text, std::size_t length, std::size_t from, find_options options,
                 found_numeral* found, std::size_t capacity) noexcept
{
    return find_numerals_by_blocks(
        text, length, from, options, found, capacity,
        [](const char* block, auto with_overlines, auto capitals_only) {
            return classify_words<decltype(with_overlines)::value, decltype(capitals_only)::value>(block);
        },
        nullptr);
}

} // namespace

const implementation portable_implementation = {"portable", 0, lenient, total, standard, find};

} // namespace quorbel::detail
