// Arbitrary layouts built into node trees and played: the node builder, the widgets' setters and
// the timeline player must take whatever a file can say (sizes, percents, ranges, eases).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    auto layout = std::make_shared<const eng::LayoutData>(eng::LayoutLoader::loadString(text, "fuzz"));
    {
        eng::RefPtr<eng::Node> root = eng::ui::LayoutReader::createNode(*layout);
        eng::RefPtr<eng::ui::ActionTimeline> timeline = eng::ui::ActionTimeline::create(layout);
        timeline->startWithTarget(root.get());
        timeline->gotoFrameAndPlay(0, layout->timeline.duration, true);
        for (int i = 0; i < 8; ++i) timeline->step(1.0f / 6.0f);  // ten frames a step: wraps and ends
        timeline->stop();
        // Copies of every widget directly under the root.
        for (eng::Node* child : root->getChildren())
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) eng::RefPtr<eng::ui::Widget> copy(widget->clone());
        root->cleanup();
    }
    eng::AutoreleasePool::getInstance().clear();
    fuzz::forgetFileNames();
    return 0;
}
