#pragma once
#include <cstdint>

#include "host/core/component.hpp"
#include "host/render/rect.hpp"

namespace host {

// The layout rectangle of an interface object, placed in its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position
// and a size delta. Its object's transform holds the pivot's place: moving the transform
// moves the rectangle (also by a move to another parent, the transform's place read in the
// new parent), and a new parent size re-places it from its anchors at once, down the tree,
// so asking where things are (a layout, a ray cast) never moves anything.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Each keeps the others as they are (so the rectangle may move).
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 s);
    void setAnchoredPosition(Vec2 p);

    // The lower-left and upper-right edges' offsets from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 o);
    void setOffsetMax(Vec2 o);

    Vec2 size() const;
    // In the object's own space: the pivot is at (0, 0).
    Rect rect() const;
    // Re-places the transform from the anchors in the parent's current rectangle.
    void layout();

private:
    Rect parentRect() const;
    Vec2 reference() const;
    void pull() const;
    void push();
    // Runs a change of this rectangle, re-placing the rectangles below it that it moves.
    template <class Change>
    void reshape(Change change);
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    mutable Vec2 anchored_{};
    mutable Vec2 reference_{};
    mutable Vec3 written_{};
    mutable std::uint64_t placedIn_ = 0; // the parent stamp reference_ was read in
    mutable bool synced_ = false;
};

// The rectangle of an object, added when it has none.
RectTransform& rectOf(GameObject& object);

} // namespace host
