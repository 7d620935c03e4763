// SPDX-License-Identifier: MIT
// The lenient reading: every letter adds its value, and the six pairs found greedily from the left add
// their pair value instead.
#ifndef QUORBEL_DETAIL_LENIENT_H
#define QUORBEL_DETAIL_LENIENT_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::detail {

// The greedy choice of pairs depends on the letter's two left neighbours only. A letter "opens" when
// it and the next letter form a pair (I before V or X, X before L or C, C before D or M). The letter
// after an opener is I, X or C only if it is the opener's larger partner, and M opens nothing, so a run
// of openers is at most three long (I X C, then M). Reading greedily, a run's first and third openers
// start a pair and its second is taken by the first. So a letter starts a pair when it opens, unless
// the letter before it opens and is itself a run's first:
//
//   starts(q) = opens(q) and not (opens(q - 1) and not opens(q - 2))
//
//   text       I X C M I V
//   opens      1 1 1 . 1 .
//   starts     1 . 1 . 1 .     IX CM IV: 9 + 900 + 4 = 913
//
// Each letter adds its value and a pair's first letter takes twice its own back (IX = 1 + 10 - 2), so
// the total is a sum over letters with no carry from one pair to the next: what the vector paths add
// up a register at a time. This is the same reading one letter at a time, with no branch on the letters
// but the one that stops at a byte that is no letter.
constexpr numeral_reading read_lenient_portable(std::string_view text) noexcept
{
    std::int64_t total = 0;
    bool one_back_opens = false;
    bool two_back_opens = false;
    int letter = text.empty() ? no_letter : letter_index(text[0]);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (letter == no_letter) {
            return {0, numeral_errc::invalid_character, at};
        }
        const int next = at + 1 < text.size() ? letter_index(text[at + 1]) : no_letter;
        const bool opens = opens_pair(letter, next);
        const bool starts = opens && !(one_back_opens && !two_back_opens);
        total += starts ? -letter_values[letter] : letter_values[letter];
        two_back_opens = one_back_opens;
        one_back_opens = opens;
        letter = next;
    }
    return {total, numeral_errc::none, text.size()};
}

// The lenient reading at run time, along the fastest way this processor has.
QUORBEL_API numeral_reading read_lenient_at_run_time(const char* text, std::size_t length) noexcept;

// The lenient total of a zero-terminated text at run time, or no_total.
inline constexpr std::int64_t no_total = -1;
QUORBEL_API std::int64_t lenient_total_at_run_time(const char* text) noexcept;

} // namespace quorbel::detail

#endif
