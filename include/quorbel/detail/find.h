// SPDX-License-Identifier: MIT
// Numerals in running text: whole words of numeral letters that read as numerals.
#ifndef QUORBEL_DETAIL_FIND_H
#define QUORBEL_DETAIL_FIND_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace quorbel::detail {

// An ASCII letter or digit, '_', or any byte from 0x80 up: a byte that a word goes on with.
constexpr bool is_word_byte(char byte) noexcept
{
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 || b == '_' || (b >= '0' && b <= '9') || ((b | 0x20U) >= 'a' && (b | 0x20U) <= 'z');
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

// The reading of a whole word of letters, or an error when it is no numeral that `options` asks for.
constexpr numeral_reading read_wanted_word(std::string_view word, const find_options& options) noexcept
{
    std::size_t letters = 0;
    for (const char byte : word) {
        if (letter_index(byte) != no_letter) {
            ++letters;
            if (options.capitals_only && (byte & 0x20) != 0) {
                return {0, numeral_errc::not_standard, 0};
            }
        }
    }
    if (letters < 2 && options.skip_single_letters) {
        return {0, numeral_errc::not_standard, 0};
    }
    return read_numeral(word, options.how);
}

// The first letter word that starts at or after `from`: a letter with no word byte before it, and
// after it letters and overline bytes up to where no word byte follows. Every numeral that find_numeral
// finds is one. {length, length} when there is none. At run time a block at a time.
QUORBEL_API letter_word next_letter_word(const char* text, std::size_t length, std::size_t from) noexcept;

constexpr letter_word next_letter_word_portable(std::string_view text, std::size_t from) noexcept
{
    for (std::size_t at = from; at < text.size(); ++at) {
        if (letter_index(text[at]) != no_letter && (at == 0 || !is_word_byte(text[at - 1]))) {
            std::size_t end = at;
            while (end < text.size() && is_run_byte(text[end])) {
                ++end;
            }
            if (end == text.size() || !is_word_byte(text[end])) {
                return {at, end};
            }
            at = end; // the word goes on: no letter word starts inside it
        }
    }
    return {text.size(), text.size()};
}

} // namespace quorbel::detail

namespace quorbel {

constexpr found_numeral find_numeral(std::string_view text, std::size_t from, find_options options) noexcept
{
    if (options.how != reading::lenient && options.how != reading::standard &&
        options.how != reading::vinculum) {
        return {text.size(), 0, 0};
    }
    for (std::size_t at = from; at < text.size();) {
        const detail::letter_word word = QUORBEL_CONSTANT_EVALUATED()
                                             ? detail::next_letter_word_portable(text, at)
                                             : detail::next_letter_word(text.data(), text.size(), at);
        if (word.start == text.size()) {
            break;
        }
        const numeral_reading reading =
            detail::read_wanted_word({text.data() + word.start, word.end - word.start}, options);
        if (reading) {
            return {word.start, word.end - word.start, reading.value};
        }
        at = word.end;
    }
    return {text.size(), 0, 0};
}

// The numerals of a text one after another; its end is the first not found.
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
        constexpr iterator(std::string_view text, find_options options, found_numeral found) noexcept
            : text_(text), options_(options), found_(found)
        {
        }
        constexpr reference operator*() const noexcept { return found_; }
        constexpr pointer operator->() const noexcept { return &found_; }
        constexpr iterator& operator++() noexcept
        {
            found_ = find_numeral(text_, found_.offset + found_.length, options_);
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
            return a.found_.length == b.found_.length &&
                   (a.found_.length == 0 || a.found_.offset == b.found_.offset);
        }
        friend constexpr bool operator!=(const iterator& a, const iterator& b) noexcept { return !(a == b); }

    private:
        std::string_view text_;
        find_options options_;
        found_numeral found_{0, 0, 0};
    };

    constexpr numeral_range(std::string_view text, find_options options) noexcept
        : text_(text), options_(options)
    {
    }
    constexpr iterator begin() const noexcept { return {text_, options_, find_numeral(text_, 0, options_)}; }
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
