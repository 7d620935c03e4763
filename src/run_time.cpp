// SPDX-License-Identifier: MIT
// The readings at run time: each goes to the implementation chosen for this processor.
#include <quorbel/quorbel.h>

#include <algorithm>
#include <cstring>

#include "implementation.h"

namespace quorbel::detail {

std::int64_t lenient_total_measured(const char* text,
                                    numeral_reading (*read)(const char* text,
                                                            std::size_t length) noexcept) noexcept
{
    const numeral_reading whole = read(text, std::strlen(text));
    return whole ? whole.value : no_total;
}

numeral_reading refuse_at_first_non_letter(const char* text, std::size_t length, std::size_t checked) noexcept
{
    const char* const bad = std::find_if(text + checked, text + length,
                                         [](char byte) { return letter_index(byte) == no_letter; });
    return {0, numeral_errc::invalid_character, std::size_t(bad - text)};
}

std::int64_t lenient_total_in_pieces(const char* text,
                                     numeral_reading (*read)(const char* text,
                                                             std::size_t length) noexcept) noexcept
{
    constexpr std::size_t piece_bytes = 4096;
    std::int64_t total = 0;
    for (;;) {
        const std::size_t length = strnlen(text, piece_bytes);
        if (length < piece_bytes) {
            const numeral_reading last = read(text, length);
            return last ? total + last.value : no_total;
        }
        // A piece ends before a letter that the letter before it does not pair with, so that no pair
        // and no greedy choice spans two pieces. A run of letters that open pairs is at most three
        // long, so such a place is among the last four; text[piece_bytes] is at worst the terminator.
        std::size_t end = piece_bytes;
        while (opens_pair(letter_index(text[end - 1]), letter_index(text[end]))) {
            --end;
        }
        const numeral_reading piece = read(text, end);
        if (!piece) {
            return no_total;
        }
        total += piece.value;
        text += end;
    }
}

numeral_reading read_lenient_at_run_time(const char* text, std::size_t length) noexcept
{
    return reading_implementation().read_lenient(text, length);
}

std::int64_t lenient_total_at_run_time(const char* text) noexcept
{
    return reading_implementation().lenient_total(text);
}

numeral_reading read_standard_at_run_time(const char* text, std::size_t length) noexcept
{
    return reading_implementation().read_standard(text, length);
}

numeral_reading read_vinculum_at_run_time(const char* text, std::size_t length) noexcept
{
    // The two readings part only at an overline: the thousands come first, so once a plain letter is
    // read no overline may follow, and up to the first overline the vinculum reading steps as the
    // standard one does, errors and positions included. So the standard reading, which stops at the
    // first byte that settles the text, says where to look: a text it takes has no overline, and one
    // it refuses before any overline is refused the same way. Only where it stops at an overline is
    // the text read again, in the vinculum reading. "MMMMZ..." is settled at its fourth M, however
    // long it goes on; "I̅V̅" stops at byte 1, the overline, and is read as 4000.
    const numeral_reading standard = read_standard_at_run_time(text, length);
    if (standard.error == numeral_errc::invalid_character && standard.position < length &&
        text[standard.position] == overline_first) {
        return read_vinculum({text, length});
    }
    return standard;
}

std::size_t find_numerals_at_run_time(const char* text, std::size_t length, std::size_t from, reading how,
                                      unsigned flags, found_numeral* found, std::size_t capacity) noexcept
{
    if (from >= length || capacity == 0) {
        return 0;
    }
    const find_options options = find_options_of(how, flags);
    if (options.number_forms) {
        return find_numerals_in_windows({text, length}, from, options, found, capacity);
    }
    return reading_implementation().find_numerals(text, length, from, options, found, capacity);
}

// The run-time entry points under the names that the inline functions of quorbel 1.2 to 1.5 call,
// which programs built with those headers take from libquorbel.so.1. find_numerals took its options
// as a struct by value, whose layout an option more would change: find_numerals_at_run_time takes
// them as bits.
QUORBEL_API numeral_reading read_lenient(const char* text, std::size_t length) noexcept;
QUORBEL_API std::int64_t lenient_total(const char* text) noexcept;
QUORBEL_API std::size_t find_numerals(const char* text, std::size_t length, std::size_t from,
                                      find_options options, found_numeral* found,
                                      std::size_t capacity) noexcept;

numeral_reading read_lenient(const char* text, std::size_t length) noexcept
{
    return read_lenient_at_run_time(text, length);
}

std::int64_t lenient_total(const char* text) noexcept
{
    return lenient_total_at_run_time(text);
}

std::size_t find_numerals(const char* text, std::size_t length, std::size_t from, find_options options,
                          found_numeral* found, std::size_t capacity) noexcept
{
    return find_numerals_at_run_time(text, length, from, options.how, find_flags_of(options), found,
                                     capacity);
}

} // namespace quorbel::detail

const char* quorbel::error_message(numeral_errc code) noexcept
{
    switch (code) {
    case numeral_errc::none: return "no error";
    case numeral_errc::invalid_character: return "a character is not a Roman numeral letter";
    case numeral_errc::not_standard: return "the letters do not form a numeral in the standard way";
    case numeral_errc::out_of_range: return "the value has no numeral in this notation";
    case numeral_errc::no_room: return "the buffer is too small for the numeral";
    }
    return "unknown error";
}
