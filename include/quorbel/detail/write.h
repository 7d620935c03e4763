// SPDX-License-Identifier: MIT
// Writing numerals: every number below 4,000 is its hundreds' numeral (0, C, ... MMMCM) followed by
// the numeral of the rest below 100, so two small tables of ready-made letters write any of them.
#ifndef QUORBEL_DETAIL_WRITE_H
#define QUORBEL_DETAIL_WRITE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorbel::detail {

// The numerals of `count` numbers from 0 in steps of `scale`, in capitals and in small letters, each
// at most 8 letters (LXXXVIII, MMMDCCC) kept in the first bytes of 8, the rest zero.
struct place_numerals {
    char letters[2][100][8]; // [0] capitals, [1] small letters
    unsigned char length[100];
};

constexpr place_numerals place_table(int scale, int count) noexcept
{
    // The letters of each digit of a place, as the place's one (0), five (1) and ten (2).
    constexpr std::string_view digit_roles[10] = {"", "0", "00", "000", "01", "1", "10", "100", "1000", "02"};
    place_numerals table{};
    for (int n = 0; n < count; ++n) {
        int rest = n * scale;
        std::size_t at = 0;
        for (int place = 3, power = 1000; place >= 0; --place, power /= 10) {
            for (const char role : digit_roles[rest / power]) {
                const char capital = capitals[2 * place + (role - '0')];
                table.letters[0][n][at] = capital;
                table.letters[1][n][at++] = static_cast<char>(capital | 0x20);
            }
            rest %= power;
        }
        table.length[n] = static_cast<unsigned char>(at);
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

// The plain numeral of `number` (0 to 3,999) at run time, put together from two 8-byte pieces of the
// tables and copied out by stores that overlap where the numeral is shorter, so that no branch depends
// on more than its length's range. Nothing past it is written.
inline char* write_plain_numeral(std::int64_t number, bool lower, char* out) noexcept
{
    const std::size_t h = std::size_t(number) / 100;
    const std::size_t l = std::size_t(number) % 100;
    const std::size_t high_length = hundreds_numerals.length[h];
    const std::size_t length = high_length + below_hundred_numerals.length[l];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The numeral's 16 bytes as two words, the rest's letters shifted in behind the hundreds' in
    // registers: MMMDCCC and LXXXVIII give MMMDCCCL in the first word and XXXVIII in the second. A
    // shift by 64 would be undefined, so each goes in two steps (x >> 1 >> 63 is 0 for ASCII letters).
    std::uint64_t hundreds = 0;
    std::uint64_t rest = 0;
    std::memcpy(&hundreds, hundreds_numerals.letters[lower][h], 8);
    std::memcpy(&rest, below_hundred_numerals.letters[lower][l], 8);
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
    std::memcpy(letters, hundreds_numerals.letters[lower][h], 8);
    std::memcpy(letters + high_length, below_hundred_numerals.letters[lower][l], 8);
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

} // namespace quorbel::detail

#endif
