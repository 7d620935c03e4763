// SPDX-License-Identifier: MIT
#include "quorbel_test/driver_in_memory.h"

#include "quorbel_test/command_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string usage_line(quorbel_test::usage_text);
const std::string complaint_line(quorbel_test::complaint_text);

using quorbel_test::run_driver;

struct DriverCase {
    const char* name;
    std::vector<const char*> arguments; // after the program name
    std::string out;
    int status;
};

const DriverCase driver_cases[] = {
    {"no_arguments_prints_usage", {}, usage_line, 2},
    {"one_numeral", {"MCMXCIV"}, "MCMXCIV = 1994\n", 0},
    {"echo_is_in_capitals", {"mcmxciv"}, "MCMXCIV = 1994\n", 0},
    {"mixed_case_echo", {"mMxXiV"}, "MMXXIV = 2024\n", 0},
    {"lines_in_argument_order", {"XIV", "XX"}, "XIV = 14\nXX = 20\n", 0},
    {"stops_at_first_rejected", {"XIV", "abc", "XX"}, std::string("XIV = 14\n") + complaint_line, 1},
    {"rejects_first_argument", {"M3", "X"}, complaint_line, 1},
    {"empty_argument", {""}, " = 0\n", 0},
    {"leading_hyphen_is_a_numeral_and_rejected", {"-X"}, complaint_line, 1},
    {"version_flag_is_a_numeral_and_rejected", {"--version"}, complaint_line, 1},
    {"twenty_seven_M", {"MMMMMMMMMMMMMMMMMMMMMMMMMMM"}, "MMMMMMMMMMMMMMMMMMMMMMMMMMM = 27000\n", 0},
    {"lenient_reading", {"IIII", "IM", "IXL"}, "IIII = 4\nIM = 1001\nIXL = 59\n", 0},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DriverCase& row, std::ostream* os)
{
    *os << row.name;
}

class DriverTable : public testing::TestWithParam<DriverCase> {};

TEST_P(DriverTable, WritesExactOutputAndStatus)
{
    const DriverCase& row = GetParam();
    std::vector<const char*> argv{"quorbel"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());

    const auto outcome = run_driver(argv);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Driver, DriverTable, testing::ValuesIn(driver_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Driver, EmptyArgumentVectorWritesNothing)
{
    const auto outcome = run_driver({});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Driver, LongArgumentIsShownWholeInCapitals)
{
    // Longer than the echo's internal buffer and not a multiple of it, in alternating case.
    std::string numeral;
    for (int i = 0; i < 10'000; ++i) {
        numeral += (i % 2 == 0) ? "mD" : "Xv";
    }
    std::string capitals;
    for (int i = 0; i < 10'000; ++i) {
        capitals += (i % 2 == 0) ? "MD" : "XV";
    }
    const auto outcome = run_driver({"quorbel", numeral.c_str(), "I"});
    EXPECT_EQ(outcome.out, capitals + " = " + std::to_string(5'000 * 1'500 + 5'000 * 15) + "\nI = 1\n");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Driver, WriteErrorGivesStatusOneAndOneDiagnostic)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const auto outcome = run_driver({"quorbel", "XIV", "XX"}, full);
    std::fclose(full);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "quorbel: write error: No space left on device\n");
}

// A stream whose writes and close fail on demand, as those of a file system that reports a failure
// late (NFS, FUSE) or a non-blocking pipe that is full.
struct FaultyFile {
    int failing_write = 0; // the write call, counted from 1, that fails with `write_error`; 0 for none
    int write_error = EAGAIN;
    int close_error = 0; // errno for a failed close; 0 for a close that succeeds
    int writes = 0;
    std::string written;
};

std::FILE* open_faulty(FaultyFile& file, int buffering)
{
    cookie_io_functions_t functions{};
    functions.write = [](void* cookie, const char* bytes, std::size_t size) -> ssize_t {
        auto& f = *static_cast<FaultyFile*>(cookie);
        if (++f.writes == f.failing_write || f.failing_write < 0) {
            errno = f.write_error;
            return 0; // fopencookie's way of saying that the write failed
        }
        f.written.append(bytes, size);
        return static_cast<ssize_t>(size);
    };
    functions.close = [](void* cookie) {
        auto& f = *static_cast<FaultyFile*>(cookie);
        errno = f.close_error;
        return f.close_error == 0 ? 0 : -1;
    };
    std::FILE* stream = fopencookie(&file, "w", functions);
    setvbuf(stream, nullptr, buffering, 0);
    return stream;
}

// run_command and then close_output, as main runs them, on a faulty stream.
quorbel_test::DriverRun run_and_close(const std::vector<const char*>& argv, FaultyFile& file, int buffering)
{
    std::FILE* out = open_faulty(file, buffering);
    auto run = run_driver(argv, out);
    char* err_text = nullptr;
    std::size_t err_size = 0;
    std::FILE* err = open_memstream(&err_text, &err_size);
    run.status = quorbel::close_output(run.status, out, err);
    std::fclose(err);
    run.err += std::string(err_text, err_size);
    std::free(err_text);
    return run;
}

TEST(DriverOutput, AWriteThatFailsOnceLeavesNoHole)
{
    // Long enough for several of the driver's buffers, then a short numeral after it.
    const std::string numeral(100'000, 'm');
    const std::string whole = std::string(100'000, 'M') + " = 100000000\nX = 10\n";
    for (const int buffering : {_IONBF, _IOFBF}) {
        for (const int failing_write : {1, 2, 3}) {
            FaultyFile file;
            file.failing_write = failing_write;
            const auto run = run_and_close({"quorbel", numeral.c_str(), "X"}, file, buffering);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "quorbel: write error: Resource temporarily unavailable\n");
            EXPECT_LT(file.written.size(), whole.size());
            EXPECT_EQ(file.written, whole.substr(0, file.written.size()))
                << "buffering=" << buffering << " failing_write=" << failing_write;
        }
    }
}

TEST(DriverOutput, AFailedCloseIsAWriteError)
{
    FaultyFile file;
    file.close_error = EIO;
    const auto run = run_and_close({"quorbel", "MCMXCIV"}, file, _IOFBF);
    EXPECT_EQ(file.written, "MCMXCIV = 1994\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorbel: write error: Input/output error\n");
}

TEST(DriverOutput, AFailureIsReportedOnceEvenWhenTheCloseFailsToo)
{
    FaultyFile file;
    file.failing_write = -1; // every write
    file.write_error = ENOSPC;
    file.close_error = EIO;
    const auto run = run_and_close({"quorbel", "MCMXCIV"}, file, _IOFBF);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorbel: write error: No space left on device\n");
}

TEST(DriverOutput, AClosedOutputWithNothingWrittenIsNoError)
{
    // An empty argument vector writes nothing; the close of a descriptor that was never open says EBADF.
    FaultyFile file;
    file.close_error = EBADF;
    const auto run = run_and_close({}, file, _IOFBF);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

} // namespace
