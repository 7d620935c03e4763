// SPDX-License-Identifier: MIT
#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "command_driver.h"

int main(int argc, char* argv[])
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
