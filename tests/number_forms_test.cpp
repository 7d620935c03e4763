// SPDX-License-Identifier: MIT
// Unicode's Number Forms read as the letters they stand for, against Python's unicodedata: its
// compatibility decompositions (NFKC) and numeric values, written at build time into a table that
// this test reads (tests/support/python/number_forms_table.py). The letters themselves are read by the
// readings without the option, which the other tests hold to their own oracles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <quorbel/quorbel.h>

namespace {

using quorbel::numeral_errc;
using quorbel::reading;

constexpr reading every_reading[] = {reading::lenient, reading::standard, reading::vinculum,
                                     reading::spreadsheet};

struct unicode_facts {
    std::string nfkc;
    std::int64_t value;
};

std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

// Each Number Forms character's UTF-8, with what unicodedata says of it.
const std::map<std::string, unicode_facts>& block()
{
    static const std::map<std::string, unicode_facts> facts = [] {
        std::map<std::string, unicode_facts> read;
        std::ifstream table(QUORBEL_NUMBER_FORMS_TABLE);
        std::string utf8;
        std::string nfkc;
        std::int64_t value = 0;
        while (table >> utf8 >> nfkc >> value) {
            read[from_hex(utf8)] = {from_hex(nfkc), value};
        }
        return read;
    }();
    return facts;
}

bool all_letters(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("IVXLCDMivxlcdm") == std::string_view::npos;
}

// What a reading with the option must give: the text's characters replaced by their decompositions
// where those are letters, by M for 1,000 (ↀ, which has none), by the overlined letter of a large
// value in the vinculum reading (ↁ, 5,000, is V̅); a large value in another reading ends the reading
// there as out of its notation; any other character of the block is no numeral's. The letters are read
// without the option, and each of their positions moved back to the character it comes from.
quorbel::numeral_reading expected_reading(std::string_view text, reading how)
{
    static const std::map<std::int64_t, char> overlined = {
        {5000, 'V'}, {10000, 'X'}, {50000, 'L'}, {100000, 'C'}};
    std::string letters;
    std::vector<std::size_t> from;
    std::size_t stop = std::string_view::npos;
    for (std::size_t at = 0; at < text.size() && stop == std::string_view::npos;) {
        const auto found =
            at + 3 <= text.size() ? block().find(std::string(text.substr(at, 3))) : block().end();
        if (found == block().end()) {
            letters += text[at];
            from.push_back(at++);
            continue;
        }
        const unicode_facts& facts = found->second;
        std::string replaced;
        if (all_letters(facts.nfkc)) {
            replaced = facts.nfkc;
        } else if (facts.value == 1000) {
            replaced = "M";
        } else if (overlined.count(facts.value) != 0) {
            if (how != reading::vinculum) {
                stop = at;
                break;
            }
            replaced = std::string(1, overlined.at(facts.value)) + "\xCC\x85";
        } else {
            replaced = "?";
        }
        for (const char letter : replaced) {
            letters += letter;
            from.push_back(at);
        }
        at += 3;
    }
    from.push_back(stop != std::string_view::npos ? stop : text.size());
    const quorbel::numeral_reading read = quorbel::read_numeral(letters, how);
    if (!read) {
        return {0, read.error, from[read.position]};
    }
    if (stop != std::string_view::npos) {
        return {0, numeral_errc::not_standard, stop};
    }
    return {read.value, numeral_errc::none, text.size()};
}

// The starts of the text's characters after the first, and its end: where from_roman may stop.
std::vector<std::size_t> character_ends(std::string_view text)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = 0; at < text.size();) {
        at += at + 3 <= text.size() && block().count(std::string(text.substr(at, 3))) != 0 ? 3 : 1;
        ends.push_back(at);
    }
    return ends;
}

auto as_tuple(const quorbel::numeral_reading& read)
{
    return std::tuple(read.value, read.error, read.position);
}

