#pragma once
// Plays a layout's timeline on the node tree built from it: an action run on the layout's root
// that applies the keyframed tracks over a frame range, once or looping.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/formats/LayoutData.h"
#include "engine/scene/Action.h"

namespace eng {
class Node;
}

namespace eng::ui {

// One frame lasts 1/60 s at time speed 1 (the layout's speed is the starting time speed). The
// range's first frame is applied at once and advanced from the next director frame on; after (end - start) / speed frames of 1/60 s the end
// frame is applied exactly and the last-frame callback runs; a looping range then shows the start
// frame on the next frame. The action never finishes by itself, so a popup can play its closing
// range on the same timeline later.
//
// Tracks find their nodes by the path of names (and the place among equal names) from the root
// when the action starts, so a timeline also plays on a copy of the tree.
class ActionTimeline : public Action {
public:
    static ActionTimeline* create(std::shared_ptr<const LayoutData> data);
    bool init(std::shared_ptr<const LayoutData> data);

    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
        gotoFrameAndPlay(startFrame, endFrame, startFrame, loop);
    }
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    // Plays a named range of the layout; false (logged) when it has none of that name.
    bool play(const std::string& animationName, bool loop);
    bool hasAnimationInfo(const std::string& animationName) const;

    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }

    // Frames of the whole timeline.
    int getDuration() const { return duration_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    int getCurrentFrame() const;
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return timeSpeed_; }
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }
    // Number of tracks that found their node when the action started.
    size_t boundTrackCount() const { return bindings_.size(); }

    ActionTimeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    struct TrackPath {
        std::vector<std::pair<std::string, int>> steps;  // name, place among siblings of that name
        const LayoutTrackData* track = nullptr;
    };
    struct Binding {
        RefPtr<Node> node;
        const LayoutTrackData* track = nullptr;
        std::string shownFrame;
    };

    void collectTracks(const LayoutNodeData& node, std::vector<std::pair<std::string, int>>& path);
    void bind(Node* root);
    void apply(double frame);
    void applyTrack(Binding& binding, double frame);
    void reachEnd();

    std::shared_ptr<const LayoutData> data_;
    std::vector<TrackPath> paths_;
    std::vector<Binding> bindings_;
    int duration_ = 0;
    int startFrame_ = 0;
    int endFrame_ = 0;
    double position_ = 0;
    float timeSpeed_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    unsigned long startedOnFrame_ = 0;  // the director frame in which play was asked for
    bool justStarted_ = false;          // no step since then
    std::function<void()> lastFrameCallback_;
};

}  // namespace eng::ui
