// SPDX-License-Identifier: MIT
// The bodies of the functions that quorbel.h declares inline or constexpr.
#ifndef QUORBEL_DETAIL_FUNCTIONS_H
#define QUORBEL_DETAIL_FUNCTIONS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbel {

constexpr numeral_reading read_numeral(std::string_view text, reading how) noexcept
{
    // Asked where it is used: as the initializer of a constant it would always answer true.
    switch (how) {
    case reading::lenient:
        return QUORBEL_CONSTANT_EVALUATED() ? detail::read_lenient_portable(text)
                                            : detail::read_lenient_at_run_time(text.data(), text.size());
    case reading::standard:
        return QUORBEL_CONSTANT_EVALUATED() ? detail::read_standard(text)
                                            : detail::read_standard_at_run_time(text.data(), text.size());
    case reading::vinculum:
        if (QUORBEL_CONSTANT_EVALUATED()) {
            return detail::read_vinculum(text);
        }
        // A standard numeral, the commonest text, is all letters and the vinculum reading's own: read
        // as one first, it is read as fast as the standard reading reads it.
        if (const numeral_reading standard = detail::read_standard_at_run_time(text.data(), text.size())) {
            return standard;
        }
        return detail::read_vinculum_at_run_time(text.data(), text.size());
    case reading::spreadsheet: return detail::read_spreadsheet(text);
    }
    return {0, numeral_errc::out_of_range, 0};
}

inline std::optional<std::int64_t> numeral_value(std::string_view text) noexcept
{
    const numeral_reading reading = detail::read_lenient_at_run_time(text.data(), text.size());
    if (!reading) {
        return std::nullopt;
    }
    return reading.value;
}

inline std::optional<std::int64_t> numeral_value(const char* text) noexcept
{
    const std::int64_t total = detail::lenient_total_at_run_time(text);
    if (total == detail::no_total) {
        return std::nullopt;
    }
    return total;
}

inline std::optional<std::int64_t> numeral_value_bytewise(const char* text) noexcept
{
    const numeral_reading reading = detail::read_lenient_portable(text);
    if (!reading) {
        return std::nullopt;
    }
    return reading.value;
}

constexpr parse_result from_roman(const char* first, const char* last, std::int64_t& value,
                                  reading how) noexcept
{
    const std::string_view text(first, std::size_t(last - first));
    numeral_reading whole = read_numeral(text, how);
    if (whole.error == numeral_errc::out_of_range) {
        return {first, whole.error};
    }
    // A text that is no numeral as a whole is refused after the longest start that a numeral has; the
    // longest start that is a numeral itself is no longer than that.
    for (std::size_t length = whole.position; !whole && length > 0; --length) {
        whole =
            read_numeral({first, length}, how); // not substr, which would need the C++ library for its throw
    }
    if (!whole || whole.position == 0) {
        const bool letter_first = !text.empty() && detail::letter_index(text[0]) != detail::no_letter;
        return {first,
                letter_first || text.empty() ? numeral_errc::not_standard : numeral_errc::invalid_character};
    }
    value = whole.value;
    return {first + whole.position, numeral_errc::none};
}

namespace detail {

// The form of a concise notation, 1 to 4; 0 for the others.
constexpr int concise_form(notation how) noexcept
{
    switch (how) {
    case notation::concise_1: return 1;
    case notation::concise_2: return 2;
    case notation::concise_3: return 3;
    case notation::concise_4: return 4;
    case notation::standard:
    case notation::vinculum: break;
    }
    return 0;
}

} // namespace detail

constexpr std::size_t roman_length(std::int64_t value, notation how) noexcept
{
    const int form = detail::concise_form(how);
    const std::int64_t highest = how == notation::vinculum                ? 3999999
                                 : how == notation::standard || form != 0 ? 3999
                                                                          : 0;
    if (value < 1 || value > highest) {
        return 0;
    }
    if (form != 0) {
        return detail::concise_length(value, form);
    }
    if (value < 4000) {
        return detail::plain_length(value);
    }
    const std::int64_t rest = value % 1000;
    return 3 * detail::plain_length(value / 1000) + (rest == 0 ? 0 : detail::plain_length(rest));
}

// NOLINTNEXTLINE(readability-non-const-parameter): `last` is a char*, as std::to_chars's is
constexpr roman_result to_roman(char* first, char* last, std::int64_t value, notation how,
                                letter_case letters) noexcept
{
    const std::size_t length = roman_length(value, how);
    if (length == 0 || (letters != letter_case::upper && letters != letter_case::lower)) {
        return {first, numeral_errc::out_of_range};
    }
    if (std::size_t(last - first) < length) {
        return {first, numeral_errc::no_room};
    }
    const char case_bit = letters == letter_case::lower ? 0x20 : 0;
    if (const int form = detail::concise_form(how); form != 0) {
        return {detail::write_concise(value, form, case_bit != 0, first), numeral_errc::none};
    }
    // From 4,000 on (vinculum only) the thousands are written overlined, and then the rest plainly.
    char* out = first;
    if (value >= 4000) {
        out = detail::write_place_numerals(value / 1000, true, case_bit, out);
        value %= 1000;
    }
    return {detail::write_place_numerals(value, false, case_bit, out), numeral_errc::none};
}

// NOLINTNEXTLINE(readability-non-const-parameter)
constexpr roman_result to_roman(char* first, char* last, std::int64_t value, letter_case letters) noexcept
{
    return to_roman(first, last, value, notation::standard, letters);
}

constexpr roman_numeral to_roman(std::int64_t value, notation how, letter_case letters) noexcept
{
    roman_numeral numeral;
    const roman_result written =
        to_roman(numeral.letters, numeral.letters + max_numeral_bytes, value, how, letters);
    numeral.length = std::size_t(written.ptr - numeral.letters);
    numeral.error = written.error;
    return numeral;
}

} // namespace quorbel

#endif
