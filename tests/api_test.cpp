// SPDX-License-Identifier: MIT
// from_roman, the numeral as a value, roman_length and find_numeral, each against an oracle written
// here: the set of standard numerals, the buffer form of to_roman, and a plain loop over words.
#include "quorbel_test/each_implementation.h"
#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <quorbel/quorbel.h>

namespace {

using quorbel::find_options;
using quorbel::found_numeral;
using quorbel::letter_case;
using quorbel::notation;
using quorbel::numeral_errc;
using quorbel::reading;

// Everything here works in constant expressions too.
static_assert(quorbel::to_roman(1994).view() == "MCMXCIV");
// U+0305, the combining overline, is CC 85 in UTF-8, so a letter with an overline takes three
// bytes. 4000 is IV with both letters overlined, six bytes in all, and lower case changes the
// letters but not the marks.
static_assert(quorbel::to_roman(4000, notation::vinculum, letter_case::lower).view() == "i\xCC\x85v\xCC\x85");
static_assert(!quorbel::to_roman(0) && quorbel::to_roman(0).error == numeral_errc::out_of_range);
// 3888 is MMMDCCCLXXXVIII, 3 + 4 + 4 + 4 = 15 letters. In vinculum 3888888 writes the same 15
// letters overlined at three bytes each, then the 12 of DCCCLXXXVIII: 45 + 12 = 57. The length
// counts bytes, not letters.
static_assert(quorbel::roman_length(3888) == 15 && quorbel::roman_length(3888888, notation::vinculum) == 57);
// A value the notation cannot write has length 0; standard notation ends at 3999.
static_assert(quorbel::roman_length(4000) == 0);
static_assert(quorbel::read_numeral("XIV", reading::standard) &&
              !quorbel::read_numeral("IIII", reading::standard));
static_assert([] {
    std::int64_t value = 0;
    const char text[] = "MCMXCIV, month";
    // The end leaves out the terminator. Reading stops at the comma, so ptr is 7 bytes in, one
    // past the last V, as with std::from_chars.
    const auto result = quorbel::from_roman(text, text + sizeof text - 1, value);
    return result && result.ptr == text + 7 && value == 1994;
}());
static_assert(quorbel::find_numeral("Louis XIV's").offset == 6 &&
              quorbel::find_numeral("Louis XIV's").value == 14);
// More numerals than a range takes in one call: 20 times I, then MIX.
static_assert([] {
    // The total gives away a numeral lost or read twice where the range fetches more: 20 times 1
    // plus 1009 for MIX.
    std::int64_t sum = 0;
    for (const quorbel::found_numeral found :
         quorbel::numerals_in("I I I I I I I I I I I I I I I I I I I I MIX")) {
        sum += found.value;
    }
    return sum;
}() == 20 + 1009);

// Eleven symbols in texts of zero to five make 177156 texts, few enough to try them all. The
// lower-case x checks that case does not matter, and the comma, the space and the lone CC byte are
// three ways for a numeral to end.
TEST(FromRoman, TakesTheLongestStandardStartOfEveryShortText)
{
    // Every text of up to five symbols, the letters and a few bytes that end a numeral.
    quorbel_test::for_each_text("IVXLCDMx, \xCC", 0, 5, [](const std::string& text) {
        // An ASSERT inside the lambda returns from the lambda alone, so the enumeration would go
        // on and report failure after failure. This check makes the remaining calls do nothing
        // once one text has failed.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        const std::size_t expected = quorbel_test::longest_standard_start(text);
        // No numeral has a negative value, so -5 still being there after the call proves that a
        // failed reading stored nothing.
        std::int64_t value = -5;
        const auto result = quorbel::from_roman(text.data(), text.data() + text.size(), value);
        ASSERT_EQ(std::size_t(result.ptr - text.data()), expected) << "text=" << text;
        if (expected == 0) {
            const bool letter_first =
                !text.empty() && std::string_view("IVXLCDMx").find(text[0]) != std::string_view::npos;
            ASSERT_FALSE(result) << "text=" << text;
            // The two errors are told apart by the first byte: an empty text is not_standard,
            // while one that starts with a comma, a space or CC is invalid_character.
            ASSERT_EQ(result.error, letter_first || text.empty() ? numeral_errc::not_standard
                                                                 : numeral_errc::invalid_character);
            ASSERT_EQ(value, -5) << "the value is left as it was";
        } else {
            ASSERT_TRUE(result) << "text=" << text;
            // The value is checked against read_numeral on just the accepted start, so the prefix
            // reader and the whole-text reader have to agree on it.
            ASSERT_EQ(value, quorbel::read_numeral(text.substr(0, expected), reading::standard).value);
        }
    });
}

// One text, the reading to use and what must come back. When consumed is 0 the value of the row is
// ignored, since the test then expects the output variable to be untouched.
struct FromRomanCase {
    const char* text;
    reading how;
    std::int64_t value;
    std::size_t consumed; // 0: no numeral
};

TEST(FromRoman, Readings)
{
    const FromRomanCase rows[] = {
        {"MCMXCIV, month", reading::standard, 1994, 7},
        {"IIII", reading::standard, 3, 3},
        {"MCMXCIVI", reading::standard, 1994, 7},
        {"IIII and", reading::lenient, 4, 4},
        {"IMx-", reading::lenient, 1011, 3},
        {"I\xCC\x85V\xCC\x85I.", reading::vinculum, 4001, 7},
        {"I\xCC\x85 no", reading::vinculum, 1, 1}, // I alone, as the overline makes no whole numeral
        {"-X", reading::lenient, 0, 0},
    };
    for (const FromRomanCase& row : rows) {
        const std::string_view text = row.text;
        std::int64_t value = -1;
        const auto result = quorbel::from_roman(text.data(), text.data() + text.size(), value, row.how);
        EXPECT_EQ(std::size_t(result.ptr - text.data()), row.consumed) << row.text;
        EXPECT_EQ(bool(result), row.consumed != 0) << row.text;
        // On failure the value keeps its -1, and the C call below must do the same.
        // quorbel_read_numeral differs here: it stores 0 when it fails.
        EXPECT_EQ(value, row.consumed != 0 ? row.value : -1) << row.text;

        std::int64_t c_value = -1;
        // 99 is no row's count, so the check below also proves that the C call stores consumed on
        // failure, where it has to be 0.
        std::size_t consumed = 99;
        const quorbel_errc code =
            quorbel_from_roman(text.data(), text.size(), int(row.how), &c_value, &consumed);
        // Both enums are compared as int, so the C error codes and those of numeral_errc must keep
        // the same numbers.
        EXPECT_EQ(int(code), int(result.error)) << row.text;
        EXPECT_EQ(consumed, row.consumed) << row.text;
        EXPECT_EQ(c_value, row.consumed != 0 ? row.value : -1) << row.text;
    }
    std::int64_t value = 0;
    // 9 is no reading, which is an error of its own even though X is a numeral. The null pointer
    // shows that the consumed count may be left out.
    EXPECT_EQ(quorbel_from_roman("X", 1, 9, &value, nullptr), QUORBEL_OUT_OF_RANGE);
}

TEST(RomanNumeral, MatchesTheBufferFormForEveryValue)
{
    for (const notation how : {notation::standard, notation::vinculum}) {
        const std::int64_t highest = how == notation::vinculum ? 3'999'999 : 3'999;
        // Steps of 1 below 5000 take in 0, every standard value and 4000, the first value standard
        // notation refuses. From 5000 on steps of 7 keep the vinculum run short; 7 shares no
        // factor with 10, so the last digits still vary.
        for (std::int64_t value = 0; value <= highest + 1; value += value < 5000 ? 1 : 7) {
            for (const letter_case letters : {letter_case::upper, letter_case::lower}) {
                // The buffer has no byte set aside for a terminator: this form writes none, and
                // its result is the range from buffer to ptr. That is why the comparison below
                // builds a view from ptr and does not treat buffer as a C string.
                char buffer[quorbel::max_numeral_bytes];
                const auto written = quorbel::to_roman(buffer, buffer + sizeof buffer, value, how, letters);
                const quorbel::roman_numeral numeral = quorbel::to_roman(value, how, letters);
                ASSERT_EQ(numeral.error, written.error) << value;
                ASSERT_EQ(numeral.view(), std::string_view(buffer, std::size_t(written.ptr - buffer)))
                    << value;
                // Unlike the buffer form, the numeral object must be terminated, including when it
                // is empty after an error.
                ASSERT_EQ(numeral.c_str()[numeral.size()], '\0');
                // roman_length takes no letter case because case does not change the size. For a
                // refused value both sides have to be 0.
                ASSERT_EQ(quorbel::roman_length(value, how), numeral.size()) << value;
            }
        }
    }
}

// The casts build enum values that have no enumerator, as a caller might pass from an unchecked
// number. They must come back as out_of_range, or with ptr still at the start of the buffer, and
// must not be taken for some other notation. Passing buffer + 64 needs max_numeral_bytes to be at
// least 64.
TEST(ToRoman, UnknownNotationOrCaseWritesNothing)
{
    char buffer[quorbel::max_numeral_bytes];
    EXPECT_EQ(quorbel::to_roman(buffer, buffer + 64, 5, notation(7)).error, numeral_errc::out_of_range);
    EXPECT_EQ(quorbel::to_roman(buffer, buffer + 64, 5, notation::standard, letter_case(7)).ptr, buffer);
    EXPECT_EQ(quorbel::to_roman(5, notation(7)).error, numeral_errc::out_of_range);
    // This overload takes the letter case directly after the value, with no notation given in
    // between.
    const auto lower = quorbel::to_roman(buffer, buffer + 64, 14, letter_case::lower);
    EXPECT_EQ(std::string_view(buffer, std::size_t(lower.ptr - buffer)), "xiv");
    EXPECT_EQ(quorbel::roman_length(14, notation(7)), 0U);
}

TEST(FindNumeral, TheExampleSentence)
{
    // The sentence packs in the word rules. An apostrophe or hyphen ends a word, so XIV's and
    // LV-XI give numerals; xivth goes on with other letters and gives none. The words civil and
    // IIII are made of numeral letters but are not standard, so the default options pass over
    // them, while mix is 1009 and counts.
    const std::string_view text = "Louis XIV's mix of vi and civil I. Chapter xivth, LV-XI, caf\xC3\xA9 IIII";
    std::vector<std::string_view> words;
    for (const found_numeral found : quorbel::numerals_in(text)) {
        words.push_back(text.substr(found.offset, found.length));
    }
    EXPECT_EQ(words, (std::vector<std::string_view>{"XIV", "mix", "vi", "I", "LV", "XI"}));
    words.clear();
    // The second field asks for capitals only, which drops mix and vi from the list above and
    // leaves the rest as they were.
    for (const found_numeral found : quorbel::numerals_in(text, {reading::standard, true, false})) {
        words.push_back(text.substr(found.offset, found.length));
    }
    EXPECT_EQ(words, (std::vector<std::string_view>{"XIV", "I", "LV", "XI"}));
    // With nothing found, offset is the length of the text, here 16, so a caller that goes on from
    // offset comes to an end.
    const found_numeral none = quorbel::find_numeral("no numerals here", 0);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.offset, 16U);
    // A numeral that starts before `from` is not found from inside it.
    EXPECT_EQ(quorbel::find_numeral("XIV and X", 1).offset, 8U);
}

