// SPDX-License-Identifier: MIT
// read_numeral in its three readings: the errors and where they are found, strictness checked against
// rules built here from the test's own to-Roman routine, and texts that are views, not strings.
#include <quorbel/quorbel.h>

#include "quorbel_test/each_implementation.h"
#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

using quorbel::numeral_errc;
using quorbel::read_numeral;
using quorbel::reading;
using quorbel_test::to_roman;

// Works in constant expressions too.
static_assert(read_numeral("MCMXCIV").value == 1994);
static_assert(read_numeral("mcmxciv", reading::standard).value == 1994);
static_assert(read_numeral("IIII", reading::standard).error == numeral_errc::not_standard);
static_assert(read_numeral("I\xCC\x85V\xCC\x85", reading::vinculum).value == 4000);
static_assert(read_numeral("M3").position == 1);

std::string with_overlines(std::string_view letters)
{
    std::string text;
    for (const char letter : letters) {
        text += letter;
        text += "\xCC\x85";
    }
    return text;
}

struct ErrorCase {
    const char* name;
    std::string text;
    reading how;
    numeral_errc error;
    std::size_t position;
};

const std::string overlined_iv = with_overlines("IV");

const ErrorCase error_cases[] = {
    // Not standard: refused after the longest start that some standard numeral has.
    {"IIII", "IIII", reading::standard, numeral_errc::not_standard, 3},
    {"IM", "IM", reading::standard, numeral_errc::not_standard, 1},
    {"MMMM", "MMMM", reading::standard, numeral_errc::not_standard, 3},
    {"IXL", "IXL", reading::standard, numeral_errc::not_standard, 2},
    {"VX", "VX", reading::standard, numeral_errc::not_standard, 1},
    {"CMC", "CMC", reading::standard, numeral_errc::not_standard, 2},
    {"MCMXCIVI", "MCMXCIVI", reading::standard, numeral_errc::not_standard, 7},
    {"empty_standard", "", reading::standard, numeral_errc::not_standard, 0},
    {"empty_vinculum", "", reading::vinculum, numeral_errc::not_standard, 0},

    // The first failure from the left decides.
    {"IIIIZ", "IIIIZ", reading::standard, numeral_errc::not_standard, 3},
    {"MZ", "MZ", reading::standard, numeral_errc::invalid_character, 1},
    {"MZ_lenient", "MZ", reading::lenient, numeral_errc::invalid_character, 1},
    {"IIIIZ_lenient", "IIIIZ", reading::lenient, numeral_errc::invalid_character, 4},

    // Bytes of 128 and above, and the overline outside the vinculum reading.
    {"byte_0x80", "MC\x80", reading::standard, numeral_errc::invalid_character, 2},
    {"byte_0xFF_first", "\xFFX", reading::lenient, numeral_errc::invalid_character, 0},
    {"byte_0xED_near_m", "M\xED", reading::vinculum, numeral_errc::invalid_character, 1},
    {"overline_in_standard", overlined_iv, reading::standard, numeral_errc::invalid_character, 1},
    {"overline_in_lenient", overlined_iv, reading::lenient, numeral_errc::invalid_character, 1},
    // Bytes that a standard numeral of fewer letters would leave zero once bit 5 is cleared.
    {"space_after_standard", "X ", reading::standard, numeral_errc::invalid_character, 1},
    {"zero_byte_after_standard", std::string("MCM\0", 4), reading::standard, numeral_errc::invalid_character,
     3},

    // Overlines: only a whole CC 85 right after a letter is one.
    {"overline_first", "\xCC\x85V", reading::vinculum, numeral_errc::invalid_character, 0},
    {"half_overline_at_end", "I\xCC\x85V\xCC", reading::vinculum, numeral_errc::invalid_character, 4},
    {"half_overline_inside", "M\xCCX", reading::vinculum, numeral_errc::invalid_character, 1},
    {"second_half_alone", "M\x85", reading::vinculum, numeral_errc::invalid_character, 1},
    {"double_overline", "V\xCC\x85\xCC\x85", reading::vinculum, numeral_errc::invalid_character, 3},

    // Overlines well placed, in a form no numeral takes.
    {"overline_after_plain", "M" + with_overlines("I"), reading::vinculum, numeral_errc::not_standard, 2},
    {"thousands_of_one_alone", with_overlines("I"), reading::vinculum, numeral_errc::not_standard, 3},
    {"thousands_of_two", with_overlines("II"), reading::vinculum, numeral_errc::not_standard, 3},
    {"thousands_of_one_then_plain", with_overlines("I") + "I", reading::vinculum, numeral_errc::not_standard,
     3},
    {"thousands_of_one_then_V_then_X", with_overlines("I") + "VX", reading::vinculum,
     numeral_errc::not_standard, 4},
    {"thousands_of_one_then_V_then_Z", with_overlines("I") + "VZ", reading::vinculum,
     numeral_errc::invalid_character, 4},
    {"thousands_then_M", overlined_iv + "M", reading::vinculum, numeral_errc::not_standard, 6},
    {"thousands_then_CM", overlined_iv + "CMM", reading::vinculum, numeral_errc::not_standard, 8},
    {"thousands_not_standard", with_overlines("IIII"), reading::vinculum, numeral_errc::not_standard, 3},
};

