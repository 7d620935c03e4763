// SPDX-License-Identifier: MIT
// Runs the command driver in process with its streams captured in memory, for the tests and the
// driver's fuzzer.
#ifndef QUORBEL_TEST_DRIVER_IN_MEMORY_H
#define QUORBEL_TEST_DRIVER_IN_MEMORY_H

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <windows.h>
#endif

#include "command_driver.h"

namespace quorbel_test {

// A stream whose bytes are kept for text(): in memory where POSIX's open_memstream is, else in a
// temporary file that is gone once closed.
class CapturedStream {
public:
    CapturedStream()
    {
#if defined(_WIN32)
        // GetTempFileName makes the file, under a name no other process can be given meanwhile.
        char folder[MAX_PATH + 1] = {};
        char name[MAX_PATH + 1] = {};
        if (GetTempPathA(sizeof folder, folder) != 0 && GetTempFileNameA(folder, "qrb", 0, name) != 0) {
            stream = std::fopen(name, "w+bD"); // D: deleted when closed
        }
#else
        stream = open_memstream(&bytes, &size);
#endif
    }
    ~CapturedStream()
    {
        if (stream != nullptr) {
            std::fclose(stream);
        }
        std::free(bytes);
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    // Everything written so far; the stream can go on being written after.
    std::string text()
    {
        std::fflush(stream);
#if defined(_WIN32)
        std::string all;
        std::rewind(stream);
        char piece[4096];
        for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, stream)) > 0;) {
            all.append(piece, got);
        }
        std::fseek(stream, 0, SEEK_END);
        return all;
#else
        return std::string(bytes, size);
#endif
    }

    std::FILE* stream = nullptr;

private:
    char* bytes = nullptr;
    std::size_t size = 0;
};

struct DriverRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the driver on `argv` (program name included; the terminating null is added as the platform
// adds it). Standard output goes to `out` when one is given, else it is captured.
inline DriverRun run_driver(const std::vector<const char*>& argv, std::FILE* out = nullptr)
{
    std::optional<CapturedStream> captured_out;
    if (out == nullptr) {
        out = captured_out.emplace().stream;
    }
    CapturedStream err;
    std::vector<const char*> terminated = argv;
    terminated.push_back(nullptr);
    const int status =
        quorbel::run_command(static_cast<int>(argv.size()), terminated.data(), out, err.stream);
    return {status, captured_out ? captured_out->text() : std::string(), err.text()};
}

} // namespace quorbel_test

#endif
