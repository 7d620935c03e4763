// SPDX-License-Identifier: MIT
// Zero-terminated numeral_value of this tree against an earlier commit's, in one process, each
// benchmark on both in turn (bench/against_commit.sh): on a shared machine, two builds timed in two
// runs differ by more than what is measured.
#include <quorbel/quorbel.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

std::int64_t base_numeral_value(const char* text); // against_commit_base.cpp

namespace {

std::int64_t numeral_value(const char* text)
{
    return *quorbel::numeral_value(text);
}

using reader = std::int64_t (*)(const char*);

// MCMXCIV at `offset` from a 16-byte boundary: at 12 it crosses into the next 16 bytes.
template <reader read, std::size_t offset> void mcmxciv(benchmark::State& state)
{
    alignas(16) static char text[32];
    std::memcpy(text + offset, "MCMXCIV", 8);
    const char* const volatile at = text + offset;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(at));
    }
}

// The standard numerals of 1 to 3,999 in a fixed shuffle.
template <reader read> void standard_shuffled(benchmark::State& state)
{
    static const std::vector<std::string> numerals = [] {
        std::vector<std::string> all;
        for (int number = 1; number <= 3999; ++number) {
            all.emplace_back(quorbel::to_roman(number).view());
        }
        std::shuffle(all.begin(), all.end(), std::mt19937(3999));
        return all;
    }();
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::string& numeral : numerals) {
            total += read(numeral.c_str());
        }
        benchmark::DoNotOptimize(total);
    }
}

double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(mcmxciv<numeral_value, 0>)->Name("MCMXCIV/now")->ComputeStatistics("min", fastest);
BENCHMARK(mcmxciv<base_numeral_value, 0>)->Name("MCMXCIV/base")->ComputeStatistics("min", fastest);
BENCHMARK(mcmxciv<numeral_value, 12>)->Name("MCMXCIV_at_12/now")->ComputeStatistics("min", fastest);
BENCHMARK(mcmxciv<base_numeral_value, 12>)->Name("MCMXCIV_at_12/base")->ComputeStatistics("min", fastest);
BENCHMARK(standard_shuffled<numeral_value>)->Name("standard_shuffled/now")->ComputeStatistics("min", fastest);
BENCHMARK(standard_shuffled<base_numeral_value>)
    ->Name("standard_shuffled/base")
    ->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
