// SPDX-License-Identifier: MIT
// The fourteen letters and what each is worth: the one table every reading is built on.
#ifndef QUORBEL_DETAIL_LETTERS_H
#define QUORBEL_DETAIL_LETTERS_H

#include <cstdint>

// True while a constexpr function is being evaluated at compile time, so that it can take a plain
// path there and a faster one at run time. gcc and clang offer the builtin in C++17 too; elsewhere the
// plain path is taken always.
#if defined(__cpp_lib_is_constant_evaluated)
#include <type_traits>
#define QUORBEL_CONSTANT_EVALUATED() std::is_constant_evaluated()
#elif defined(__GNUC__) || defined(__clang__)
#define QUORBEL_CONSTANT_EVALUATED() __builtin_is_constant_evaluated()
#else
#define QUORBEL_CONSTANT_EVALUATED() true
#endif

namespace quorbel::detail {

// Letters by rising value, so that the partners of a letter that opens a pair (I, X, C: the even
// indexes) are the next two: I (0) pairs with V (1) and X (2).
enum : int { letter_i, letter_v, letter_x, letter_l, letter_c, letter_d, letter_m, no_letter = -1 };

inline constexpr std::int64_t letter_values[] = {1, 5, 10, 50, 100, 500, 1000};
inline constexpr char capitals[] = "IVXLCDM";
inline constexpr char overline_first = static_cast<char>(0xCC); // U+0305 in UTF-8
inline constexpr char overline_second = static_cast<char>(0x85);

constexpr int letter_of_byte(unsigned byte) noexcept
{
    // Setting bit 5 gives a capital and its small letter one code, and no other byte lands on a letter.
    switch (byte | 0x20U) {
    case 'i': return letter_i;
    case 'v': return letter_v;
    case 'x': return letter_x;
    case 'l': return letter_l;
    case 'c': return letter_c;
    case 'd': return letter_d;
    case 'm': return letter_m;
    default: return no_letter;
    }
}

// The letter of each byte, looked up rather than switched on: no branch to mispredict.
struct letter_table {
    signed char of[256];
};

inline constexpr letter_table letters_by_byte = [] {
    letter_table table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        table.of[byte] = static_cast<signed char>(letter_of_byte(byte));
    }
    return table;
}();

constexpr int letter_index(char byte) noexcept
{
    return letters_by_byte.of[static_cast<unsigned char>(byte)];
}

// Whether `letter` followed by `next` forms one of the six pairs: CM CD XC XL IX IV.
constexpr bool opens_pair(int letter, int next) noexcept
{
    return letter % 2 == 0 && (next == letter + 1 || next == letter + 2);
}

} // namespace quorbel::detail

#endif
