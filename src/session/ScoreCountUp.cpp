/*
 * Counts a displayed number up to a score on the owner's scheduler, reporting each value through
 * one callback and the end through another.
 */
#include "src/session/ScoreCountUp.h"

#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {
constexpr const char* kKey = "scoreCountUp";
}

void ScoreCountUp::start(Node* owner, int score, ShowFn show, DoneFn done) {
    owner_ = owner;
    score_ = score;
    step_ = stepFor(score);
    shown_ = 0;
    finished_ = false;
    show_ = std::move(show);
    done_ = std::move(done);
    if (show_) show_(0);
    // Nothing to count: the buttons must not wait for a step that never comes.
    if (score_ <= 0) {
        // finish() is reached here with nothing scheduled, so the end callback runs inside start()
        // itself.
        finish();
        return;
    }
    owner_->runAction(Sequence::create(DelayTime::create(kDelay), CallFunc::create([this] {
        owner_->schedule([this](float) { step(); }, kKey);
    })));
}

void ScoreCountUp::step() {
    if (finished_) return;
    // The last step is cut to land on the score: 45 steps by 2, reaching 44 and then 45.
    shown_ = std::min(score_, shown_ + step_);
    if (show_) show_(shown_);
    if (shown_ >= score_) finish();
}

void ScoreCountUp::finish() {
    finished_ = true;
    if (owner_) owner_->unschedule(kKey);
    if (done_) done_();
}
