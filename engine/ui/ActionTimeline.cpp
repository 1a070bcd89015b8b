/*
 * Plays a layout's keyframe tracks on live nodes. init walks the layout data and records for each
 * track the path of names to its node; startWithTarget resolves those paths in a real tree into
 * bindings, and until then apply has nothing to act on. step moves position_, a fractional frame
 * number, and applies the bound tracks there. At the end of the range it shows the end frame and
 * runs the callback, then stays there or, when looping, wraps on a later step.
 */
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

namespace {

// Frames summed from 1/60 s steps land within this of a whole frame.
constexpr double kFrameEpsilon = 1e-4;

// The layout's children of a ScrollView sit in its inner container, so a path has to continue
// there and not among the view's direct children.
const RefVector<Node*>& lookupChildren(Node* node) {
    if (auto* view = dynamic_cast<ScrollView*>(node)) return view->getInnerContainer()->getChildren();
    return node->getChildren();
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const LayoutData> data) {
    return createAutoreleased<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const LayoutData> data) {
    // Null data is replaced by an empty layout, so the other methods can use data_ unchecked. The
    // track pointers kept in paths_ and bindings_ point into this object, which must live as long
    // as they do.
    data_ = data ? std::move(data) : std::make_shared<const LayoutData>();
    duration_ = data_->timeline.duration;
    timeSpeed_ = data_->timeline.speed;
    endFrame_ = duration_;
    std::vector<std::pair<std::string, int>> path;
    collectTracks(data_->root, path);
    return true;
}

void ActionTimeline::collectTracks(const LayoutNodeData& node, std::vector<std::pair<std::string, int>>& path) {
    for (const LayoutTrackData& track : node.tracks) paths_.push_back({path, &track});
    for (size_t i = 0; i < node.children.size(); ++i) {
        const LayoutNodeData& child = node.children[i];
        // Counts the earlier siblings of the same name, so children named a, b, a get the places
        // 0, 0, 1. bind counts the same way, which keeps tracks of equally named siblings apart.
        int place = 0;
        for (size_t j = 0; j < i; ++j)
            if (node.children[j].name == child.name) ++place;
        path.emplace_back(child.name, place);
        collectTracks(child, path);
        path.pop_back();
    }
}

void ActionTimeline::bind(Node* root) {
    // Starting again on another tree must not leave the nodes of the old one bound. The shownFrame
    // values go too, so the first apply sets every image anew.
    bindings_.clear();
    if (!root) return;
    size_t missing = 0;
    for (const TrackPath& path : paths_) {
        Node* node = root;
        for (const auto& [name, place] : path.steps) {
            Node* next = nullptr;
            int seen = 0;
            for (Node* child : lookupChildren(node)) {
                if (child->getName() != name) continue;
                if (seen++ == place) {
                    next = child;
                    break;
                }
            }
            node = next;
            if (!node) break;
        }
        // A track without a node is skipped and counted, and the rest still play.
        if (node) bindings_.push_back({RefPtr<Node>(node), path.track, {}});
        else ++missing;
    }
    if (missing)
        logWarning("timeline of %s: %zu track(s) found no node of that name in the tree", data_->path.c_str(), missing);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind(target);
    // Shows the current position at once. A goto call made before the action started could only
    // store its position, since there were no bindings then.
    apply(position_);
}

void ActionTimeline::stop() {
    // Bindings hold references to their nodes, so dropping them here lets the tree be freed.
    bindings_.clear();
    Action::stop();
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    if (endFrame < startFrame) {
        logWarning("timeline of %s: range %d to %d runs backwards, playing %d to %d", data_->path.c_str(), startFrame,
                   endFrame, endFrame, startFrame);
        std::swap(startFrame, endFrame);
    }
    // Negative frames are cut to 0 and the end never lies before the start: a range of -5 to -2
    // becomes 0 to 0.
    startFrame_ = std::max(0, startFrame);
    endFrame_ = std::max(startFrame_, endFrame);
    position_ = std::clamp(double(currentFrame), double(startFrame_), double(endFrame_));
    loop_ = loop;
    playing_ = true;
    // Remembers the director frame so that step can tell a call made earlier in the same frame and
    // leave the start frame on screen.
    startedOnFrame_ = Director::getInstance()->getTotalFrames();
    justStarted_ = true;
    apply(position_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    // Only negative frames are corrected; the frame may lie outside the current range, which stays
    // as it was.
    position_ = std::max(0, frame);
    apply(position_);
}

bool ActionTimeline::hasAnimationInfo(const std::string& animationName) const {
    return data_->timeline.range(animationName) != nullptr;
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    const LayoutAnimationRange* range = data_->timeline.range(animationName);
    if (!range) {
        logWarning("timeline of %s: no range named \"%s\"", data_->path.c_str(), animationName.c_str());
        return false;
    }
    gotoFrameAndPlay(range->startFrame, range->endFrame, loop);
    return true;
}

// The slack keeps a position such as 11.99995 from being reported as frame 11.
int ActionTimeline::getCurrentFrame() const { return int(std::floor(position_ + kFrameEpsilon)); }

void ActionTimeline::setTimeSpeed(float speed) {
    // A negative or non-finite speed becomes 0. step tests only the end of the range, so running
    // backwards would never be stopped at the start.
    timeSpeed_ = std::isfinite(speed) && speed >= 0 ? speed : 0.0f;
}

void ActionTimeline::step(float dt) {
    if (!playing_) return;
    // Asked to play during this frame (from a touch, say): the start frame is shown first.
    const bool sameFrame = justStarted_ && Director::getInstance()->getTotalFrames() == startedOnFrame_;
    justStarted_ = false;
    if (sameFrame) return;
    const double before = position_;
    position_ += double(dt) * 60.0 * timeSpeed_;
    const double whole = std::round(position_);
    // Snapping to whole frames removes the rounding error of many small steps; otherwise the end
    // could be reached one step late.
    if (std::fabs(position_ - whole) < kFrameEpsilon) position_ = whole;
    if (position_ < endFrame_) {
        apply(position_);
        return;
    }
    // A step that crosses the end lands on it, however far it overshoots. Only a looping range
    // that already stood at the end goes on to the wrap below.
    if (!loop_ || before < endFrame_) {
        // The end frame is always shown exactly, looping or not, before anything wraps.
        position_ = endFrame_;
        apply(position_);
        // Cleared before the callback runs, so that a play call made inside it stays in effect.
        if (!loop_) playing_ = false;
        reachEnd();
        return;
    }
    // Held on the end frame for one frame: wrap to the start, carrying what is left over.
    const double period = double(endFrame_ - startFrame_) + 1.0;
    // The end frame takes one frame of its own, hence the extra 1. With a range of 10 to 20,
    // position 21 wraps to 10 and 22.5 to 11.5.
    position_ = startFrame_ + std::fmod(position_ - endFrame_ - 1.0, period);
    // At low speed the remainder can be negative: 20.5 would wrap to 9.5, so it is raised to 10.
    if (position_ < startFrame_) position_ = startFrame_;
    apply(position_);
}

void ActionTimeline::reachEnd() {
    if (!lastFrameCallback_) return;
    RefPtr<ActionTimeline> hold(this);  // the callback may remove the tree and with it this action
    // Runs a copy, because the callback may set or clear lastFrameCallback_ and so destroy the
    // function being run.
    std::function<void()> callback = lastFrameCallback_;
    callback();
}

void ActionTimeline::apply(double frame) {
    for (Binding& binding : bindings_) applyTrack(binding, frame);
}

void ActionTimeline::applyTrack(Binding& binding, double frame) {
    Node* node = binding.node.get();
    const LayoutKeyframe value = sampleTrack(*binding.track, float(frame));
    switch (binding.track->property) {
        case LayoutTrackProperty::Position: node->setPosition(value.vec); break;
        case LayoutTrackProperty::Scale: node->setScale(value.vec.x, value.vec.y); break;
        case LayoutTrackProperty::Rotation: node->setRotation(value.number); break;
        case LayoutTrackProperty::Skew:
            node->setSkewX(value.vec.x);
            node->setSkewY(value.vec.y);
            break;
        case LayoutTrackProperty::Opacity:
            // Rounded and clamped before the cast, since a value outside 0 to 255 would wrap
            // around in uint8_t.
            node->setOpacity(uint8_t(std::clamp(std::lround(value.number), 0L, 255L)));
            break;
        case LayoutTrackProperty::Color: node->setColor(value.color); break;
        case LayoutTrackProperty::Visible: node->setVisible(value.visible); break;
        case LayoutTrackProperty::Frame: {
            // Tracks are applied on each step, so the image is touched only when its name changes.
            // An empty name leaves the current image in place.
            if (value.frameName.empty() || value.frameName == binding.shownFrame) break;
            binding.shownFrame = value.frameName;
            const TextureResType type = value.fromSpriteFrameCache ? TextureResType::PLIST : TextureResType::LOCAL;
            if (auto* image = dynamic_cast<ImageView*>(node)) image->loadTexture(value.frameName, type);
            else if (auto* button = dynamic_cast<Button*>(node)) button->loadTextureNormal(value.frameName, type);
            else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                if (value.fromSpriteFrameCache) sprite->setSpriteFrame(value.frameName);
                else sprite->setTexture(value.frameName);
            }
            break;
        }
    }
}

ActionTimeline* ActionTimeline::clone() const {
    // create collects the paths again from the shared data. Bindings are not copied: the copy
    // finds its own nodes when it is started on a tree.
    ActionTimeline* copy = ActionTimeline::create(data_);
    copy->timeSpeed_ = timeSpeed_;
    copy->startFrame_ = startFrame_;
    copy->endFrame_ = endFrame_;
    copy->position_ = position_;
    copy->loop_ = loop_;
    copy->playing_ = playing_;
    copy->lastFrameCallback_ = lastFrameCallback_;
    return copy;
}

}  // namespace eng::ui
