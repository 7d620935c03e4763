// SPDX-License-Identifier: MIT
// Writing numerals: every number below 4,000 is its hundreds' numeral (0, C, ... MMMCM) followed by
// the numeral of the rest below 100, so two small tables of ready-made letters write any of them.
#ifndef QUORBEL_DETAIL_WRITE_H
#define QUORBEL_DETAIL_WRITE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorbel::detail {

// Pieces of numerals, in capitals and in small letters, each at most 8 letters (LXXXVIII, MMMDCCC)
// kept in the first bytes of 8, the rest zero.
template <std::size_t count> struct numeral_pieces {
    char letters[2][count][8]; // [0] capitals, [1] small letters
    unsigned char length[count];
};

// The numeral of `number` (0 to 3,999) in capitals at `out`, in form `form` of a spreadsheet's ROMAN
// function: form 0 is the standard numeral, forms 1 to 4 the concise ones; returns its length. Each
// place is written with its own one, five and ten letters (I V X for the units, X L C for the tens,
// C D M for the hundreds, M alone for the thousands). Where a place's digit is 4 or 9, the standard
// numeral puts the place's one before its five or ten (CD, CM, XL, XC, IV, IX). Form k may put a
// letter up to k steps lower in I V X L C D M there instead: the lowest whose pair still fits in what
// is left to write, which then goes on after the pair. For 499, D less C, L, X, V or I is 400, 450,
// 490, 495 or 499, so that form 1 writes LD and then 49 as VLIV, form 2 XDIX, form 3 VDIV and form 4
// ID. The thousands are only ever Ms.
constexpr std::size_t numeral_by_places(int number, int form, char* out) noexcept
{
    // The letters of each digit but 4 and 9 as the place's one (0), five (1) and ten (2).
    constexpr std::string_view digit_roles[10] = {"", "0", "00", "000", "", "1", "10", "100", "1000", ""};
    std::size_t length = 0;
    for (int place = 3, power = 1000; place >= 0; --place, power /= 10) {
        const int digit = number / power;
        if (place < 3 && digit % 5 == 4) {
            const int larger = 2 * place + (digit == 4 ? 1 : 2);
            int smaller = 2 * place;
            while (smaller > 0 && 2 * place - smaller < form &&
                   letter_values[larger] - letter_values[smaller - 1] <= number) {
                --smaller;
            }
            out[length++] = capitals[smaller];
            out[length++] = capitals[larger];
            number -= int(letter_values[larger] - letter_values[smaller]);
        } else {
            for (const char role : digit_roles[digit]) {
                out[length++] = capitals[2 * place + (role - '0')];
            }
            number %= power;
        }
    }
    return length;
}

// Makes piece `index` of `table` the numeral of `number` in form `form`, in both cases.
template <std::size_t count>
constexpr void set_piece(numeral_pieces<count>& table, std::size_t index, int number, int form) noexcept
{
    const std::size_t length = numeral_by_places(number, form, table.letters[0][index]);
    for (std::size_t k = 0; k < length; ++k) {
        table.letters[1][index][k] = static_cast<char>(table.letters[0][index][k] | 0x20);
    }
    table.length[index] = static_cast<unsigned char>(length);
}

// The numerals of `count` numbers from 0 in steps of `scale`, in form `form`.
using place_numerals = numeral_pieces<100>;

constexpr place_numerals place_table(int scale, int count, int form = 0) noexcept
{
    place_numerals table{};
    for (int n = 0; n < count; ++n) {
        set_piece(table, std::size_t(n), n * scale, form);
    }
    return table;
}

inline constexpr place_numerals hundreds_numerals = place_table(100, 40);
inline constexpr place_numerals below_hundred_numerals = place_table(1, 100);

// The number of bytes of `number` (1 to 3,999) written plainly.
constexpr std::size_t plain_length(std::int64_t number) noexcept
{
    return std::size_t{hundreds_numerals.length[number / 100]} + below_hundred_numerals.length[number % 100];
}

