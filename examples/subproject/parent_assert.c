/* SPDX-License-Identifier: MIT */
/* The parent project's own check: with no build type of its own, its asserts stay on. */
#include <assert.h>

int main(void)
{
    assert(0 && "the parent's asserts are on");
    return 0;
}
