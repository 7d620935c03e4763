// SPDX-License-Identifier: MIT
// The C entry points: thin wrappers over the C++ functions, with the C names for readings and flags.
#include <quorbel/quorbel.h>

#include <algorithm>

namespace {

using quorbel::numeral_errc;

static_assert(int(numeral_errc::none) == QUORBEL_OK &&
              int(numeral_errc::invalid_character) == QUORBEL_INVALID_CHARACTER &&
              int(numeral_errc::not_standard) == QUORBEL_NOT_STANDARD &&
              int(numeral_errc::out_of_range) == QUORBEL_OUT_OF_RANGE &&
              int(numeral_errc::no_room) == QUORBEL_NO_ROOM);
static_assert(int(quorbel::reading::lenient) == QUORBEL_READ_LENIENT &&
              int(quorbel::reading::standard) == QUORBEL_READ_STANDARD &&
              int(quorbel::reading::vinculum) == QUORBEL_READ_VINCULUM);

quorbel_errc to_c(numeral_errc code)
{
    return static_cast<quorbel_errc>(code);
}

template <typename T> void store(T* where, T what)
{
    if (where != nullptr) {
        *where = what;
    }
}

} // namespace

int quorbel_numeral_value(const char* text, int64_t* total)
{
    const auto value = quorbel::numeral_value(text);
    if (!value) {
        return -1;
    }
    *total = *value;
    return 0;
}

quorbel_errc quorbel_read_numeral(const char* text, size_t length, int how, int64_t* value, size_t* position)
{
    quorbel::numeral_reading reading{0, numeral_errc::out_of_range, 0};
    if (how == QUORBEL_READ_LENIENT || how == QUORBEL_READ_STANDARD || how == QUORBEL_READ_VINCULUM) {
        // A null text is fine when it is empty, as a null pointer with size 0 is for a string_view.
        reading = quorbel::read_numeral({text, length}, static_cast<quorbel::reading>(how));
    }
    store(value, reading.value);
    store(position, reading.position);
    return to_c(reading.error);
}

quorbel_errc quorbel_to_roman(int64_t value, int flags, char* buffer, size_t size, size_t* length)
{
    if ((flags & ~(QUORBEL_WRITE_VINCULUM | QUORBEL_WRITE_LOWER_CASE)) != 0) {
        store(length, size_t{0});
        return QUORBEL_OUT_OF_RANGE;
    }
    const auto how =
        (flags & QUORBEL_WRITE_VINCULUM) != 0 ? quorbel::notation::vinculum : quorbel::notation::standard;
    const auto letters =
        (flags & QUORBEL_WRITE_LOWER_CASE) != 0 ? quorbel::letter_case::lower : quorbel::letter_case::upper;
    // Written first into a buffer that always has room, so that the length needed is known on no_room.
    char numeral[quorbel::max_numeral_bytes];
    const auto written = quorbel::to_roman(numeral, numeral + sizeof numeral, value, how, letters);
    if (written.error != numeral_errc::none) {
        store(length, size_t{0});
        return to_c(written.error);
    }
    const auto bytes = size_t(written.ptr - numeral);
    store(length, bytes);
    if (size < bytes) {
        return QUORBEL_NO_ROOM;
    }
    std::copy(numeral, written.ptr, buffer);
    if (size > bytes) {
        buffer[bytes] = '\0';
    }
    return QUORBEL_OK;
}

const char* quorbel_error_message(quorbel_errc code)
{
    return quorbel::error_message(static_cast<numeral_errc>(code));
}
