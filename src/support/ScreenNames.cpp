/*
 * Looks up direct children of the running scene by name; with no running scene nothing counts as
 * open.
 */
#include "src/support/ScreenNames.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

eng::Node* openScreen(const std::string& name) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

bool isOpen(const std::string& name) { return openScreen(name) != nullptr; }

// Stops at the first match; an empty list gives false.
bool anyOpen(ScreenNames::NameList names) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (const char* name : names) {
        if (scene->getChildByName(name)) return true;
    }
    return false;
}
