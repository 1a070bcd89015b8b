#pragma once
// The analytics wrapper: one event, a name with a map of members, sent to the application.
#include <string>

#include "engine/base/Value.h"

class Flurry {
public:
    static void logEvent(const std::string& name, const eng::ValueMap& params, bool timed = false);
    // The common form: one member "Action" with a short text.
    static void logAction(const std::string& name, const std::string& action);
};
