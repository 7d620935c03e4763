// SPDX-License-Identifier: MIT
// The letter facts that the vector kernels look up by a byte's low four bits, a table look-up of 16
// entries that every vector instruction set has (x86's pshufb, ARM's tbl, WebAssembly's swizzle), and
// the other constant tables their readings share.
//
// The seven folded letters differ in their low four bits (m 0x6D, d 0x64, c 0x63, l 0x6C, x 0x78,
// v 0x76, i 0x69), so one 16-entry table look-up tells everything about a letter: which letter it must
// be, its value in two parts (m: 1000 = 0 + 50 * 20), the pair it opens or closes. A zero byte (what
// lies past a text in a register) finds entry 0, which is 0 (or a bias alone) in every table. For any
// other byte that is no letter the look-ups give nonsense, but then the text fails the letter check
// and nothing else counts; a byte from 0x80 up finds 0 on x86 and its low bits' entry elsewhere, and
// either way is no letter.
#ifndef QUORBEL_GENERIC_LETTER_NIBBLES_H
#define QUORBEL_GENERIC_LETTER_NIBBLES_H

#include <array>
#include <cstddef>
#include <cstdint>

#include <quorbel/quorbel.h>

namespace quorbel::detail::nibbles {

// Pairs are told apart by one bit each: a letter opens a pair with the next when the two share a bit.
constexpr int c_pair = 0x80;
constexpr int x_pair = 0x40;
constexpr int i_pair = 0x20;

struct letter_facts {
    int letter; // folded
    int value;
    int opens;  // the pair it can open, if any
    int closes; // the pair it can close, if any
};

// clang-format off
constexpr letter_facts all_letter_facts[] = {
    // letter  value   opens   closes
    {'m',      1000,   0,      c_pair},
    {'d',      500,    0,      c_pair},
    {'c',      100,    c_pair, x_pair},
    {'l',      50,     0,      x_pair},
    {'x',      10,     x_pair, i_pair},
    {'v',      5,      0,      i_pair},
    {'i',      1,      i_pair, 0},
};
// clang-format on

constexpr bool low_bits_tell_letters_apart() noexcept
{
    unsigned seen = 1; // entry 0 stays 0 for the zero byte
    for (const letter_facts& facts : all_letter_facts) {
        const unsigned bit = 1U << (facts.letter & 0x0F);
        if ((seen & bit) != 0) {
            return false;
        }
        seen |= bit;
    }
    return true;
}
static_assert(low_bits_tell_letters_apart());

using nibble_table = std::array<char, 16>;

template <typename Field> constexpr nibble_table by_low_bits(Field field) noexcept
{
    nibble_table entries{};
    for (const letter_facts& facts : all_letter_facts) {
        entries[std::size_t(facts.letter & 0x0F)] = static_cast<char>(field(facts));
    }
    return entries;
}

inline constexpr nibble_table folded_letter_table =
    by_low_bits([](const letter_facts& f) { return f.letter; });
// As folded_letter_table, with 0x80 where no letter is: a byte xor its entry is 0 or 0x20 exactly for a
// letter. pshufb gives 0 for a byte from 0x80 up, which then keeps its own top bit.
inline constexpr nibble_table letter_or_never_table = [] {
    nibble_table entries = folded_letter_table;
    for (char& entry : entries) {
        entry = entry == 0 ? static_cast<char>(0x80) : entry;
    }
    return entries;
}();
inline constexpr nibble_table opener_table = by_low_bits([](const letter_facts& f) { return f.opens; });
inline constexpr nibble_table closer_table = by_low_bits([](const letter_facts& f) { return f.closes; });
// For the AVX2 kernel, which reads the letters before each one where the 16-byte readings carry what
// they opened. A run of openers climbs by tens, I X C, so a letter tells which opener may follow it in a run:
// by the letter before, the pair bit of the opener ten times its value (I gives X's, X gives C's); by
// the letter two before, that of the opener a hundred times its value (I gives C's).
template <int times> constexpr nibble_table run_openers_after() noexcept
{
    nibble_table entries{};
    for (const letter_facts& first : all_letter_facts) {
        for (const letter_facts& later : all_letter_facts) {
            if (first.opens != 0 && later.opens != 0 && later.value == times * first.value) {
                entries[std::size_t(first.letter & 0x0F)] = static_cast<char>(later.opens);
            }
        }
    }
    return entries;
}
inline constexpr nibble_table next_run_opener_table = run_openers_after<10>();
inline constexpr nibble_table third_run_opener_table = run_openers_after<100>();

// For the byte sums of the vector kernels: what each letter adds to the total, as rest + 50 *
// fifties, looked up by its low four bits, and for a letter that starts a pair (I, X, C) by those bits with
// bit 1 flipped, a slot that no letter has (I 9 to B, X 8 to A, C 3 to 1), which holds the value taken away.
// Each part carries a bias that keeps it from 0 up: rest from -10 to 10, fifties from -2 (C taken away) to 20
// (M). Every other slot, 0 among them (a cleared byte), holds the bias alone, worth nothing.
constexpr int start_slot_flip = 0x02;
constexpr int rest_bias = 10;
constexpr int fifties_bias = 2;
constexpr int rest_of(int value) noexcept
{
    return value > -50 && value < 50 ? value : 0;
}

template <typename Part> constexpr nibble_table signed_parts(Part part, int bias) noexcept
{
    nibble_table entries{};
    for (char& entry : entries) {
        entry = static_cast<char>(bias);
    }
    for (const letter_facts& facts : all_letter_facts) {
        entries[std::size_t(facts.letter & 0x0F)] = static_cast<char>(part(facts.value) + bias);
        if (facts.opens != 0) {
            entries[std::size_t((facts.letter & 0x0F) ^ start_slot_flip)] =
                static_cast<char>(part(-facts.value) + bias);
        }
    }
    return entries;
}
inline constexpr nibble_table biased_rest_table = signed_parts(rest_of, rest_bias);
inline constexpr nibble_table biased_fifties_table =
    signed_parts([](int value) { return (value - rest_of(value)) / 50; }, fifties_bias);

// For one register read on its own, whose bytes are summed once: each letter's value in two bytes,
// so that the sums of the low and of the high bytes give the letters' sum (M is 1000 = 0x03E8: 0xE8
// low, 0x03 high), and twice the value of a letter that opens a pair, which a pair's start takes away
// from it (IX is 1 + 10 - 2).
inline constexpr nibble_table value_low_table =
    by_low_bits([](const letter_facts& f) { return f.value & 0xFF; });
inline constexpr nibble_table value_high_table =
    by_low_bits([](const letter_facts& f) { return f.value >> 8; });
inline constexpr nibble_table taken_by_start_table =
    by_low_bits([](const letter_facts& f) { return f.opens != 0 ? 2 * f.value : 0; });

// For one register of at most 16 letters: what each letter adds to the places of a standard numeral,
// hundreds (M, D, C, and C taken away) and the rest below 100 (L, X, V, I, and X and I taken away),
// with the same start slots and a bias each.
constexpr int hundreds_bias = 1;
constexpr int below_hundred_bias = 10;
constexpr int below_hundred_of(int value) noexcept
{
    return value > -100 && value < 100 ? value : 0;
}
inline constexpr nibble_table biased_hundreds_table =
    signed_parts([](int value) { return (value - below_hundred_of(value)) / 100; }, hundreds_bias);
inline constexpr nibble_table biased_below_hundred_table = signed_parts(below_hundred_of, below_hundred_bias);

constexpr bool start_slots_are_free() noexcept
{
    unsigned letters = 0;
    for (const letter_facts& facts : all_letter_facts) {
        letters |= 1U << (facts.letter & 0x0F);
    }
    for (const letter_facts& facts : all_letter_facts) {
        if (facts.opens != 0 && (letters & 1U << ((facts.letter & 0x0F) ^ start_slot_flip)) != 0) {
            return false;
        }
    }
    return (letters & 1U) == 0;
}
static_assert(start_slots_are_free());

// What an ASCII byte is for finding words, as the AND of two look-ups, by its high and by its low four
// bits. Each kind's bit is set in the high table for every high half of its bytes, and in the low table
// for every low half; the kinds are chosen so that no other byte has both halves (C is 0x43 and x 0x78:
// the numeral letters split at P to stay apart from bytes such as 0x48, H). A byte from 0x80 up has no
// kind, since the high table holds none for its high half: finding looks up the character of UTF-8 it
// belongs to, where it touches a numeral.
constexpr unsigned digit_kind = 0x04;         // 0-9
constexpr unsigned early_letter_kind = 0x08;  // A-O a-o
constexpr unsigned late_letter_kind = 0x10;   // P-Z p-z
constexpr unsigned underscore_kind = 0x20;    // _
constexpr unsigned early_numeral_kind = 0x40; // C D I L M c d i l m
constexpr unsigned late_numeral_kind = 0x80;  // V X v x
// At or above these a byte's kinds make it a word byte, a letter.
constexpr unsigned word_kinds_from = digit_kind;
constexpr unsigned letter_kinds_from = early_numeral_kind;

constexpr unsigned byte_kinds(unsigned byte) noexcept
{
    const unsigned folded = byte | 0x20U;
    const bool letter = byte < 0x80 && folded >= 'a' && folded <= 'z';
    const bool numeral = letter && (folded == 'i' || folded == 'v' || folded == 'x' || folded == 'l' ||
                                    folded == 'c' || folded == 'd' || folded == 'm');
    return (byte >= '0' && byte <= '9' ? digit_kind : 0U) |
           (letter && folded <= 'o' ? early_letter_kind : 0U) |
           (letter && folded >= 'p' ? late_letter_kind : 0U) | (byte == '_' ? underscore_kind : 0U) |
           (numeral && folded <= 'o' ? early_numeral_kind : 0U) |
           (numeral && folded >= 'p' ? late_numeral_kind : 0U);
}

template <unsigned shift> constexpr nibble_table kinds_by_half() noexcept
{
    nibble_table entries{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::size_t half = shift == 0 ? byte & 0x0FU : byte >> 4;
        entries[half] = static_cast<char>(static_cast<unsigned char>(entries[half]) | byte_kinds(byte));
    }
    return entries;
}
inline constexpr nibble_table low_kinds_table = kinds_by_half<0>();
inline constexpr nibble_table high_kinds_table = kinds_by_half<4>();

constexpr bool kinds_by_halves_are_exact() noexcept
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned both = static_cast<unsigned char>(low_kinds_table[byte & 0x0FU]) &
                              static_cast<unsigned char>(high_kinds_table[byte >> 4]);
        if (both != byte_kinds(byte)) {
            return false;
        }
    }
    return true;
}
static_assert(kinds_by_halves_are_exact());

// Registers of 16 bytes whose biased byte sums (at most 22 a letter, see above) one byte holds before
// they are summed: 11 would do, and one more may end a text.
constexpr std::size_t registers_a_round = 10;

// Indexes for a shuffle, 16 bytes from `from` on: 0 1 2 ... 15, then 0x80, which gives a zero byte.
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

// The hundreds and the rest below 100 of the letters in a register, zero elsewhere, when they are a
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
constexpr numeral_places places_of_sums(std::uint64_t sums) noexcept
{
    // Each of the 16 lanes, a zero byte's too, holds both biases.
    const int rest = int(sums & 0xFFFFFFFFU) - 16 * below_hundred_bias;
    const int borrow = rest < 0 ? 1 : 0;
    const unsigned high = unsigned(int(sums >> 32) - 16 * hundreds_bias - borrow);
    const unsigned low = unsigned(rest + 100 * borrow);
    return {high < 40 ? high : 0, low < 100 ? low : 0};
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

// For each rest below 100, the shuffle's indexes that move the hundreds' letters down below its own:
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

} // namespace quorbel::detail::nibbles

#endif
