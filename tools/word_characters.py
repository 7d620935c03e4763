#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes include/quorbel/detail/word_characters.h: the code points from U+0080 up that belong to a
word, as a two-level table, from the Unicode Character Database of the Python that runs it (Debian 12's: 14.0.0).

A word character is a letter, a mark or a number (General Category L, M or N); below U+0080 the
header's users test the ASCII letters, digits and '_' themselves.

Usage: python3 tools/word_characters.py [OUTPUT]   (default: the header in the source tree)"""
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "include", "quorbel", "detail", "word_characters.h")


def two_level_table():
    """For each 256 code points from U+0000 (those below U+0080 left out), the index of its block of
    256 bits, and the blocks, each told once."""
    index, blocks, block_of = {}, [], []
    for high in range((sys.maxunicode + 1) >> 8):
        bits = 0
        for low in range(256):
            code_point = high << 8 | low
            if code_point >= 0x80 and unicodedata.category(chr(code_point))[0] in "LMN":
                bits |= 1 << low
        if bits not in index:
            index[bits] = len(blocks)
            blocks.append(bits)
        block_of.append(index[bits])
    return block_of, blocks


def header(block_of, blocks):
    index_rows = ["    " + ", ".join(str(n) for n in block_of[at:at + 32]) + "," for at in range(0, len(block_of), 32)]
    block_rows = []
    for bits in blocks:
        words = [(bits >> (64 * n)) & (2 ** 64 - 1) for n in range(4)]
        block_rows.append("    {" + ", ".join(f"0x{word:016X}" for word in words) + "},")
    return "\n".join([
        f"// Unicode {unicodedata.unidata_version}: written by tools/word_characters.py; do not edit.",
        "// SPDX-License-Identifier: MIT",
        "// The code points from U+0080 up that belong to a word: letters, marks and numbers (General",
        "// Category L, M or N), as a two-level table: the code point's top bits pick a block of 256 bits,",
        "// its low eight the bit. Blocks that repeat (most of them empty) are kept once.",
        "#ifndef QUORBEL_DETAIL_WORD_CHARACTERS_H",
        "#define QUORBEL_DETAIL_WORD_CHARACTERS_H",
        "",
        "#include <cstdint>",
        "",
        "namespace quorbel::detail {",
        "",
        f"inline constexpr unsigned char word_character_block_of[{len(block_of)}] = {{",
        "    // clang-format off",
        *index_rows,
        "    // clang-format on",
        "};",
        "",
        f"inline constexpr std::uint64_t word_character_blocks[{len(blocks)}][4] = {{",
        "    // clang-format off",
        *block_rows,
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
        file.write(header(*two_level_table()))


if __name__ == "__main__":
    main()
