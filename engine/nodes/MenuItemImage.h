#pragma once
// A MenuItemSprite made from picture files.
#include <string>

#include "engine/nodes/MenuItemSprite.h"

namespace eng {

class MenuItemImage : public MenuItemSprite {
public:
    // Empty names leave that image out; a missing file is logged and shows nothing.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback) {
        return create(normalFile, selectedFile, "", callback);
    }
};

}  // namespace eng
