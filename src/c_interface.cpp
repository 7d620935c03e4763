// SPDX-License-Identifier: MIT
// The C entry points: thin wrappers over the C++ functions, with the C names for readings and flags.
#include <quorbel/quorbel.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "compiler.h"

namespace {

using quorbel::numeral_errc;

static_assert(int(numeral_errc::none) == QUORBEL_OK &&
              int(numeral_errc::invalid_character) == QUORBEL_INVALID_CHARACTER &&
              int(numeral_errc::not_standard) == QUORBEL_NOT_STANDARD &&
              int(numeral_errc::out_of_range) == QUORBEL_OUT_OF_RANGE &&
              int(numeral_errc::no_room) == QUORBEL_NO_ROOM);
static_assert(int(quorbel::reading::lenient) == QUORBEL_READ_LENIENT &&
              int(quorbel::reading::standard) == QUORBEL_READ_STANDARD &&
              int(quorbel::reading::vinculum) == QUORBEL_READ_VINCULUM &&
              int(quorbel::reading::spreadsheet) == QUORBEL_READ_SPREADSHEET);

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

// The reading named by a C `how`, or false for an unknown one.
bool reading_of(int how, quorbel::reading& reading)
{
    if (how < QUORBEL_READ_LENIENT || how > QUORBEL_READ_SPREADSHEET) {
        return false;
    }
    reading = static_cast<quorbel::reading>(how);
    return true;
}

// The notation named by C flags, the case left out, or false for an unknown flag or two notations.
bool notation_of(int flags, quorbel::notation& how)
{
    switch (flags) {
    case 0: how = quorbel::notation::standard; return true;
    case QUORBEL_WRITE_VINCULUM: how = quorbel::notation::vinculum; return true;
    case QUORBEL_WRITE_CONCISE_1: how = quorbel::notation::concise_1; return true;
    case QUORBEL_WRITE_CONCISE_2: how = quorbel::notation::concise_2; return true;
    case QUORBEL_WRITE_CONCISE_3: how = quorbel::notation::concise_3; return true;
    case QUORBEL_WRITE_CONCISE_4: how = quorbel::notation::concise_4; return true;
    default: return false;
    }
}

// The words of the bindings, each kind in one list, and what each means in the C interface.
struct word {
    const char* name;
    int meaning;
};
constexpr word reading_words[] = {{"lenient", QUORBEL_READ_LENIENT},
                                  {"standard", QUORBEL_READ_STANDARD},
                                  {"vinculum", QUORBEL_READ_VINCULUM},
                                  {"spreadsheet", QUORBEL_READ_SPREADSHEET}};
constexpr word notation_words[] = {{"standard", 0},
                                   {"vinculum", QUORBEL_WRITE_VINCULUM},
                                   {"concise-1", QUORBEL_WRITE_CONCISE_1},
                                   {"concise-2", QUORBEL_WRITE_CONCISE_2},
                                   {"concise-3", QUORBEL_WRITE_CONCISE_3},
                                   {"concise-4", QUORBEL_WRITE_CONCISE_4}};
constexpr word letter_case_words[] = {{"upper", 0}, {"lower", QUORBEL_WRITE_LOWER_CASE}};

struct word_list {
    const word* words;
    int count;
};

template <std::size_t count> constexpr word_list list_of(const word (&words)[count])
{
    return {words, int(count)};
}

// The words of `kind`, or none for an unknown kind.
word_list words_of(int kind)
{
    switch (kind) {
    case QUORBEL_WORDS_READING: return list_of(reading_words);
    case QUORBEL_WORDS_NOTATION: return list_of(notation_words);
    case QUORBEL_WORDS_LETTER_CASE: return list_of(letter_case_words);
    default: return {nullptr, 0};
    }
}

} // namespace

int quorbel_word_meaning(int kind, const char* word, size_t length)
{
    const word_list list = words_of(kind);
    for (int n = 0; n < list.count; ++n) {
        const std::string_view name = list.words[n].name;
        if (name.size() == length && std::equal(name.begin(), name.end(), word)) {
            return list.words[n].meaning;
        }
    }
    return -1;
}

const char* quorbel_word(int kind, int index)
{
    const word_list list = words_of(kind);
    return index >= 0 && index < list.count ? list.words[index].name : nullptr;
}

int quorbel_numeral_value(const char* text, int64_t* total)
{
    const auto value = quorbel::numeral_value(text);
    if (!value) {
        return -1;
    }
    store(total, *value);
    return 0;
}

namespace {

// The readings of texts with Number Forms, out of line: their pieces of letters take the stack, which
// the readings of plain texts, flattened below, do not pay for.
QUORBEL_NOINLINE quorbel::numeral_reading read_number_forms(std::string_view text,
                                                            quorbel::reading how) noexcept
{
    return quorbel::read_numeral(text, how, quorbel::number_forms);
}

QUORBEL_NOINLINE quorbel::parse_result from_roman_number_forms(const char* first, const char* last,
                                                               std::int64_t& value,
                                                               quorbel::reading how) noexcept
{
    return quorbel::from_roman(first, last, value, how, quorbel::number_forms);
}

} // namespace

// The readings are inlined whole: clang for WebAssembly would keep quorbel::read_numeral a call of its
// own, whose text and answer then cross through memory, and the call took twice as long.
QUORBEL_FLATTEN quorbel_errc quorbel_read_numeral(const char* text, size_t length, int how, int64_t* value,
                                                  size_t* position)
{
    quorbel::numeral_reading reading{0, numeral_errc::out_of_range, 0};
    quorbel::reading how_to_read{};
    const bool number_forms = (how & QUORBEL_READ_NUMBER_FORMS) != 0;
    if (reading_of(how & ~QUORBEL_READ_NUMBER_FORMS, how_to_read)) {
        // A null text is fine when it is empty, as a null pointer with size 0 is for a string_view.
        reading = number_forms ? read_number_forms({text, length}, how_to_read)
                               : quorbel::read_numeral({text, length}, how_to_read);
    }
    store(value, reading.value);
    store(position, reading.position);
    return to_c(reading.error);
}

