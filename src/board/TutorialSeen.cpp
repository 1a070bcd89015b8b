/*
 * Answers whether a tutorial was seen by asking a replaceable function for each kind, with the
 * level number passed through.
 */
#include "src/board/TutorialSeen.h"

namespace {
TutorialSeen::Query& itemQuery() {
    // Built on first use, so a hook can be set even while other globals are still being
    // initialised.
    static TutorialSeen::Query query;
    return query;
}
TutorialSeen::Query& boostersQuery() {
    static TutorialSeen::Query query;
    return query;
}
}  // namespace

// The emptiness test must come first: calling an empty std::function throws.
bool TutorialSeen::tutItemSeen(int levelNumber) { return itemQuery() && itemQuery()(levelNumber); }
bool TutorialSeen::tutBoostersSeen(int levelNumber) { return boostersQuery() && boostersQuery()(levelNumber); }
void TutorialSeen::setTutItemQuery(Query query) { itemQuery() = std::move(query); }
void TutorialSeen::setTutBoostersQuery(Query query) { boostersQuery() = std::move(query); }
