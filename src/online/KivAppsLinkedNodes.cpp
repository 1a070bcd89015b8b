// The promotion nodes of KivAppsLinked: the map's wobbling icon button and the exit dialog's
// interstitial. Both open the app's install link and log it.
#include "engine/base/Log.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInterval.h"
#include "engine/ui/Button.h"
#include "src/online/Flurry.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivUtils.h"

namespace {

// The logged "package" value is the whole install link, built by installLink from the link
// address, the package and the app name, so the event tells apps apart by that full string.
void openLink(const std::string& link) {
    KivUtils::getInstance()->openURL(link);
    Flurry::logEvent("KivAppsLinked", {{"package", link}});
}

// The cached picture of a key, or "" when it has none yet.
std::string cachedPicture(const std::string& key) {
    const std::string path = KivAppsLinked::imageFilePath(key);
    // Two cases end as "": a key that gives no path, such as one of 10 characters when the minimum
    // is 11, and a key whose picture is not on disk at this moment.
    if (path.empty() || !eng::FileUtils::getInstance().isFileExist(path)) return "";
    return path;
}

}  // namespace

eng::Node* KivAppsLinked::getMoreIconWithNewImage() {
    // The pick is made once and kept in this copy, so the picture and the link below belong to the
    // same app.
    const std::optional<AppLinkedData> app = getAppData();
    if (!app) return nullptr;
    const std::string icon = cachedPicture(app->appLinkIconUrl);
    if (icon.empty()) return nullptr;
    const std::string link = installLink(*app);
    eng::ui::Button* button = eng::ui::Button::create(icon);
    if (!button) return nullptr;
    button->setName(link);
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.05f);
    const eng::Size size = button->getContentSize();
    if (eng::Sprite* border = eng::Sprite::create("torvena/img_more_border.png")) {
        // For an icon of 100 by 80 the border goes to (50, 40) and the badge below to (50, 0).
        // Either picture may fail to load; the button then goes without it.
        border->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        button->addChild(border);
    }
    if (eng::Sprite* badge = eng::Sprite::create("torvena/img_more_new.png")) {
        badge->setPosition(eng::Vec2(size.width / 2, 0));
        button->addChild(badge);
    }
    // One round lasts 1.5 seconds: five turns of 0.1 seconds, then a rest of 1 second. The angles
    // are absolute, so the last turn to 0 is what leaves the icon upright during the rest.
    button->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateTo::create(0.1f, 5), eng::RotateTo::create(0.1f, -5), eng::RotateTo::create(0.1f, 5),
        eng::RotateTo::create(0.1f, -5), eng::RotateTo::create(0.1f, 0), eng::DelayTime::create(1.0f))));
    // The link is captured by value because the click comes long after this function's locals are
    // gone.
    button->addClickEventListener([link](eng::Ref*) { openLink(link); });
    return button;
}

eng::Node* KivAppsLinked::getMoreInterstitials(float scale) {
    const std::optional<AppLinkedData> app = getAppData();
    if (!app) return nullptr;
    const std::string picture = cachedPicture(app->appInterstitialUrl);
    if (picture.empty()) return nullptr;
    const std::string link = installLink(*app);
    // Two sprites of the same picture are needed, since the pressed one is tinted on its own: 180
    // of 255 leaves about 71% of the brightness.
    eng::Sprite* normal = eng::Sprite::create(picture);
    eng::Sprite* pressed = eng::Sprite::create(picture);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(eng::Color3B(180, 180, 180));
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, pressed, [link](eng::Ref*) { openLink(link); });
    item->setName(link);
    item->setScale(scale);
    item->setAnchorPoint(eng::Vec2(0, 0));
    if (eng::Sprite* install = eng::Sprite::create("torvena/installNow.png")) {
        // With an item 400 wide and a label 100 wide, x is 400 - 50 - 30 = 320. Half the label's
        // width is taken off so that the margin of 30 counts from its edge and not from its
        // middle.
        install->setPosition(eng::Vec2(item->getContentSize().width - install->getContentSize().width / 2 - 30, 10));
        item->addChild(install);
    }
    eng::Menu* menu = eng::Menu::create(item);
    menu->setAnchorPoint(eng::Vec2(0, 0));
    menu->setPosition(eng::Vec2(0, 0));
    return menu;
}
