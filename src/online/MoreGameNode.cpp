/*
 * Lists promoted apps and pays coins for installing them. init() first marks the apps that are
 * already installed, then builds the rows, then starts a timer that runs updateBtn(). The state of
 * a row lives in its widgets: the row's name is the package and the button's tag says whether a
 * press opens the store or pays. Whether an app was paid for is kept in UserDefault under a key
 * made from its package, shared by all instances of the popup.
 */
#include "src/online/MoreGameNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/AvatarSlot.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/RowList.h"
#include "src/online/KivUtils.h"
#include "src/online/OnlineConfig.h"
#include "src/online/SafeName.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using eng::ui::Widget;

namespace {

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
std::string rewardKey(const std::string& package) { return "isAppInstalled" + package; }
constexpr const char* kIconWatch = "moreGameIcon";

// The row's icon: the cached picture when it is there, else the spinner until the download ends.
void showIcon(Widget* item, const std::string& iconKey) {
    eng::Node* avatar = eng::ui::seekNodeByName(item, "avatar");
    if (!avatar) return;
    const eng::Vec2 centre(40, 40);
    const std::string path = KivAppsLinked::imageFilePath(iconKey);
    auto present = [path] { return !path.empty() && eng::FileUtils::getInstance().isFileExist(path); };
    // A file that exists but that showFile() turns down falls through to the spinner, and the
    // timer then tries it once more.
    if (present() && AvatarSlot::showFile(avatar, path, centre)) return;
    if (path.empty()) return;  // a key with no file never gets a picture
    AvatarSlot::spin(avatar);
    // Looks for the file every half second and stops at the first tick that finds it.
    avatar->schedule([avatar, path, present, centre](float) {
        if (!present()) return;
        avatar->unschedule(kIconWatch);
        AvatarSlot::showFile(avatar, path, centre);
    }, 0.5f, kIconWatch);
}

}  // namespace

MoreGameNode* MoreGameNode::create() { return eng::createAutoreleased<MoreGameNode>(); }

bool MoreGameNode::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kMoreGame;
    if (!initPopup(def)) return false;
    rows_.bind(*this);
    connectButton("btnClose", [this] { hide(); });
    // Has to come before the list is built: createMoreGameList() skips rewarded packages, so an
    // app installed earlier would otherwise get a row that pays.
    firstCheckAppInstall();
    createMoreGameList();
    schedule([this](float dt) { updateBtn(dt); }, kUpdateSeconds, "updateBtn");
    show();
    return true;
}

bool MoreGameNode::isRewarded(const std::string& package) { return store().getBoolForKey(rewardKey(package), false); }

void MoreGameNode::firstCheckAppInstall() {
    // Once the flag is set, later installs are no longer marked here, which is what lets them earn
    // the reward.
    if (store().getBoolForKey(kFirstCheckKey, false)) return;
    KivAppsLinked* apps = KivAppsLinked::getInstance();
    for (int i = 0; i < apps->getTotalAppLink(); ++i) {
        const std::optional<AppLinkedData> app = apps->getAppDataAt(i);
        if (app && apps->isAppInstalled(app->appPackageName)) store().setBoolForKey(rewardKey(app->appPackageName), true);
    }
    store().setBoolForKey(kFirstCheckKey, true);
    store().flush();
}

// The first listed app that is not installed decides the answer. Entries without data are skipped,
// so an empty list gives true.
bool MoreGameNode::isOutOfGame() {
    KivAppsLinked* apps = KivAppsLinked::getInstance();
    for (int i = 0; i < apps->getTotalAppLink(); ++i) {
        const std::optional<AppLinkedData> app = apps->getAppDataAt(i);
        if (app && !apps->isAppInstalled(app->appPackageName)) return false;
    }
    return true;
}

std::string MoreGameNode::storePage(const std::string& package) {
    // The name goes into the address unescaped, so it is checked first. press() opens nothing for
    // the empty result.
    if (!SafeName::isPackageName(package)) return "";
    return OnlineConfig::get().storePageUrl + package;
}

void MoreGameNode::setButton(Widget* button, int tag) {
    // The tag, not the label, decides what press() does, so both are changed together here.
    button->setTag(tag);
    if (auto* text = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(button, "text")))
        text->setString(tag == kTagReceive ? "Recieve" : "Install");
}

void MoreGameNode::createMoreGameList() {
    KivAppsLinked* apps = KivAppsLinked::getInstance();
    for (int i = 0; i < apps->getTotalAppLink(); ++i) {
        const std::optional<AppLinkedData> app = apps->getAppDataAt(i);
        if (!app || isRewarded(app->appPackageName)) continue;
        Widget* item = rows_.add();
        if (!item) continue;
        // updateBtn() reads the package back from this name, so the row must keep it.
        item->setName(app->appPackageName);
        if (auto* name = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(item, "lbName"))) name->setString(app->appName);
        if (auto* text = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(item, "lbMessage"))) text->setString("+200 coin");
        showIcon(item, app->appLinkIconUrl);
        if (Widget* button = eng::ui::seekWidgetByName(item, "btnDownload")) {
            // An app installed since the first check but not yet paid for starts out with the
            // receive button.
            setButton(button, apps->isAppInstalled(app->appPackageName) ? kTagReceive : kTagInstall);
            button->setTouchEnabled(true);
            // The listener outlives this pass of the loop, so it captures its own copy of the
            // package.
            const std::string package = app->appPackageName;
            button->addTouchEventListener([this, item, button, package](eng::Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) press(item, button, package);
            });
        }
    }
}

void MoreGameNode::updateBtn(float) {
    if (!rows_.list()) return;
    KivAppsLinked* apps = KivAppsLinked::getInstance();
    for (Widget* item : rows_.list()->getItems()) {
        Widget* button = eng::ui::seekWidgetByName(item, "btnDownload");
        const std::string& package = item->getName();
        // Buttons change in one direction only: a receive button stays one even if the app is
        // removed again.
        if (button && button->getTag() == kTagInstall && !isRewarded(package) && apps->isAppInstalled(package))
            setButton(button, kTagReceive);
    }
}

void MoreGameNode::press(Widget* item, Widget* button, const std::string& package) {
    // An install press leaves the row in place; updateBtn() switches its button when the app turns
    // up.
    if (button->getTag() == kTagInstall) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        const std::string page = storePage(package);
        if (!page.empty()) KivUtils::getInstance()->openURL(page);
        return;
    }
    // The row goes before the reward check, so a row already paid for elsewhere disappears too,
    // without sound or coins.
    rows_.remove(item);
    // Another promotion popup may have paid for this app already: pay once per app.
    if (isRewarded(package)) return;
    Sound::getInstance()->PlaySoundEffect("sfx/sound_buycomplete.mp3");
    // From here on isRewarded() is true, so another row for the same package pays nothing.
    store().setBoolForKey(rewardKey(package), true);
    SaveLoadData::addCoin(kRewardCoins);
}
