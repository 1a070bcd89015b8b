#include "engine/app/Application.h"

#include "engine/nodes/LayerColor.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

namespace {
Application* current = nullptr;
}

Application::Application() {
    current = this;
    // The scene library cannot draw; with an application (every real run) fades draw their colour.
    TransitionFade::setOverlayFactory([](const Color3B& color, const Size& size) -> Node* {
        return LayerColor::create(Color4B(color, 255), size.width, size.height);
    });
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace eng
