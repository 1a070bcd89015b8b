#pragma once
// A text widget drawn with a bitmap font (.fnt).
#include "engine/ui/Text.h"

namespace eng::ui {

class TextBMFont : public Text {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile) { setFontName(fntFile); }
    const std::string& getFntFile() const { return getFontName(); }

protected:
    Widget* createCloneInstance() const override;
};

}  // namespace eng::ui