QUORBEL_FLATTEN quorbel_errc quorbel_from_roman(const char* text, size_t length, int how, int64_t* value,
                                                size_t* consumed)
{
    quorbel::reading reading{};
    store(consumed, size_t{0});
    const bool number_forms = (how & QUORBEL_READ_NUMBER_FORMS) != 0;
    if (!reading_of(how & ~QUORBEL_READ_NUMBER_FORMS, reading)) {
        return QUORBEL_OUT_OF_RANGE;
    }
    std::int64_t read = 0;
    const quorbel::parse_result result = number_forms
                                             ? from_roman_number_forms(text, text + length, read, reading)
                                             : quorbel::from_roman(text, text + length, read, reading);
    if (result) {
        store(value, read);
        store(consumed, size_t(result.ptr - text));
    }
    return to_c(result.error);
}

int quorbel_find_numeral(const char* text, size_t length, size_t from, int how, int flags, size_t* offset,
                         size_t* numeral_length, int64_t* value)
{
    quorbel::find_options options;
    quorbel::found_numeral found{length, 0, 0};
    const bool known = reading_of(how, options.how) &&
                       (flags & ~(QUORBEL_FIND_CAPITALS_ONLY | QUORBEL_FIND_SKIP_SINGLE_LETTERS |
                                  QUORBEL_FIND_NUMBER_FORMS)) == 0;
    if (known) {
        options.capitals_only = (flags & QUORBEL_FIND_CAPITALS_ONLY) != 0;
        options.skip_single_letters = (flags & QUORBEL_FIND_SKIP_SINGLE_LETTERS) != 0;
        options.number_forms = (flags & QUORBEL_FIND_NUMBER_FORMS) != 0;
        found = quorbel::find_numeral({text, length}, from, options);
    }
    store(offset, found.offset);
    store(numeral_length, found.length);
    store(value, found.value);
    return !known ? -1 : found ? 1 : 0;
}

ptrdiff_t quorbel_find_numerals(const char* text, size_t length, size_t from, int how, int flags,
                                quorbel_found_numeral* found, size_t capacity)
{
    quorbel::find_options options;
    if (!reading_of(how, options.how) ||
        (flags &
         ~(QUORBEL_FIND_CAPITALS_ONLY | QUORBEL_FIND_SKIP_SINGLE_LETTERS | QUORBEL_FIND_NUMBER_FORMS)) != 0) {
        return -1;
    }
    static_assert(QUORBEL_FIND_CAPITALS_ONLY == quorbel::detail::find_capitals_only &&
                  QUORBEL_FIND_SKIP_SINGLE_LETTERS == quorbel::detail::find_skip_single_letters &&
                  QUORBEL_FIND_NUMBER_FORMS == quorbel::detail::find_number_forms);
    // By batches of the C++ type, copied field by field into the C one.
    constexpr std::size_t batch = 64;
    quorbel::found_numeral numerals[batch];
    std::size_t stored = 0;
    while (stored < capacity) {
        const std::size_t wanted = std::min(batch, capacity - stored);
        const std::size_t count = quorbel::detail::find_numerals_at_run_time(
            text, length, from, options.how, unsigned(flags), numerals, wanted);
        for (std::size_t n = 0; n < count; ++n, ++stored) {
            found[stored] = {numerals[n].offset, numerals[n].length, numerals[n].value};
        }
        if (count < wanted) {
            break; // the text holds no more
        }
        from = numerals[count - 1].offset + numerals[count - 1].length;
    }
    return static_cast<ptrdiff_t>(stored);
}

quorbel_errc quorbel_to_roman(int64_t value, int flags, char* buffer, size_t size, size_t* length)
{
    quorbel::notation how{};
    const int forms_flags = flags & (QUORBEL_WRITE_NUMBER_FORMS | QUORBEL_WRITE_WHOLE_NUMBER_FORMS);
    if (!notation_of(flags & ~(QUORBEL_WRITE_LOWER_CASE | forms_flags), how) ||
        forms_flags == (QUORBEL_WRITE_NUMBER_FORMS | QUORBEL_WRITE_WHOLE_NUMBER_FORMS)) {
        store(length, size_t{0});
        return QUORBEL_OUT_OF_RANGE;
    }
    const auto letters =
        (flags & QUORBEL_WRITE_LOWER_CASE) != 0 ? quorbel::letter_case::lower : quorbel::letter_case::upper;
    const auto forms = forms_flags == QUORBEL_WRITE_NUMBER_FORMS ? quorbel::lettering::number_forms
                       : forms_flags == QUORBEL_WRITE_WHOLE_NUMBER_FORMS
                           ? quorbel::lettering::whole_number_forms
                           : quorbel::lettering::letters;
    // Written first into a value that always has room, so that the length needed is known on no_room.
    const quorbel::roman_numeral numeral = quorbel::to_roman(value, how, letters, forms);
    store(length, numeral.size());
    if (!numeral) {
        return to_c(numeral.error);
    }
    if (size < numeral.size()) {
        return QUORBEL_NO_ROOM;
    }
    // The terminator too when there is room: the value holds one after its letters.
    std::copy_n(numeral.c_str(), std::min(size, numeral.size() + 1), buffer);
    return QUORBEL_OK;
}

const char* quorbel_error_message(quorbel_errc code)
{
    return quorbel::error_message(static_cast<numeral_errc>(code));
}
