// SPDX-License-Identifier: MIT
// The library against its yardsticks: numeral_value and read_numeral against a bytewise reading they
// must beat (the tests' oracle) and strlen, which reads the same bytes at close to the memory's speed;
// to_roman against snprintf of the same numbers. Long texts are measured in bytes per second, short ones per
// call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "quorbel_test/implementations.h"
#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"
#include <quorbel/quorbel.h>

namespace {

constexpr std::size_t long_text_bytes = std::size_t{64} << 20;

std::string random_letters(std::size_t length)
{
    std::mt19937_64 random(20261222);
    return quorbel_test::random_text(length, quorbel_test::all_letters, random);
}

const std::string& random_text()
{
    static const std::string text = random_letters(long_text_bytes);
    return text;
}

// Random letters with a bad byte at offset 100: how soon the scan gives up.
const std::string& bad_early_text()
{
    static const std::string text = [] {
        std::string letters = random_letters(long_text_bytes);
        letters[100] = '?';
        return letters;
    }();
    return text;
}

const std::string& all_m_text()
{
    static const std::string text(long_text_bytes, 'M');
    return text;
}

// The same with one byte that is no letter at its very end: refused, after the whole text was read.
const std::string& all_m_bad_last_text()
{
    static const std::string text = std::string(long_text_bytes - 1, 'M') + "?";
    return text;
}

// 64 MiB of English-like prose: words from a fixed list, and a standard numeral every 80 words,
// about 400 bytes. Typographic prose has accented words and, between words, curly quotes and
// apostrophes, dashes, ellipses and no-break spaces, a numeral next to them as often as not.
std::string make_prose(bool typographic)
{
    static constexpr const char* words[] = {
        "the",  "of",    "and",   "to",  "in",   "a",       "is",    "that",  "for",     "it",   "as",
        "was",  "with",  "be",    "by",  "on",   "not",     "he",    "this",  "are",     "or",   "his",
        "from", "at",    "which", "but", "have", "an",      "had",   "they",  "you",     "were", "their",
        "one",  "all",   "we",    "can", "her",  "has",     "there", "been",  "if",      "more", "when",
        "will", "would", "who",   "so",  "no",   "chapter", "king",  "reign", "century", "mix"};
    static constexpr const char* accented[] = {"caf\u00e9",        "na\u00efve", "\u00fcber",
                                               "r\u00e9sum\u00e9", "\u00e9lan",  "fa\u00e7ade"};
    static constexpr const char* typographic_gaps[] = {"\u2019s ", "\u2014", " \u201c", "\u201d ",
                                                       "\u2026 ",  "\u00a0", " \u2013 "};
    std::mt19937_64 random(64);
    std::string prose;
    prose.reserve(long_text_bytes + 64);
    while (prose.size() < long_text_bytes) {
        if (random() % 80 == 0) {
            prose += quorbel_test::to_roman(int(random() % 3999) + 1);
        } else if (typographic && random() % 20 == 0) {
            prose += accented[random() % std::size(accented)];
        } else {
            prose += words[random() % std::size(words)];
        }
        if (typographic && random() % 4 == 0) {
            prose += typographic_gaps[random() % std::size(typographic_gaps)];
        } else {
            prose += random() % 12 == 0 ? ", " : " ";
        }
    }
    prose.resize(long_text_bytes);
    return prose;
}

const std::string& prose_text()
{
    static const std::string text = make_prose(false);
    return text;
}

const std::string& typographic_prose_text()
{
    static const std::string text = make_prose(true);
    return text;
}

// The typographic prose's first 256 KiB over and over, to 64 MiB: beside the prose itself, whose 64 MiB
// never repeat, it shows what a branch predictor that learns a repeated text would make of finding
// (a benchmark that loops over a short text overstates its speed so).
const std::string& repeated_typographic_prose_text()
{
    static const std::string text = [] {
        const std::string piece = typographic_prose_text().substr(0, 256 << 10);
        std::string repeated;
        repeated.reserve(long_text_bytes);
        while (repeated.size() < long_text_bytes) {
            repeated += piece;
        }
        return repeated;
    }();
    return text;
}

// Every numeral of the prose, one after another, as a caller's loop takes them.
void find_in(benchmark::State& state, const std::string& (*text_of)(), quorbel::find_options options)
{
    const std::string& text = text_of();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const quorbel::found_numeral found : quorbel::numerals_in(text, options)) {
            sum += found.value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// The 3,999 standard numerals in a fixed random order, so that no branch can learn their sequence.
const std::vector<std::string>& standard_numerals()
{
    static const std::vector<std::string> numerals = [] {
        std::vector<std::string> all;
        for (int number = 1; number <= 3999; ++number) {
            all.push_back(quorbel_test::to_roman(number));
        }
        std::shuffle(all.begin(), all.end(), std::mt19937_64(3999));
        return all;
    }();
    return numerals;
}

using Reader = std::size_t (*)(const char*);

std::size_t read_fast(const char* text)
{
    return std::size_t(*quorbel::numeral_value(text));
}
std::size_t read_fast_or_refuse(const char* text)
{
    return std::size_t(quorbel::numeral_value(text).value_or(-1));
}
// The oracle of the tests: one letter at a time, a branch on each.
std::size_t read_bytewise(const char* text)
{
    return std::size_t(quorbel_test::lenient_reading(text).value);
}
// The library's portable implementation, which has no branch on the letters.
std::size_t read_portable(const char* text)
{
    return std::size_t(quorbel::detail::read_lenient_portable(text).value);
}
// read_numeral takes a view, as a caller with a std::string has it: no strlen on the way.
using ViewReader = std::size_t (*)(std::string_view);

std::size_t read_lenient(std::string_view text)
{
    return std::size_t(quorbel::read_numeral(text).value);
}
std::size_t read_standard(std::string_view text)
{
    return std::size_t(quorbel::read_numeral(text, quorbel::reading::standard).value);
}
// With the number_forms option, as a text in Unicode's Number Forms needs it.
std::size_t read_standard_number_forms(std::string_view text)
{
    return std::size_t(quorbel::read_numeral(text, quorbel::reading::standard, quorbel::number_forms).value);
}
std::size_t read_vinculum(std::string_view text)
{
    return std::size_t(quorbel::read_numeral(text, quorbel::reading::vinculum).value);
}
std::size_t read_spreadsheet(std::string_view text)
{
    return std::size_t(quorbel::read_numeral(text, quorbel::reading::spreadsheet).value);
}
std::size_t read_strlen(const char* text)
{
    return std::strlen(text);
}

// The same over a view: no terminator to look for.
void over_view(benchmark::State& state, const std::string& text, ViewReader read)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(read(text));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void over_text(benchmark::State& state, const std::string& text, Reader read)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(read(text.c_str()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

template <typename AnyReader> void over_standard_numerals(benchmark::State& state, AnyReader read)
{
    const auto& numerals = standard_numerals();
    std::int64_t bytes = 0;
    for (const auto& numeral : numerals) {
        bytes += std::int64_t(numeral.size());
    }
    for (auto _ : state) {
        for (const auto& numeral : numerals) {
            if constexpr (std::is_same_v<AnyReader, ViewReader>) {
                benchmark::DoNotOptimize(read(numeral));
            } else {
                benchmark::DoNotOptimize(read(numeral.c_str()));
            }
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(numerals.size()));
}

// The 3,999 standard numerals in the same order, written in Unicode's Number Forms, a character a letter.
const std::vector<std::string>& standard_numerals_in_number_forms()
{
    static const std::vector<std::string> numerals = [] {
        std::vector<std::string> all;
        for (const std::string& letters : standard_numerals()) {
            const auto value = quorbel::read_numeral(letters, quorbel::reading::standard).value;
            all.emplace_back(quorbel::to_roman(value, quorbel::notation::standard,
                                               quorbel::letter_case::upper, quorbel::lettering::number_forms)
                                 .view());
        }
        return all;
    }();
    return numerals;
}

void over_number_forms_numerals(benchmark::State& state)
{
    const auto& numerals = standard_numerals_in_number_forms();
    for (auto _ : state) {
        for (const auto& numeral : numerals) {
            benchmark::DoNotOptimize(read_standard_number_forms(numeral));
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(numerals.size()));
}

// The length curve: read_numeral on a view of `state.range(0)` random letters, and strlen on the same
// text zero-terminated, both in cache up to the largest lengths.
void lenient_by_length(benchmark::State& state)
{
    const std::string text = random_letters(std::size_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(quorbel::read_numeral(text).value);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// The short texts' curve, from 14 to 64 bytes of random letters, each read at all 16 offsets from a
// 16-byte boundary in turn (where a zero-terminated text's first aligned load ends moves with them),
// zero-terminated by numeral_value or as a view by read_numeral: the time a call.
template <bool zero_terminated> void short_by_length(benchmark::State& state)
{
    const std::size_t length = std::size_t(state.range(0));
    const std::string letters = random_letters(length);
    alignas(64) char texts[16][128] = {};
    for (std::size_t offset = 0; offset < 16; ++offset) {
        std::memcpy(texts[offset] + offset, letters.data(), length); // zero after it
    }
    std::size_t offset = 0;
    for (auto _ : state) {
        const char* const text = texts[offset] + offset;
        benchmark::DoNotOptimize(text);
        if constexpr (zero_terminated) {
            benchmark::DoNotOptimize(quorbel::numeral_value(text));
        } else {
            benchmark::DoNotOptimize(quorbel::read_numeral({text, length}).value);
        }
        offset = (offset + 1) % 16;
    }
}

void strlen_by_length(benchmark::State& state)
{
    const std::string text = random_letters(std::size_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(std::strlen(text.c_str()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// 1 to 3,999 in order, or in a fixed random order, so that no branch can learn the lengths.
const std::vector<int>& numbers_to_write(bool shuffled)
{
    static const std::vector<int> in_order = [] {
        std::vector<int> all(3999);
        std::iota(all.begin(), all.end(), 1);
        return all;
    }();
    static const std::vector<int> in_random_order = [] {
        std::vector<int> all = in_order;
        std::shuffle(all.begin(), all.end(), std::mt19937_64(1994));
        return all;
    }();
    return shuffled ? in_random_order : in_order;
}

void write_numerals(benchmark::State& state, bool shuffled,
                    quorbel::notation how = quorbel::notation::standard)
{
    const std::vector<int>& numbers = numbers_to_write(shuffled);
    char buffer[quorbel::max_numeral_bytes];
    for (auto _ : state) {
        for (const int number : numbers) {
            benchmark::DoNotOptimize(quorbel::to_roman(buffer, buffer + sizeof buffer, number, how).ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 3999);
}

void write_decimals(benchmark::State& state, bool shuffled)
{
    const std::vector<int>& numbers = numbers_to_write(shuffled);
    char buffer[16];
    for (auto _ : state) {
        for (const int number : numbers) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%d", number));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 3999);
}

const std::string mcmxciv = "MCMXCIV";

BENCHMARK_CAPTURE(over_text, MCMXCIV_numeral_value, mcmxciv, read_fast);
BENCHMARK_CAPTURE(over_text, MCMXCIV_bytewise, mcmxciv, read_bytewise);
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_numeral_value, read_fast);
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_bytewise, read_bytewise);
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_read_numeral_lenient, read_lenient);
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_read_numeral_standard, read_standard);
BENCHMARK(over_number_forms_numerals)->Name("over_standard_numerals/standard_1_to_3999_in_number_forms");
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_read_numeral_vinculum, read_vinculum);
BENCHMARK_CAPTURE(over_standard_numerals, standard_1_to_3999_read_numeral_spreadsheet, read_spreadsheet);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999, false);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_concise_1, false, quorbel::notation::concise_1);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_concise_2, false, quorbel::notation::concise_2);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_concise_3, false, quorbel::notation::concise_3);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_concise_4, false, quorbel::notation::concise_4);
BENCHMARK_CAPTURE(write_decimals, snprintf_d_1_to_3999, false);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_shuffled, true);
BENCHMARK_CAPTURE(write_numerals, to_roman_1_to_3999_shuffled_concise_4, true, quorbel::notation::concise_4);
BENCHMARK_CAPTURE(write_decimals, snprintf_d_1_to_3999_shuffled, true);
BENCHMARK_CAPTURE(over_text, random_64MiB_numeral_value, random_text(), read_fast);
BENCHMARK_CAPTURE(over_view, random_64MiB_read_numeral_view, random_text(), read_lenient);
BENCHMARK_CAPTURE(over_text, random_64MiB_bytewise, random_text(), read_bytewise);
BENCHMARK_CAPTURE(over_text, random_64MiB_portable, random_text(), read_portable);
BENCHMARK_CAPTURE(over_text, random_64MiB_strlen, random_text(), read_strlen);
BENCHMARK_CAPTURE(over_text, bad_byte_at_100_of_64MiB_numeral_value, bad_early_text(), read_fast_or_refuse)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(over_text, all_M_64MiB_numeral_value, all_m_text(), read_fast);
BENCHMARK_CAPTURE(over_view, all_M_64MiB_read_numeral_view, all_m_text(), read_lenient);
BENCHMARK_CAPTURE(over_text, all_M_64MiB_bad_last_byte_numeral_value, all_m_bad_last_text(),
                  read_fast_or_refuse);
BENCHMARK_CAPTURE(over_view, all_M_64MiB_bad_last_byte_read_numeral_view, all_m_bad_last_text(),
                  read_lenient);
BENCHMARK_CAPTURE(over_text, all_M_64MiB_bytewise, all_m_text(), read_bytewise);
BENCHMARK_CAPTURE(over_text, all_M_64MiB_strlen, all_m_text(), read_strlen);
BENCHMARK(lenient_by_length)
    ->Name("length/read_numeral")
    ->RangeMultiplier(2)
    ->Range(1, 128 << 20)
    ->DenseRange(9, 15, 1)
    ->Arg(17)
    ->Arg(48);
BENCHMARK(short_by_length<true>)->Name("short/numeral_value")->DenseRange(14, 64, 1);
BENCHMARK(short_by_length<false>)->Name("short/read_numeral_view")->DenseRange(14, 64, 1);
BENCHMARK(strlen_by_length)
    ->Name("length/strlen")
    ->RangeMultiplier(2)
    ->Range(1, 128 << 20)
    ->DenseRange(9, 15, 1)
    ->Arg(17)
    ->Arg(48);
BENCHMARK_CAPTURE(find_in, prose_64MiB_find_numeral, prose_text, {});
BENCHMARK_CAPTURE(find_in, typographic_prose_64MiB_find_numeral, typographic_prose_text, {});
BENCHMARK_CAPTURE(find_in, typographic_prose_256KiB_repeated_find_numeral, repeated_typographic_prose_text,
                  {});
BENCHMARK_CAPTURE(find_in, typographic_prose_64MiB_find_numeral_capitals_only, typographic_prose_text,
                  {quorbel::reading::standard, true, false});
// With the number_forms option: the same prose holds no Number Forms, and is found as without it.
BENCHMARK_CAPTURE(find_in, typographic_prose_64MiB_find_numeral_number_forms, typographic_prose_text,
                  {quorbel::reading::standard, false, false, true});

// The lenient view along each implementation this processor can run: what a processor that lacks the
// faster ones gets.
void view_along(benchmark::State& state, const quorbel_test::implementation* way)
{
    const quorbel_test::using_implementation in_use(*way);
    over_view(state, random_text(), read_lenient);
}

const bool each_implementation_registered = [] {
    for (const quorbel_test::implementation* way : quorbel_test::usable_implementations()) {
        benchmark::RegisterBenchmark((std::string("over_view/random_64MiB_along_") + way->name).c_str(),
                                     view_along, way);
    }
    return true;
}();
BENCHMARK_CAPTURE(over_text, prose_64MiB_strlen, prose_text(), read_strlen);
BENCHMARK_CAPTURE(over_text, typographic_prose_64MiB_strlen, typographic_prose_text(), read_strlen);

} // namespace

BENCHMARK_MAIN();
