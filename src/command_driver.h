// SPDX-License-Identifier: MIT
// The quorbel command, callable in process.
#ifndef QUORBEL_COMMAND_DRIVER_H
#define QUORBEL_COMMAND_DRIVER_H

#include <cstdio>

namespace quorbel {

// Runs the command on the argument vector `argv[0..argc)`, program name first. Results, the usage text
// and the complaint go to `out`, flushed as they go so that `out` holds nothing back; once a write to
// `out` has failed nothing more is written to it, and the failure is one line on `err`.
// Returns the exit status: 0 after the results, 1 after the complaint or a write error, 2 after the usage.
// The caller keeps its streams: they are neither closed nor written to afterwards.
int run_command(int argc, const char* const argv[], std::FILE* out, std::FILE* err);

// Closes `out` after run_command, and turns a failure that only the close reports into status 1 and
// one line on `err`; returns `status` otherwise. A failure run_command has reported is not reported again.
int close_output(int status, std::FILE* out, std::FILE* err);

} // namespace quorbel

#endif
