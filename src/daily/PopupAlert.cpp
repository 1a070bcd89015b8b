/*
 * Puts a named toast on a popup and reads its text back; the shared name kName is what lets
 * latestText() find what show() added.
 */
#include "src/daily/PopupAlert.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/GameServerUI.h"
#include "src/support/VisibleRect.h"

using namespace eng;

Node* PopupAlert::show(Node* popup, const std::string& text, float aboveBottom, int z) {
    if (!popup) return nullptr;
    Node* alert = GameServerUI::getInstance()->creatAlertNode(text);
    if (!alert) return nullptr;
    alert->setPosition(VisibleRect::bottom() + Vec2(0, aboveBottom));
    popup->addChild(alert, z, kName);
    return alert;
}

std::string PopupAlert::latestText(Node* popup) {
    if (!popup) return "";
    std::string text;
    for (Node* child : popup->getChildren()) {
        // The loop runs to the end, so the last matching child wins: with toasts "A" and then "B",
        // the result is "B".
        if (child->getName() != kName) continue;
        if (auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(child, "text"))) text = label->getString();
    }
    return text;
}
