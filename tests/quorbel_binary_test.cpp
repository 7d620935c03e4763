// SPDX-License-Identifier: MIT
// Runs the built command as a real process: what only a process shows (exit status, the two streams,
// a standard output that cannot be written, the platform's limits on arguments).
#include "quorbel_test/command_texts.h"

#include <gtest/gtest.h>

#include <quorbel/quorbel.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// pipe_unread: a non-blocking pipe that is read only once the command has ended, so that a long
// output fills it and a write fails with EAGAIN.
enum class Stdout { captured, dev_full, closed, pipe_without_reader, pipe_unread };

struct Outcome {
    int status; // exit status, or 128 + signal number as a shell reports it
    std::string out;
    std::string err;
};

std::string read_all(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

// The words that run a program of the target: none, or an emulator such as qemu-s390x with its options.
const std::vector<const char*> emulator = {QUORBEL_EMULATOR};

Outcome run_quorbel(const std::vector<std::string>& arguments, Stdout where = Stdout::captured)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<char*> argv;
    for (const char* word : emulator) {
        argv.push_back(const_cast<char*>(word));
    }
    argv.push_back(const_cast<char*>(QUORBEL_BINARY));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int pipe_ends[2] = {-1, -1};
    if (where == Stdout::pipe_without_reader || where == Stdout::pipe_unread) {
        EXPECT_EQ(pipe(pipe_ends), 0);
    }
    if (where == Stdout::pipe_without_reader) {
        close(pipe_ends[0]);
        pipe_ends[0] = -1;
    }
    if (where == Stdout::pipe_unread) {
        EXPECT_EQ(fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK), 0);
    }
    char* const no_environment[] = {nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        switch (where) {
        case Stdout::captured: dup2(fileno(out), STDOUT_FILENO); break;
        case Stdout::dev_full: dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
        case Stdout::closed: close(STDOUT_FILENO); break;
        case Stdout::pipe_without_reader:
        case Stdout::pipe_unread: dup2(pipe_ends[1], STDOUT_FILENO); break;
        }
        dup2(fileno(err), STDERR_FILENO);
        // As a shell would start it, whatever the test runner does with SIGPIPE.
        signal(SIGPIPE, SIG_DFL);
        execve(argv[0], argv.data(), no_environment);
        _exit(127);
    }
    if (pipe_ends[1] != -1) {
        close(pipe_ends[1]);
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    Outcome outcome{WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status),
                    read_all(out), read_all(err)};
    if (pipe_ends[0] != -1) {
        std::FILE* const unread = fdopen(pipe_ends[0], "r");
        outcome.out = read_all(unread);
        std::fclose(unread);
    }
    std::fclose(out);
    std::fclose(err);
    return outcome;
}

const std::string usage_line(quorbel_test::usage_text);
const std::string complaint_line(quorbel_test::complaint_text);
constexpr char full_disk_line[] = "quorbel: write error: No space left on device\n";
constexpr char closed_line[] = "quorbel: write error: Bad file descriptor\n";

struct ProcessCase {
    const char* name;
    std::vector<std::string> arguments;
    Stdout where;
    std::string out;
    std::string err;
    int status;
};

const ProcessCase process_cases[] = {
    {"converts", {"MCMXCIV"}, Stdout::captured, "MCMXCIV = 1994\n", "", 0},
    {"usage", {}, Stdout::captured, usage_line, "", 2},
    {"complaint_after_earlier_lines",
     {"xiv", "MMX2", "X"},
     Stdout::captured,
     std::string("XIV = 14\n") + complaint_line,
     "",
     1},
    {"results_to_full_disk", {"MCMXCIV", "X"}, Stdout::dev_full, "", full_disk_line, 1},
    {"usage_to_full_disk", {}, Stdout::dev_full, "", full_disk_line, 1},
    {"complaint_to_full_disk", {"Q"}, Stdout::dev_full, "", full_disk_line, 1},
    {"results_to_closed_stdout", {"MCMXCIV"}, Stdout::closed, "", closed_line, 1},
    {"usage_to_closed_stdout", {}, Stdout::closed, "", closed_line, 1},
    {"complaint_to_closed_stdout", {"Q"}, Stdout::closed, "", closed_line, 1},
    // The platform's default for a reader that has gone: the process ends by SIGPIPE, saying nothing.
    {"results_into_broken_pipe", {"MCMXCIV", "X"}, Stdout::pipe_without_reader, "", "", 128 + SIGPIPE},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ProcessCase& row, std::ostream* os)
{
    *os << row.name;
}

// Every test here starts the command from a forked child: skipped where that cannot work.
void skip_where_fork_hangs()
{
#if defined(QUORBEL_FORK_HANGS)
    GTEST_SKIP() << "qemu-i386 (7.2) spins for ever in a forked child of a 32-bit x86 program";
#endif
}

class ProcessTable : public testing::TestWithParam<ProcessCase> {
protected:
    void SetUp() override { skip_where_fork_hangs(); }
};

class Quorbel : public testing::Test {
protected:
    void SetUp() override { skip_where_fork_hangs(); }
};

TEST_P(ProcessTable, StreamsAndStatusAreExact)
{
    const ProcessCase& row = GetParam();
    const Outcome outcome = run_quorbel(row.arguments, row.where);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.err, row.err);
    EXPECT_EQ(outcome.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Quorbel, ProcessTable, testing::ValuesIn(process_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Quorbel, LargestSingleArgumentIsShownWhole)
{
    // Linux refuses a single argument of 128 KiB or more; this is the longest it passes.
    std::string numeral(131'071, 'x');
    numeral[0] = 'I'; // IX, then 131,069 tens
    const Outcome outcome = run_quorbel({numeral});
    EXPECT_EQ(outcome.out, "IX" + std::string(131'069, 'X') + " = 1310699\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(Quorbel, WhatAFullPipeTookIsAStartOfTheOutput)
{
    // Twice a pipe's 64 KiB: the pipe fills, and a write fails with EAGAIN. Nothing may be written
    // after that, so no line with a value follows the hole.
    const std::string numeral(131'071, 'M');
    const std::string whole = numeral + " = 131071000\nX = 10\n";
    const Outcome outcome = run_quorbel({numeral, "X"}, Stdout::pipe_unread);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "quorbel: write error: Resource temporarily unavailable\n");
    EXPECT_LT(outcome.out.size(), whole.size());
    EXPECT_EQ(outcome.out, whole.substr(0, outcome.out.size()));
}

} // namespace
