// SPDX-License-Identifier: MIT
// A fixed amount of one kind of work, for counting its instructions under callgrind, which gives the
// same count on every run where the time of a shared machine moves (bench/instructions.sh):
//   quorbel_fixed_work WORK   one of the names below, 50 rounds over 1 to 3,999
//   quorbel_fixed_work        the rounds without the work, to take away
#include <quorbel/quorbel.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 50;

struct work {
    const char* name;
    std::int64_t (*once)(const std::string& numeral, int number);
};

char buffer[quorbel::max_numeral_bytes];

std::int64_t written(quorbel::notation how, int number)
{
    return quorbel::to_roman(buffer, buffer + sizeof buffer, number, how).ptr - buffer;
}

const work kinds[] = {
    {"standard",
     [](const std::string& s, int) { return quorbel::read_numeral(s, quorbel::reading::standard).value; }},
    {"vinculum",
     [](const std::string& s, int) { return quorbel::read_numeral(s, quorbel::reading::vinculum).value; }},
    {"spreadsheet",
     [](const std::string& s, int) { return quorbel::read_numeral(s, quorbel::reading::spreadsheet).value; }},
    {"lenient_view", [](const std::string& s, int) { return *quorbel::numeral_value(std::string_view(s)); }},
    {"lenient_zero_terminated", [](const std::string& s, int) { return *quorbel::numeral_value(s.c_str()); }},
    {"write_standard", [](const std::string&, int n) { return written(quorbel::notation::standard, n); }},
    {"write_concise_1", [](const std::string&, int n) { return written(quorbel::notation::concise_1, n); }},
    {"write_concise_2", [](const std::string&, int n) { return written(quorbel::notation::concise_2, n); }},
    {"write_concise_3", [](const std::string&, int n) { return written(quorbel::notation::concise_3, n); }},
    {"write_concise_4", [](const std::string&, int n) { return written(quorbel::notation::concise_4, n); }},
};

} // namespace

int main(int argc, char** argv)
{
    const work* chosen = nullptr;
    for (const work& kind : kinds) {
        if (argc > 1 && std::strcmp(argv[1], kind.name) == 0) {
            chosen = &kind;
        }
    }
    if (argc > 1 && chosen == nullptr) {
        std::fprintf(stderr, "quorbel_fixed_work: no work named %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> numerals;
    for (int number = 1; number <= 3999; ++number) {
        numerals.emplace_back(quorbel::to_roman(number).view());
    }
    std::int64_t sum = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int number = 1; number <= 3999; ++number) {
            const std::string& numeral = numerals[std::size_t(number - 1)];
            sum += chosen != nullptr ? chosen->once(numeral, number) : std::int64_t(numeral.size());
        }
    }
    std::printf("%lld calls, %lld\n", chosen != nullptr ? rounds * 3999LL : 0LL, static_cast<long long>(sum));
    return 0;
}
