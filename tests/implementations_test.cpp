// SPDX-License-Identifier: MIT
// Each implementation against the oracle's lenient reading, through the public functions: every short
// pattern across the registers' and blocks' edges, and seeded random texts of many lengths and
// alphabets, as views and zero-terminated, in blocks of exactly their size.
#include "quorbel_test/buffers.h"
#include "quorbel_test/each_implementation.h"
#include "quorbel_test/oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <quorbel/quorbel.h>

namespace {

using quorbel::numeral_reading;
using quorbel_test::lenient_reading;

// Compares every lenient entry on `text` with the oracle; returns a failure message, or "" when they agree.
std::string disagreement(std::string_view text)
{
    const numeral_reading expected = lenient_reading(text);
    const auto view = quorbel_test::exact_view(text);
    const numeral_reading got = quorbel::read_numeral({view.get(), text.size()});
    if (got.error != expected.error || got.position != expected.position || got.value != expected.value) {
        return "read_numeral: value " + std::to_string(got.value) + " at " + std::to_string(got.position) +
               ", expected " + std::to_string(expected.value) + " at " + std::to_string(expected.position);
    }
    // A zero-terminated text ends at its first zero byte.
    const std::string_view before_zero = text.substr(0, text.find('\0'));
    const numeral_reading expected_total = lenient_reading(before_zero);
    const auto zero_terminated = quorbel_test::exact_zero_terminated(before_zero);
    const auto total = quorbel::numeral_value(zero_terminated.get());
    if (total.has_value() != bool(expected_total) || (total && *total != expected_total.value)) {
        return "numeral_value on the zero-terminated text";
    }
    std::int64_t c_total = -1;
    const int status = quorbel_numeral_value(zero_terminated.get(), &c_total);
    if (status != (expected_total ? 0 : -1) || (expected_total && c_total != expected_total.value)) {
        return "quorbel_numeral_value";
    }
    return "";
}

class Lenient : public quorbel_test::EachImplementation {};
// What takes seconds natively and minutes under valgrind or an emulator; tests/CMakeLists.txt labels
// a suite by the start of its name.
class ExhaustiveLenient : public Lenient {};
class SlowLenient : public Lenient {};

TEST_P(Lenient, WorkedExampleOfTheNeighbourRule)
{
    // I X C M I V: opens 1 1 1 . 1 ., starts 1 . 1 . 1 .: IX CM IV.
    static_assert(quorbel::read_numeral("IXCMIV").value == 913);
    EXPECT_EQ(quorbel::read_numeral("IXCMIV").value, 913);
    EXPECT_EQ(quorbel::numeral_value("IXCMIV"), 913);
}

// Each pattern of `shortest` to `longest` of `symbols`, placed so that each of its bytes in turn is the
// first after each of `edges` in a text of M (which opens and closes nothing it does not stand beside),
// and the text goes on past it or ends with it.
void expect_every_pattern_agrees(std::string_view symbols, std::size_t shortest, std::size_t longest,
                                 std::initializer_list<std::size_t> edges)
{
    quorbel_test::for_each_text(symbols, shortest, longest, [&](const std::string& pattern) {
        for (const std::size_t edge : edges) {
            for (std::size_t shift = 0; shift <= pattern.size() && !testing::Test::HasFatalFailure();
                 ++shift) {
                const std::string before(edge - shift, 'M');
                for (const std::string& text :
                     {before + pattern, before + pattern + "MMMMMMMMMMMMMMMMMMMMMMMM"}) {
                    const std::string failure = disagreement(text);
                    ASSERT_EQ(failure, "") << "pattern=" << pattern << " edge=" << edge << " shift=" << shift
                                           << " length=" << text.size();
                }
            }
        }
    });
}

TEST_P(ExhaustiveLenient, EveryShortPatternAcrossEachEdge)
{
    // The letters, a small one, and a byte that shares M's low four bits: up to five, at the edges of
    // the 16-byte and 32-byte registers and of where a zero-terminated text's aligned registers begin
    // (80 or 96 bytes in, in a heap block aligned to 16).
    expect_every_pattern_agrees("IVXLCDMi-", 1, 5, {16, 32, 64, 80, 96, 128});
}

TEST_P(SlowLenient, EverySixLetterPatternAcrossEachEdge)
{
    // Six letters reach past the four that decide a letter (two before, itself, one after) on both
    // sides of an edge.
    expect_every_pattern_agrees("IVXLCDM", 6, 6, {16, 32, 80, 96});
}

TEST_P(Lenient, RandomTextsOfEveryLengthAndAlphabet)
{
    std::mt19937_64 random(20261223);
    const std::string_view alphabets[] = {quorbel_test::all_letters, quorbel_test::pair_heavy_letters, "IXC",
                                          "M", "IVXLCDM"};
    for (const std::size_t length : quorbel_test::lengths_up_to(300)) {
        for (const std::string_view alphabet : alphabets) {
            const std::string text = quorbel_test::random_text(length, alphabet, random);
            ASSERT_EQ(disagreement(text), "") << "length=" << length << " alphabet=" << alphabet;
            if (length == 0) {
                continue;
            }
            // One byte that is no letter: a zero byte, one from 0x80 up, one that shares a letter's low bits.
            std::string planted = text;
            planted[std::size_t(random() % length)] = "\0\xCC-\xE9"[random() % 4];
            ASSERT_EQ(disagreement(planted), "")
                << "length=" << length << " alphabet=" << alphabet << " planted";
        }
    }
}

TEST_P(Lenient, ABadByteIsFoundWhereItStandsInEveryRoundOfRegisters)
{
    // Past several rounds of the widest registers (ten of 32 bytes), so that the bad byte falls in a
    // later round than the first, at each place in it.
    std::mt19937_64 random(7);
    const std::string letters = quorbel_test::random_text(1500, quorbel_test::pair_heavy_letters, random);
    for (std::size_t at = 0; at < letters.size(); at += 3) {
        std::string text = letters;
        text[at] = at % 2 == 0 ? '?' : '\xCC';
        ASSERT_EQ(disagreement(text), "") << "bad byte at " << at;
    }
}

TEST_P(Lenient, ZeroTerminatedTextsAtEveryOffsetFromABoundary)
{
    // Where the first aligned loads begin and where the terminator falls move with the offset: a short
    // text may end in the first block, in the next, or past it.
    std::mt19937_64 random(16);
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string text = quorbel_test::random_text(length, quorbel_test::all_letters, random);
        std::string planted = text;
        if (length > 0) {
            planted[length - 1] = '?';
        }
        for (std::size_t offset = 0; offset < 16; ++offset) {
            alignas(64) char block[128] = {};
            for (const std::string& each : {text, planted}) {
                std::memcpy(block + offset, each.c_str(), length + 1);
                const numeral_reading expected = lenient_reading(each);
                const auto total = quorbel::numeral_value(static_cast<const char*>(block + offset));
                ASSERT_EQ(total.has_value(), bool(expected)) << each << " at offset " << offset;
                if (total) {
                    ASSERT_EQ(*total, expected.value) << each << " at offset " << offset;
                }
            }
        }
    }
}

