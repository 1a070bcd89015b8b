/*
 * Packs an event's name, members and timed flag into one "logEvent" message; the short form goes
 * through the full one, untimed.
 */
#include "src/online/Flurry.h"

#include "src/online/NDKHelper.h"

void Flurry::logEvent(const std::string& name, const eng::ValueMap& params, bool timed) {
    sendMessageWithParams("logEvent",
                          eng::Value(eng::ValueMap{{"eventName", name}, {"vMap", eng::Value(params)}, {"eventDuration", timed}}));
}

void Flurry::logAction(const std::string& name, const std::string& action) {
    logEvent(name, eng::ValueMap{{"Action", action}});
}
