// SPDX-License-Identifier: MIT
// The constants of constants16.h.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include "../generic/letter_nibbles.h"
#include "constants16.h"

namespace quorbel::detail::x86 {

namespace {
constexpr bytes_alike filled(char byte) noexcept
{
    bytes_alike alike{};
    for (char& each : alike.bytes) {
        each = byte;
    }
    return alike;
}
} // namespace

const bytes_alike case_bits = filled(0x20);
const bytes_alike start_slot_flips = filled(nibbles::start_slot_flip);

} // namespace quorbel::detail::x86

#endif // QUORBEL_FAMILY_X86
