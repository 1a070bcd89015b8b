/*
 * Shows how friends scored on a level, in a panel with one face for a logged-in player and another
 * with a login button. init() loads the layout, sets a list row aside as template and, within a
 * session, requests the scores; fillList() then clones a row per entry and gives it an avatar and
 * a gift button. Login, share, gift and score answers arrive later in callbacks that hold a
 * reference to the panel, so it outlives its time on screen if need be. Where a callback tests
 * getParent(), it is asking whether the panel is still shown.
 */
#include "src/online/FriendScoreNode.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/FriendScores.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivUtils.h"
#include "src/online/OnlineConfig.h"
#include "src/progress/DailyEvents.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kAvatarWatch = "avatarWatch";
constexpr float kAvatarSize = 100.0f;

void setText(Node* root, const char* name, const std::string& value) {
    // A missing root, a missing node or one that is no text is passed over, so a layout may leave
    // a label out.
    if (auto* label = dynamic_cast<ui::Text*>(root ? ui::seekNodeByName(root, name) : nullptr)) label->setString(value);
}

// Swaps the two images and, once sent, turns touches off so that the same row cannot send again.
void showSent(Node* button, bool sent) {
    if (Node* heart = button->getChildByName("image_2")) heart->setVisible(!sent);
    if (Node* done = button->getChildByName("image_3")) done->setVisible(sent);
    if (auto* widget = dynamic_cast<ui::Widget*>(button)) widget->setTouchEnabled(!sent);
}

}  // namespace

FriendScoreNode* FriendScoreNode::createWithLevel(int levelNumber) {
    return eng::createAutoreleased<FriendScoreNode>(levelNumber);
}

bool FriendScoreNode::init(int levelNumber) {
    if (!Node::init()) return false;
    levelNumber_ = levelNumber;
    layout_ = ui::LayoutReader::createNode(kLayout);
    if (!layout_) {
        logError("FriendScoreNode: layout \"%s\" missing", kLayout);
        return false;
    }
    layout_->setPosition(Vec2(VisibleRect::center().x, VisibleRect::bottom().y));
    addChild(layout_, 1, "FriendScoreNode");
    timeline_ = ui::LayoutReader::createTimeline(kLayout);
    if (timeline_) {
        layout_->runAction(timeline_);
        // Frames 0 to 30 bring the panel in; animationOut() plays 30 to 60 of the same timeline.
        timeline_->gotoFrameAndPlay(0, 30, false);
    }
    loginPanel_ = ui::seekNodeByName(layout_, "fbLogin");
    logoutPanel_ = ui::seekNodeByName(layout_, "fbLogout");
    listView_ = dynamic_cast<ui::ListView*>(loginPanel_ ? ui::seekNodeByName(loginPanel_, "listView") : nullptr);
    // Later methods use these three pointers without testing them, so init() must fail here when
    // one is missing.
    if (!loginPanel_ || !logoutPanel_ || !listView_) {
        logError("FriendScoreNode: \"%s\" lacks fbLogin, fbLogout or listView", kLayout);
        return false;
    }
    // The row template stays out of the list; rows are its clones.
    rowTemplate_ = listView_->getItem(0);
    if (rowTemplate_) {
        // Retained before the list is emptied, because the list may hold the only other reference.
        // The destructor gives this one back.
        rowTemplate_->retain();
        listView_->removeAllItems();
    }
    if (Node* share = ui::seekNodeByName(loginPanel_, "fbShare")) share->setVisible(false);
    if (Node* info = ui::seekNodeByName(loginPanel_, "shareInfo")) info->setVisible(false);
    if (auto* login = dynamic_cast<ui::Widget*>(ui::seekNodeByName(logoutPanel_, "fbBtn"))) {
        login->setTouchEnabled(true);
        login->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) onLoginPressed();
        });
    }
    // Without a session no scores are requested; that waits until a login has succeeded and its
    // user has been saved.
    if (KivFacebook::getInstance()->isLoggedIn()) {
        loadFriendScore(true);
    } else {
        loginPanel_->setVisible(false);
        logoutPanel_->setVisible(true);
    }
    return true;
}

FriendScoreNode::~FriendScoreNode() {
    if (rowTemplate_) rowTemplate_->release();
}

