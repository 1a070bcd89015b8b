// Where the packaged resources are looked for: the option, then the environment, then the folder
// the build was configured with.
#include <gtest/gtest.h>

#include "Config.h"
#include "src/support/ResourceRoot.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

namespace {

using hmtest::ScopedEnv;

TEST(ResourceRoot, TheOptionWinsThenTheEnvironmentThenTheBuildsFolder) {
    hmtest::TempDir option, environment;
    {
        ScopedEnv env("HM_RESOURCES_DIR", environment.path().c_str());
        EXPECT_EQ(ResourceRoot::resolve(option.path().string()), option.path().string());
        EXPECT_EQ(ResourceRoot::resolve(), environment.path().string());
    }
    {
        ScopedEnv env("HM_RESOURCES_DIR", "");  // set but empty counts as not set
        EXPECT_EQ(ResourceRoot::resolve(), Config::RESOURCES_DIR);
    }
    ScopedEnv env("HM_RESOURCES_DIR", nullptr);
    EXPECT_EQ(ResourceRoot::resolve(), Config::RESOURCES_DIR);
    EXPECT_EQ(ResourceRoot::resolve(), std::string(HM_RESOURCES_DIR));  // the tests' own, from the same setting
}

TEST(ResourceRoot, AFolderThatDoesNotExistIsUsedAndReported) {
    ScopedEnv env("HM_RESOURCES_DIR", "/nonexistent/hm-resources");
    hmtest::LogCapture log;
    EXPECT_EQ(ResourceRoot::resolve(), "/nonexistent/hm-resources");
    EXPECT_TRUE(log.contains("HM_RESOURCES_DIR names no folder"));
}

}  // namespace