// A numeral at run time, put together from two 8-byte pieces of the tables (`high_length` letters at
// `high`, then `low_length` at `low`) and copied out by stores that overlap where the numeral is
// shorter, so that no branch depends on more than its length's range. Nothing past it is written.
inline char* write_two_pieces(const char* high, std::size_t high_length, const char* low,
                              std::size_t low_length, char* out) noexcept
{
    const std::size_t length = high_length + low_length;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The numeral's 16 bytes as two words, the rest's letters shifted in behind the hundreds' in
    // registers: MMMDCCC and LXXXVIII give MMMDCCCL in the first word and XXXVIII in the second. A
    // shift by 64 would be undefined, so each goes in two steps (x >> 1 >> 63 is 0 for ASCII letters).
    std::uint64_t hundreds = 0;
    std::uint64_t rest = 0;
    std::memcpy(&hundreds, high, 8);
    std::memcpy(&rest, low, 8);
    const unsigned shift = unsigned(8 * high_length); // at most 56: 7 letters
    const std::uint64_t first_word = hundreds | rest << shift;
    const std::uint64_t second_word = rest >> 1 >> (63 - shift);
    if (length >= 8) {
        // The last 8 bytes are the 16 moved down by length - 8: MCMXCIV... for 8 to 15 letters.
        const unsigned down = unsigned(8 * (length - 8));
        const std::uint64_t last_word = first_word >> down | second_word << 1 << (63 - down);
        std::memcpy(out, &first_word, 8);
        std::memcpy(out + length - 8, &last_word, 8);
    } else if (length >= 4) {
        const auto first_four = static_cast<std::uint32_t>(first_word);
        const auto last_four = static_cast<std::uint32_t>(first_word >> (8 * (length - 4)));
        std::memcpy(out, &first_four, 4);
        std::memcpy(out + length - 4, &last_four, 4);
    } else if (length > 0) { // I, II, III, V, X, XX, C, ...: one byte at a time
        out[0] = static_cast<char>(first_word);
        out[length / 2] = static_cast<char>(first_word >> (8 * (length / 2)));
        out[length - 1] = static_cast<char>(first_word >> (8 * (length - 1)));
    }
#else
    char letters[16]; // a hundreds' numeral has at most 7 letters: 7 + 8 fit
    std::memcpy(letters, high, 8);
    std::memcpy(letters + high_length, low, 8);
    if (length >= 4) {
        // Four 4-byte stores, the last three from min(length - 4, 4), min(length - 4, 8), length - 4.
        const std::size_t last = length - 4;
        const std::size_t second = last < 4 ? last : 4;
        const std::size_t third = last < 8 ? last : 8;
        std::memcpy(out, letters, 4);
        std::memcpy(out + second, letters + second, 4);
        std::memcpy(out + third, letters + third, 4);
        std::memcpy(out + last, letters + last, 4);
    } else if (length > 0) {
        out[0] = letters[0];
        out[length / 2] = letters[length / 2];
        out[length - 1] = letters[length - 1];
    }
#endif
    return out + length;
}

// The plain numeral of `number` (0 to 3,999) at run time.
inline char* write_plain_numeral(std::int64_t number, bool lower, char* out) noexcept
{
    const std::size_t h = std::size_t(number) / 100;
    const std::size_t l = std::size_t(number) % 100;
    return write_two_pieces(hundreds_numerals.letters[lower][h], hundreds_numerals.length[h],
                            below_hundred_numerals.letters[lower][l], below_hundred_numerals.length[l], out);
}

// Writes the numeral of `number` (0 to 3,999), each letter followed by an overline when `overlined`,
// its letters or-ed with `case_bit`; returns one past the end.
constexpr char* write_place_numerals(std::int64_t number, bool overlined, char case_bit, char* out) noexcept
{
    if (!QUORBEL_CONSTANT_EVALUATED() && !overlined) {
        return write_plain_numeral(number, case_bit != 0, out);
    }
    const std::size_t h = std::size_t(number / 100);
    const std::size_t l = std::size_t(number % 100);
    const auto copy = [&out, overlined, case_bit](const place_numerals& table, std::size_t index) {
        for (std::size_t k = 0; k < table.length[index]; ++k) {
            *out++ = table.letters[case_bit != 0][index][k];
            if (overlined) {
                *out++ = overline_first;
                *out++ = overline_second;
            }
        }
    };
    copy(hundreds_numerals, h);
    copy(below_hundred_numerals, l);
    return out;
}