TEST_P(Lenient, TotalGoesBeyond32Bits)
{
    // One M more than a 32-bit total can hold.
    const std::string many_m(2'147'484, 'M');
    EXPECT_EQ(quorbel::numeral_value(many_m.c_str()), std::int64_t{2'147'484'000});
    EXPECT_EQ(quorbel::numeral_value(std::string_view(many_m)), std::int64_t{2'147'484'000});
}

QUORBEL_FOR_EACH_IMPLEMENTATION(Lenient);
QUORBEL_FOR_EACH_IMPLEMENTATION(ExhaustiveLenient);

// The vinculum reading at run time, which lets the standard reading settle what it can, against the
// whole algorithm read byte by byte (quorbel::detail::read_vinculum): every text of up to five pieces
// of letters, overlines whole and halved, and a byte that is no letter, as exact-size views.
class ExhaustiveVinculum : public quorbel_test::EachImplementation {};

TEST_P(ExhaustiveVinculum, AgreesWithTheWholeAlgorithmOnEveryShortText)
{
    const std::string_view pieces[] = {"M", "C", "X", "V", "I", "D", "\xCC\x85", "\xCC", "Z"};
    std::vector<std::string> texts{""};
    for (std::size_t pieces_long = 0, first = 0; pieces_long < 5; ++pieces_long) {
        const std::size_t last = texts.size();
        for (std::size_t n = first; n < last; ++n) {
            for (const std::string_view piece : pieces) {
                texts.push_back(texts[n] + std::string(piece));
            }
        }
        first = last;
    }
    for (const std::string& text : texts) {
        const numeral_reading expected = quorbel::detail::read_vinculum(text);
        const auto view = quorbel_test::exact_view(text);
        const numeral_reading got =
            quorbel::read_numeral({view.get(), text.size()}, quorbel::reading::vinculum);
        ASSERT_TRUE(got.error == expected.error && got.position == expected.position &&
                    got.value == expected.value)
            << testing::PrintToString(text) << ": " << int(got.error) << " at " << got.position
            << ", expected " << int(expected.error) << " at " << expected.position;
    }
}

QUORBEL_FOR_EACH_IMPLEMENTATION(ExhaustiveVinculum);
QUORBEL_FOR_EACH_IMPLEMENTATION(SlowLenient);

TEST(Implementations, ThePortableOneIsAlwaysUsable)
{
    const auto usable = quorbel_test::usable_implementations();
    ASSERT_FALSE(usable.empty());
    EXPECT_EQ(std::string(usable.front()->name), "portable");
}

TEST(Implementations, ARequestIsTakenWhereTheProcessorCanRunIt)
{
    using quorbel::detail::implementation_for;
    const auto usable = quorbel_test::usable_implementations();
    const quorbel::detail::implementation* const fastest = usable.back();
    for (const quorbel::detail::implementation* way : usable) {
        EXPECT_EQ(&implementation_for(way->name), way) << way->name;
    }
    for (const char* unknown : {static_cast<const char*>(nullptr), "", "AVX2", "neon", "sse2 "}) {
        EXPECT_EQ(&implementation_for(unknown), fastest) << (unknown != nullptr ? unknown : "null");
    }
    // One that is built but that this processor cannot run is left for the fastest it can.
    for (const quorbel::detail::implementation* const* each = quorbel::detail::all_implementations;
         *each != nullptr; ++each) {
        if (!quorbel::detail::can_run(**each)) {
            EXPECT_EQ(&implementation_for((*each)->name), fastest) << (*each)->name;
        }
    }
}

TEST(Implementations, TheNameIsTheOneInUse)
{
    EXPECT_STREQ(quorbel::implementation_name(), quorbel::detail::chosen_implementation().name);
    EXPECT_STREQ(quorbel_implementation_name(), quorbel::implementation_name());
    for (const quorbel::detail::implementation* way : quorbel_test::usable_implementations()) {
        const quorbel_test::using_implementation in_use(*way);
        EXPECT_STREQ(quorbel::implementation_name(), way->name);
    }
}

} // namespace
