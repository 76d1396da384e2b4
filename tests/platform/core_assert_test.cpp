// PT_ASSERT: stops with its message where it is on, and costs nothing (not
// even the condition) where it is compiled out.
#include <gtest/gtest.h>

#include "platform/Assert.h"

#if PT_ASSERTS_ON
TEST(Assert, FailureNamesWhatBrokeAndWhereThenAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(PT_ASSERT(1 + 1 == 3, "sums are off"),
                 "assertion failed: sums are off \\(.*core_assert_test\\.cpp:[0-9]+\\)");
    int evaluated = 0;
    PT_ASSERT(++evaluated == 1, "never fails");
    EXPECT_EQ(evaluated, 1);
}
#else
TEST(Assert, CompiledOutWithoutEvaluating) {
    int evaluated = 0;
    PT_ASSERT(++evaluated == 5, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}
#endif
