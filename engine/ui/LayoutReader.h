#pragma once
// Builds node trees from our layouts (the game's ".csb" names) and the timelines that animate them.
#include <memory>
#include <string>

#include "engine/formats/LayoutData.h"

namespace eng {
class Node;
}

namespace eng::ui {

class ActionTimeline;

// createNode(path) is the game's "create the node of a layout": a tree of nodes, sprites,
// widgets, texts, armatures and nested layouts, named, tagged and placed as the file says, each
// custom property as a CustomProperty user object. createTimeline(path) gives the action that
// plays the file's timeline; run it on the node createNode made.
//
// Never nullptr: a file that cannot be read gives an empty node (and an empty timeline), logged
// by the loader. Unknown kinds are built as plain nodes (the loader logs them); a nested layout
// that could not be loaded is an empty node.
class LayoutReader {
public:
    static Node* createNode(const std::string& path);
    static Node* createNode(const LayoutData& data);
    static ActionTimeline* createTimeline(const std::string& path);
    // The loaded layout of that name (each file read once; purgeCache forgets them).
    static std::shared_ptr<const LayoutData> layoutData(const std::string& path);
    static void purgeCache();
};

}  // namespace eng::ui
