#include "command_driver.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include <quorbel/quorbel.h>

namespace quorbel {
namespace {

constexpr char usage_text[] = "Useage: quorbel roman numeral [roman numeral...]\n";
constexpr char complaint_text[] = "All Characters must be 'M', 'D', 'C', 'L', 'X', 'V', or 'I'\n";

enum exit_status : int { status_ok = 0, status_rejected = 1, status_write_error = 1, status_usage = 2 };

// Writes an accepted numeral in capitals, however long, through a small fixed buffer. Every byte of it
// is one of the fourteen letters, so clearing bit 5 is exactly upper-casing: 'x' (0x78) -> 'X' (0x58),
// and a capital stays as it is.
void write_in_capitals(const char* numeral, std::FILE* out)
{
    char chunk[4096];
    std::size_t used = 0;
    for (const char* at = numeral; *at != '\0'; ++at) {
        chunk[used++] = static_cast<char>(*at & ~0x20);
        if (used == sizeof chunk) {
            std::fwrite(chunk, 1, used, out);
            used = 0;
        }
    }
    if (used != 0) {
        std::fwrite(chunk, 1, used, out);
    }
}

// Delivers what is still buffered and turns any failed write into status 1 and one line on `err`.
int finish(int status, std::FILE* out, std::FILE* err)
{
    if (std::fflush(out) == 0 && std::ferror(out) == 0) {
        return status;
    }
    std::fprintf(err, "quorbel: write error: %s\n", std::strerror(errno));
    return status_write_error;
}

} // namespace

int run_command(int argc, const char* const argv[], std::FILE* out, std::FILE* err)
{
    if (argc == 1) {
        std::fputs(usage_text, out);
        return finish(status_usage, out, err);
    }
    for (int i = 1; i < argc; ++i) {
        const auto total = numeral_value(argv[i]);
        if (!total) {
            std::fputs(complaint_text, out);
            return finish(status_rejected, out, err);
        }
        write_in_capitals(argv[i], out);
        std::fprintf(out, " = %" PRId64 "\n", *total);
        // A stream that has failed stays failed: stop here, while errno still names the cause.
        if (std::ferror(out) != 0) {
            break;
        }
    }
    return finish(status_ok, out, err);
}

} // namespace quorbel
