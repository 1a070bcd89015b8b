// Drains the autorelease pool after every test of this binary, as the director does after every
// frame, so objects made with create() are freed and leaks stay visible to the sanitizer.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

struct DrainPoolAfterEachTest : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::getInstance().clear(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return true;
}();

}  // namespace
