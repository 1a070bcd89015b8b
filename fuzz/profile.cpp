// Fuzzes the resource profile's reader with any property-list text: its five sections load or
// are refused with a log line, never a crash; animation frame counts and nesting stay bounded.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/AnimationCache.h"
#include "src/support/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::Value root = eng::Plist::readString(fuzz::text(data, size));
    Profile* profile = Profile::getInstance();
    // Layouts and armatures named by the input are only listed, never loaded from disk.
    profile->setLayoutBuilder([](const std::string&) -> eng::Node* { return nullptr; });
    profile->setArmatureSink([](const std::string&, const std::string&, const std::string&) {});
    profile->loadProfileDictionary(root.asValueMap(), "fuzz.plist");
    profile->clear();
    eng::AnimationCache::getInstance().removeAll();
    eng::AutoreleasePool::getInstance().clear();
    fuzz::forgetFileNames();
    return 0;
}
