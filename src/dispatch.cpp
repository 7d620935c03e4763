// SPDX-License-Identifier: MIT
// Which implementation reads: the fastest that this processor can run, or the one that the
// environment variable QUORBEL_IMPLEMENTATION names (portable, or a kernel of implementation.h) where
// it can run that one. The processor and the environment are asked once, at the first reading.
#include <quorbel/quorbel.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "compiler.h"
#include "cpu_features.h"
#include "implementation.h"

namespace quorbel::detail {

// Slowest first: the choice is the last one the processor can run.
// clang-format off
const implementation* const all_implementations[] = {
    &portable_implementation,
#define QUORBEL_KERNEL_ENTRY(name) &name##_implementation,
    QUORBEL_KERNELS(QUORBEL_KERNEL_ENTRY)
#undef QUORBEL_KERNEL_ENTRY
    nullptr,
};
// clang-format on

bool can_run(const implementation& way) noexcept
{
    return (processor_features() & way.needs) == way.needs;
}

const implementation& implementation_for(const char* requested) noexcept
{
    const implementation* fastest = &portable_implementation;
    for (const implementation* const* each = all_implementations; *each != nullptr; ++each) {
        if (!can_run(**each)) {
            continue;
        }
        if (requested != nullptr && std::strcmp(requested, (*each)->name) == 0) {
            return **each;
        }
        fastest = *each;
    }
    return *fastest;
}

namespace {

// Makes the choice: implementation_for the environment's QUORBEL_IMPLEMENTATION.
QUORBEL_COLD const implementation& choose_implementation() noexcept
{
    // Read here only, once: a program that changes its environment later does not change the choice.
    const implementation& chosen = implementation_for(std::getenv("QUORBEL_IMPLEMENTATION"));
    implementation_in_use.store(&chosen, std::memory_order_release);
    return chosen;
}

} // namespace

const implementation choosing_implementation = {
    "",
    0,
    [](const char* text, std::size_t length) noexcept {
        return choose_implementation().read_lenient(text, length);
    },
    [](const char* text) noexcept { return choose_implementation().lenient_total(text); },
    [](const char* text, std::size_t length) noexcept {
        return choose_implementation().read_standard(text, length);
    },
    [](const char* text, std::size_t length, std::size_t from, find_options options, found_numeral* found,
       std::size_t capacity) noexcept {
        return choose_implementation().find_numerals(text, length, from, options, found, capacity);
    },
};

std::atomic<const implementation*> implementation_in_use{&choosing_implementation};

const implementation& chosen_implementation() noexcept
{
    const implementation& in_use = reading_implementation();
    return &in_use != &choosing_implementation ? in_use : choose_implementation();
}

bool use_implementation(const implementation& chosen) noexcept
{
    if (!can_run(chosen)) {
        return false;
    }
    implementation_in_use.store(&chosen, std::memory_order_release);
    return true;
}

} // namespace quorbel::detail

const char* quorbel::implementation_name() noexcept
{
    return detail::chosen_implementation().name;
}

const char* quorbel_implementation_name(void)
{
    return quorbel::implementation_name();
}
