// SPDX-License-Identifier: MIT
// Where a numeral in prose begins and ends, against Python's re with Unicode word boundaries: the cases
// that tests/support/python/quorbel_words.py wrote at build time, a numeral next to every kind of
// character (punctuation, spaces, letters precomposed and decomposed, digits of other scripts, CJK,
// emoji, bytes that are no UTF-8), read along each implementation and through the C interface.
#include "quorbel_test/each_implementation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <quorbel/quorbel.h>

namespace {

using quorbel::find_options;
using quorbel::found_numeral;
using quorbel::reading;

// The rule at compile time, on the examples that a byte's high bit used to hide.
static_assert(quorbel::find_numeral("Louis XIV\u2019s").value == 14);
// U+2019 is punctuation, so it ends the word although its UTF-8 bytes all have the high bit set.
static_assert(quorbel::find_numeral("Appendix XLVIII\u2019s").value == 48);
static_assert(quorbel::find_numeral("in MMMDCCCLI\u2014the year").value == 3851);
// Offsets count bytes, not characters: the opening quotation mark takes three in UTF-8.
static_assert(quorbel::find_numeral("\u201cXIV\u201d").offset == 3);
static_assert(quorbel::find_numeral("Chapter IX\u2026").value == 9);
// The no-break space separates words just as an ASCII space does.
static_assert(quorbel::find_numeral("Henry\u00a0VIII").value == 8);
// A letter before, a combining mark inside or a byte of no well-formed character after joins the
// numeral's word, which then is no numeral.
static_assert(!quorbel::find_numeral("caf\u00e9XIV") && !quorbel::find_numeral("XI\u0301V") &&
              !quorbel::find_numeral("XIV\xff"));

// One line of the case file: the call's inputs and the numerals it must find, in order. An empty
// list means that nothing may be found.
struct found_case {
    reading how;
    int flags;
    std::string text;
    std::vector<found_numeral> expected;
};

// A line holds the reading, the flags, the text in hexadecimal, then an offset:length:value for
// each numeral. "standard 0 584956 0:3:14" becomes the text XIV with one numeral of value 14 at
// offset 0. A file that does not open yields no cases, which the test's size check catches.
std::vector<found_case> read_cases()
{
    std::vector<found_case> cases;
    std::ifstream file(QUORBEL_WORD_CASES);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string how;
        std::string hex;
        found_case each{};
        fields >> how >> each.flags >> hex;
        each.how = how == "lenient"    ? reading::lenient
                   : how == "vinculum" ? reading::vinculum
                                       : reading::standard;
        // A lone "-" stands for the empty text, since an empty field would be skipped and the next
        // one taken for it. Hexadecimal lets the text hold spaces, line ends and bytes that are no
        // UTF-8.
        for (std::size_t at = 0; hex != "-" && at + 1 < hex.size(); at += 2) {
            each.text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
        }
        std::string item;
        while (fields >> item) {
            found_numeral found{};
            unsigned long long offset = 0;
            unsigned long long length = 0;
            long long value = 0;
            // The temporaries have exactly the types the format names; std::size_t need not be
            // unsigned long long.
            if (std::sscanf(item.c_str(), "%llu:%llu:%lld", &offset, &length, &value) != 3) {
                ADD_FAILURE() << "a case that does not read: " << item;
            }
            found.offset = static_cast<std::size_t>(offset);
            found.length = static_cast<std::size_t>(length);
            found.value = value;
            each.expected.push_back(found);
        }
        cases.push_back(std::move(each));
    }
    return cases;
}

// Read once, at the first call, and shared by the runs of all implementations, so a malformed case
// is reported only in the first of them.
const std::vector<found_case>& cases()
{
    static const std::vector<found_case> all = read_cases();
    return all;
}

// Uses the case file's own offset:length:value form, so a failure can be compared with its line
// directly.
std::string shown(const std::vector<found_numeral>& numerals)
{
    std::string out;
    for (const found_numeral& n : numerals) {
        out +=
            std::to_string(n.offset) + ":" + std::to_string(n.length) + ":" + std::to_string(n.value) + " ";
    }
    return out;
}

class WordBoundaries : public quorbel_test::EachImplementation {};

TEST_P(WordBoundaries, AgreeWithPythonsRe)
{
    // With no cases the loop below would pass without checking anything.
    ASSERT_GT(cases().size(), 10000U) << "the cases were not written: " << QUORBEL_WORD_CASES;
    std::size_t differences = 0;
    for (const found_case& each : cases()) {
        // The three low bits set the switches in order: flags 5 turns on the first and the third.
        const find_options options{each.how, (each.flags & 1) != 0, (each.flags & 2) != 0,
                                   (each.flags & 4) != 0};
        std::vector<found_numeral> got;
        for (const found_numeral n : quorbel::numerals_in(each.text, options)) {
            got.push_back(n);
        }
        // Equal counts come first, which keeps the index within both lists.
        bool same = got.size() == each.expected.size();
        for (std::size_t n = 0; same && n < got.size(); ++n) {
            same = got[n].offset == each.expected[n].offset && got[n].length == each.expected[n].length &&
                   got[n].value == each.expected[n].value;
        }
        // The C call finds the first the same.
        std::size_t offset = 0;
        std::size_t length = 0;
        std::int64_t value = 0;
        // The C call takes the reading as a number and the flags undivided, so both must mean the
        // same there as in the options above. It returns 1 when it finds a numeral and 0 when not.
        const int found = quorbel_find_numeral(each.text.data(), each.text.size(), 0, int(each.how),
                                               each.flags, &offset, &length, &value);
        // The outputs are compared only where a numeral is expected.
        same =
            same && found == (each.expected.empty() ? 0 : 1) &&
            (each.expected.empty() || (offset == each.expected[0].offset && value == each.expected[0].value));
        // Every difference is counted, but only the first ten are printed; the increment happens
        // only when the results differ.
        if (!same && ++differences <= 10) {
            ADD_FAILURE() << "text " << testing::PrintToString(each.text) << ", reading " << int(each.how)
                          << ", flags " << each.flags << ": expected " << shown(each.expected) << "got "
                          << shown(got);
        }
    }
    EXPECT_EQ(differences, 0U);
}

// Without this the suite has no parameters and its test would not run.
QUORBEL_FOR_EACH_IMPLEMENTATION(WordBoundaries);

} // namespace
