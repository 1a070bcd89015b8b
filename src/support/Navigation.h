#pragma once
// Every scene change of the game goes through this interface: the title, the menu, the level
// map, and a level with or without its briefing. The shell's navigator implements it with the
// scenes and their fades; tests install a double that records the transitions. Screens below
// the shell call Navigation::get() and never build another screen's scene themselves.
#include <vector>

// How a level is entered.
struct LevelStart {
    int level = 1;
    // True: the briefing opens inside the gameplay scene first (a retry from an end or pause
    // popup). False: play starts at once with `boosters` (the briefing's play button).
    bool withBriefing = false;
    std::vector<int> boosters;  // item ids chosen in the briefing
};

class Navigation {
public:
    virtual ~Navigation() = default;

    virtual void openTitle() = 0;
    virtual void openMenu() = 0;
    virtual void openLevelMap() = 0;
    // False, with a log line, when the level cannot be opened.
    virtual bool openLevel(const LevelStart& start) = 0;

    // The installed navigator; a logging stand-in that changes nothing until one is set.
    static Navigation& get();
    // Installs `navigation` (not owned; null restores the stand-in). Returns the previous one.
    static Navigation* set(Navigation* navigation);
};
