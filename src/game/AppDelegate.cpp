#include "src/game/AppDelegate.h"

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "src/board/Level.h"
#include "src/board/TutorialSeen.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/game/StartupServices.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/LevelEndScreen.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"

using namespace eng;

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create("Quenbury", Size(720, 960)));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    FileUtils::getInstance().setSearchPaths({"../../Resources"});
    // The packaged textures are plain PNG files with premultiplied alpha applied at load, so
    // there is no texture key to hand over.
    for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"}) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    StartupServices::install();
    Profile::getInstance()->loadProfile("profile.plist");
    if (options_.seed != 0) Kit::seedRandom(options_.seed);
    else Kit::resetRandom();
    TutorialSeen::setTutItemQuery([](int level) { return SaveLoadData::loadTutItem(level, false); });
    TutorialSeen::setTutBoostersQuery([](int level) { return SaveLoadData::loadTutBoosters(level, false); });

    // Until the title and the map exist, the game opens a level and "the map" opens it again.
    const int level = options_.level;
    if (!options_.mapFile.empty()) {
        const std::string file = options_.mapFile;
        auto openMap = [level, file] {
            Level* map = Level::createWithMap(level, TmxLoader::loadFile(file));
            if (!map) logError("map %s could not be opened", file.c_str());
            const bool opened = openLevel(map);
            if (map) map->release();
            return opened;
        };
        LayerGamePlay::setLeaveLevel([openMap] { openMap(); });
        LevelEndScreen::setLevelOpener([openMap](int) { openMap(); });
        return openMap();
    }
    LayerGamePlay::setLeaveLevel([level] { openLevel(level); });
    LevelEndScreen::setLevelOpener([](int number) { openLevel(number); });
    if (level == 0 || openLevel(level)) return true;
    // A level that will not open (a missing or refused map) falls back to the first one.
    if (level != 1) {
        logWarning("opening level 1 instead of level %d", level);
        LayerGamePlay::setLeaveLevel([] { openLevel(1); });
        return openLevel(1);
    }
    return false;
}

bool AppDelegate::openLevel(int number) {
    Level* level = Level::create(number);
    if (!level) {
        logError("level %d could not be opened", number);
        return false;
    }
    const bool opened = openLevel(level);
    level->release();  // the board holds it now
    return opened;
}

bool AppDelegate::openLevel(Level* level) {
    if (!level) return false;
    LayerGamePlay* layer = LayerGamePlay::create();
    layer->replaceScene();
    layer->newGame(level, false);
    layer->getMainGame()->start();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    // The app may be killed in the background: make the saved progress survive a power loss too.
    UserDefault::getInstance().sync();
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance().resumeBackgroundMusic();
}