// A value-parameterised fixture: the TEST_P bodies on it run once for each parameter supplied by
// the macro further down, so one set of expectations holds for all the implementations.
class FindAlong : public quorbel_test::EachImplementation {};

TEST_P(FindAlong, TheWorkedExampleOfTheBlockScan)
{
    // The letter words are I, mix and vi, all numerals; "it" goes on with t.
    const std::string_view text = "I mix it, vi.";
    // Starting inside a word skips the rest of that word. From 3, inside mix, the next numeral is
    // vi at 10; from 11, inside vi, nothing is left and the result is the text's size, 13, with
    // length 0.
    const auto found_from = [text](std::size_t from) {
        const found_numeral found = quorbel::find_numeral(text, from);
        return std::pair{found.offset, found.length};
    };
    EXPECT_EQ(found_from(0), std::pair(std::size_t{0}, std::size_t{1}));
    EXPECT_EQ(found_from(1), std::pair(std::size_t{2}, std::size_t{3}));
    EXPECT_EQ(found_from(3), std::pair(std::size_t{10}, std::size_t{2}));
    EXPECT_EQ(found_from(11), std::pair(text.size(), std::size_t{0}));
    // Several at once, as a range takes them, and fewer when the text runs out.
    found_numeral found[4] = {};
    const auto standard = quorbel::reading::standard;
    ASSERT_EQ(quorbel::detail::find_numerals_at_run_time(text.data(), text.size(), 0, standard, 0, found, 2),
              2U);
    EXPECT_EQ(found[1].offset, 2U);
    EXPECT_EQ(found[1].value, 1009);
    ASSERT_EQ(quorbel::detail::find_numerals_at_run_time(text.data(), text.size(), 1, standard, 0, found, 4),
              2U);
    EXPECT_EQ(found[1].offset, 10U);
    EXPECT_EQ(found[1].value, 6);
}