void FriendScoreNode::onLoginPressed() {
    // Held by both handlers, as the player may close the popup before the login is answered.
    RefPtr<FriendScoreNode> self(this);
    KivFacebook::getInstance()->login(
        [self] {
            if (!self->getParent()) return;
            GameServer* server = GameServer::getInstance();
            server->addFbSuccessToLayer(self.get());
            KivFacebook* session = KivFacebook::getInstance();
            // An id of three characters or fewer, or an empty name, does not count as a usable
            // profile: nothing is sent to the server and the login face stays.
            if (session->getUserId().size() <= 3 || session->getUserName().empty()) return;
            // The panel changes face only after the server has stored the user, so the score
            // request that follows comes from a player the server has accepted.
            server->saveFbUser(
                session->getUserId(), session->getUserName(),
                [self] {
                    if (!self->getParent()) return;
                    self->loginPanel_->setVisible(true);
                    self->logoutPanel_->setVisible(false);
                    self->loadFriendScore(true);
                    GameServer::getInstance()->runActionFbSuccessInLayer(self.get());
                },
                [self] {
                    if (self->getParent()) GameServer::getInstance()->addFbFailedToLayer(self.get());
                });
        },
        [self] {
            if (self->getParent()) GameServer::getInstance()->addFbFailedToLayer(self.get());
        });
}

void FriendScoreNode::loadFriendScore(bool withShare) {
    loginPanel_->setVisible(true);
    logoutPanel_->setVisible(false);
    loadFriendScoreToListView(levelNumber_);
    if (!withShare) return;
    GameServer* server = GameServer::getInstance();
    if (Node* info = ui::seekNodeByName(loginPanel_, "shareInfo")) {
        // The bonus hint needs both conditions: today's bonus is still open and sharing is among
        // today's missions.
        info->setVisible(server->canShareBonusToday() && isHaveMissionShare());
    }
    if (auto* share = dynamic_cast<ui::Widget*>(ui::seekNodeByName(loginPanel_, "fbShare"))) {
        share->setVisible(true);
        share->setTouchEnabled(true);
        share->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) onSharePressed();
        });
    }
}

void FriendScoreNode::onSharePressed() {
    RefPtr<FriendScoreNode> self(this);
    const std::string path = KivUtils::getInstance()->getSharedFolder() + "shareImage.png";
    // Capture, share and marking the day run one after another, each started from the callback of
    // the one before. A failed capture therefore never reaches the share, and the day is not
    // marked until the share's handler runs.
    utils::captureScreen(
        [self](bool succeeded, const std::string& file) {
            if (!succeeded) {
                log("FriendScoreNode: screen capture failed");
                return;
            }
            KivFacebook::getInstance()->share(self.get(), file, [self] {
                GameServer* server = GameServer::getInstance();
                // A day already marked is neither marked again nor its info hidden again.
                if (!server->canShareBonusToday()) return;
                if (Node* info = ui::seekNodeByName(self->loginPanel_, "shareInfo")) info->setVisible(false);
                server->saveShareBonusToday();
            });
        },
        path);
}

void FriendScoreNode::loadFriendScoreToListView(int levelNumber) {
    auto* request = new HttpRequest();
    request->setUrl(OnlineConfig::get().gameServerUrl + "score/friends");
    request->setRequestType(HttpRequest::Type::POST);
    request->setHeaders(GameServer::getInstance()->requestHeaders());
    // The level travels as text, not as a number: level 12 is sent as "12".
    const std::string body = GameServer::getJSonStringFromValueMap({{"level", Value(std::to_string(levelNumber))}});
    request->setRequestData(body.data(), body.size());
    request->setTag(kTag);
    RefPtr<FriendScoreNode> self(this);
    request->setResponseCallback([self](HttpClient*, HttpResponse* response) {
        // A reply after the panel went with its popup is not shown.
        if (!self->getParent()) return;
        // No response, a status other than 200 and an empty body all end here with the list
        // untouched. The null test must stay first, and the log below repeats it for the same
        // reason.
        if (!response || response->getResponseCode() != 200 || response->getResponseData().empty()) {
            log("FriendScoreNode: response failed");
            log("error buffer: %s", response ? response->getErrorBuffer() : "no response");
            return;
        }
        self->fillList(response->getResponseDataString());
    });
    HttpClient::getInstance().send(request);
    // Gives back the reference that came with new. The request must not be touched after this
    // line.
    request->release();
}

bool FriendScoreNode::fillList(const std::string& body) {
    const std::optional<std::vector<FriendScore>> entries = FriendScores::parse(body);
    // An unreadable body leaves the list as it was and returns false, while a readable one without
    // entries returns true and adds no rows.
    if (!entries) return false;
    if (!rowTemplate_) {
        logError("FriendScoreNode: \"%s\" has no row template in its list", kLayout);
        return false;
    }
    const std::string ownId = KivFacebook::getInstance()->getUserId();
    ssize_t index = 0;
    for (const FriendScore& entry : *entries) {
        ui::Widget* row = rowTemplate_->clone();
        listView_->insertCustomItem(row, index);
        // Raised between inserting and labelling: the list counts from 0 and the shown rank from
        // 1, so the first entry goes in at 0 and reads "1". Entries keep the order in which they
        // were parsed.
        ++index;
        setText(row, "number", std::to_string(index));
        setText(row, "name", entry.name);
        setText(row, "score", std::to_string(entry.score));
        if (Node* button = ui::seekNodeByName(row, "btn")) {
            // The player's own row stays in the ranking but offers no gift to oneself.
            if (entry.id == ownId) button->setVisible(false);
            else setupSendButton(button, entry.id);
        }
        addAvatar(row, entry.id);
    }
    return true;
}

