// SPDX-License-Identifier: MIT
// The concise notations and the spreadsheet reading against tables that LibreOffice Calc computed:
// ROMAN of 0 to 4,000 in its five forms, and ARABIC of every text it takes over MDCLXVI, of every text
// of up to five of those letters, and of longer, mixed-case and non-letter texts.
#include <quorbel/quorbel.h>

#include "quorbel_test/texts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using quorbel::letter_case;
using quorbel::notation;
using quorbel::reading;

static_assert(quorbel::to_roman(499, notation::concise_4).view() == "ID");
static_assert(quorbel::to_roman(1999, notation::concise_3, letter_case::lower).view() == "mvmiv");
static_assert(quorbel::roman_length(499, notation::concise_1) == 6); // LDVLIV
static_assert(quorbel::read_numeral("IM", reading::spreadsheet).value == 999);
static_assert(quorbel::read_numeral("", reading::spreadsheet).error == quorbel::numeral_errc::none);
static_assert(quorbel::read_numeral("CMC", reading::spreadsheet).position == 2);

constexpr notation forms[] = {notation::standard, notation::concise_1, notation::concise_2,
                              notation::concise_3, notation::concise_4};
constexpr int c_forms[] = {0, QUORBEL_WRITE_CONCISE_1, QUORBEL_WRITE_CONCISE_2, QUORBEL_WRITE_CONCISE_3,
                           QUORBEL_WRITE_CONCISE_4};

std::vector<std::vector<std::string>> table(const char* name)
{
    std::ifstream file(std::string(QUORBEL_SPREADSHEET_TABLES) + "/" + name);
    EXPECT_TRUE(file) << "cannot open " << name;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            fields.push_back(line.substr(start, tab - start));
        }
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// ARABIC's answers by text: its value, or -1 where it refuses the text.
const std::unordered_map<std::string, std::int64_t>& arabic()
{
    static const auto answers = [] {
        std::unordered_map<std::string, std::int64_t> by_text;
        for (const auto& row : table("arabic.tsv")) {
            by_text[row.at(0)] = row.at(1) == "error" ? -1 : std::stoll(row.at(1));
        }
        return by_text;
    }();
    return answers;
}

