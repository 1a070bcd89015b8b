// Fuzzes the resource profile's reader with any property-list text: its five sections load or
// are refused with a log line, never a crash; animation frame counts and nesting stay bounded.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/AnimationCache.h"
#include "src/support/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const eng::Value root = eng::Plist::readString(std::string_view(reinterpret_cast<const char*>(data), size));
    Profile* profile = Profile::getInstance();
    // Layouts and armatures named by the input are only listed, never loaded from disk.
    profile->setLayoutBuilder([](const std::string&) -> eng::Node* { return nullptr; });
    profile->setArmatureSink([](const std::string&, const std::string&, const std::string&) {});
    profile->loadProfileDictionary(root.asValueMap(), "fuzz.plist");
    profile->clear();
    eng::AnimationCache::getInstance().removeAll();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
