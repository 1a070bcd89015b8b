/*
 * Keeps the openers in one process-wide map keyed by popup name, so set() must have run for a name
 * before open() can reach it.
 */
#include "src/support/PopupOpeners.h"

#include <map>

#include "engine/base/Log.h"

namespace {
// Built on first use, so a registration made during another file's static initialisation finds a
// ready map.
std::map<std::string, PopupOpeners::Opener>& table() {
    static std::map<std::string, PopupOpeners::Opener> openers;
    return openers;
}
}  // namespace

namespace PopupOpeners {

// An empty opener counts as none: has() is false and open() refuses.
void set(const std::string& name, Opener opener) { table()[name] = std::move(opener); }

bool open(const std::string& name, const PopupRequest& request) {
    auto it = table().find(name);
    if (it == table().end() || !it->second) {
        eng::logWarning("popup \"%s\" has no opener yet; nothing opens", name.c_str());
        return false;
    }
    // A copy: the opener may replace itself while it runs.
    Opener opener = it->second;
    opener(request);
    return true;
}

bool has(const std::string& name) {
    auto it = table().find(name);
    return it != table().end() && it->second;
}

void clear() { table().clear(); }

}  // namespace PopupOpeners