void PrintTo(const ErrorCase& row, std::ostream* os)
{
    *os << row.name;
}

class ErrorTable : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTable, GivesTheErrorAndWhere)
{
    const ErrorCase& row = GetParam();
    const auto got = read_numeral(row.text, row.how);
    EXPECT_EQ(got.error, row.error);
    EXPECT_EQ(got.position, row.position);
    EXPECT_EQ(got.value, 0);
}

INSTANTIATE_TEST_SUITE_P(ReadNumeral, ErrorTable, testing::ValuesIn(error_cases),
                         [](const auto& row) { return std::string(row.param.name); });

struct AcceptCase {
    const char* name;
    std::string text;
    std::int64_t value;
};

const AcceptCase vinculum_cases[] = {
    {"four_thousand", with_overlines("IV"), 4'000},
    {"five_thousand", with_overlines("V"), 5'000},
    {"small_letters", "i\xCC\x85v\xCC\x85", 4'000},
    {"thousands_and_rest", with_overlines("MCMXCIV") + "CMXCIX", 1'994'999},
    {"largest", with_overlines("MMMCMXCIX") + "CMXCIX", 3'999'999},
    {"below_four_thousand_is_standard", "MMMCMXCIX", 3'999},
};

TEST(Vinculum, ReadsTheOverlinedThousands)
{
    for (const AcceptCase& row : vinculum_cases) {
        const auto got = read_numeral(row.text, reading::vinculum);
        EXPECT_EQ(got.error, numeral_errc::none) << row.name;
        EXPECT_EQ(got.value, row.value) << row.name;
        EXPECT_EQ(got.position, row.text.size()) << row.name;
    }
}

// Every text of up to `longest` letters over MDCLXVI, in capitals, shortest first.
template <typename Visit> void for_each_text(std::size_t longest, Visit visit)
{
    quorbel_test::for_each_text("MDCLXVI", 0, longest, visit);
}

// Each letter in the case that `pattern`'s bits say: a case variant of `text`.
std::string in_mixed_case(std::string text, unsigned pattern)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((pattern >> (i % 32) & 1U) != 0) {
            text[i] = static_cast<char>(text[i] | 0x20);
        }
    }
    return text;
}

// The standard reading against what the 3,999 standard numerals and all their starts say it must answer.
class StandardOracle : public quorbel_test::EachImplementation {
protected:
    // Checks the text and a mixed-case copy of it.
    void check(const std::string& text)
    {
        const auto expected = quorbel_test::expected_standard_reading(text);
        for (const std::string& variant : {text, in_mixed_case(text, unsigned(random_()))}) {
            const auto got = read_numeral(variant, reading::standard);
            ASSERT_EQ(got.error, expected.error) << "text=" << variant;
            ASSERT_EQ(got.position, expected.position) << "text=" << variant;
            ASSERT_EQ(got.value, expected.value) << "text=" << variant;
        }
    }

    std::mt19937 random_{20261222};
};

// Every text of up to seven letters: seconds natively, minutes under valgrind (see tests/CMakeLists.txt).
class ExhaustiveStandardOracle : public StandardOracle {};

TEST_P(ExhaustiveStandardOracle, AcceptsExactlyTheStandardNumeralsAndRefusesWhereTheyEnd)
{
    for_each_text(7, [&](const std::string& text) { check(text); });
}

TEST_P(StandardOracle, LongNumeralsWithOneLetterChanged)
{
    // Longer texts than the exhaustive test reaches, most of them close to a numeral: each standard
    // numeral of 8 to 15 letters, and each with one letter changed, dropped or doubled.
    for (int number = 1; number <= 3999; ++number) {
        const std::string roman = to_roman(number);
        if (roman.size() < 8) {
            continue;
        }
        check(roman);
        for (std::size_t at = 0; at < roman.size(); ++at) {
            for (const char letter : std::string_view("IVXLCDM")) {
                std::string changed = roman;
                changed[at] = letter;
                check(changed);
            }
            check(std::string(roman).erase(at, 1));
            check(std::string(roman).insert(at, 1, roman[at]));
        }
    }
}

QUORBEL_FOR_EACH_IMPLEMENTATION(StandardOracle);
QUORBEL_FOR_EACH_IMPLEMENTATION(ExhaustiveStandardOracle);

// The lenient value of a text of plain and overlined letters, read as a vinculum numeral would be.
std::int64_t vinculum_value(std::string_view text)
{
    std::string over;
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at + 1, 2) == "\xCC\x85") {
            over += text[at];
            at += 2;
        } else {
            plain += text[at];
        }
    }
    return 1000 * read_numeral(over).value + read_numeral(plain).value;
}

