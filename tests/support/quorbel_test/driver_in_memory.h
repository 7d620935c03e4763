// SPDX-License-Identifier: MIT
// Runs the command driver in process with its streams captured in memory, for the tests and the
// driver's fuzzer.
#ifndef QUORBEL_TEST_DRIVER_IN_MEMORY_H
#define QUORBEL_TEST_DRIVER_IN_MEMORY_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_driver.h"

namespace quorbel_test {

struct DriverRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the driver on `argv` (program name included; the terminating null is added as the platform
// adds it). Standard output goes to `out` when one is given, else it is captured.
inline DriverRun run_driver(const std::vector<const char*>& argv, std::FILE* out = nullptr)
{
    char* out_text = nullptr;
    char* err_text = nullptr;
    std::size_t out_size = 0;
    std::size_t err_size = 0;
    std::FILE* const captured_out = out == nullptr ? open_memstream(&out_text, &out_size) : nullptr;
    std::FILE* const err = open_memstream(&err_text, &err_size);
    std::vector<const char*> terminated = argv;
    terminated.push_back(nullptr);
    const int status = quorbel::run_command(static_cast<int>(argv.size()), terminated.data(),
                                            out != nullptr ? out : captured_out, err);
    if (captured_out != nullptr) {
        std::fclose(captured_out);
    }
    std::fclose(err);
    DriverRun run{status, out_text != nullptr ? std::string(out_text, out_size) : std::string(),
                  std::string(err_text, err_size)};
    std::free(out_text);
    std::free(err_text);
    return run;
}

} // namespace quorbel_test

#endif
