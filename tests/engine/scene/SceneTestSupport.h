#pragma once
// Scene-graph tests run on the shared stage: a clean director with the game's view per test.
#include <string>
#include <vector>

#include "support/StageTest.h"

namespace scenetest {

using hmtest::kFrame;
using SceneTest = hmtest::StageTest;

}  // namespace scenetest
