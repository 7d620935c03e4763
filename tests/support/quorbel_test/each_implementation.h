// SPDX-License-Identifier: MIT
// A GoogleTest fixture that runs its tests once along each implementation this processor can run.
#ifndef QUORBEL_TEST_EACH_IMPLEMENTATION_H
#define QUORBEL_TEST_EACH_IMPLEMENTATION_H

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quorbel_test/implementations.h"

namespace quorbel_test {

class EachImplementation : public testing::TestWithParam<const implementation*> {
protected:
    void SetUp() override { in_use_.emplace(*GetParam()); }
    void TearDown() override { in_use_.reset(); }

private:
    std::optional<using_implementation> in_use_;
};

inline std::string implementation_name(const testing::TestParamInfo<const implementation*>& info)
{
    return info.param->name;
}

} // namespace quorbel_test

// Runs every TEST_P of `suite` (derived from EachImplementation) along each implementation.
#define QUORBEL_FOR_EACH_IMPLEMENTATION(suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Implementations, suite,                                                         \
                             testing::ValuesIn(quorbel_test::usable_implementations()),                      \
                             quorbel_test::implementation_name)

#endif
