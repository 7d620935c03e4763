// SPDX-License-Identifier: MIT
// Unicode's own Roman numerals, the Number Forms U+2160 to U+2188, read as the letters they stand for.
#ifndef QUORBEL_DETAIL_NUMBER_FORMS_H
#define QUORBEL_DETAIL_NUMBER_FORMS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorbel::detail {

// What a Number Forms character is to a reading: letters (its compatibility decomposition, NFKC: Ⅻ is
// XII, ⅳ iv; ↀ, which has none, is M, its value); a large one (ↁ ↂ ↇ ↈ, 5,000 to 100,000), which the
// vinculum reading takes as its overlined letter (ↁ is V̅) and the others refuse as out of their
// notation; or refused as no numeral's (ↅ, ↆ, and the reversed Ↄ ↄ).
enum class form_kind : unsigned char { letters, large, refused };

struct number_form {
    form_kind kind;
    unsigned char length; // of letters
    char letters[4];
};

// U+2160 to U+2188 in order: three bytes of UTF-8 each, E2 85 A0 to E2 85 BF, then E2 86 80 to E2 86 88.
inline constexpr number_form number_forms_table[] = {
    {form_kind::letters, 1, {'I'}},
    {form_kind::letters, 2, {'I', 'I'}},
    {form_kind::letters, 3, {'I', 'I', 'I'}},
    {form_kind::letters, 2, {'I', 'V'}},
    {form_kind::letters, 1, {'V'}},
    {form_kind::letters, 2, {'V', 'I'}},
    {form_kind::letters, 3, {'V', 'I', 'I'}},
    {form_kind::letters, 4, {'V', 'I', 'I', 'I'}},
    {form_kind::letters, 2, {'I', 'X'}},
    {form_kind::letters, 1, {'X'}},
    {form_kind::letters, 2, {'X', 'I'}},
    {form_kind::letters, 3, {'X', 'I', 'I'}},
    {form_kind::letters, 1, {'L'}},
    {form_kind::letters, 1, {'C'}},
    {form_kind::letters, 1, {'D'}},
    {form_kind::letters, 1, {'M'}},
    {form_kind::letters, 1, {'i'}},
    {form_kind::letters, 2, {'i', 'i'}},
    {form_kind::letters, 3, {'i', 'i', 'i'}},
    {form_kind::letters, 2, {'i', 'v'}},
    {form_kind::letters, 1, {'v'}},
    {form_kind::letters, 2, {'v', 'i'}},
    {form_kind::letters, 3, {'v', 'i', 'i'}},
    {form_kind::letters, 4, {'v', 'i', 'i', 'i'}},
    {form_kind::letters, 2, {'i', 'x'}},
    {form_kind::letters, 1, {'x'}},
    {form_kind::letters, 2, {'x', 'i'}},
    {form_kind::letters, 3, {'x', 'i', 'i'}},
    {form_kind::letters, 1, {'l'}},
    {form_kind::letters, 1, {'c'}},
    {form_kind::letters, 1, {'d'}},
    {form_kind::letters, 1, {'m'}},
    {form_kind::letters, 1, {'M'}},                                // U+2180 ↀ
    {form_kind::large, 3, {'V', overline_first, overline_second}}, // ↁ 5,000
    {form_kind::large, 3, {'X', overline_first, overline_second}}, // ↂ 10,000
    {form_kind::refused, 0, {}},                                   // Ↄ
    {form_kind::refused, 0, {}},                                   // ↄ
    {form_kind::refused, 0, {}},                                   // ↅ 6
    {form_kind::refused, 0, {}},                                   // ↆ 50
    {form_kind::large, 3, {'L', overline_first, overline_second}}, // ↇ 50,000
    {form_kind::large, 3, {'C', overline_first, overline_second}}, // ↈ 100,000
};

