// Arbitrary bytes through the two JSON loaders of our own formats (layouts and armatures), then a
// sampling of every track they produced.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/formats/ArmatureLoader.h"
#include "engine/formats/LayoutLoader.h"

namespace {
void sampleAll(const std::vector<eng::LayoutTrackData>& tracks) {
    for (const auto& t : tracks)
        for (float f : {-1.f, 0.f, 7.5f, 1e9f}) (void)eng::sampleTrack(t, f);
}
void walk(const eng::LayoutNodeData& node) {
    sampleAll(node.tracks);
    for (const auto& c : node.children) walk(c);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const eng::LayoutData layout = eng::LayoutLoader::loadString(text, "fuzz");
    if (!layout.empty()) walk(layout.root);
    const eng::ArmatureData armature = eng::ArmatureLoader::loadString(text, "fuzz");
    for (const auto& m : armature.movements)
        for (const auto& b : m.bones) sampleAll(b.tracks);
    return 0;
}
