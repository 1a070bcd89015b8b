/*
 * Builds a toast from a layout file: it sets the text, starts the layout's animation, fits the
 * background to the text and schedules the node's own removal. A layout without the label or the
 * background still gives a toast, with those steps left out.
 */
#include "src/online/GameServerUI.h"

#include "engine/base/Log.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"

GameServerUI* GameServerUI::getInstance() {
    static GameServerUI* instance = new GameServerUI();
    return instance;
}

eng::Node* GameServerUI::creatAlertNode(const std::string& text) {
    const char* layout = "cos/addonUI/alert_node.csb";
    eng::Node* node = eng::ui::LayoutReader::createNode(layout);
    if (!node) {
        eng::logError("toast layout %s missing", layout);
        return nullptr;
    }
    auto* label = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(node, "text"));
    if (label) label->setString(text);
    if (eng::ui::ActionTimeline* timeline = eng::ui::LayoutReader::createTimeline(layout)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 120, false);
    }
    eng::Node* bg = eng::ui::seekNodeByName(node, "bg");
    // The background follows the rendered width of the text; its height stays. A label 200 wide at
    // scale 0.5 gives 200 * 0.5 + 60 = 160.
    if (bg && label) {
        const float width = label->getAutoRenderSize().width * label->getScaleX() + 60.0f;
        bg->setContentSize(eng::Size(width, bg->getContentSize().height));
    }
    node->scheduleOnce([node](float) { node->removeFromParent(); }, kSeconds, "removeAlert");
    return node;
}
