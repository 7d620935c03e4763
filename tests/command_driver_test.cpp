// SPDX-License-Identifier: MIT
#include "quorbel_test/driver_in_memory.h"

#include "quorbel_test/command_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// These two strings must stay above driver_cases, which copies them while it is being initialised;
// within one source file that happens in order of definition.
const std::string usage_line(quorbel_test::usage_text);
const std::string complaint_line(quorbel_test::complaint_text);

using quorbel_test::run_driver;

struct DriverCase {
    const char* name;
    std::vector<const char*> arguments; // after the program name
    std::string out;
    int status;
};

// Numerals before a rejected one keep their output and those after it are not reached. IXL is
// taken as IX then L, 9 + 50 = 59.
const DriverCase driver_cases[] = {
    {"no_arguments_prints_usage", {}, usage_line, 2},
    {"one_numeral", {"MCMXCIV"}, "MCMXCIV = 1994\n", 0},
    {"echo_is_in_capitals", {"mcmxciv"}, "MCMXCIV = 1994\n", 0},
    {"mixed_case_echo", {"mMxXiV"}, "MMXXIV = 2024\n", 0},
    {"lines_in_argument_order", {"XIV", "XX"}, "XIV = 14\nXX = 20\n", 0},
    {"stops_at_first_rejected", {"XIV", "abc", "XX"}, std::string("XIV = 14\n") + complaint_line, 1},
    {"rejects_first_argument", {"M3", "X"}, complaint_line, 1},
    {"empty_argument", {""}, " = 0\n", 0},
    {"leading_hyphen_is_a_numeral_and_rejected", {"-X"}, complaint_line, 1},
    {"version_flag_is_a_numeral_and_rejected", {"--version"}, complaint_line, 1},
    {"twenty_seven_M", {"MMMMMMMMMMMMMMMMMMMMMMMMMMM"}, "MMMMMMMMMMMMMMMMMMMMMMMMMMM = 27000\n", 0},
    {"lenient_reading", {"IIII", "IM", "IXL"}, "IIII = 4\nIM = 1001\nIXL = 59\n", 0},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DriverCase& row, std::ostream* os)
{
    *os << row.name;
}

class DriverTable : public testing::TestWithParam<DriverCase> {};

TEST_P(DriverTable, WritesExactOutputAndStatus)
{
    const DriverCase& row = GetParam();
    // The program name comes first, as in main, so a row without arguments still passes one entry.
    std::vector<const char*> argv{"quorbel"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());

    const auto outcome = run_driver(argv);
    EXPECT_EQ(outcome.out, row.out);
    // The usage and complaint texts are expected in out, so err stays empty even when the driver
    // fails.
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverTable, testing::ValuesIn(driver_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Driver, EmptyArgumentVectorWritesNothing)
{
    // Without even a program name the status is 0, unlike the 2 for a name alone.
    const auto outcome = run_driver({});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Driver, LongArgumentIsShownWholeInCapitals)
{
    // Longer than the echo's internal buffer and not a multiple of it, in alternating case.
    std::string numeral;
    for (int i = 0; i < 10'000; ++i) {
        numeral += (i % 2 == 0) ? "mD" : "Xv";
    }
    std::string capitals;
    for (int i = 0; i < 10'000; ++i) {
        capitals += (i % 2 == 0) ? "MD" : "XV";
    }
    const auto outcome = run_driver({"quorbel", numeral.c_str(), "I"});
    EXPECT_EQ(outcome.out, capitals + " = " + std::to_string(5'000 * 1'500 + 5'000 * 15) + "\nI = 1\n");
    EXPECT_EQ(outcome.status, 0);
}

} // namespace
