// SPDX-License-Identifier: MIT
// The standard reading: exactly the numerals that to_roman writes for 1 to 3,999.
#ifndef QUORBEL_DETAIL_STANDARD_H
#define QUORBEL_DETAIL_STANDARD_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::detail {

// The standard form as a machine over letters. A numeral is its decimal places from the highest down,
// each place written with its own one, five and ten letters (I V X for the units, X L C for the tens,
// C D M for the hundreds, M alone for the thousands) in one of the patterns of the digits 1 to 9:
// I II III IV V VI VII VIII IX. The state is the place being written and how far into its pattern.
// Every state but the first is a whole numeral, so a text is refused exactly where a letter has no way
// on, and every start of a standard numeral is taken without a refusal.
enum : unsigned char { in_ones1, in_ones2, in_ones3, in_five, in_five1, in_five2, in_five3, in_closed, dead };

// Where a place's pattern goes on a letter in the role of its one, its five or its ten.
inline constexpr unsigned char pattern_step[3][8] = {
    // I1        I2        I3    V         V1        V2        V3    IV/IX
    {in_ones2, in_ones3, dead, in_five1, in_five2, in_five3, dead, dead}, // one: I
    {in_closed, dead, dead, dead, dead, dead, dead, dead},                // five: IV
    {in_closed, dead, dead, dead, dead, dead, dead, dead},                // ten: IX
};

struct standard_state {
    int place = 4; // 3 thousands, 2 hundreds, 1 tens, 0 units; 4 before the first letter
    unsigned char within = in_closed;
};

// Moves `state` on by `letter`, or returns false when no standard numeral goes on that way.
constexpr bool standard_step(standard_state& state, int letter) noexcept
{
    const int role = letter - 2 * state.place; // 0 one, 1 five, 2 ten of the current place
    if (role >= 0 && role <= 2) {
        const unsigned char within = pattern_step[role][state.within];
        if (within == dead) {
            return false;
        }
        state.within = within;
        return true;
    }
    // Otherwise the letter opens a lower place as its one or its five: X opens the tens after CC.
    const int place = letter / 2;
    if (place >= state.place) {
        return false;
    }
    state.place = place;
    state.within = letter % 2 == 0 ? in_ones1 : in_five;
    return true;
}

// standard_step as a table, by state (place * 9 + how far into its pattern) and letter: one load a
// letter when reading.
inline constexpr int standard_states = 5 * 9;
inline constexpr unsigned char no_state = 0xFF;

struct standard_table {
    unsigned char next[standard_states][7];
};

constexpr unsigned char state_number(const standard_state& state) noexcept
{
    return static_cast<unsigned char>(9 * state.place + state.within);
}

inline constexpr standard_table standard_moves = [] {
    standard_table table{};
    for (int place = 0; place < 5; ++place) {
        for (unsigned char within = 0; within < 9; ++within) {
            for (int letter = 0; letter < 7; ++letter) {
                standard_state state{place, within};
                const bool moved = within != dead && standard_step(state, letter);
                table.next[9 * place + within][letter] = moved ? state_number(state) : no_state;
            }
        }
    }
    return table;
}();

inline constexpr unsigned char first_state = 9 * 4 + in_closed;     // before any letter
inline constexpr unsigned char after_thousands = 9 * 3 + in_closed; // a place of thousands written

// One part of a numeral: its state, its value, and its previous letter, which subtracts when a larger
// one follows it (in a standard numeral only the six pairs do that).
struct numeral_part {
    unsigned char state = first_state;
    std::int64_t value = 0;
    int previous = letter_m + 1;

    constexpr bool step(int letter) noexcept
    {
        const unsigned char next = standard_moves.next[state][letter];
        if (next == no_state) {
            return false;
        }
        state = next;
        value += letter_values[letter] - (previous < letter ? 2 * letter_values[previous] : 0);
        previous = letter;
        return true;
    }
};

// The standard reading alone: one part, no overlines.
constexpr numeral_reading read_standard(std::string_view text) noexcept
{
    numeral_part numeral;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        if (!numeral.step(letter)) {
            return {0, numeral_errc::not_standard, at};
        }
    }
    if (text.empty()) {
        return {0, numeral_errc::not_standard, 0};
    }
    return {numeral.value, numeral_errc::none, text.size()};
}
// The standard reading at run time: short numerals in one go where the processor can.
QUORBEL_API numeral_reading read_standard_at_run_time(const char* text, std::size_t length) noexcept;

} // namespace quorbel::detail

#endif
