#pragma once
// The score count-up of the win and lose popups: from 0 to the score in steps of 1, or of a
// twentieth of the score above 20, one step a frame after a half-second wait; the end callback
// enables the popup's buttons. A score of 0 or less ends at once.
#include <functional>

namespace eng {
class Node;
}

class ScoreCountUp {
public:
    using ShowFn = std::function<void(int shown)>;
    using DoneFn = std::function<void()>;

    static constexpr float kDelay = 0.5f;

    // The step for a score: 1, or score / 20 when the score is above 20.
    static int stepFor(int score) { return score > 20 ? score / 20 : 1; }

    // Schedules the count-up on `owner` (which must outlive it: the popup holding this object).
    void start(eng::Node* owner, int score, ShowFn show, DoneFn done);
    int shown() const { return shown_; }
    bool finished() const { return finished_; }

private:
    void step();
    void finish();

    eng::Node* owner_ = nullptr;
    int score_ = 0;
    int step_ = 1;
    int shown_ = 0;
    bool finished_ = false;
    ShowFn show_;
    DoneFn done_;
};
