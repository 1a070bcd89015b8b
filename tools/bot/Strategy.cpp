/*
 * Turns an exact, case-sensitive name into a new strategy owned by the caller; the names match
 * what each class's name() returns.
 */
#include "tools/bot/Strategy.h"

#include "tools/bot/CasualStrategy.h"
#include "tools/bot/GreedyStrategy.h"
#include "tools/bot/LookAheadStrategy.h"

std::unique_ptr<Strategy> Strategy::create(const std::string& name) {
    if (name == "greedy") return std::make_unique<GreedyStrategy>();
    if (name == "casual") return std::make_unique<CasualStrategy>();
    if (name == "lookahead") return std::make_unique<LookAheadStrategy>();
    return nullptr;
}
