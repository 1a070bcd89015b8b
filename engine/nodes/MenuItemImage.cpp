/*
 * Builds the item's three images from picture files and hands them to the sprite item's
 * initialiser.
 */
#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    MenuItemImage* item = createAutoreleased<MenuItemImage>();
    if (!item) return nullptr;
    // An empty name gives null, which leaves that image slot unset.
    auto image = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    item->initWithImages(image(normalFile), image(selectedFile), image(disabledFile), callback);
    return item;
}

}  // namespace eng
