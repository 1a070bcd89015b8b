#pragma once
// A level button of the map: a clone of the page's button template ("button" with the stars
// "star1" to "star3" and the label "level") carrying its level as user data, shown locked,
// open, or open with the stars earned.
namespace eng::ui {
class Button;
class Widget;
}  // namespace eng::ui

class LevelButton {
public:
    // A clone of `templ` for `level`: label set, level attached as user data. Null without a template.
    static eng::ui::Button* create(const eng::ui::Widget* templ, int level);
    // Locked (level > levelComplete + 1): disabled, dimmed, no number, no stars. Open: enabled,
    // bright, numbered; a completed level shows the star picture of its saved stars (1 to 3).
    static void applyProgress(eng::ui::Button* button, int level, int levelComplete);
    static int levelOf(const eng::ui::Widget* button);
    // The saved stars the button shows (0 when none is shown).
    static int starsShown(const eng::ui::Widget* button);
    static bool isLocked(const eng::ui::Widget* button);
};
