/*
 * Puts short-lived texts and animations over the board, each of which is taken away again by code
 * set up when it is shown. The two layout banners go through playLayout, which centres them on the
 * visible screen, while score pop-ups and the shuffle node go on the effect layer. An action
 * sequence ending in RemoveSelf clears most of them; the target-complete banner is removed by a
 * delayed callback instead, because the music changes at the same moment.
 */
#include "src/game/BoardBanners.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetSearch.h"
#include "src/game/BombEffects.h"
#include "src/game/MainGame.h"
#include "src/game/RunAfter.h"
#include "src/support/Profile.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// A layout at the visible centre (in the board controller's space) playing frames [0, last].
Node* playLayout(MainGame& game, const std::string& path, int last, int z, const std::string& name) {
    Node* node = ui::LayoutReader::createNode(path);
    node->setPosition(game.convertToNodeSpace(VisibleRect::center()));
    // Only a named banner can be found again through its parent by name.
    if (name.empty()) game.addChild(node, z);
    else game.addChild(node, z, name);
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(path);
    node->runAction(timeline);
    // The frames play once, without looping, and nothing here removes the node, so the caller has
    // to.
    timeline->gotoFrameAndPlay(0, last, false);
    return node;
}

}  // namespace

void BoardBanners::score(MainGame& game, int score, Vec2 position, Color3B colour) {
    const std::string text = std::to_string(score);
    Label* outline = Label::createWithBMFont("fonts/score22_bg.fnt", text);
    Label* fill = Label::createWithBMFont("fonts/score22.fnt", text);
    // With this anchor the fill starts at the outline's lower left corner, and as its child it
    // rises and is removed with it.
    fill->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    fill->setColor(colour);
    outline->addChild(fill, 100);
    outline->setPosition(position);
    game.getEffectLayer()->addChild(outline, 100);
    // An action belongs to one node, so each label gets a freshly built sequence. The fades last
    // 0.2 + 0.2 + 0.2 = 0.6 s, the same as the two 0.3 s moves that end in the removal.
    auto fades = [] { return Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.2f), FadeOut::create(0.2f)); };
    outline->setOpacity(0);
    fill->setOpacity(0);
    fill->runAction(fades());
    outline->runAction(fades());
    outline->runAction(Sequence::create(EaseIn::create(MoveBy::create(0.3f, Vec2(0, 30)), 2),
                                        EaseOut::create(MoveBy::create(0.3f, Vec2(0, 30)), 2), RemoveSelf::create()));
}

void BoardBanners::targetComplete(MainGame& game) {
    if (game.turn().missionCompleteShown) return;
    // Set before anything plays, so a second call in the same turn state returns above without
    // restarting the music.
    game.turn().missionCompleteShown = true;
    Sound* sound = Sound::getInstance();
    sound->StopMusic();
    sound->setMusicVolume(0.5f);
    sound->PlayMusicF("sfx/sounds_target_complete.mp3", false);
    Node* banner = playLayout(game, "cos/mainUI/layer_gameplay_targetcomplete.csb", 110, 10, ScreenNames::kTargetComplete);
    // The callback holds its own reference, so the banner still exists then even if something else
    // has already taken it off the board.
    RefPtr<Node> keep(banner);
    runAfter(&game, kTargetCompleteSeconds, [keep] {
        keep->removeFromParent();
        Sound::getInstance()->PlayMusicF("sfx/music_bonustime.mp3", true);
    });
}

void BoardBanners::textEffect(MainGame& game, int kind) {
    Node* node = playLayout(game, "cos/mainUI/layer_gameplay_text_effect.csb", 60, 30, "");
    if (Node* main = ui::seekNodeByName(node, "mainNode")) {
        if (auto* image = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(main, "img_text"))) {
            // Any kind other than -2 gets the moves picture. If either named node is missing, the
            // layout keeps the picture it came with.
            image->loadTexture(kind == -2 ? "text_30second.png" : "text_5move.png", ui::TextureResType::PLIST);
        }
    }
    node->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create()));
}

void BoardBanners::shuffleNode(MainGame& game, std::function<void()> done) {
    Node* node = Profile::getInstance()->csbNodeForKey("shufflePet");
    // An empty node stands in for a missing animation, so that the sequence below still runs and
    // `done` is still called.
    if (!node) node = Node::create();
    const Size board = game.getBoardSize();
    // Halved as whole numbers: a board 455 wide puts the node at x 227, not 227.5.
    node->setPosition(float(int(board.width) / 2), float(int(board.height) / 2));
    game.getEffectLayer()->addChild(node, 10);
    // `done` runs just before the removal, while the node is still on the layer. A node without a
    // usable length gives a delay of 0.
    node->runAction(Sequence::create(DelayTime::create(BombEffects::nodeLength(node)), CallFunc::create(std::move(done)),
                                     RemoveSelf::create()));
}
