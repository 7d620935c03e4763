// SPDX-License-Identifier: MIT
// Numerals in running text: whole words of numeral letters that read as numerals.
#ifndef QUORBEL_DETAIL_FIND_H
#define QUORBEL_DETAIL_FIND_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <quorbel/detail/word_characters.h> // IWYU pragma: export

namespace quorbel::detail {

// An ASCII letter or digit, or '_': of the bytes below 0x80, those that a word goes on with.
constexpr bool is_ascii_word_byte(char byte) noexcept
{
    const auto b = static_cast<unsigned char>(byte);
    return b == '_' || (b >= '0' && b <= '9') || ((b | 0x20U) >= 'a' && (b | 0x20U) <= 'z');
}

// Whether a code point from U+0080 up is a letter, a mark or a number: its block of 256 bits, then its
// bit. U+00E9 é is block 0's bit 0xE9, set; U+2019 ’ is block 0x20's bit 0x19, clear.
constexpr bool is_word_code_point(char32_t code_point) noexcept
{
    const std::uint64_t* block = word_character_blocks[word_character_block_of[code_point >> 8]];
    return (block[(code_point >> 6) & 3] >> (code_point & 63) & 1) != 0;
}

// The character of well-formed UTF-8 that starts at `at` and its length in bytes, or length 0 where
// none starts there. Well formed: no overlong form, no surrogate, nothing past U+10FFFF.
struct utf8_character {
    char32_t code_point;
    std::size_t length;
};

constexpr utf8_character utf8_character_at(std::string_view text, std::size_t at) noexcept
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[at + n]); };
    const unsigned lead = byte(0);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return {0, 0};
    }
    // The second byte's range is narrower after these leads, which keeps out the forms above.
    const unsigned second_low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned second_high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    char32_t code_point = lead & (0x7FU >> length);
    for (std::size_t n = 1; n < length; ++n) {
        const unsigned next = byte(n);
        if (next < (n == 1 ? second_low : 0x80U) || next > (n == 1 ? second_high : 0xBFU)) {
            return {0, 0};
        }
        code_point = code_point << 6 | (next & 0x3FU);
    }
    return {length == 1 ? lead : code_point, length};
}

// Whether the byte at `at`, from 0x80 up, belongs to a word: it starts a letter, a mark or a number of
// well-formed UTF-8, or it is part of no well-formed character at all (binary junk is no place for a
// numeral).
constexpr bool word_character_at(std::string_view text, std::size_t at) noexcept
{
    const utf8_character character = utf8_character_at(text, at);
    return character.length == 0 || is_word_code_point(character.code_point);
}

// The same for the character that ends just before `at`, whose last byte is from 0x80 up: it starts
// at most three bytes earlier, at a byte that is not 10xxxxxx.
constexpr bool word_character_before(std::string_view text, std::size_t at) noexcept
{
    std::size_t start = at - 1;
    while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0U) == 0x80) {
        --start;
    }
    const utf8_character character = utf8_character_at(text, start);
    return character.length != at - start || is_word_code_point(character.code_point);
}

// Whether a word goes on across the boundary before byte `at` of `text` (at > 0), going back.
constexpr bool word_goes_on_before(std::string_view text, std::size_t at) noexcept
{
    const char before = text[at - 1];
    return static_cast<unsigned char>(before) < 0x80 ? is_ascii_word_byte(before)
                                                     : word_character_before(text, at);
}

// Whether a word goes on at byte `at` of `text` (at < size), going forward.
constexpr bool word_goes_on_at(std::string_view text, std::size_t at) noexcept
{
    const char byte = text[at];
    return static_cast<unsigned char>(byte) < 0x80 ? is_ascii_word_byte(byte) : word_character_at(text, at);
}

// A letter, or a byte of an overline: what a numeral's word may be made of.
constexpr bool is_run_byte(char byte) noexcept
{
    return letter_index(byte) != no_letter || byte == overline_first || byte == overline_second;
}

// A word [start, end) of a text made of letters and overline bytes only, beginning with a letter.
struct letter_word {
    std::size_t start;
    std::size_t end;
};

// Whether a whole word of letters is one that `options` asks for, whatever it reads as.
constexpr bool is_wanted_word(std::string_view word, const find_options& options) noexcept
{
    std::size_t letters = 0;
    for (const char byte : word) {
        if (letter_index(byte) != no_letter) {
            ++letters;
            if (options.capitals_only && (byte & 0x20) != 0) {
                return false;
            }
        }
    }
    return letters >= 2 || !options.skip_single_letters;
}

// find_options but its reading as bits, the C interface's QUORBEL_FIND_* values: an option added later
// is a bit more, and the function that takes them stays the same.
inline constexpr unsigned find_capitals_only = 1;
inline constexpr unsigned find_skip_single_letters = 2;
inline constexpr unsigned find_number_forms = 4;

