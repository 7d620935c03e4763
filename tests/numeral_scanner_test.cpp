// SPDX-License-Identifier: MIT
#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"
#include <quorbel/quorbel.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

using quorbel::numeral_value;
using quorbel_test::to_roman;

struct ScanCase {
    const char* name;
    const char* text;
    std::optional<std::int64_t> total; // nullopt: the text must be rejected
};

const ScanCase scan_cases[] = {
    // Ordinary numerals, in either case.
    {"MCMXCIV", "MCMXCIV", 1994},
    {"mcmxciv", "mcmxciv", 1994},
    {"McMxCiV", "McMxCiV", 1994},
    {"MMXXIV", "MMXXIV", 2024},
    {"XCIX", "XCIX", 99},
    {"XIX", "XIX", 19},
    {"CDXLIV", "CDXLIV", 444},
    {"MMMCMXCIX", "MMMCMXCIX", 3999},

    // Every letter alone, and at the end where its look-ahead meets the terminator.
    {"M", "M", 1000},
    {"D", "D", 500},
    {"C", "C", 100},
    {"L", "L", 50},
    {"X", "X", 10},
    {"V", "V", 5},
    {"I", "I", 1},
    {"small_i", "i", 1},

    // The six subtractive pairs, with either letter in either case.
    {"CM", "CM", 900},
    {"CD", "CD", 400},
    {"XC", "XC", 90},
    {"XL", "XL", 40},
    {"IX", "IX", 9},
    {"IV", "IV", 4},
    {"iV", "iV", 4},
    {"Iv", "Iv", 4},
    {"xL", "xL", 40},
    {"cm", "cm", 900},

    // A smaller letter before a larger one outside the six pairs simply adds.
    {"IM", "IM", 1001},
    {"VX", "VX", 15},
    {"IL", "IL", 51},
    {"XM", "XM", 1010},
    {"LC", "LC", 150},
    {"DM", "DM", 1500},
    {"IC", "IC", 101},
    {"XD", "XD", 510},
    {"VL", "VL", 55},
    {"LD", "LD", 550},

    // Pairing is greedy from the left with one letter of look-ahead.
    {"IXL", "IXL", 59},
    {"IIX", "IIX", 10},
    {"CMC", "CMC", 1000},
    {"CDM", "CDM", 1400},
    {"CMD", "CMD", 1400},
    {"XLC", "XLC", 140},
    {"IXCM", "IXCM", 909},
    {"XCM", "XCM", 1090},
    {"IVI", "IVI", 5},

    // Nothing limits repetition or order.
    {"IIII", "IIII", 4},
    {"VV", "VV", 10},
    {"MMMM", "MMMM", 4000},
    {"twenty_seven_M", "MMMMMMMMMMMMMMMMMMMMMMMMMMM", 27000},
    {"empty", "", 0},

    // Any character outside the table rejects the whole text, wherever it stands.
    {"digit", "M3", std::nullopt},
    {"other_letter", "MCMZ", std::nullopt},
    {"blank_inside", "X V", std::nullopt},
    {"leading_hyphen", "-X", std::nullopt},
    {"leading_blank", " X", std::nullopt},
    {"trailing_newline", "X\n", std::nullopt},
    {"byte_0x80_last", "M\x80", std::nullopt},
    {"byte_0xFF_first", "\xFFM", std::nullopt},
    {"byte_0xCD_folds_near_M", "\xCD", std::nullopt},
    {"byte_0xED_folds_near_m", "\xED", std::nullopt},
    {"invalid_after_pair", "IXq", std::nullopt},
    {"invalid_as_pair_partner", "I@", std::nullopt},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ScanCase& row, std::ostream* os)
{
    *os << row.name;
}

class ScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, MatchesExpectedTotal)
{
    const ScanCase& row = GetParam();
    EXPECT_EQ(numeral_value(row.text), row.total) << "text=\"" << row.text << '"';
    const quorbel::numeral_reading oracle = quorbel_test::lenient_reading(row.text);
    EXPECT_EQ(oracle ? std::optional<std::int64_t>(oracle.value) : std::nullopt, row.total) << "oracle";
}

INSTANTIATE_TEST_SUITE_P(Numerals, ScanTable, testing::ValuesIn(scan_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StandardNumerals, EveryOneFrom1To3999ReadsBack)
{
    for (int number = 1; number <= 3999; ++number) {
        const std::string roman = to_roman(number);
        ASSERT_EQ(numeral_value(roman.c_str()), number) << "numeral=" << roman;
        ASSERT_EQ(numeral_value(quorbel_test::to_lower(roman).c_str()), number)
            << "numeral=" << quorbel_test::to_lower(roman);
    }
}

TEST(LetterTable, OnlyTheFourteenLettersAreAccepted)
{
    const std::string letters = "MDCLXVImdclxvi";
    for (int byte = 1; byte <= 255; ++byte) {
        const char c = static_cast<char>(byte);
        const bool is_letter = letters.find(c) != std::string::npos;
        const std::string alone(1, c);
        const std::string inside = std::string("MM") + c + "MM";
        EXPECT_EQ(numeral_value(alone.c_str()).has_value(), is_letter) << "byte=" << byte;
        EXPECT_EQ(numeral_value(inside.c_str()).has_value(), is_letter) << "byte=" << byte;
    }
}

TEST(CInterface, StoresTheTotalOrLeavesItAlone)
{
    EXPECT_EQ(quorbel_numeral_value("XIV", nullptr), 0);
    EXPECT_EQ(quorbel_numeral_value("X-", nullptr), -1);
    std::int64_t total = -7;
    EXPECT_EQ(quorbel_numeral_value("mcmxciv", &total), 0);
    EXPECT_EQ(total, 1994);
    EXPECT_EQ(quorbel_numeral_value("", &total), 0);
    EXPECT_EQ(total, 0);
    total = -7;
    EXPECT_EQ(quorbel_numeral_value("MM3", &total), -1);
    EXPECT_EQ(total, -7);
}

} // namespace
