#pragma once
// Corners, edge midpoints and centre of the visible screen area, for placing popups and bars.
#include "engine/base/Geometry.h"

class VisibleRect {
public:
    // The view's visible rectangle, refreshed from the view on every call.
    static eng::Rect getVisibleRect();
    static float getVisibleWidth();
    static float getVisibleHeight();
    static eng::Vec2 left();
    static eng::Vec2 right();
    static eng::Vec2 top();
    static eng::Vec2 bottom();
    static eng::Vec2 center();
    static eng::Vec2 leftTop();
    static eng::Vec2 rightTop();
    static eng::Vec2 leftBottom();
    static eng::Vec2 rightBottom();

private:
    static eng::Rect visibleRect_;
};
