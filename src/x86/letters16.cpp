// SPDX-License-Identifier: MIT
// The constants of letters16.h that its functions must not see the bytes of.
#include "../implementation.h"

#if QUORBEL_FAMILY_X86 // the whole file: nothing of it is built for another processor

#include "letters16.h"

namespace quorbel::detail::x86::letters16 {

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
const bytes_alike start_slot_flips = filled(start_slot_flip);

} // namespace quorbel::detail::x86::letters16

#endif // QUORBEL_FAMILY_X86