TEST_P(FindAlong, AgreesWithAPlainLoopOverWordsOfProse)
{
    // The words are picked to pull the readings apart. Civil, vivid, dim, lid, mild and did
    // consist wholly of numeral letters, so lenient takes them and standard does not. Others have
    // a digit, an underscore, an overline or a two-byte letter next to numeral letters, which
    // tests where a word ends.
    const std::string_view words[] = {"the",
                                      "mix",
                                      "of",
                                      "civil",
                                      "I",
                                      "vivid",
                                      "Louis",
                                      "XIV",
                                      "chapter",
                                      "xii",
                                      "MCMXCIV",
                                      "IIII",
                                      "dim",
                                      "lid",
                                      "caf\xC3\xA9",
                                      "mild",
                                      "x_1",
                                      "M\xCC\x85",
                                      "I\xCC\x85V\xCC\x85",
                                      "mmxxiv",
                                      "LV",
                                      "vi",
                                      "did",
                                      "C3PO",
                                      "xiv's"};
    const std::string_view gaps[] = {" ", ", ", ". ", "-", "\n", "(", ") ", "'"};
    // The seed is fixed and the picks use a plain remainder. The standard fixes the numbers
    // mt19937_64 gives but not those of its distributions, so this makes the same prose on every
    // platform and a failure can be repeated.
    std::mt19937_64 random(16);
    std::string prose;
    while (prose.size() < 20000) {
        prose += words[random() % std::size(words)];
        prose += gaps[random() % std::size(gaps)];
    }
    for (const reading how : {reading::lenient, reading::standard, reading::vinculum}) {
        for (int flags = 0; flags < 4; ++flags) {
            // Bit 0 of flags sets the second option and bit 1 the third. The same number goes to
            // the C calls below, so this mapping must match the C flag bits.
            const find_options options{how, (flags & 1) != 0, (flags & 2) != 0};
            const auto expected = quorbel_test::numerals_by_words(prose, options);
            std::vector<found_numeral> got;
            for (const found_numeral found : quorbel::numerals_in(prose, options)) {
                got.push_back(found);
            }
            // The sizes must be compared first, as the loop below indexes both vectors by the same
            // n.
            ASSERT_EQ(got.size(), expected.size()) << "how=" << int(how) << " flags=" << flags;
            for (std::size_t n = 0; n < got.size(); ++n) {
                ASSERT_EQ(got[n].offset, expected[n].offset) << n;
                ASSERT_EQ(got[n].length, expected[n].length) << n;
                ASSERT_EQ(got[n].value, expected[n].value) << n;
            }
            // The C call finds the same, one after another.
            std::size_t from = 0;
            for (const found_numeral& each : expected) {
                std::size_t offset = 0, length = 0;
                std::int64_t value = 0;
                ASSERT_EQ(quorbel_find_numeral(prose.data(), prose.size(), from, int(how), flags, &offset,
                                               &length, &value),
                          1);
                ASSERT_EQ(offset, each.offset);
                ASSERT_EQ(value, each.value);
                // The next search starts at the end of this numeral. Starting at offset again
                // would find the same one.
                from = offset + length;
            }
            std::size_t offset = 0;
            // Past the last numeral the call returns 0, not -1, and still stores an offset, the
            // size of the prose.
            EXPECT_EQ(quorbel_find_numeral(prose.data(), prose.size(), from, int(how), flags, &offset,
                                           nullptr, nullptr),
                      0);
            EXPECT_EQ(offset, prose.size());
            // And all at once, whatever the room given: a batch that fills up goes on where it ended.
            for (const std::size_t room :
                 {std::size_t{1}, std::size_t{63}, std::size_t{65}, expected.size() + 1}) {
                std::vector<quorbel_found_numeral> all;
                std::size_t start = 0;
                for (;;) {
                    std::vector<quorbel_found_numeral> batch(room);
                    // The count is signed because -1 reports an unknown argument; it must be
                    // checked before it is used as a length.
                    const std::ptrdiff_t count = quorbel_find_numerals(prose.data(), prose.size(), start,
                                                                       int(how), flags, batch.data(), room);
                    ASSERT_GE(count, 0);
                    all.insert(all.end(), batch.begin(), batch.begin() + count);
                    // A batch that is not full means the text has run out. A full one may or may
                    // not be the last, so if the total is a multiple of room, one more call
                    // returns 0 and ends the loop. It also means all is not empty when back() is
                    // used below.
                    if (std::size_t(count) < room) {
                        break;
                    }
                    start = all.back().offset + all.back().length;
                }
                ASSERT_EQ(all.size(), expected.size()) << "room " << room;
                for (std::size_t n = 0; n < all.size(); ++n) {
                    ASSERT_EQ(all[n].offset, expected[n].offset) << n;
                    ASSERT_EQ(all[n].length, expected[n].length) << n;
                    ASSERT_EQ(all[n].value, expected[n].value) << n;
                }
            }
        }
    }
    // Unknown arguments are told apart from "no numeral here".
    std::size_t offset = 99;
    std::size_t length = 99;
    std::int64_t value = 99;
    EXPECT_EQ(quorbel_find_numeral("XIV", 3, 0, 1, 8, &offset, &length, &value), -1) << "an unknown flag";
    // The sum folds three checks into one: offset 3, the text's size, plus length 0 and value 0.
    // Had nothing been stored it would be 297.
    EXPECT_EQ(offset + length + std::size_t(value), 3U) << "stored as for no numeral";
    EXPECT_EQ(quorbel_find_numeral("XIV", 3, 0, 9, 0, nullptr, nullptr, nullptr), -1) << "an unknown reading";
    // The array form differs from the single one: on an unknown argument it leaves the caller's
    // array alone, so the three sevens must still add up to 21.
    quorbel_found_numeral untouched{7, 7, 7};
    EXPECT_EQ(quorbel_find_numerals("XIV", 3, 0, 1, 8, &untouched, 1), -1) << "an unknown flag";
    EXPECT_EQ(quorbel_find_numerals("XIV", 3, 0, 9, 0, &untouched, 1), -1) << "an unknown reading";
    EXPECT_EQ(untouched.offset + untouched.length + std::size_t(untouched.value), 21U) << "nothing stored";
    EXPECT_EQ(quorbel_find_numerals("XIV", 3, 0, 1, 0, nullptr, 0), 0) << "no room";
    EXPECT_EQ(quorbel_find_numeral("XIV", 3, 0, -1, 0, nullptr, nullptr, nullptr), -1)
        << "an unknown reading";
}

