#pragma once
// UI tests run on the shared stage with the fixture folder and packaged resources on the search
// paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/LayoutReader.h"
#include "support/Fixtures.h"
#include "support/StageTest.h"

namespace uitest {

using hmtest::kFrame;

// The shared stage plus the fixture folder and packaged resources on the search paths.
class UiTest : public hmtest::StageTest {
protected:
    void SetUp() override {
        hmtest::StageTest::SetUp();
        auto& files = eng::FileUtils::getInstance();
        savedPaths_ = files.getSearchPaths();
        files.setSearchPaths({hmtest::fixturePath("ui"), hmtest::resourcePath("")});
        eng::ui::LayoutReader::purgeCache();
    }
    void TearDown() override {
        hmtest::StageTest::TearDown();
        eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
        eng::ui::LayoutReader::purgeCache();
    }

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace uitest