// The same at run time from tables: the hundreds (with the thousands before them) as a piece, then
// the rest below 100 in the form's own way. A hundreds' digit of 4 or 9 takes the pair of `steps` steps
// down, the most that the form allows and the rest below 100 pays for: D less L needs 50 more, less X
// 90, less V 95, less I 99. The rest is then that much smaller: 499 in form 1 is LD and 49.
inline constexpr int concise_forms = 4;
inline constexpr std::int64_t concise_cost[concise_forms + 1] = {0, 50, 90, 95, 99};

inline constexpr place_numerals concise_below_hundred[concise_forms] = {
    place_table(1, 100, 1), place_table(1, 100, 2), place_table(1, 100, 3), place_table(1, 100, 4)};

// By hundreds (0 to 39) and steps (0 to 4): the plain hundreds, or for a digit of 4 or 9 the Ms and
// the pair. 1,999 in form 3 is MVM, then IV.
inline constexpr std::size_t concise_hundreds_pieces = std::size_t{40} * std::size_t{concise_forms + 1};
inline constexpr numeral_pieces<concise_hundreds_pieces> concise_hundreds = [] {
    numeral_pieces<concise_hundreds_pieces> table{};
    for (int h = 0; h < 40; ++h) {
        for (int steps = 0; steps <= concise_forms; ++steps) {
            // Just enough below 100 for the pair of that many steps, so that nothing follows it.
            const int number = 100 * h + (h % 5 == 4 ? int(concise_cost[steps]) : 0);
            const std::size_t index = std::size_t(h) * std::size_t{concise_forms + 1} + std::size_t(steps);
            set_piece(table, index, number, steps);
        }
    }
    return table;
}();

// Where the numeral of `number` (1 to 3,999) in concise form `form` (1 to 4) comes from in the tables.
struct concise_parts {
    std::size_t high; // index into concise_hundreds
    std::size_t low;  // index into concise_below_hundred[form - 1]
};

constexpr concise_parts concise_parts_of(std::int64_t number, int form) noexcept
{
    const std::int64_t h = number / 100;
    const std::int64_t rest = number % 100;
    std::int64_t steps = 0;
    if (h % 5 == 4) {
        const std::int64_t affordable = (rest >= 50) + (rest >= 90) + (rest >= 95) + (rest >= 99);
        steps = affordable < form ? affordable : form;
    }
    return {std::size_t(h * (concise_forms + 1) + steps), std::size_t(rest - concise_cost[steps])};
}

constexpr std::size_t concise_length(std::int64_t number, int form) noexcept
{
    const concise_parts parts = concise_parts_of(number, form);
    return std::size_t{concise_hundreds.length[parts.high]} +
           concise_below_hundred[form - 1].length[parts.low];
}

constexpr char* write_concise(std::int64_t number, int form, bool lower, char* out) noexcept
{
    const concise_parts parts = concise_parts_of(number, form);
    const place_numerals& below = concise_below_hundred[form - 1];
    if (!QUORBEL_CONSTANT_EVALUATED()) {
        return write_two_pieces(concise_hundreds.letters[lower][parts.high],
                                concise_hundreds.length[parts.high], below.letters[lower][parts.low],
                                below.length[parts.low], out);
    }
    for (std::size_t k = 0; k < concise_hundreds.length[parts.high]; ++k) {
        *out++ = concise_hundreds.letters[lower][parts.high][k];
    }
    for (std::size_t k = 0; k < below.length[parts.low]; ++k) {
        *out++ = below.letters[lower][parts.low][k];
    }
    return out;
}

} // namespace quorbel::detail

#endif
