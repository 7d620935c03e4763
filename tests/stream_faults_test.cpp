// SPDX-License-Identifier: MIT
// The command driver on streams that fail: /dev/full, and streams of glibc's fopencookie whose writes
// and close fail on demand. Linux only.
#include "quorbel_test/driver_in_memory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using quorbel_test::run_driver;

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
    quorbel_test::CapturedStream err;
    run.status = quorbel::close_output(run.status, out, err.stream);
    run.err += err.text();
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