void expect_read_as_unicode_says(std::string_view text)
{
    for (const reading how : every_reading) {
        SCOPED_TRACE(testing::Message() << "reading " << int(how) << " of \"" << text << '"');
        const quorbel::numeral_reading expected = expected_reading(text, how);
        EXPECT_EQ(as_tuple(quorbel::read_numeral(text, how, quorbel::number_forms)), as_tuple(expected));
        // from_roman: the longest start that ends between two characters and reads whole.
        std::int64_t value = -1;
        const quorbel::parse_result parsed =
            quorbel::from_roman(text.data(), text.data() + text.size(), value, how, quorbel::number_forms);
        const std::vector<std::size_t> ends = character_ends(text);
        auto longest = ends.rbegin();
        while (longest != ends.rend() && !expected_reading(text.substr(0, *longest), how)) {
            ++longest;
        }
        if (longest == ends.rend()) {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(parsed.ptr, text.data());
        } else {
            ASSERT_TRUE(parsed);
            EXPECT_EQ(std::size_t(parsed.ptr - text.data()), *longest);
            EXPECT_EQ(value, expected_reading(text.substr(0, *longest), how).value);
        }
    }
}

TEST(NumberForms, TheTableHoldsTheWholeBlock)
{
    ASSERT_EQ(block().size(), 0x2189U - 0x2160U);
    EXPECT_EQ(block().at("\u216B").nfkc, "XII");
    EXPECT_EQ(block().at("\u2181").value, 5000);
}

TEST(NumberForms, EachCharacterOfTheBlockAloneAndBetweenLetters)
{
    for (const auto& [character, facts] : block()) {
        for (const std::string& text : {character, "M" + character, character + "I", "X" + character + "V",
                                        character + character, "I\xCC\x85" + character, character + "!"}) {
            expect_read_as_unicode_says(text);
        }
    }
}

TEST(NumberForms, WorkedExamples)
{
    const struct {
        std::string_view text;
        reading how;
        std::int64_t value;
        numeral_errc error;
        std::size_t position;
    } cases[] = {
        {"\u216F\u216D\u216F\u2169\u216D\u2163", reading::standard, 1994, numeral_errc::none, 18}, // ⅯⅭⅯⅩⅭⅣ
        {"\u216F\u217D\u217F\u2179\u217D\u2173", reading::standard, 1994, numeral_errc::none, 18}, // Ⅿⅽⅿⅹⅽⅳ
        {"MCMXC\u2163", reading::standard, 1994, numeral_errc::none, 8},
        {"\u216B", reading::standard, 12, numeral_errc::none, 3},                 // Ⅻ
        {"X\u2162I", reading::standard, 0, numeral_errc::not_standard, 4},        // XIIII: at Ⅰ
        {"I\u2163", reading::standard, 0, numeral_errc::not_standard, 1},         // IIV: inside Ⅳ, at Ⅳ
        {"\u2181", reading::vinculum, 5000, numeral_errc::none, 3},               // ↁ
        {"\u2160\xCC\x85\u2181", reading::vinculum, 4000, numeral_errc::none, 8}, // Ⅰ̅ↁ
        {"X\u2181", reading::standard, 0, numeral_errc::not_standard, 1},         // out of the notation
        {"\u2185", reading::lenient, 0, numeral_errc::invalid_character, 0},      // ↅ is no numeral's
        {"\u2166\u2166", reading::lenient, 12, numeral_errc::none, 6},            // ⅦⅦ: VI IV I I
        {"\u2160\u2169", reading::lenient, 9, numeral_errc::none, 6},             // ⅠⅩ: a pair across two
        {"\u2160M", reading::spreadsheet, 999, numeral_errc::none, 4},            // ⅠM
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(as_tuple(quorbel::read_numeral(each.text, each.how, quorbel::number_forms)),
                  std::tuple(each.value, each.error, each.position));
    }
    // Without the option nothing changes: a Number Forms character is one no reading takes.
    EXPECT_EQ(as_tuple(quorbel::read_numeral("\u216B", reading::standard)),
              std::tuple(std::int64_t{0}, numeral_errc::invalid_character, std::size_t{0}));
}