// Runs of M longer than a block, at every offset from a block's start, ending at the text's end, at a
// block's end or in a word: what the carry between blocks and the walk back to a run's start see.
TEST_P(FindAlong, RunsLongerThanABlock)
{
    // The lengths lie just below, at and just above 16, 64 and 128. Together with the blanks they
    // put the end of a run exactly on a boundary: 47 blanks and 17 M end at byte 64.
    const std::size_t runs[] = {15, 16, 17, 63, 64, 65, 127, 128, 150};
    const std::size_t blanks_before[] = {0, 1, 15, 16, 47, 63};
    for (const std::size_t run : runs) {
        for (const std::size_t before : blanks_before) {
            for (const std::string_view after : {"", " ", "e", " XIV", "\xCC\x85 I"}) {
                const std::string text =
                    std::string(before, ' ') + std::string(run, 'M') + std::string(after);
                for (const reading how : {reading::lenient, reading::standard, reading::vinculum}) {
                    const find_options options{how, false, false};
                    std::vector<std::pair<std::size_t, std::int64_t>> got, expected;
                    for (const found_numeral found : quorbel::numerals_in(text, options)) {
                        got.emplace_back(found.offset, found.value);
                    }
                    for (const found_numeral& each : quorbel_test::numerals_by_words(text, options)) {
                        expected.emplace_back(each.offset, each.value);
                    }
                    ASSERT_EQ(got, expected) << run << " M after " << before << ", then \"" << after << "\"";
                }
            }
        }
    }
}

