#include "src/shell/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "src/board/Level.h"
#include "src/daily/DailyPopups.h"
#include "src/economy/EconomyPopups.h"
#include "src/game/GamePlayScene.h"
#include "src/game/StartupServices.h"
#include "src/map/LayerSelectLevel.h"
#include "src/map/MapPopups.h"
#include "src/online/SocialPopups.h"
#include "src/shell/LayerMenu.h"
#include "src/shell/LayerWelcome.h"
#include "src/session/SessionPopups.h"
#include "src/shell/Navigator.h"
#include "src/shell/ShellPopups.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"
#include "src/support/ResourceRoot.h"

using namespace eng;

AppDelegate::AppDelegate() = default;
AppDelegate::AppDelegate(Options options) : options_(std::move(options)) {}

AppDelegate::~AppDelegate() {
    if (!navigator_) return;
    // A navigator installed after ours (a test double) stays in place.
    Navigation* installed = Navigation::set(nullptr);
    if (installed != navigator_.get()) Navigation::set(installed);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create("Quenbury", Size(720, 960)));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    FileUtils::getInstance().setSearchPaths({ResourceRoot::resolve(options_.resourcesDir)});
    // The packaged textures are plain PNG files with premultiplied alpha applied at load, so
    // there is no texture key to hand over.
    // A second start in the same process (the level bot starts the game for every game it
    // plays) finds the sheets' frames still cached.
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"}) {
        if (!frames.isSpriteFramesWithFileLoaded(sheet)) frames.addSpriteFramesWithFile(sheet);
    }
    StartupServices::install();
    registerSocialPopups();
    registerDailyPopups();
    registerMapPopups();
    registerEconomyPopups();
    registerShellPopups();
    Profile::getInstance()->loadProfile("profile.plist");
    if (options_.seed) Kit::seedRandom(*options_.seed);
    else Kit::resetRandom();

    navigator_ = std::make_unique<Navigator>();
    navigator_->setScene(Navigator::Screen::Title, [] { return LayerWelcome::createScene(); });
    navigator_->setScene(Navigator::Screen::Menu, [] { return LayerMenu::createScene(); });
    navigator_->setScene(Navigator::Screen::LevelMap, [] { return LayerSelectLevel::createScene(); });
    Navigation::set(navigator_.get());
    registerSessionPopups();
    if (options_.level == kNoScene) return true;
    if (options_.level <= 0) {
        navigator_->openTitle();
        return true;
    }

    const int level = options_.level;
    if (!options_.mapFile.empty()) {
        // A map file tried out as a level: that level (retried, or left to "the map") plays the
        // file again; any other level is the packaged one.
        const std::string file = options_.mapFile;
        navigator_->setLevelOpener([level, file](const LevelStart& start) {
            if (start.level != level) return GamePlayScene::open(start);
            RefPtr<Level> map = Level::createWithMap(level, TmxLoader::loadFile(file));
            if (!map) logError("map %s could not be opened", file.c_str());
            return GamePlayScene::open(map, start);
        });
    }
    if (navigator_->openLevel(LevelStart{level, false, {}})) return true;
    // A level that will not open (a missing or refused map) falls back to the first one.
    if (level == 1) return false;
    logWarning("opening level 1 instead of level %d", level);
    return navigator_->openLevel(LevelStart{1, false, {}});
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
