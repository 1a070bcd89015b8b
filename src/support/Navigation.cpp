#include "src/support/Navigation.h"

#include "engine/base/Log.h"

namespace {

// Before the start-up installs the navigator (and in tests that need none) a scene change only
// logs: nothing below the shell may fall back to building scenes itself.
class LoggingNavigation final : public Navigation {
public:
    void openTitle() override { eng::logWarning("navigation: no navigator installed (title)"); }
    void openMenu() override { eng::logWarning("navigation: no navigator installed (menu)"); }
    void openLevelMap() override { eng::logWarning("navigation: no navigator installed (level map)"); }
    bool openLevel(const LevelStart& start) override {
        eng::logWarning("navigation: no navigator installed (level %d)", start.level);
        return false;
    }
};

LoggingNavigation& standIn() {
    static LoggingNavigation navigation;
    return navigation;
}

Navigation* current = nullptr;

}  // namespace

Navigation& Navigation::get() { return current ? *current : standIn(); }

Navigation* Navigation::set(Navigation* navigation) {
    Navigation* previous = current;
    current = navigation;
    return previous;
}
