// SPDX-License-Identifier: MIT
// The block scan against the bytewise reading: exhaustively on short patterns placed across a block's
// end, and on seeded random texts around block and chunk boundaries, along every path this processor
// can run.
#include "numeral_blocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <quorbel/quorbel.h>

namespace {

using quorbel::numeral_value;
using quorbel::numeral_value_bytewise;
using quorbel::detail::BlockPath;
using quorbel::detail::greedy_pair_starts;
using quorbel::detail::numeral_value_by_blocks;

TEST(GreedyPairStarts, WorkedExampleIXCMMIXCM)
{
    // text I X C M M I X C M, bit 0 first: opens 1 1 1 . . 1 1 1 ., starts 1 . 1 . . 1 . 1 .
    EXPECT_EQ(greedy_pair_starts(0b0'1110'0111, 0), std::uint64_t{0b0'1010'0101});
    EXPECT_EQ(numeral_value("IXCMMIXCM"), 2818);
}

TEST(GreedyPairStarts, FirstLetterTakenByThePreviousBlock)
{
    // XCM... after a block that ended in I: the X closes IX, so the C opens CM.
    EXPECT_EQ(greedy_pair_starts(0b011, 1), std::uint64_t{0b010});
    // A run across all 64 bits keeps every other bit, and hands a pair on from bit 63.
    EXPECT_EQ(greedy_pair_starts(~std::uint64_t{0}, 0), quorbel::detail::even_bits);
    EXPECT_EQ(greedy_pair_starts(~std::uint64_t{0}, 1), ~quorbel::detail::even_bits);
}

struct FreeDeleter {
    void operator()(char* bytes) const noexcept { std::free(bytes); }
};
using ExactCopy = std::unique_ptr<char[], FreeDeleter>;

// A zero-terminated copy in a buffer of exactly its size, so that AddressSanitizer sees any read past
// the terminator that is not meant, and starting at a block boundary, so that the blocks begin at its
// first byte as the lengths and planted bytes below expect.
ExactCopy exact_copy(const std::string& text)
{
    void* buffer = nullptr;
    if (posix_memalign(&buffer, quorbel::detail::block_bytes, text.size() + 1) != 0) {
        return nullptr;
    }
    ExactCopy copy(static_cast<char*>(buffer));
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

std::vector<BlockPath> available_paths()
{
    std::vector<BlockPath> paths;
    for (const BlockPath path : {BlockPath::plain, BlockPath::sse2, BlockPath::avx2}) {
        if (quorbel::detail::block_path_available(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::string path_name(BlockPath path)
{
    switch (path) {
    case BlockPath::plain: return "plain";
    case BlockPath::sse2: return "sse2";
    case BlockPath::avx2: return "avx2";
    }
    return "unknown";
}

class BlockPathTest : public testing::TestWithParam<BlockPath> {};

// The fourteen letters, '-' (which shares M's low four bits) and 0xE9 (a byte of 128 or above that
// shares I's): the two invalid bytes most likely to slip through a table look-up.
constexpr char symbols[] = "MDCLXVImdclxvi-\xE9";
constexpr int symbol_count = sizeof symbols - 1;

TEST_P(BlockPathTest, EveryPatternUpToSixAcrossABlockEnd)
{
    // 61 M, then the pattern: its first three bytes end the block, the rest is the tail. M opens no
    // pair, so the bytewise reading of the pattern alone plus 61000 is the whole text's total.
    constexpr int filler = 61;
    std::string text(filler, 'M');
    for (int length = 1; length <= 6; ++length) {
        text.resize(filler + std::size_t(length));
        std::vector<int> digits(std::size_t(length), 0);
        for (bool more = true; more;) {
            for (int n = 0; n < length; ++n) {
                text[std::size_t(filler + n)] = symbols[digits[std::size_t(n)]];
            }
            const auto pattern_total = numeral_value_bytewise(text.c_str() + filler);
            const auto actual = numeral_value_by_blocks(exact_copy(text).get(), GetParam());
            const bool agree = actual.has_value() == pattern_total.has_value() &&
                               (!actual || *actual == *pattern_total + 1000 * filler);
            if (!agree) {
                FAIL() << "pattern=" << text.substr(filler);
            }
            more = false;
            for (int n = 0; n < length && !more; ++n) {
                more = ++digits[std::size_t(n)] < symbol_count;
                if (!more) {
                    digits[std::size_t(n)] = 0;
                }
            }
        }
    }
}

TEST_P(BlockPathTest, PairAcrossTheFirstBoundary)
{
    // The letters up to the first 64-byte boundary are read one at a time, and a pair may take the
    // first letter after it: each pattern's first letter is the last before the boundary, for every
    // start of the text before it.
    alignas(64) char buffer[64 + 128] = {};
    for (const std::string pattern : {"IXCM", "ixcm", "XCMD", "CMM", "IVI", "CDC", "XLX"}) {
        for (std::size_t start = 1; start < 64; ++start) {
            const std::string text = std::string(63 - start, 'M') + pattern + std::string(80, 'm');
            std::memcpy(buffer + start, text.c_str(), text.size() + 1);
            const auto expected = numeral_value_bytewise(text.c_str());
            ASSERT_EQ(numeral_value_by_blocks(buffer + start, GetParam()), expected)
                << pattern << " start=" << start;
            ASSERT_EQ(numeral_value(buffer + start), expected) << pattern << " start=" << start;
        }
    }
}

TEST_P(BlockPathTest, RandomTextsAroundBlockAndChunkBoundaries)
{
    std::mt19937_64 random(20261222);
    // Openers and their partners most of the time, for long runs of would-be pairs.
    const std::string letters = "IXCixcIXCixcMDLVmdlv";
    std::uniform_int_distribution<std::size_t> pick_letter(0, letters.size() - 1);
    const std::size_t lengths[] = {63,    64,    65,    127,   128,   129,   191,   192,  1000,
                                   16383, 16384, 16385, 16447, 16448, 16449, 32768, 70001};
    for (const std::size_t length : lengths) {
        for (int round = 0; round < 8; ++round) {
            std::string text(length, ' ');
            for (char& c : text) {
                c = letters[pick_letter(random)];
            }
            std::vector<std::size_t> plant_at = {0, length - 1, length / 2};
            for (const std::size_t boundary : {63U, 64U, 127U, 128U, 16383U, 16384U}) {
                if (boundary < length) {
                    plant_at.push_back(boundary);
                }
            }
            plant_at.push_back(std::uniform_int_distribution<std::size_t>(0, length - 1)(random));

            const auto check = [&](const std::string& candidate, const char* what) {
                const auto copy = exact_copy(candidate);
                const auto expected = numeral_value_bytewise(copy.get());
                ASSERT_EQ(numeral_value_by_blocks(copy.get(), GetParam()), expected)
                    << what << " length=" << length << " round=" << round;
                ASSERT_EQ(numeral_value(copy.get()), expected) << what << " length=" << length;
            };
            check(text, "letters only");
            for (const std::size_t at : plant_at) {
                std::string planted = text;
                planted[at] = (round % 2 == 0) ? '-' : '\x8D';
                check(planted, ("invalid byte at " + std::to_string(at)).c_str());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BlockPathTest, testing::ValuesIn(available_paths()),
                         [](const auto& row) { return path_name(row.param); });

} // namespace

namespace quorbel::detail {
void PrintTo(BlockPath path, std::ostream* os)
{
    *os << path_name(path);
}
} // namespace quorbel::detail