std::string to_upper(std::string text)
{
    for (char& c : text) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

bool is_letter(char c)
{
    return std::string_view("IVXLCDMivxlcdm").find(c) != std::string_view::npos;
}

TEST(ExhaustiveSpreadsheet, RomanInEveryFormAndCaseIsTheSpreadsheets)
{
    const auto rows = table("roman.tsv");
    ASSERT_EQ(rows.size(), 4001U);
    for (const auto& row : rows) {
        const std::int64_t value = std::stoll(row.at(0));
        for (std::size_t form = 0; form < 5; ++form) {
            const std::string& want = row.at(1 + form);
            for (const letter_case letters : {letter_case::upper, letter_case::lower}) {
                const quorbel::roman_numeral got = quorbel::to_roman(value, forms[form], letters);
                std::array<char, QUORBEL_MAX_NUMERAL_BYTES + 1> buffer{};
                std::size_t length = 99;
                const int flags =
                    c_forms[form] | (letters == letter_case::lower ? QUORBEL_WRITE_LOWER_CASE : 0);
                const quorbel_errc c_error =
                    quorbel_to_roman(value, flags, buffer.data(), buffer.size(), &length);
                if (value < 1 || value > 3999) {
                    // ROMAN(0) is the empty text and ROMAN(4000) an error; there is no numeral of either.
                    ASSERT_EQ(want, value == 0 ? "" : "error");
                    EXPECT_EQ(got.error, quorbel::numeral_errc::out_of_range);
                    EXPECT_EQ(c_error, QUORBEL_OUT_OF_RANGE);
                    EXPECT_EQ(quorbel::roman_length(value, forms[form]), 0U);
                    continue;
                }
                const std::string expected =
                    letters == letter_case::lower ? quorbel_test::to_lower(want) : want;
                ASSERT_EQ(got.view(), expected) << "value=" << value << " form=" << form;
                ASSERT_EQ(c_error, QUORBEL_OK);
                ASSERT_EQ(std::string_view(buffer.data(), length), expected);
                ASSERT_EQ(quorbel::roman_length(value, forms[form]), expected.size());
            }
        }
    }
}

// What the spreadsheet reading must answer for `text`, from ARABIC's: its value, or where it is refused.
// A start of a text that ARABIC takes is taken too (every text in the table confirms it for up to five
// letters), and the table holds every text it takes over the capitals, so the refusal comes after the
// longest start found in it, or at the first byte that is no letter, whichever comes first.
quorbel::numeral_reading expected_reading(const std::string& text)
{
    const auto& answers = arabic();
    const std::int64_t value = answers.at(text);
    if (value >= 0) {
        return {value, quorbel::numeral_errc::none, text.size()};
    }
    const std::string capitals = to_upper(text);
    std::size_t taken = 0;
    while (taken < text.size() && is_letter(text[taken])) {
        const auto start = answers.find(capitals.substr(0, taken + 1));
        if (start == answers.end() || start->second < 0) {
            return {0, quorbel::numeral_errc::not_standard, taken};
        }
        ++taken;
    }
    return {0, quorbel::numeral_errc::invalid_character, taken};
}

TEST(ExhaustiveSpreadsheet, ArabicTakesExactlyWhatTheSpreadsheetTakes)
{
    std::size_t taken = 0;
    for (const auto& [text, value] : arabic()) {
        const quorbel::numeral_reading want = expected_reading(text);
        const quorbel::numeral_reading got = quorbel::read_numeral(text, reading::spreadsheet);
        ASSERT_EQ(got.error, want.error) << "text=" << text;
        ASSERT_EQ(got.value, want.value) << "text=" << text;
        ASSERT_EQ(got.position, want.position) << "text=" << text;

        std::int64_t c_value = -1;
        std::size_t c_position = 99;
        const quorbel_errc c_error =
            quorbel_read_numeral(text.data(), text.size(), QUORBEL_READ_SPREADSHEET, &c_value, &c_position);
        ASSERT_EQ(int(c_error), int(want.error)) << "text=" << text;
        ASSERT_EQ(c_value, want.value);
        ASSERT_EQ(c_position, want.position);
        taken += value >= 0 ? 1 : 0;
    }
    EXPECT_GT(taken, 11000U); // every text over the capitals that ARABIC takes is in the table
}

TEST(ExhaustiveSpreadsheet, StartsOfTakenTextsAreTaken)
{
    for (const auto& [text, value] : arabic()) {
        if (value < 0 || to_upper(text) != text) {
            continue;
        }
        for (std::size_t length = 0; length < text.size(); ++length) {
            const auto start = arabic().find(text.substr(0, length));
            ASSERT_NE(start, arabic().end()) << "a start of " << text << " is missing";
            ASSERT_GE(start->second, 0) << text.substr(0, length) << " is refused, " << text << " taken";
        }
    }
}

TEST(Spreadsheet, ReadingsOfThreeKindsThatDiffer)
{
    struct Row {
        const char* text;
        std::int64_t spreadsheet; // -1 where refused
        std::int64_t standard;
    };
    const Row rows[] = {{"IM", 999, -1}, {"VIV", 9, -1},  {"IIII", 4, -1},  {"DCD", 900, -1},
                        {"XIX", 19, 19}, {"IIX", -1, -1}, {"MMMM", -1, -1}, {"XLX", -1, -1}};
    for (const Row& row : rows) {
        const auto spreadsheet = quorbel::read_numeral(row.text, reading::spreadsheet);
        const auto standard = quorbel::read_numeral(row.text, reading::standard);
        EXPECT_EQ(spreadsheet ? spreadsheet.value : -1, row.spreadsheet) << row.text;
        EXPECT_EQ(standard ? standard.value : -1, row.standard) << row.text;
    }
}

TEST(Spreadsheet, FromRomanAndFindTakeTheReading)
{
    const std::string_view text = "IM, then VIV";
    std::int64_t value = 0;
    const auto parsed =
        quorbel::from_roman(text.data(), text.data() + text.size(), value, reading::spreadsheet);
    EXPECT_EQ(parsed.ptr, text.data() + 2);
    EXPECT_EQ(value, 999);

    // IIX is refused whole, so its longest start that is taken is read: II.
    const std::string_view refused = "IIX";
    EXPECT_EQ(quorbel::from_roman(refused.data(), refused.data() + 3, value, reading::spreadsheet).ptr,
              refused.data() + 2);
    EXPECT_EQ(value, 2);

    std::vector<std::int64_t> found;
    for (const quorbel::found_numeral numeral :
         quorbel::numerals_in("IM, IIX or viv", {reading::spreadsheet})) {
        found.push_back(numeral.value);
    }
    EXPECT_EQ(found, (std::vector<std::int64_t>{999, 9}));

    std::size_t offset = 0;
    std::int64_t c_value = 0;
    EXPECT_EQ(quorbel_find_numeral("a VL", 4, 0, QUORBEL_READ_SPREADSHEET, 0, &offset, nullptr, &c_value), 1);
    EXPECT_EQ(offset, 2U);
    EXPECT_EQ(c_value, 45);
}

TEST(Spreadsheet, FormsDoNotCombineWithTheVinculumOrEachOther)
{
    const int flag_sets[] = {QUORBEL_WRITE_VINCULUM | QUORBEL_WRITE_CONCISE_1,
                             QUORBEL_WRITE_CONCISE_1 | QUORBEL_WRITE_CONCISE_2,
                             QUORBEL_WRITE_CONCISE_4 | QUORBEL_WRITE_CONCISE_3 | QUORBEL_WRITE_LOWER_CASE,
                             256, QUORBEL_WRITE_NUMBER_FORMS | QUORBEL_WRITE_WHOLE_NUMBER_FORMS};
    for (const int flags : flag_sets) {
        char buffer[QUORBEL_MAX_NUMERAL_BYTES] = {'#'};
        std::size_t length = 99;
        EXPECT_EQ(quorbel_to_roman(499, flags, buffer, sizeof buffer, &length), QUORBEL_OUT_OF_RANGE)
            << flags;
        EXPECT_EQ(length, 0U);
        EXPECT_EQ(buffer[0], '#');
    }
    EXPECT_EQ(quorbel::to_roman(4000, notation::concise_1).error, quorbel::numeral_errc::out_of_range);
}

} // namespace
