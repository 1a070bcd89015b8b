#include "src/game/StartupServices.h"

#include "engine/nodes/Label.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/LayoutReader.h"
#include "src/online/OnlineServices.h"
#include "src/support/Profile.h"

namespace StartupServices {

void install() {
    Profile* profile = Profile::getInstance();
    profile->setLayoutBuilder([](const std::string& path) { return eng::ui::LayoutReader::createNode(path); });
    profile->setArmatureSink([](const std::string& png, const std::string& plist, const std::string& json) {
        eng::ui::ArmatureDataManager::getInstance()->addArmatureFileInfo(png, plist, json);
    });
    // The exit dialog's font doubles as the font of texts whose layout names no font file.
    eng::Label::setSystemFontFallback("torvena/cambria.ttf");
    OnlineServices::install();
}

}  // namespace StartupServices