TEST(ExhaustiveVinculum, AcceptsExactlyTheNumeralsItWrites)
{
    // Every text of up to four letters over MDCLXVI, each letter plain or overlined.
    for_each_text(4, [](const std::string& letters) {
        for (unsigned overlined = 0; overlined < (1U << letters.size()); ++overlined) {
            std::string text;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                text += letters[i];
                if ((overlined >> i & 1U) != 0) {
                    text += "\xCC\x85";
                }
            }
            const std::int64_t value = vinculum_value(text);
            const bool accepted =
                value >= 1 && value <= 3'999'999 && quorbel_test::to_roman_vinculum(int(value)) == text;
            const auto got = read_numeral(text, reading::vinculum);
            ASSERT_EQ(got.error == numeral_errc::none, accepted) << "text=" << text;
            if (accepted) {
                ASSERT_EQ(got.value, value) << "text=" << text;
            }
        }
    });
}

TEST(Views, ReadOnlyTheirBytes)
{
    // A view into a larger text stops where the view does.
    const std::string_view sentence = "in MCMXCIV, and";
    EXPECT_EQ(read_numeral(sentence.substr(3, 7), reading::standard).value, 1994);
    EXPECT_EQ(quorbel::numeral_value(sentence.substr(3, 7)), 1994);

    // A zero byte inside the view is a character like any other outside the letters.
    const std::string_view with_zero{"MC\0M", 4};
    for (const reading how : {reading::lenient, reading::standard, reading::vinculum}) {
        const auto got = read_numeral(with_zero, how);
        EXPECT_EQ(got.error, numeral_errc::invalid_character);
        EXPECT_EQ(got.position, 2U);
    }
    EXPECT_EQ(quorbel::numeral_value(with_zero), std::nullopt);
}

TEST(ErrorMessage, OneSentenceForEachCode)
{
    std::unordered_set<std::string> messages;
    for (const auto code : {numeral_errc::none, numeral_errc::invalid_character, numeral_errc::not_standard,
                            numeral_errc::out_of_range, numeral_errc::no_room}) {
        const std::string message = quorbel::error_message(code);
        EXPECT_FALSE(message.empty());
        messages.insert(message);
    }
    EXPECT_EQ(messages.size(), 5U);
}

} // namespace
