#pragma once
// The armatures the game registered: their descriptions by data name, their part pictures in the
// sprite-frame cache.
#include <map>
#include <memory>
#include <string>

#include "engine/formats/ArmatureData.h"

namespace eng::ui {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Loads the part pictures (a sprite sheet and its image) and the description. An unreadable
    // description is logged and registers nothing; the data name is the description's "name",
    // or the file's base name when it has none. Returns whether an armature was registered.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath, const std::string& configFilePath);
    // Forgets the armature registered from that description file.
    void removeArmatureFileInfo(const std::string& configFilePath);
    // nullptr when no armature of that name is registered.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void clear();

private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::map<std::string, std::string> namesByFile_;
};

}  // namespace eng::ui
