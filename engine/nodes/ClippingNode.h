#pragma once
// A node whose children show only where its stencil node draws (or, inverted, where it does not).
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

// The stencil is a node of its own (not a child) drawn in the clipping node's space into the
// stencil buffer instead of the screen. With an alpha threshold below 1 only its texels of greater
// alpha count (sprite-shaped holes); at 1, the default, its whole quads do. Without a stencil
// nothing shows, or everything when inverted.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace eng
