// SPDX-License-Identifier: MIT
// Every way of reading that this processor can run, for running the same checks along each through
// the library's public functions.
#ifndef QUORBEL_TEST_IMPLEMENTATIONS_H
#define QUORBEL_TEST_IMPLEMENTATIONS_H

#include <string>
#include <vector>

#include "implementation.h"

namespace quorbel_test {

using quorbel::detail::implementation;

inline std::vector<const implementation*> usable_implementations()
{
    std::vector<const implementation*> usable;
    for (const implementation* const* each = quorbel::detail::all_implementations; *each != nullptr; ++each) {
        if (quorbel::detail::can_run(**each)) {
            usable.push_back(*each);
        }
    }
    return usable;
}

// Makes `chosen` the one in use while it lives; the processor's own choice again afterwards.
class using_implementation {
public:
    explicit using_implementation(const implementation& chosen)
        : before_(&quorbel::detail::chosen_implementation())
    {
        quorbel::detail::use_implementation(chosen);
    }
    ~using_implementation() { quorbel::detail::use_implementation(*before_); }
    using_implementation(const using_implementation&) = delete;
    using_implementation& operator=(const using_implementation&) = delete;

private:
    const implementation* before_;
};

} // namespace quorbel_test

#endif