void FriendScoreNode::setupSendButton(Node* button, const std::string& friendId) {
    // A friend already served gets the sent look and no listener at all.
    if (GameServerRequest::getInstance()->isGiftLiveSentFriend(friendId)) {
        showSent(button, true);
        return;
    }
    // A clone starts with whatever look the template had, so images and touch are set explicitly
    // for the unsent case too.
    showSent(button, false);
    auto* widget = dynamic_cast<ui::Widget*>(button);
    if (!widget) return;
    // The listener lives in the panel's own tree, so it holds the panel and the button by plain
    // pointers (references would keep the whole panel alive for ever); the session's handler,
    // which can outlive the panel, holds references.
    FriendScoreNode* owner = this;
    widget->addTouchEventListener([owner, button, friendId](Ref*, ui::Widget::TouchEventType type) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        // The session keeps one reply handler: a second press before the answer would have the
        // answer mark the wrong row, so presses wait for it.
        if (owner->sending_) return;
        owner->sending_ = true;
        // The references are taken at the press and not when the listener is made, so they last
        // only as long as the session keeps the handler.
        RefPtr<FriendScoreNode> self(owner);
        RefPtr<Node> held(button);
        ValueMap params{{"title", Value("Send Live")},
                        {"message", Value("Gift you more HP")},
                        {"data", Value("giftLive")},
                        {"to", Value(friendId)}};
        KivFacebook::getInstance()->sendRequest(params, [self, held, friendId](const ValueMap& reply) {
            self->sending_ = false;
            // The friend of this row is the default. The reply's list replaces it only when it is
            // a vector with entries, so at least one recipient is always recorded.
            ValueVector recipients{Value(friendId)};
            auto list = reply.find("listRequest");
            if (list != reply.end() && list->second.getType() == Value::Type::VECTOR && !list->second.asValueVector().empty()) {
                recipients = list->second.asValueVector();
            }
            // Recorded in the same object that setupSendButton() asks, so that rows built later
            // can show the gift as sent.
            GameServerRequest::getInstance()->saveGiftLiveSentFriends(recipients);
            showSent(held.get(), true);
        });
    });
}

void FriendScoreNode::addAvatar(Node* row, const std::string& friendId) {
    Node* holder = ui::seekNodeByName(row, "fbAvatar");
    if (!holder || friendId.empty()) return;
    // Returns false as long as there is no texture for the friend, which lets the same code serve
    // both the first try and the repeated check below.
    auto place = [holder, friendId]() -> bool {
        Texture2D* texture = GameServer::getInstance()->getAvatarTextureById(friendId);
        if (!texture) return false;
        Sprite* picture = Sprite::createWithTexture(texture);
        const Size size = picture->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // Each axis is scaled on its own to fill a 100 by 100 square: a 200 by 50 picture gets
            // 0.5 and 2. The size test above keeps a zero from being divided by.
            picture->setScale(kAvatarSize / size.width, kAvatarSize / size.height);
        }
        picture->setPosition(Vec2(holder->getContentSize().width / 2, holder->getContentSize().height / 2));
        holder->addChild(picture, 0, friendId);
        return true;
    };
    // A texture that is already there needs neither the watch nor a download.
    if (place()) return;
    // The watch is stored on the holder whose plain pointer it uses. It runs until the requested
    // avatar has a texture.
    holder->schedule([holder, place](float) {
        // Stopping after the first success matters, since each further run would add another
        // picture to the holder.
        if (place()) holder->unschedule(kAvatarWatch);
    }, kAvatarWatch);
    GameServer::getInstance()->loadUserAvatar(friendId);
}

void FriendScoreNode::animationOut() {
    // Only plays the way out; the panel stays in its parent until someone removes it. Without a
    // timeline nothing happens.
    if (timeline_) timeline_->gotoFrameAndPlay(30, 60, false);
}

bool FriendScoreNode::isHaveMissionShare() {
    // Looks through today's missions by index and stops at the first match; with no missions the
    // answer is false. Only the bonus hint depends on it, not the share button.
    DailyEvents& daily = DailyEvents::getInstance();
    for (int i = 0; i < daily.getTotalMissionDaily(); ++i) {
        if (daily.getMissionAtIndex(i) == kShareMission) return true;
    }
    return false;
}
