/*
 * Loads layouts by path, keeps those that loaded in a cache shared by the whole process, and hands
 * them to the node builder or to a timeline.
 */
#include "engine/ui/LayoutReader.h"

#include <map>

#include "engine/formats/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutNodeBuilder.h"

namespace eng::ui {

namespace {
std::map<std::string, std::shared_ptr<const LayoutData>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutData>> layouts;
    return layouts;
}
}  // namespace

std::shared_ptr<const LayoutData> LayoutReader::layoutData(const std::string& path) {
    auto& layouts = cache();
    const auto it = layouts.find(path);
    if (it != layouts.end()) return it->second;
    auto data = std::make_shared<const LayoutData>(LayoutLoader::loadFile(path));
    // A file that failed is not kept: it may be there on the next try.
    if (!data->empty()) layouts[path] = data;
    return data;
}

// Callers that still hold a shared_ptr keep their layout alive; only later requests read the file
// again.
void LayoutReader::purgeCache() { cache().clear(); }

Node* LayoutReader::createNode(const LayoutData& data) {
    if (data.empty()) return Node::create();
    return LayoutNodeBuilder().build(data.root);
}

// The temporary shared_ptr lives until the call returns, which keeps even an uncached, empty
// layout valid while nodes are built.
Node* LayoutReader::createNode(const std::string& path) { return createNode(*layoutData(path)); }

ActionTimeline* LayoutReader::createTimeline(const std::string& path) { return ActionTimeline::create(layoutData(path)); }

}  // namespace eng::ui