// Every standard numeral in either case, and each with a letter more before or after it, which is
// mostly no numeral at all: what the reading of a numeral from the 16 bytes that end it must tell
// apart, far enough into the text to be read that way.
TEST_P(FindAlong, EveryStandardNumeralAndItsNeighbours)
{
    // The 16 blanks mean that even the first numeral has 16 bytes of text before its end.
    std::string text(16, ' ');
    for (int number = 1; number <= 3999; ++number) {
        std::string numeral = quorbel_test::to_roman(number);
        if (number % 2 == 0) {
            for (char& letter : numeral) {
                // Setting bit 0x20 turns an ASCII capital into its small letter, M (4D) into m
                // (6D). The neighbours added below stay capitals, so even numbers also give words
                // of mixed case such as iiI.
                letter = static_cast<char>(letter | 0x20);
            }
        }
        text += numeral + ' ';
        for (const char letter : std::string_view("IVXLCDM")) {
            // The order of the terms matters: the sum starts with a std::string, so each +
            // appends. A sum starting with ", " + letter would be pointer arithmetic.
            text += numeral + letter + ", " + letter + numeral + ' ';
        }
    }
    const find_options options{reading::standard, false, false};
    std::vector<std::pair<std::size_t, std::int64_t>> got, expected;
    for (const found_numeral found : quorbel::numerals_in(text, options)) {
        got.emplace_back(found.offset, found.value);
    }
    for (const found_numeral& each : quorbel_test::numerals_by_words(text, options)) {
        expected.emplace_back(each.offset, each.value);
    }
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t n = 0; n < got.size(); ++n) {
        ASSERT_EQ(got[n], expected[n]) << text.substr(expected[n].first, 16);
    }
}