TEST(NumberForms, ThroughTheCInterface)
{
    const std::string_view text = "MCMXC\u2163 and";
    std::int64_t value = 0;
    std::size_t position = 0;
    EXPECT_EQ(quorbel_read_numeral(text.data(), 8, QUORBEL_READ_STANDARD | QUORBEL_READ_NUMBER_FORMS, &value,
                                   &position),
              QUORBEL_OK);
    EXPECT_EQ(std::pair(value, position), std::pair(std::int64_t{1994}, std::size_t{8}));
    EXPECT_EQ(quorbel_read_numeral(text.data(), 8, QUORBEL_READ_STANDARD, &value, &position),
              QUORBEL_INVALID_CHARACTER);
    EXPECT_EQ(position, 5U);
    std::size_t consumed = 0;
    EXPECT_EQ(quorbel_from_roman(text.data(), text.size(), QUORBEL_READ_VINCULUM | QUORBEL_READ_NUMBER_FORMS,
                                 &value, &consumed),
              QUORBEL_OK);
    EXPECT_EQ(std::pair(value, consumed), std::pair(std::int64_t{1994}, std::size_t{8}));
    // Finding takes it as a flag of its own; as a reading's it is unknown there.
    std::size_t offset = 0;
    std::size_t numeral_length = 0;
    EXPECT_EQ(quorbel_find_numeral(text.data(), text.size(), 0, QUORBEL_READ_STANDARD,
                                   QUORBEL_FIND_NUMBER_FORMS, &offset, &numeral_length, &value),
              1);
    EXPECT_EQ(std::tuple(offset, numeral_length, value),
              std::tuple(std::size_t{0}, std::size_t{8}, std::int64_t{1994}));
    EXPECT_EQ(quorbel_find_numeral(text.data(), text.size(), 0,
                                   QUORBEL_READ_STANDARD | QUORBEL_READ_NUMBER_FORMS, 0, nullptr, nullptr,
                                   nullptr),
              -1);
}

// A text of Number Forms as unicodedata decomposes it, and the large forms, which have no
// decomposition, as the vinculum's overlined letters.
std::string decomposed(std::string_view text)
{
    static const std::map<std::int64_t, std::string> overlined = {
        {5000, "V\xCC\x85"}, {10000, "X\xCC\x85"}, {50000, "L\xCC\x85"}, {100000, "C\xCC\x85"}};
    std::string letters;
    for (std::size_t at = 0; at < text.size();) {
        const auto found =
            at + 3 <= text.size() ? block().find(std::string(text.substr(at, 3))) : block().end();
        if (found == block().end()) {
            letters += text[at++];
        } else {
            letters += overlined.count(found->second.value) != 0 ? overlined.at(found->second.value)
                                                                 : found->second.nfkc;
            at += 3;
        }
    }
    return letters;
}

