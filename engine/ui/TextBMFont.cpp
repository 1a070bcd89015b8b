/*
 * A Text whose font name is a bitmap font file; both init() forms pass a size of 20, which a .fnt
 * label does not use.
 */
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return createAutoreleased<TextBMFont>(text, fntFile);
}

bool TextBMFont::init() { return Text::init("", "", 20); }

bool TextBMFont::init(const std::string& text, const std::string& fntFile) { return Text::init(text, fntFile, 20); }

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

}  // namespace eng::ui