// The Number Forms character that starts at `at`, as its index in number_forms_table, or -1.
constexpr int number_form_at(std::string_view text, std::size_t at) noexcept
{
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xE2) {
        return -1;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (second == 0x85 && third >= 0xA0 && third <= 0xBF) {
        return third - 0xA0;
    }
    if (second == 0x86 && third >= 0x80 && third <= 0x88) {
        return 32 + (third - 0x80);
    }
    return -1;
}

// Whether `text` holds a Number Forms character: without one it is read and searched as it is.
constexpr bool holds_number_form(std::string_view text) noexcept
{
    // Their second byte, 85 or 86, looked for as memchr looks (string_view's find): E2, their first,
    // begins every punctuation mark from U+2000 on (curly quotes, dashes), which typographic prose is
    // full of, and the second bytes are rare in it.
    for (const char second : {'\x85', '\x86'}) {
        for (std::size_t at = text.find(second, 1); at != std::string_view::npos;
             at = text.find(second, at + 1)) {
            if (text[at - 1] == '\xE2' && number_form_at(text, at - 1) >= 0) {
                return true;
            }
        }
    }
    return false;
}

// A piece of a text with each Number Forms character replaced by what it stands for, and for each of
// its bytes where in the text the character it comes from starts (from `start`): a fault inside Ⅻ is
// at Ⅻ. Bytes that are no Number Forms character are kept as they are, at their own places; a refused
// one becomes a byte that no reading takes. Its fields are set by replace_number_forms: a reading at
// run time does not clear the arrays first.
struct letters_of_forms {
    // More than the longest numeral of every reading but the lenient one, which is read in pieces: the
    // vinculum's longest, M̅M̅M̅D̅C̅C̅C̅L̅X̅X̅X̅V̅I̅I̅I̅DCCCLXXXVIII, has 57 bytes.
    static constexpr std::size_t capacity = 64;
    char letters[capacity];
    unsigned char from[capacity + 1]; // from start; from[length]: where the text goes on after the piece
    std::size_t start;
    std::size_t length;
    bool at_large_form; // the piece ends at a large form that the reading refuses

    constexpr std::string_view view() const noexcept { return {letters, length}; }
    constexpr std::size_t source(std::size_t at) const noexcept { return start + from[at]; }
};
static_assert(3 * letters_of_forms::capacity <= 255, "a piece's places fit in a byte");

// The piece of `text` from `start`: up to `capacity` bytes, or, for the lenient reading (`in_pieces`),
// up to a place near it before which no pair ends (see lenient_total_in_pieces), so that the
// pieces' totals add up to the text's. A piece always ends between two characters of the text.
constexpr void replace_number_forms(std::string_view text, std::size_t start, bool vinculum, bool in_pieces,
                                    letters_of_forms& piece) noexcept
{
    constexpr std::size_t room_for_one = 4; // the most bytes a character becomes
    piece.start = start;
    piece.length = 0;
    piece.at_large_form = false;
    std::size_t at = start;
    while (at < text.size() && piece.length + room_for_one <= letters_of_forms::capacity) {
        const int form = number_form_at(text, at);
        if (form < 0) { // a byte as it is
            piece.letters[piece.length] = text[at];
            piece.from[piece.length] = static_cast<unsigned char>(at - start);
            ++piece.length;
            ++at;
            continue;
        }
        const number_form& facts = number_forms_table[form];
        if (facts.kind == form_kind::large && !vinculum) {
            piece.at_large_form = true;
            break;
        }
        const char first = facts.kind == form_kind::refused ? '?' : facts.letters[0];
        if (in_pieces && piece.length + 4 * room_for_one > letters_of_forms::capacity && piece.length > 0 &&
            !opens_pair(letter_index(piece.letters[piece.length - 1]), letter_index(first))) {
            break;
        }
        // All four bytes written, the room being there; the length counts those of the form.
        const auto place = static_cast<unsigned char>(at - start);
        for (std::size_t n = 0; n < room_for_one; ++n) {
            piece.letters[piece.length + n] = facts.letters[n];
            piece.from[piece.length + n] = place;
        }
        piece.letters[piece.length] = first;
        piece.length += facts.kind == form_kind::refused ? 1 : facts.length;
        at += 3;
    }
    piece.from[piece.length] = static_cast<unsigned char>(at - start);
}

