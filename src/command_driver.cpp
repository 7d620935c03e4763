// SPDX-License-Identifier: MIT
#include "command_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include <quorbel/quorbel.h>

#include "windows_headers.h"

namespace quorbel {
namespace {

constexpr std::string_view usage_text = "Useage: quorbel roman numeral [roman numeral...]\n";
constexpr std::string_view complaint_text = "All Characters must be 'M', 'D', 'C', 'L', 'X', 'V', or 'I'\n";

enum exit_status : int { status_ok = 0, status_rejected = 1, status_write_error = 1, status_usage = 2 };

// Everything the command writes is gathered here and handed to the stream a buffer at a time, each
// followed by a flush. So the stream holds nothing back, a failed write is seen at once, and after
// it nothing more is written: what reaches the stream is always a start of the whole output, never
// a line after a hole.
struct output {
    std::FILE* stream = nullptr;
    int error = 0; // errno of the first failed write; 0 while none has failed
    std::size_t used = 0;
    char buffer[32768]; // left uninitialized: filling it would cost more than a short run
};

// errno after a failed write. Windows' C runtime says EINVAL where the reader of a pipe has gone; the
// system's error that it kept (_doserrno: ERROR_NO_DATA on Windows, ERROR_PIPE_NOT_CONNECTED under
// Wine) tells that apart, so that the message says the pipe is broken, as elsewhere.
int write_error_number()
{
    int error = errno != 0 ? errno : EIO;
#if defined(_WIN32)
    const unsigned long cause = _doserrno;
    if (error == EINVAL &&
        (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE || cause == ERROR_PIPE_NOT_CONNECTED)) {
        error = EPIPE;
    }
#endif
    return error;
}

// Hands the buffer to the stream; false once a write has failed.
bool deliver(output& out)
{
    if (out.error == 0 && out.used != 0) {
        errno = 0;
        if (std::fwrite(out.buffer, 1, out.used, out.stream) != out.used || std::fflush(out.stream) != 0) {
            out.error = write_error_number();
        }
    }
    out.used = 0;
    return out.error == 0;
}

// Room for at least `bytes` more in the buffer (`bytes` at most its size); false once a write has failed.
bool make_room(output& out, std::size_t bytes)
{
    return sizeof out.buffer - out.used >= bytes || deliver(out);
}

bool put(output& out, std::string_view text)
{
    if (!make_room(out, text.size())) {
        return false;
    }
    std::memcpy(out.buffer + out.used, text.data(), text.size());
    out.used += text.size();
    return true;
}

// Every byte of an accepted numeral is one of the fourteen letters, so clearing bit 5 is exactly
// upper-casing: 'x' (0x78) -> 'X' (0x58), and a capital stays as it is. Eight letters go at once.
void copy_in_capitals(const char* from, std::size_t length, char* to)
{
    constexpr std::uint64_t small_bits = 0x2020'2020'2020'2020;
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        std::uint64_t letters = 0;
        std::memcpy(&letters, from + at, 8);
        letters &= ~small_bits;
        std::memcpy(to + at, &letters, 8);
    }
    for (; at < length; ++at) {
        to[at] = static_cast<char>(from[at] & ~0x20);
    }
}

// "NUMERAL = TOTAL\n", the numeral in capitals however long it is.
bool put_result(output& out, std::string_view numeral, std::int64_t total)
{
    while (!numeral.empty()) {
        if (!make_room(out, 1)) {
            return false;
        }
        const std::size_t part = std::min(numeral.size(), sizeof out.buffer - out.used);
        copy_in_capitals(numeral.data(), part, out.buffer + out.used);
        out.used += part;
        numeral.remove_prefix(part);
    }
    // The digits are formed from the right: 1994 gives 4, 9, 9, 1.
    char line_end[24];
    char* digits = std::end(line_end);
    *--digits = '\n';
    auto rest = static_cast<std::uint64_t>(total); // never negative
    do {
        *--digits = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return put(out, " = ") && put(out, {digits, std::size_t(std::end(line_end) - digits)});
}

// One line on `err` for a write to the output that failed with `error`; returns the status for it.
int report_write_error(std::FILE* err, int error)
{
    std::fprintf(err, "quorbel: write error: %s\n", std::strerror(error));
    return status_write_error;
}

// Delivers what is still buffered, and turns a failed write into status 1 and one line on `err`.
int finish(output& out, int status, std::FILE* err)
{
    return deliver(out) ? status : report_write_error(err, out.error);
}

} // namespace

int run_command(int argc, const char* const argv[], std::FILE* out_stream, std::FILE* err)
{
    output out;
    out.stream = out_stream;
    if (argc == 1) {
        put(out, usage_text);
        return finish(out, status_usage, err);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view numeral = argv[i];
        const numeral_reading reading = read_numeral(numeral);
        if (reading.error != numeral_errc::none) {
            put(out, complaint_text);
            return finish(out, status_rejected, err);
        }
        if (!put_result(out, numeral, reading.value)) {
            break;
        }
    }
    return finish(out, status_ok, err);
}

int close_output(int status, std::FILE* out, std::FILE* err)
{
    // run_command has reported any failure it met, and the stream keeps its error flag.
    if (std::ferror(out) != 0) {
        std::fclose(out);
        return status;
    }
    // A file system may report a failed write only now (NFS, FUSE, a full quota). A stream whose
    // descriptor was closed all along, with nothing written, is no failure (EBADF).
    if (std::fflush(out) != 0) {
        const int error = write_error_number();
        std::fclose(out);
        return report_write_error(err, error);
    }
    if (std::fclose(out) != 0 && errno != EBADF) {
        return report_write_error(err, errno);
    }
    return status;
}

} // namespace quorbel
