#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes include/quorbel/detail/word_characters.h: the code points from U+0080 up that belong to a
word, as ranges, from the Unicode Character Database of the Python that runs it (Debian 12's: 14.0.0).

A word character is a letter, a mark or a number (General Category L, M or N); below U+0080 the
header's users test the ASCII letters, digits and '_' themselves.

Usage: python3 tools/word_characters.py [OUTPUT]   (default: the header in the source tree)"""
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "include", "quorbel", "detail", "word_characters.h")


def word_ranges():
    """[first, last] of each run of word characters from U+0080 on."""
    ranges = []
    for code_point in range(0x80, sys.maxunicode + 1):
        if unicodedata.category(chr(code_point))[0] in "LMN":
            if ranges and ranges[-1][1] == code_point - 1:
                ranges[-1][1] = code_point
            else:
                ranges.append([code_point, code_point])
    return ranges


def header(ranges):
    rows = []
    for n in range(0, len(ranges), 4):
        rows.append("    " + " ".join(f"{{0x{first:05X}, 0x{last:05X}}}," for first, last in ranges[n:n + 4]))
    return "\n".join([
        f"// Unicode {unicodedata.unidata_version}: written by tools/word_characters.py; do not edit.",
        "// SPDX-License-Identifier: MIT",
        "// The code points from U+0080 up that belong to a word: letters, marks and numbers (General",
        "// Category L, M or N), as ranges in order, for a binary search.",
        "#ifndef QUORBEL_DETAIL_WORD_CHARACTERS_H",
        "#define QUORBEL_DETAIL_WORD_CHARACTERS_H",
        "",
        "namespace quorbel::detail {",
        "",
        "struct code_point_range {",
        "    char32_t first;",
        "    char32_t last;",
        "};",
        "",
        f"inline constexpr code_point_range word_character_ranges[{len(ranges)}] = {{",
        "    // clang-format off",
        *rows,
        "    // clang-format on",
        "};",
        "",
        "} // namespace quorbel::detail",
        "",
        "#endif",
        "",
    ])


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    with open(output, "w", encoding="utf-8") as file:
        file.write(header(word_ranges()))


if __name__ == "__main__":
    main()