constexpr unsigned find_flags_of(const find_options& options) noexcept
{
    return (options.capitals_only ? find_capitals_only : 0U) |
           (options.skip_single_letters ? find_skip_single_letters : 0U) |
           (options.number_forms ? find_number_forms : 0U);
}

constexpr find_options find_options_of(reading how, unsigned flags) noexcept
{
    return {how, (flags & find_capitals_only) != 0, (flags & find_skip_single_letters) != 0,
            (flags & find_number_forms) != 0};
}

// The numerals that find_numeral finds from `from` (before `length`) on, one after another, into
// `found`: as many as there are, up to `capacity`; nothing is written past them. At run time a block
// at a time.
QUORBEL_API std::size_t find_numerals_at_run_time(const char* text, std::size_t length, std::size_t from,
                                                  reading how, unsigned flags, found_numeral* found,
                                                  std::size_t capacity) noexcept;

constexpr letter_word next_letter_word_portable(std::string_view text, std::size_t from) noexcept
{
    for (std::size_t at = from; at < text.size(); ++at) {
        if (letter_index(text[at]) != no_letter && (at == 0 || !word_goes_on_before(text, at))) {
            std::size_t end = at;
            while (end < text.size() && is_run_byte(text[end])) {
                ++end;
            }
            if (end == text.size() || !word_goes_on_at(text, end)) {
                return {at, end};
            }
            at = end; // the word goes on: no letter word starts inside it
        }
    }
    return {text.size(), text.size()};
}

// With the number_forms option, whether the character at `at` may be part of a numeral's word: a
// letter, a Number Forms character, or in the vinculum reading an overline byte; its length in bytes,
// or 0.
constexpr std::size_t run_character_at(std::string_view text, std::size_t at, bool vinculum) noexcept
{
    if (number_form_at(text, at) >= 0) {
        return 3;
    }
    return letter_index(text[at]) != no_letter || (vinculum && is_run_byte(text[at])) ? 1 : 0;
}

// Whether a word of letters and Number Forms is one that `options` asks for: each character counts as
// its letters (Ⅻ as three), the small forms ⅰ to ⅿ as small letters.
constexpr bool is_wanted_forms_word(std::string_view word, const find_options& options) noexcept
{
    std::size_t letters = 0;
    for (std::size_t at = 0; at < word.size();) {
        const int form = number_form_at(word, at);
        if (form >= 0) {
            if (options.capitals_only && form >= 16 && form < 32) {
                return false;
            }
            // Its letters, not the overline of a large one's: ↈ (C̅) is one.
            const number_form& facts = number_forms_table[form];
            for (std::size_t n = 0; n < facts.length; ++n) {
                letters += letter_index(facts.letters[n]) != no_letter ? 1U : 0U;
            }
            at += 3;
            continue;
        }
        if (letter_index(word[at]) != no_letter) {
            ++letters;
            if (options.capitals_only && (word[at] & 0x20) != 0) {
                return false;
            }
        }
        ++at;
    }
    return letters >= 2 || !options.skip_single_letters;
}

