#pragma once
// A navigation double that records every scene change instead of making it, installed for the
// life of the object. Header-only: include it from test areas that link src/support.
#include <string>
#include <vector>

#include "src/support/Navigation.h"

namespace hmtest {

class RecordingNavigation final : public Navigation {
public:
    struct Transition {
        std::string to;    // "title", "menu", "map" or "level"
        LevelStart level;  // for "level"
    };

    RecordingNavigation() : previous_(Navigation::set(this)) {}
    ~RecordingNavigation() override { Navigation::set(previous_); }
    RecordingNavigation(const RecordingNavigation&) = delete;
    RecordingNavigation& operator=(const RecordingNavigation&) = delete;

    void openTitle() override { transitions.push_back({"title", {}}); }
    void openMenu() override { transitions.push_back({"menu", {}}); }
    void openLevelMap() override { transitions.push_back({"map", {}}); }
    bool openLevel(const LevelStart& start) override {
        transitions.push_back({"level", start});
        return levelOpens;
    }

    // The destinations in order ("menu", "map", ...).
    std::vector<std::string> destinations() const {
        std::vector<std::string> out;
        for (const Transition& t : transitions) out.push_back(t.to);
        return out;
    }

    std::vector<Transition> transitions;
    bool levelOpens = true;  // what openLevel answers

private:
    Navigation* previous_;
};

}  // namespace hmtest