// The reading `how` of `text`, whose Number Forms characters stand for their letters, by way of `piece`.
constexpr numeral_reading read_number_forms(std::string_view text, reading how,
                                            letters_of_forms& piece) noexcept
{
    const bool vinculum = how == reading::vinculum;
    const bool lenient = how == reading::lenient;
    std::int64_t total = 0;
    for (std::size_t start = 0;;) {
        replace_number_forms(text, start, vinculum, lenient, piece);
        const numeral_reading letters = read_numeral(piece.view(), how);
        const std::size_t next = piece.source(piece.length);
        if (!letters) {
            return {0, letters.error, piece.source(letters.position)};
        }
        if (piece.at_large_form) {
            return {0, numeral_errc::not_standard, next};
        }
        total += letters.value;
        if (next == text.size() || !lenient) {
            // Only the lenient reading takes more than a piece: any other has refused the letters
            // before the piece is full.
            return {total, numeral_errc::none, text.size()};
        }
        start = next;
    }
}

// At run time the piece is left uncleared: its bytes are written before they are read.
inline numeral_reading read_number_forms_at_run_time(std::string_view text, reading how) noexcept
{
    letters_of_forms piece;
    return read_number_forms(text, how, piece);
}

// from_roman's reading of the longest start of `text` that is a numeral of `how`, whose Number Forms
// characters stand for their letters; it ends between two characters. Its length in bytes, or 0 and
// the error, as from_roman gives them.
constexpr numeral_reading longest_number_forms_start(std::string_view text, reading how) noexcept
{
    if (how == reading::lenient) {
        // All the letters up to the first character that is none of them.
        letters_of_forms piece{};
        const numeral_reading whole = read_number_forms(text, how, piece);
        if (whole || whole.position == 0) {
            return whole ? whole : numeral_reading{0, whole.error, 0};
        }
        const numeral_reading start = read_number_forms({text.data(), whole.position}, how, piece);
        return {start.value, numeral_errc::none, whole.position};
    }
    letters_of_forms piece{};
    replace_number_forms(text, 0, how == reading::vinculum, false, piece);
    std::int64_t value = 0;
    const parse_result read = from_roman(piece.letters, piece.letters + piece.length, value, how);
    if (!read) {
        return {0, read.error, 0};
    }
    // Back to the last place between two characters where the letters are a numeral: IⅣ is read as I.
    for (auto end = std::size_t(read.ptr - piece.letters); end > 0; --end) {
        if (piece.from[end] != piece.from[end - 1]) {
            const numeral_reading start = read_numeral({piece.letters, end}, how);
            if (start) {
                return {start.value, numeral_errc::none, piece.source(end)};
            }
        }
    }
    return {0, numeral_errc::not_standard, 0};
}

// The third byte of UTF-8 (after E2 85) of a letter's Number Forms character, capital or small as the
// letter is: Ⅰ is E2 85 A0, ⅰ E2 85 B0.
constexpr unsigned char number_form_of_letter(char letter) noexcept
{
    // By letter_index: I V X L C D M.
    constexpr unsigned char forms[] = {0xA0, 0xA4, 0xA9, 0xAC, 0xAD, 0xAE, 0xAF};
    return static_cast<unsigned char>(forms[letter_index(letter)] + ((letter & 0x20) != 0 ? 0x10 : 0));
}

// The third byte of UTF-8 (after E2 86) of the one character of an overlined letter, where Unicode has
// one (ↁ for V̅, ↂ X̅, ↇ L̅, ↈ C̅), or 0.
constexpr unsigned char large_form_of_letter(char letter) noexcept
{
    switch (letter | 0x20) {
    case 'v': return 0x81;
    case 'x': return 0x82;
    case 'l': return 0x87;
    case 'c': return 0x88;
    default: return 0;
    }
}

