/*
 * Keeps a rectangle's anchored position and its transform's local position in step, though other
 * code may move the transform directly. pull() turns such a move into a new anchored position, and
 * push() writes the anchored position back to the transform. Setters pull, change and push; those
 * that alter the shape do so for the rectangles below as well. Getters may pull, which updates
 * only the mutable fields.
 */
#include "host/ui/rect.hpp"

#include "host/core/object.hpp"

namespace host {

RectTransform& rectOf(GameObject& object)
{
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

Rect RectTransform::parentRect() const
{
    const GameObject* parent = gameObject().parent();
    const RectTransform* r = parent ? parent->getComponent<RectTransform>() : nullptr;
    return r ? r->rect() : Rect{};
}

// The point in the parent's space that the anchored position is measured from, the pivot's
// fraction of the way between the anchors. In a parent from -100 to 100, anchors 0 and 1 with
// pivot 0.25 give -50.
Vec2 RectTransform::reference() const
{
    const Rect p = parentRect();
    auto at = [&](float f, bool horizontal) {
        return horizontal ? p.x + f * p.width : p.y + f * p.height;
    };
    return {at(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, true),
            at(anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y, false)};
}

namespace {

// Every rectangle below `o` whose parent is a rectangle too, parents before children.
template <class Fn>
void eachBelow(const GameObject& o, Fn fn)
{
    for (Transform* child : o.transform().children()) {
        if (auto* r = child->gameObject().getComponent<RectTransform>()) {
            fn(*r);
            eachBelow(child->gameObject(), fn);
        }
    }
}

} // namespace

// Takes in a move made through the transform since the rectangle last placed it, and a move
// to another parent: the transform's place is then read in the new parent's rectangle.
void RectTransform::pull() const
{
    const Vec3 at = transform().localPosition();
    const std::uint64_t in = transform().parentStamp();
    if (synced_ && at == written_ && placedIn_ == in) return;
    // Under the same parent the stored reference stays, so a move is measured from it: reference
    // 100 and a transform moved to 130 give an anchored 30.
    if (!synced_ || placedIn_ != in) reference_ = reference();
    placedIn_ = in;
    anchored_ = at.xy() - reference_;
    written_ = at;
    synced_ = true;
}

void RectTransform::push()
{
    reference_ = reference();
    placedIn_ = transform().parentStamp();
    // The z is the one last pulled, so a depth set on the transform survives.
    written_ = {reference_ + anchored_, written_.z};
    transform().setLocalPosition(written_);
}

template <class Change>
void RectTransform::reshape(Change change)
{
    // Read before the change: each keeps its place relative to its anchors in the rectangle it was in.
    eachBelow(gameObject(), [](RectTransform& r) { r.pull(); });
    pull();
    change();
    push();
    eachBelow(gameObject(), [](RectTransform& r) { r.push(); });
}

Vec2 RectTransform::anchoredPosition() const
{
    pull();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p)
{
    // Needed although anchored_ is replaced next, because push() writes back the z read here.
    pull();
    anchored_ = p;
    push();
}

void RectTransform::setAnchorMin(Vec2 a)
{
    reshape([&] { anchorMin_ = a; });
}

void RectTransform::setAnchorMax(Vec2 a)
{
    reshape([&] { anchorMax_ = a; });
}

void RectTransform::setPivot(Vec2 p)
{
    reshape([&] { pivot_ = p; });
}

void RectTransform::setSizeDelta(Vec2 s)
{
    reshape([&] { sizeDelta_ = s; });
}

Vec2 RectTransform::offsetMin() const
{
    const Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const
{
    const Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 o)
{
    reshape([&] {
        // Takes d from the size and moves the pivot by its share, so the upper-right edge stays.
        // Width 100, pivot 0.5 and d 20 give width 80 and a pivot 10 further on.
        const Vec2 d = o - offsetMin();
        sizeDelta_ -= d;
        anchored_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    });
}

void RectTransform::setOffsetMax(Vec2 o)
{
    reshape([&] {
        const Vec2 d = o - offsetMax();
        // The mirror case keeps the lower-left edge: d 20 at pivot 0.5 widens 100 to 120 and moves
        // the pivot by 10.
        sizeDelta_ += d;
        anchored_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    });
}

Vec2 RectTransform::size() const
{
    const Rect p = parentRect();
    // Where the anchors coincide this is sizeDelta alone; anchors 0 and 1 in a parent 200 wide
    // with a delta of -20 give 180.
    return {(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
}

Rect RectTransform::rect() const
{
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::layout()
{
    // Without the pull, push() would overwrite a move made through the transform.
    pull();
    push();
}

} // namespace host