// A range takes its numerals a batch at a time: none is lost or repeated where one batch ends.
TEST_P(FindAlong, EveryNumeralOnceAcrossBatches)
{
    // The counts lie around 16 and 32, with an empty text at one end and 100 numerals, several
    // fetches, at the other.
    const std::size_t counts[] = {0, 1, 15, 16, 17, 31, 32, 33, 100};
    for (const std::size_t numerals : counts) {
        std::string text;
        for (std::size_t n = 0; n < numerals; ++n) {
            // Numeral n has the value n + 1, so a value tells its own place and the loop below
            // needs no second list. The uneven separators keep the numerals from falling at
            // regular distances.
            text += quorbel_test::to_roman(int(n) + 1) + (n % 3 == 0 ? ", and " : " ");
        }
        std::int64_t next = 1;
        for (const found_numeral found : quorbel::numerals_in(text, {})) {
            ASSERT_EQ(found.value, next) << numerals;
            ++next;
        }
        EXPECT_EQ(next, std::int64_t(numerals) + 1);
    }
}

// Without this line the TEST_P bodies above would have no parameters to run with.
QUORBEL_FOR_EACH_IMPLEMENTATION(FindAlong);

TEST(Results, TestTrueOnSuccessOnly)
{
    EXPECT_TRUE(quorbel::read_numeral("XIV"));
    EXPECT_FALSE(quorbel::read_numeral("X4"));
    // Two bytes hold IV exactly, with no terminator needed; VIII takes four and must fail.
    char buffer[2];
    EXPECT_TRUE(quorbel::to_roman(buffer, buffer + 2, 4));
    EXPECT_FALSE(quorbel::to_roman(buffer, buffer + 2, 8));
}

} // namespace

