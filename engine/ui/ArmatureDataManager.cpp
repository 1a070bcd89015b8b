/*
 * Keeps armature descriptions by data name, with a second map from config path to name so that a
 * registration can be dropped by its file. Descriptions are shared pointers: one handed out
 * earlier stays valid after removal or clear.
 */
#include "engine/ui/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/formats/ArmatureLoader.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace eng::ui {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    auto data = std::make_shared<ArmatureData>(ArmatureLoader::loadFile(configFilePath));
    if (data->empty()) {
        logError("armature %s could not be read; not registered", configFilePath.c_str());
        return false;
    }
    // Loaded only once the description proved readable, so a failed registration leaves the
    // sprite-frame cache untouched.
    if (!plistPath.empty()) SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath, imagePath);
    std::string name = data->name;
    if (name.empty()) {
        // With no name inside, "ui/hero.json" loses its folder, then its extension, and registers
        // as "hero".
        const size_t slash = configFilePath.find_last_of('/');
        name = configFilePath.substr(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name.resize(dot);
    }
    // A name already registered gets the new description in place of the old one.
    armatures_[name] = std::move(data);
    namesByFile_[configFilePath] = name;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    const auto it = namesByFile_.find(configFilePath);
    if (it == namesByFile_.end()) return;
    armatures_.erase(it->second);
    namesByFile_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    armatures_.clear();
    namesByFile_.clear();
}

}  // namespace eng::ui
