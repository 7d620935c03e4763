// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "command_driver.h"
#include "windows_headers.h"

namespace {

int run(int argc, const char* const argv[])
{
#if defined(_WIN32)
    // Binary streams, so that no \r goes before each \n: the same bytes as everywhere else.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // The driver buffers its output itself. With no buffer of stdout's own behind it, a failed write
    // surfaces at the call that made it, and nothing is left over to be written after it at exit.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int status = quorbel::run_command(argc, argv, stdout, stderr);
    return quorbel::close_output(status, stdout, stderr);
}

} // namespace

#if defined(_WIN32)

namespace {

// The longest command line that Windows passes on, in UTF-16 units; UTF-8 takes at most three bytes
// for each of them, and an argument is at least one unit and a separator.
constexpr std::size_t command_line_units = 32768;
char utf8_arguments[3 * command_line_units];
const char* arguments[command_line_units / 2 + 1];

} // namespace

// The arguments as the user typed them. main() would be handed them converted to the console's code
// page, with "best fit" letters standing in for what it cannot show (ＭＣＭＸＣＩＶ becoming MCMXCIV),
// so the command takes the wide ones, split by the C runtime as main()'s are, and turns each into UTF-8
// itself: then a letter outside ASCII is refused here as on Linux. A lone surrogate becomes U+FFFD,
// refused alike. (MinGW starts wmain with -municode.)
int wmain(int argc, wchar_t* argv[])
{
    std::size_t used = 0;
    int count = 0;
    for (; count < argc && count < int(command_line_units / 2); ++count) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, argv[count], -1, utf8_arguments + used,
                                              int(sizeof utf8_arguments - used), nullptr, nullptr);
        if (bytes <= 0) {
            break; // cannot happen within Windows' own limit on a command line
        }
        arguments[count] = utf8_arguments + used;
        used += std::size_t(bytes);
    }
    arguments[count] = nullptr;
    return run(count, arguments);
}

#else

int main(int argc, char* argv[])
{
    return run(argc, argv);
}

#endif
