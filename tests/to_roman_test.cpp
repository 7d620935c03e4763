// SPDX-License-Identifier: MIT
// to_roman against the test's own to-Roman routine, read back by every reading, and its errors.
#include <quorbel/quorbel.h>

#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using quorbel::letter_case;
using quorbel::notation;
using quorbel::numeral_errc;
using quorbel::read_numeral;
using quorbel::reading;
using quorbel::to_roman;

// The length comes from the returned end pointer, so the comparison relies on no terminator.
constexpr bool writes_at_compile_time()
{
    char buffer[quorbel::max_numeral_bytes] = {};
    const auto result = to_roman(buffer, buffer + sizeof buffer, 1994);
    return std::string_view(buffer, std::size_t(result.ptr - buffer)) == "MCMXCIV";
}
// Constant evaluation rejects undefined behaviour, so a write outside the buffer would stop the
// build here.
static_assert(writes_at_compile_time());

// Gives the bytes from the buffer's start to the returned end. The check is EXPECT because ASSERT
// needs a function returning void; after an error whose pointer stays at the start, callers get an
// empty string.
std::string written(std::int64_t value, notation how = notation::standard,
                    letter_case letters = letter_case::upper)
{
    std::array<char, quorbel::max_numeral_bytes> buffer{};
    const auto result = to_roman(buffer.data(), buffer.data() + buffer.size(), value, how, letters);
    EXPECT_EQ(result.error, numeral_errc::none) << "value=" << value;
    return {buffer.data(), result.ptr};
}

TEST(RoundTrip, StandardNumeralsInBothCasesReadBackByEveryReading)
{
    for (int number = 1; number <= 3999; ++number) {
        const std::string upper = written(number);
        const std::string lower = written(number, notation::standard, letter_case::lower);
        // The qualified name is the oracle's routine; the unqualified one in written() is the
        // library's.
        ASSERT_EQ(upper, quorbel_test::to_roman(number));
        ASSERT_EQ(lower, quorbel_test::to_lower(upper));
        for (const std::string& text : {upper, lower}) {
            // Below 4,000 no letter carries an overline, so the three readings must agree on the
            // value.
            for (const reading how : {reading::lenient, reading::standard, reading::vinculum}) {
                const auto back = read_numeral(text, how);
                ASSERT_EQ(back.error, numeral_errc::none) << "text=" << text;
                ASSERT_EQ(back.value, number) << "text=" << text;
            }
        }
    }
}

TEST(RoundTrip, VinculumNumeralsReadBack)
{
    std::size_t longest = 0;
    for (int number = 1; number <= 3'999'999; ++number) {
        const std::string text = written(number, notation::vinculum);
        // ASSERT ends the test at the first mismatch, which keeps one mistake from being reported
        // for millions of numbers.
        ASSERT_EQ(text, quorbel_test::to_roman_vinculum(number));
        const auto back = read_numeral(text, reading::vinculum);
        ASSERT_EQ(back.error, numeral_errc::none) << "number=" << number;
        ASSERT_EQ(back.value, number);
        longest = std::max(longest, text.size());
    }
    EXPECT_LE(longest, quorbel::max_numeral_bytes);
    // 3,888 is 15 letters, each with a two-byte overline, so 45 bytes; 888 adds the 12 letters of
    // DCCCLXXXVIII, making 57.
    EXPECT_EQ(written(3'888'888, notation::vinculum).size(), 57U);
}

TEST(ToRoman, SmallLettersKeepTheOverline)
{
    // The v and i after the escapes are not hexadecimal digits, so each \x85 ends where it should.
    EXPECT_EQ(written(4'001, notation::vinculum, letter_case::lower), "i\xCC\x85v\xCC\x85i");
}

TEST(ToRoman, OutOfRangeWritesNothing)
{
    struct Row {
        std::int64_t value;
        notation how;
    };
    // Each notation is tried just outside both ends of its range: 4,000 is too large only for the
    // standard one. The 64-bit extremes catch arithmetic that overflows before the range check;
    // the minimum has no positive counterpart.
    const Row rows[] = {{0, notation::standard},
                        {-1, notation::standard},
                        {4'000, notation::standard},
                        {0, notation::vinculum},
                        {4'000'000, notation::vinculum},
                        {std::numeric_limits<std::int64_t>::min(), notation::vinculum},
                        {std::numeric_limits<std::int64_t>::max(), notation::vinculum}};
    for (const Row& row : rows) {
        std::array<char, quorbel::max_numeral_bytes> buffer{};
        // The marker replaces the zeros so that even a written zero byte would show.
        buffer.fill('#');
        const auto result = to_roman(buffer.data(), buffer.data() + buffer.size(), row.value, row.how);
        EXPECT_EQ(result.error, numeral_errc::out_of_range) << "value=" << row.value;
        EXPECT_EQ(result.ptr, buffer.data());
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(buffer.size(), '#'));
    }
}

TEST(ToRoman, NoRoomWritesNothingAndExactRoomIsEnough)
{
    // MMMDCCCLXXXVIII is 15 letters.
    char buffer[15];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // One byte too few: a numeral cut off at the end would leave letters among the markers.
    const auto short_by_one = to_roman(buffer, buffer + 14, 3888);
    EXPECT_EQ(short_by_one.error, numeral_errc::no_room);
    EXPECT_EQ(short_by_one.ptr, buffer);
    EXPECT_EQ(std::string(buffer, 15), std::string(15, '#'));

    // The end is exclusive, so all 15 bytes may be filled and none is kept for a terminator.
    const auto exact = to_roman(buffer, buffer + 15, 3888);
    EXPECT_EQ(exact.error, numeral_errc::none);
    EXPECT_EQ(exact.ptr, buffer + 15);
    EXPECT_EQ(std::string(buffer, 15), "MMMDCCCLXXXVIII");

    // An empty range has no room even for the single letter of 1.
    EXPECT_EQ(to_roman(buffer, buffer, 1).error, numeral_errc::no_room);
}

} // namespace
