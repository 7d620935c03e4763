// SPDX-License-Identifier: MIT
// The earlier commit's side of bench/against_commit.sh: compiled against that commit's header, with
// its namespace renamed to quorbel_base as its library is, so that both libraries live in one process.
#include <quorbel/quorbel.h>

#include <cstdint>

std::int64_t base_numeral_value(const char* text)
{
    return *quorbel::numeral_value(text);
}
