#pragma once
// The seam through which a screen opens a popup whose code lives in a folder it must not
// include (a map button opening a daily popup, the briefing opening the out-of-lives popup).
// The start-up registers one opener per popup name; opening a name with nothing registered
// logs and does nothing, so a button whose popup is not built yet is harmless.
#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace eng {
class Node;
}

// What an opener may need; each popup reads only its own fields.
struct PopupRequest {
    eng::Node* opener = nullptr;          // the node to add to at z 10, or null for the running scene
    int level = 0;                        // a level number, where the popup is about one level
    int itemId = -1;                      // an item of the catalogue, where the popup sells one
    std::function<void()> onClosed;       // called once when the popup has closed, if set
    eng::ValueMap extra;                  // anything else a popup documents
};

namespace PopupOpeners {

using Opener = std::function<void(const PopupRequest&)>;

// Registers (or replaces) the opener of a popup name.
void set(const std::string& name, Opener opener);
// Opens the named popup; false, with a log line, when nothing is registered under the name.
bool open(const std::string& name, const PopupRequest& request = {});
bool has(const std::string& name);
// Forgets every opener (tests).
void clear();

}  // namespace PopupOpeners
