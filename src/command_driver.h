// The quorbel command, callable in process.
#ifndef QUORBEL_COMMAND_DRIVER_H
#define QUORBEL_COMMAND_DRIVER_H

#include <cstdio>

namespace quorbel {

// Runs the command on the argument vector `argv[0..argc)`, program name first. Results, the usage text
// and the complaint go to `out`; a failed write to `out` is reported as one line on `err`.
// Returns the exit status: 0 after the results, 1 after the complaint or a write error, 2 after the usage.
int run_command(int argc, const char* const argv[], std::FILE* out, std::FILE* err);

} // namespace quorbel

#endif
