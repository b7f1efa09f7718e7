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

Vec2 RectTransform::reference() const
{
    const Rect p = parentRect();
    auto at = [&](float f, bool horizontal) {
        return horizontal ? p.x + f * p.width : p.y + f * p.height;
    };
    return {at(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, true),
            at(anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y, false)};
}

// Takes in a move made through the transform since the rectangle last placed it.
void RectTransform::pull() const
{
    const Vec3 at = transform().localPosition();
    if (synced_ && at == written_) return;
    if (!synced_) reference_ = reference();
    anchored_ = at.xy() - reference_;
    written_ = at;
    synced_ = true;
}

void RectTransform::push()
{
    reference_ = reference();
    written_ = {reference_ + anchored_, written_.z};
    transform().setLocalPosition(written_);
}

Vec2 RectTransform::anchoredPosition() const
{
    pull();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p)
{
    pull();
    anchored_ = p;
    push();
}

void RectTransform::setAnchorMin(Vec2 a)
{
    pull();
    anchorMin_ = a;
    push();
}

void RectTransform::setAnchorMax(Vec2 a)
{
    pull();
    anchorMax_ = a;
    push();
}

void RectTransform::setPivot(Vec2 p)
{
    pull();
    pivot_ = p;
    push();
}

void RectTransform::setSizeDelta(Vec2 s)
{
    pull();
    sizeDelta_ = s;
    push();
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
    const Vec2 d = o - offsetMin();
    sizeDelta_ -= d;
    anchored_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    push();
}

void RectTransform::setOffsetMax(Vec2 o)
{
    const Vec2 d = o - offsetMax();
    sizeDelta_ += d;
    anchored_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    push();
}

Vec2 RectTransform::size() const
{
    const Rect p = parentRect();
    return {(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
}

Rect RectTransform::rect() const
{
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::layout()
{
    pull();
    push();
}

} // namespace host