// The numeral in letters `numeral` (an overline after each overlined letter) written in Number Forms at
// `out`; its length.
constexpr std::size_t write_number_forms(std::string_view numeral, char* out) noexcept
{
    std::size_t length = 0;
    const auto put = [out, &length](unsigned char byte) { out[length++] = static_cast<char>(byte); };
    for (std::size_t at = 0; at < numeral.size(); ++at) {
        const bool overlined = at + 2 < numeral.size() && numeral[at + 1] == overline_first;
        const unsigned char large = overlined ? large_form_of_letter(numeral[at]) : 0;
        put(0xE2);
        if (large != 0) {
            put(0x86);
            put(large);
            at += 2;
            continue;
        }
        put(0x85);
        put(number_form_of_letter(numeral[at]));
        if (overlined) {
            put(0xCC);
            put(0x85);
            at += 2;
        }
    }
    return length;
}

} // namespace quorbel::detail

namespace quorbel {

constexpr roman_result to_roman(char* first, char* last, std::int64_t value, notation how,
                                letter_case letters, lettering forms) noexcept
{
    if (forms == lettering::letters) {
        return to_roman(first, last, value, how, letters);
    }
    if (forms != lettering::number_forms && forms != lettering::whole_number_forms) {
        return {first, numeral_errc::out_of_range};
    }
    const roman_numeral plain = to_roman(value, how, letters);
    if (!plain) {
        return {first, plain.error};
    }
    char written[max_numeral_bytes] = {};
    std::size_t length = 0;
    if (forms == lettering::whole_number_forms && value <= 12) {
        // Ⅰ to Ⅻ, U+2160 to U+216B; ⅰ to ⅻ from U+2170.
        written[0] = static_cast<char>(0xE2);
        written[1] = static_cast<char>(0x85);
        written[2] = static_cast<char>(0xA0 + (letters == letter_case::lower ? 0x10 : 0) + (value - 1));
        length = 3;
    } else {
        length = detail::write_number_forms(plain.view(), written);
    }
    if (std::size_t(last - first) < length) {
        return {first, numeral_errc::no_room};
    }
    for (std::size_t at = 0; at < length; ++at) {
        first[at] = written[at];
    }
    return {first + length, numeral_errc::none};
}

constexpr roman_numeral to_roman(std::int64_t value, notation how, letter_case letters,
                                 lettering forms) noexcept
{
    roman_numeral numeral;
    const roman_result written =
        to_roman(numeral.letters, numeral.letters + max_numeral_bytes, value, how, letters, forms);
    numeral.length = std::size_t(written.ptr - numeral.letters);
    numeral.error = written.error;
    return numeral;
}

constexpr numeral_reading read_numeral(std::string_view text, reading how, number_forms_t) noexcept
{
    if (!detail::holds_number_form(text)) {
        return read_numeral(text, how);
    }
    if (how != reading::lenient && how != reading::standard && how != reading::vinculum &&
        how != reading::spreadsheet) {
        return {0, numeral_errc::out_of_range, 0};
    }
    if (QUORBEL_CONSTANT_EVALUATED()) {
        detail::letters_of_forms piece{};
        return detail::read_number_forms(text, how, piece);
    }
    return detail::read_number_forms_at_run_time(text, how);
}

constexpr parse_result from_roman(const char* first, const char* last, std::int64_t& value, reading how,
                                  number_forms_t) noexcept
{
    const std::string_view text{first, std::size_t(last - first)};
    if (!detail::holds_number_form(text)) {
        return from_roman(first, last, value, how);
    }
    if (how != reading::lenient && how != reading::standard && how != reading::vinculum &&
        how != reading::spreadsheet) {
        return {first, numeral_errc::out_of_range};
    }
    const numeral_reading start = detail::longest_number_forms_start(text, how);
    if (!start) {
        return {first, start.error};
    }
    value = start.value;
    return {first + start.position, numeral_errc::none};
}

} // namespace quorbel

#endif
