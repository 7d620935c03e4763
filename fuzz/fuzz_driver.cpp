// SPDX-License-Identifier: MIT
// The command driver on any argument vector: the input split at its zero bytes into arguments. The
// output must be, line by line, each accepted argument in capitals, " = " and its total, and at the
// first rejected argument the complaint and nothing after it; the status must match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quorbel_test/command_texts.h"
#include "quorbel_test/driver_in_memory.h"
#include "quorbel_test/oracle.h"
#include <quorbel/quorbel.h>

namespace {

std::string in_capitals(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// What the command must write and return, built from the oracle's lenient reading.
int expected_run(const std::vector<std::string>& arguments, std::string& out)
{
    if (arguments.empty()) {
        out = quorbel_test::usage_text;
        return 2;
    }
    for (const std::string& argument : arguments) {
        const quorbel::numeral_reading total = quorbel_test::lenient_reading(argument.c_str());
        if (!total) {
            out += quorbel_test::complaint_text;
            return 1;
        }
        out += in_capitals(argument) + " = " + std::to_string(total.value) + "\n";
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    const auto* bytes = reinterpret_cast<const char*>(data);
    for (std::size_t start = 0; start <= size && size > 0;) {
        std::size_t end = start;
        while (end < size && bytes[end] != '\0') {
            ++end;
        }
        arguments.emplace_back(bytes + start, end - start);
        start = end + 1;
    }
    std::vector<const char*> argv{"quorbel"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const auto run = quorbel_test::run_driver(argv);

    std::string expected;
    if (run.status != expected_run(arguments, expected) || run.out != expected || !run.err.empty()) {
        __builtin_trap();
    }
    return 0;
}
