/*
 * Reads and writes the win count in the user defaults, holding it at zero or above in both
 * directions.
 */
#include "src/progress/WinNumber.h"

#include <algorithm>

#include "engine/platform/UserDefault.h"

namespace WinNumber {

int load() { return std::max(eng::UserDefault::getInstance().getIntegerForKey(kKey, 0), 0); }

void save(int count) {
    eng::UserDefault::getInstance().setIntegerForKey(kKey, std::max(count, 0));
    eng::UserDefault::getInstance().flush();
}

}  // namespace WinNumber