// Every standard numeral, and the vinculum's up to 3,999,999, written in both letterings and cases:
// each decomposes to the numeral in letters (whole, 1 to 12 are one character each) and reads back.
TEST(NumberForms, EveryNumeralWrittenInBothLetterings)
{
    using quorbel::letter_case;
    using quorbel::lettering;
    using quorbel::notation;
    for (const notation how : {notation::standard, notation::vinculum}) {
        const std::int64_t highest = how == notation::vinculum ? 3'999'999 : 3'999;
        const reading read_as = how == notation::vinculum ? reading::vinculum : reading::standard;
        std::size_t longest = 0;
        for (std::int64_t value = 1; value <= highest; value += value < 5000 ? 1 : 97) {
            for (const letter_case letters : {letter_case::upper, letter_case::lower}) {
                const quorbel::roman_numeral plain = quorbel::to_roman(value, how, letters);
                for (const lettering forms : {lettering::number_forms, lettering::whole_number_forms}) {
                    const quorbel::roman_numeral numeral = quorbel::to_roman(value, how, letters, forms);
                    ASSERT_TRUE(numeral) << value;
                    longest = std::max(longest, numeral.size());
                    // ↁ ↂ ↇ ↈ have no small forms: in small letters they are the capitals' overlined letters.
                    std::string expected(plain.view());
                    std::string got = decomposed(numeral.view());
                    if (letters == letter_case::lower) {
                        std::transform(got.begin(), got.end(), got.begin(), [](char byte) {
                            return byte >= 'A' && byte <= 'Z' ? char(byte | 0x20) : byte;
                        });
                    }
                    EXPECT_EQ(got, expected) << value;
                    EXPECT_EQ(quorbel::read_numeral(numeral.view(), read_as, quorbel::number_forms).value,
                              value);
                    if (forms == lettering::whole_number_forms && value <= 12) {
                        EXPECT_EQ(numeral.size(), 3U) << value;
                    }
                }
            }
        }
        EXPECT_LE(longest, quorbel::max_numeral_bytes);
    }
    EXPECT_EQ(quorbel::to_roman(1994, notation::standard, letter_case::upper, lettering::number_forms).view(),
              "\u216F\u216D\u216F\u2169\u216D\u2160\u2164"); // ⅯⅭⅯⅩⅭⅠⅤ: a character a letter
    EXPECT_EQ(quorbel::to_roman(4000, notation::vinculum, letter_case::upper, lettering::number_forms).view(),
              "\u2160\xCC\x85\u2181"); // Ⅰ̅ↁ
    EXPECT_EQ(
        quorbel::to_roman(3'888'888, notation::vinculum, letter_case::upper, lettering::number_forms).size(),
        95U);
    EXPECT_EQ(quorbel::to_roman(4000, notation::standard, letter_case::upper, lettering::number_forms).error,
              numeral_errc::out_of_range);
    EXPECT_EQ(quorbel::to_roman(1, notation::standard, letter_case::upper, lettering(7)).error,
              numeral_errc::out_of_range);
    char small[8];
    EXPECT_EQ(quorbel::to_roman(small, small + sizeof small, 1994, notation::standard, letter_case::upper,
                                lettering::number_forms)
                  .error,
              numeral_errc::no_room);
}

// A long lenient text goes in pieces, each cut where no pair spans two: the pieces add up.
TEST(NumberForms, ALongLenientTextInPieces)
{
    std::string text;
    for (int n = 0; n < 500; ++n) {
        text += n % 3 == 0 ? "\u2160\u2169" : n % 3 == 1 ? "C\u216F" : "\u2163X"; // ⅠⅩ, CⅯ, ⅣX
    }
    expect_read_as_unicode_says(text);
    const quorbel::numeral_reading read =
        quorbel::read_numeral(text, reading::lenient, quorbel::number_forms);
    EXPECT_EQ(read.value, 167 * 9 + 167 * 900 + 166 * 14);
    text += "\u2185";
    EXPECT_EQ(as_tuple(quorbel::read_numeral(text, reading::lenient, quorbel::number_forms)),
              std::tuple(std::int64_t{0}, numeral_errc::invalid_character, text.size() - 3));
}

// Every text of up to four characters over the block's capitals, ↀ to ↈ and the seven letters.
TEST(SlowNumberForms, EveryShortTextOfFormsAndLetters)
{
    std::vector<std::string> symbols = {"I", "V", "X", "L", "C", "D", "M"};
    for (const auto& [character, facts] : block()) {
        const auto last = static_cast<unsigned char>(character[2]);
        if (!(character[1] == '\x85' && last >= 0xB0)) { // the small ones are read as the capitals are
            symbols.push_back(character);
        }
    }
    std::vector<std::string> texts = {""};
    for (std::size_t length = 1, first = 0; length <= 4; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t n = first; n < end; ++n) {
            for (const std::string& symbol : symbols) {
                texts.push_back(texts[n] + symbol);
            }
        }
        first = end;
    }
    for (const std::string& text : texts) {
        expect_read_as_unicode_says(text);
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
