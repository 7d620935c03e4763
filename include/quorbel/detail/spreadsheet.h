// SPDX-License-Identifier: MIT
// The spreadsheet reading: exactly the texts that a spreadsheet's ARABIC function takes, with its
// values, as LibreOffice Calc computes them.
#ifndef QUORBEL_DETAIL_SPREADSHEET_H
#define QUORBEL_DETAIL_SPREADSHEET_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::detail {

// ARABIC reads a text from the left as a sum of terms. A letter followed by a larger one makes a pair
// worth their difference (IX 9, IM 999, VL 45), except a five before its own double (VX, LC, DM); any
// other letter is a term of its own. What keeps the sum in order is the room, the most that may still
// be added, 3,999 at first:
//   - a pair must fit in the room, and leaves room only below its smaller letter: after XM, 9;
//   - a letter alone first cuts the room to what is left of it below the next letter up that it does
//     not repeat to (the room modulo five of it for I X C M, two of it for V L D), then must fit in it.
// So VIV is 9 (V cuts 3,999 to 9 and leaves 4; IV fits), MMMM is refused (the fourth M finds 999),
// IIII is 4 but IIIII is refused, CMC is refused (CM leaves 99), XLX too (X leaves 39, XL is 40), and
// the empty text is 0. Capital and small letters are the same letter, as in the other readings.
struct spreadsheet_state {
    int room = 3999;
    int waiting = no_letter; // the last letter read, when its term depends on the next one
};

// Takes `letter` as a term of its own: false when it does not fit in the room.
constexpr bool take_alone(int& room, int letter) noexcept
{
    const int value = int(letter_values[letter]);
    room %= value * (letter % 2 == 0 ? 5 : 2);
    if (room < value) {
        return false;
    }
    room -= value;
    return true;
}

// Moves `state` on by `letter`, or returns false when ARABIC refuses every text that goes on that way.
constexpr bool spreadsheet_step(spreadsheet_state& state, int letter) noexcept
{
    const int before = state.waiting;
    state.waiting = letter;
    if (before == no_letter) {
        return true;
    }
    if (before >= letter) { // letters by rising value: the one before is a term of its own
        return take_alone(state.room, before);
    }
    const int larger = int(letter_values[letter]);
    const int smaller = int(letter_values[before]);
    if (larger == 2 * smaller || larger - smaller > state.room) {
        return false;
    }
    state.room = smaller - 1;
    state.waiting = no_letter;
    return true;
}

// Whether a text that has brought the reading to `state` is taken as it stands.
constexpr bool spreadsheet_ends(spreadsheet_state state) noexcept
{
    return state.waiting == no_letter || take_alone(state.room, state.waiting);
}

// The rules as a table, one load a letter when reading, like the standard reading's. The states are
// found by following every letter from the first; there are about a hundred. A state from which no
// text ends well is left out, so that a text is refused at the first letter that leaves every accepted
// text behind.
inline constexpr int spreadsheet_capacity = 128;

struct spreadsheet_table {
    unsigned char next[spreadsheet_capacity][8]; // by state and letter; no_state where it is refused
    bool ends[spreadsheet_capacity];
};

inline constexpr spreadsheet_table spreadsheet_moves = [] {
    spreadsheet_state states[spreadsheet_capacity]{}; // states[0] is the first
    int moves[spreadsheet_capacity][7]{};
    int count = 1;
    for (int from = 0; from < count; ++from) {
        for (int letter = 0; letter < 7; ++letter) {
            spreadsheet_state to = states[from];
            int found = -1;
            if (spreadsheet_step(to, letter)) {
                found = 0;
                while (found < count &&
                       (states[found].room != to.room || states[found].waiting != to.waiting)) {
                    ++found;
                }
                if (found == count) {
                    states[count++] = to; // past the capacity this fails to compile
                }
            }
            moves[from][letter] = found;
        }
    }
    bool live[spreadsheet_capacity]{};
    for (int state = 0; state < count; ++state) {
        live[state] = spreadsheet_ends(states[state]);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int state = 0; state < count; ++state) {
            for (int letter = 0; letter < 7 && !live[state]; ++letter) {
                if (moves[state][letter] >= 0 && live[moves[state][letter]]) {
                    live[state] = grew = true;
                }
            }
        }
    }
    spreadsheet_table table{};
    for (int state = 0; state < spreadsheet_capacity; ++state) {
        table.ends[state] = state < count && live[state] && spreadsheet_ends(states[state]);
        for (int letter = 0; letter < 8; ++letter) {
            const int to = state < count && letter < 7 ? moves[state][letter] : -1;
            table.next[state][letter] = to >= 0 && live[to] ? static_cast<unsigned char>(to) : no_state;
        }
    }
    return table;
}();

// The value is the one every reading gives: each letter adds itself, less twice itself when a larger
// letter follows it (IX = 1 + 10 - 2). In a text that ARABIC takes, a letter is followed by a larger
// one only as the first of a pair.
constexpr numeral_reading read_spreadsheet(std::string_view text) noexcept
{
    unsigned state = 0;
    std::int64_t value = 0;
    int previous = letter_m + 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        const unsigned next = spreadsheet_moves.next[state][letter];
        if (next == no_state) {
            return {0, numeral_errc::not_standard, at};
        }
        state = next;
        value += letter_values[letter] - (previous < letter ? 2 * letter_values[previous] : 0);
        previous = letter;
    }
    if (!spreadsheet_moves.ends[state]) {
        return {0, numeral_errc::not_standard, text.size()};
    }
    return {value, numeral_errc::none, text.size()};
}

} // namespace quorbel::detail

#endif