namespace {

// The version is spelled twice in the header, as three numbers and as a string. Comparing both
// with the project's own catches a release that changes one and forgets the other.
TEST(Version, TheHeaderSaysTheProjectsVersion)
{
    const std::string parts = std::to_string(QUORBEL_VERSION_MAJOR) + "." +
                              std::to_string(QUORBEL_VERSION_MINOR) + "." +
                              std::to_string(QUORBEL_VERSION_PATCH);
    EXPECT_EQ(parts, QUORBEL_PROJECT_VERSION);
    EXPECT_STREQ(QUORBEL_VERSION_STRING, QUORBEL_PROJECT_VERSION);
}

} // namespace

// The entry points that the inline functions of quorbel 1.2 to 1.5 called, as those headers declared
// them: programs built with them go on running against this library.
namespace quorbel::detail {
// These declarations must keep their parameter types as they are: C++ symbol names encode them, so
// a changed type would ask the linker for a different function.
QUORBEL_API numeral_reading read_lenient(const char* text, std::size_t length) noexcept;
QUORBEL_API std::int64_t lenient_total(const char* text) noexcept;
QUORBEL_API std::size_t find_numerals(const char* text, std::size_t length, std::size_t from,
                                      find_options options, found_numeral* found,
                                      std::size_t capacity) noexcept;
} // namespace quorbel::detail

TEST(EarlierEntryPoints, AnswerAsTheirSuccessorsDo)
{
    for (const std::string_view text :
         {"MCMXCIV", "IIII", "IM", "", "XIVz", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMI"}) {
        // lenient_total takes no length and reads up to a terminator, which a string_view does not
        // promise, hence the copy.
        const std::string terminated(text);
        const auto earlier = quorbel::detail::read_lenient(text.data(), text.size());
        const auto now = quorbel::detail::read_lenient_at_run_time(text.data(), text.size());
        EXPECT_EQ(std::tuple(earlier.value, earlier.error, earlier.position),
                  std::tuple(now.value, now.error, now.position));
        EXPECT_EQ(quorbel::detail::lenient_total(terminated.c_str()),
                  quorbel::detail::lenient_total_at_run_time(terminated.c_str()));
    }
    const std::string_view prose = "I mix it, vi, XIV and xiv.";
    const quorbel::find_options capitals{quorbel::reading::lenient, true, false};
    found_numeral earlier[8] = {};
    found_numeral now[8] = {};
    const std::size_t count =
        quorbel::detail::find_numerals(prose.data(), prose.size(), 0, capitals, earlier, 8);
    // The earlier function takes the options as one struct, its successor the reading and a flag
    // word. The same wish, capitals only, is passed in both shapes and must give the same count.
    ASSERT_EQ(count, quorbel::detail::find_numerals_at_run_time(prose.data(), prose.size(), 0,
                                                                quorbel::reading::lenient,
                                                                quorbel::detail::find_capitals_only, now, 8));
    ASSERT_EQ(count, 2U); // I and XIV
    for (std::size_t n = 0; n < count; ++n) {
        EXPECT_EQ(std::tuple(earlier[n].offset, earlier[n].length, earlier[n].value),
                  std::tuple(now[n].offset, now[n].length, now[n].value));
    }
}
