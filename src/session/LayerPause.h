#pragma once
// The pause popup: continue, retry, the map, and the sound and music switches. Retry and the map
// ask for confirmation (which spends a life) once a move was made on a move level, unless lives
// never run out.
#include "engine/base/RefPtr.h"
#include "src/support/Popup.h"

class Hud;
class Level;

class LayerPause : public Popup {
public:
    // `moveMade`: the turn controller's flag that a move was made this level.
    static LayerPause* create(Hud* hud, Level* level, bool moveMade);
    bool init(Hud* hud, Level* level, bool moveMade);
    // Adds the popup to the running scene and plays its opening frames.
    bool open();

    // Closes and resumes the level (the Hud slides back in).
    void hide() override;
    // Closes and opens the same level with its briefing (the quit confirmation's yes).
    void replayAction();
    void continueBtn();
    void replayBtn();
    void menuBtn();
    void soundBtn();
    void musicBtn();

    // Takes the pause popup and its confirmation away without resuming: the level ended under it.
    static void dismiss();

    // Whether leaving now must be confirmed (and costs a life).
    bool leavingCostsLife() const;

    static constexpr const char* kLayout = "cos/mainUI/layer_pause.csb";

private:
    void showSwitches();
    void leave(float seconds, std::function<void()> next);

    Hud* hud_ = nullptr;
    eng::RefPtr<Level> level_;
    bool moveMade_ = false;
};
