#pragma once
// The one popup mechanism of the game: loads a layout and its timeline, goes into the running
// scene under its name (or onto its opener at z 10), plays its opening frames once, wires buttons
// that act on touch end with the click sound, and on closing plays the closing frames and
// removes itself 0.5 s later. Each popup adds only its own content.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng::ui {
class ActionTimeline;
class Widget;
}  // namespace eng::ui

class Popup : public eng::Node {
public:
    // Frames of the opening and closing ranges, and how the body is added.
    struct Def {
        std::string layout;      // "cos/mainUI/....csb"
        std::string name;        // the node name in the running scene
        int openStart = 0;
        int openEnd = 30;
        int closeStart = 30;
        int closeEnd = 60;
        int bodyZ = 1;
        int bodyTag = 1001;
        int sceneZ = 3;          // z-order in the running scene
        float closeSeconds = 0.5f;  // wait after the closing frames begin, at timeline speed 1
        bool clickSound = true;     // buttons play the click sound when they act
    };

    // Loads the layout as the body (centred on the visible area) and its timeline.
    bool initPopup(const Def& def);

    // Adds the popup to the running scene under its name; false when there is no scene.
    bool addToCurrentScene();
    // The same into `scene`, which may not run yet: a screen built for a scene about to replace
    // the running one puts its popups there, not into the scene that is going.
    bool addToScene(eng::Node* scene);
    // Adds it to `opener` at z-order 10, under its name.
    void addToOpener(eng::Node* opener);
    // Plays the opening frames once.
    virtual void show();
    // The same with `content` (a list, a grid) hidden for the first 0.5 s, so it does not show
    // through the growing panel.
    void showWithContent(eng::Node* content);
    // hide() with `content` hidden at once.
    void hideWithContent(eng::Node* content);
    // Plays the closing frames and, closeSeconds (times the timeline's speed) later, calls
    // closed(); a second call does nothing.
    virtual void hide();
    // Plays the closing frames and, `seconds` (times the timeline's speed) later, runs `then`
    // and, when `remove` holds, closed(); does nothing while already closing.
    void hideThen(float seconds, std::function<void()> then, bool remove = true);
    bool isClosing() const { return closing_; }
    // Called once after the popup has closed through hide() (an opener's "tell me when it is gone").
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    // Finds the named widget below the body and calls `action` when a touch ends on it, after
    // the click sound (unless `click` is false: the action picks its own sound). Null when the
    // layout has no such widget (logged).
    eng::ui::Widget* connectButton(const std::string& name, std::function<void()> action, bool click = true);
    // The same for a widget found by other means (a button inside a cloned row).
    void connect(eng::ui::Widget* button, std::function<void()> action, bool click = true);
    // A node below the body by name, or null.
    eng::Node* find(const std::string& name) const;
    // Sets the text of a Text or BitmapText below the body; false when there is none.
    bool setText(const std::string& name, const std::string& text) const;

    eng::Node* getBody() const { return body_; }
    eng::ui::ActionTimeline* getTimeline() const { return timeline_; }
    const Def& getDef() const { return def_; }

    static constexpr const char* kClickSound = "sfx/button_click.mp3";
    static constexpr float kCloseSeconds = 0.5f;

protected:
    // Runs when the close wait is over; removes the popup. Popups that hand over to their owner
    // instead override it.
    virtual void closed();

private:
    Def def_;
    eng::Node* body_ = nullptr;
    eng::ui::ActionTimeline* timeline_ = nullptr;
    bool closing_ = false;
    std::function<void()> onClosed_;
};
