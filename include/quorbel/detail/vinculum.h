// SPDX-License-Identifier: MIT
// The vinculum reading: the standard numerals, and 4,000 to 3,999,999 with the thousands overlined.
#ifndef QUORBEL_DETAIL_VINCULUM_H
#define QUORBEL_DETAIL_VINCULUM_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::detail {

// The vinculum reading: an overlined part of 4 to 3,999 thousands, then a plain part below 1,000; or a
// plain standard numeral alone.
constexpr numeral_reading read_vinculum(std::string_view text) noexcept
{
    numeral_part over;  // the thousands, each letter followed by an overline
    numeral_part plain; // the rest, or the whole numeral when nothing is overlined
    bool plain_begun = false;
    const auto refuse = [](std::size_t where) -> numeral_reading {
        return {0, numeral_errc::not_standard, where};
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const int letter = letter_index(text[at]);
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        const bool overlined =
            text.size() - at >= 3 && text[at + 1] == overline_first && text[at + 2] == overline_second;
        // Both ways on are tried, since the letter alone already starts one or the other.
        // Plain letters follow only a finished overlined part: at least IV thousands.
        numeral_part plain_next = plain;
        const bool plain_ok = (over.value == 0 || over.value >= 4) && plain_next.step(letter);
        // I̅ may still become I̅V̅ or I̅X̅, but I̅I̅ and I̅I̅I̅ are written MM and MMM.
        numeral_part over_next = over;
        const bool over_ok =
            !plain_begun && over_next.step(letter) && over_next.value != 2 && over_next.value != 3;
        if (overlined) {
            if (!over_ok) {
                return refuse(plain_ok ? at + 1 : at);
            }
            over = over_next;
            // What follows the thousands is below a thousand: as if a thousands place had been written.
            plain.state = after_thousands;
            at += 3;
        } else {
            if (!plain_ok && !over_ok) {
                return refuse(at);
            }
            if (!plain_ok) {
                // The letter alone still starts an overlined letter, but what follows it is no overline:
                // the end of the text, a letter, or a byte that is not even a well-placed overline.
                const bool invalid = at + 1 < text.size() && letter_index(text[at + 1]) == no_letter;
                return {0, invalid ? numeral_errc::invalid_character : numeral_errc::not_standard, at + 1};
            }
            plain = plain_next;
            plain_begun = true;
            at += 1;
        }
    }
    if (!plain_begun && over.value < 4) {
        return refuse(text.size()); // empty, or I̅ without its V̅ or X̅
    }
    return {1000 * over.value + plain.value, numeral_errc::none, text.size()};
}
// The vinculum reading at run time: a text without an overline is read as a standard numeral.
QUORBEL_API numeral_reading read_vinculum_at_run_time(const char* text, std::size_t length) noexcept;

} // namespace quorbel::detail

#endif