// find_numerals for a text that holds Number Forms, with the number_forms option: word by word, a word
// being a run of letters and Number Forms characters (and overlines in the vinculum reading) that no
// other word character touches, read as read_numeral reads it with number_forms.
constexpr std::size_t find_numerals_with_number_forms(std::string_view text, std::size_t from,
                                                      const find_options& options, found_numeral* found,
                                                      std::size_t capacity) noexcept
{
    const bool vinculum = options.how == reading::vinculum;
    std::size_t count = 0;
    for (std::size_t at = from; at < text.size() && count < capacity;) {
        const std::size_t first = run_character_at(text, at, vinculum);
        // A run starts at a letter or a form, not at an overline, and where no word goes on before.
        if (first == 0 || text[at] == overline_first || text[at] == overline_second ||
            (at > 0 && word_goes_on_before(text, at))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        for (std::size_t bytes = first; bytes != 0 && end < text.size();
             bytes = run_character_at(text, end, vinculum)) {
            end += bytes;
        }
        if (end == text.size() || !word_goes_on_at(text, end)) {
            const std::string_view word{text.data() + at, end - at};
            if (is_wanted_forms_word(word, options)) {
                const numeral_reading reading = read_numeral(word, options.how, number_forms);
                if (reading) {
                    found[count++] = {at, end - at, reading.value};
                }
            }
        }
        at = end; // a word that goes on holds no numeral
    }
    return count;
}

constexpr std::size_t find_numerals_in(std::string_view text, std::size_t from, const find_options& options,
                                       found_numeral* found, std::size_t capacity) noexcept;

// find_numerals with the number_forms option: the text a window of about 4 KiB at a time, each ending
// before an ASCII byte that no word goes over (a blank, a comma), so that a word is never cut; a
// window that holds no Number Forms character is searched as without the option, at the kernels'
// speed, one that holds one word by word.
constexpr std::size_t find_numerals_in_windows(std::string_view text, std::size_t from,
                                               const find_options& options, found_numeral* found,
                                               std::size_t capacity) noexcept
{
    constexpr std::size_t window = 4096;
    find_options letters_only = options;
    letters_only.number_forms = false;
    std::size_t count = 0;
    for (std::size_t at = from; at < text.size() && count < capacity;) {
        std::size_t end = text.size() - at > window ? at + window : text.size();
        while (end < text.size() &&
               (static_cast<unsigned char>(text[end]) >= 0x80 || is_ascii_word_byte(text[end]))) {
            ++end;
        }
        // The text before the window stays in the view, for whether a word goes on into it.
        const std::string_view through{text.data(), end};
        count +=
            holds_number_form({text.data() + at, end - at}) // not substr, whose throw needs the C++ library
                ? find_numerals_with_number_forms(through, at, options, found + count, capacity - count)
                : find_numerals_in(through, at, letters_only, found + count, capacity - count);
        at = end;
    }
    return count;
}

// find_numerals on a view, at compile time one numeral after another.
constexpr std::size_t find_numerals_in(std::string_view text, std::size_t from, const find_options& options,
                                       found_numeral* found, std::size_t capacity) noexcept
{
    if (options.how != reading::lenient && options.how != reading::standard &&
        options.how != reading::vinculum && options.how != reading::spreadsheet) {
        return 0;
    }
    if (options.number_forms) {
        return find_numerals_in_windows(text, from, options, found, capacity);
    }
    if (!QUORBEL_CONSTANT_EVALUATED()) {
        return find_numerals_at_run_time(text.data(), text.size(), from, options.how, find_flags_of(options),
                                         found, capacity);
    }
    std::size_t count = 0;
    for (std::size_t at = from; at < text.size() && count < capacity;) {
        const letter_word word = next_letter_word_portable(text, at);
        if (word.start == text.size()) {
            break;
        }
        const std::string_view letters{text.data() + word.start, word.end - word.start};
        if (is_wanted_word(letters, options)) {
            const numeral_reading reading = read_numeral(letters, options.how);
            if (reading) {
                found[count++] = {word.start, word.end - word.start, reading.value};
            }
        }
        at = word.end;
    }
    return count;
}

} // namespace quorbel::detail

namespace quorbel {

constexpr found_numeral find_numeral(std::string_view text, std::size_t from, find_options options) noexcept
{
    found_numeral found{text.size(), 0, 0}; // left as it is when there is none
    detail::find_numerals_in(text, from, options, &found, 1);
    return found;
}

// The numerals of a text one after another; its end is the first not found. An iterator holds the
// next few found at once: finding them in one call saves restarting the scan at each.
class numeral_range {
public:
    class iterator {
    public:
        using value_type = found_numeral;
        using difference_type = std::ptrdiff_t;
        using reference = const found_numeral&;
        using pointer = const found_numeral*;
        using iterator_category = std::forward_iterator_tag;

        constexpr iterator() noexcept = default;
        constexpr iterator(std::string_view text, find_options options) noexcept
            : text_(text), options_(options)
        {
            find_from(0);
        }
        constexpr reference operator*() const noexcept { return found_[next_]; }
        constexpr pointer operator->() const noexcept { return &found_[next_]; }
        constexpr iterator& operator++() noexcept
        {
            if (++next_ == count_) {
                // Fewer than a batch found means none are left.
                if (count_ == batch) {
                    find_from(found_[batch - 1].offset + found_[batch - 1].length);
                } else {
                    count_ = 0;
                    next_ = 0;
                }
            }
            return *this;
        }
        constexpr iterator operator++(int) noexcept // NOLINT(cert-dcl21-cpp): as the standard iterators do
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        // Every iterator past the last numeral is the end.
        friend constexpr bool operator==(const iterator& a, const iterator& b) noexcept
        {
            return a.count_ == 0 || b.count_ == 0 ? a.count_ == b.count_
                                                  : a.found_[a.next_].offset == b.found_[b.next_].offset;
        }
        friend constexpr bool operator!=(const iterator& a, const iterator& b) noexcept { return !(a == b); }

    private:
        static constexpr std::size_t batch = 16;

        constexpr void find_from(std::size_t from) noexcept
        {
            count_ = detail::find_numerals_in(text_, from, options_, found_, batch);
            next_ = 0;
        }

        std::string_view text_;
        find_options options_;
        found_numeral found_[batch] = {};
        std::size_t next_ = 0;
        std::size_t count_ = 0; // 0 past the last numeral
    };

    constexpr numeral_range(std::string_view text, find_options options) noexcept
        : text_(text), options_(options)
    {
    }
    constexpr iterator begin() const noexcept { return {text_, options_}; }
    constexpr iterator end() const noexcept { return {}; }

private:
    std::string_view text_;
    find_options options_;
};

constexpr numeral_range numerals_in(std::string_view text, find_options options) noexcept
{
    return {text, options};
}

} // namespace quorbel

#endif
