/*
 * Stores only local placement and derives world values by walking the parent chain on demand.
 * World setters convert into the parent's space and go through the local setters, which stamp the
 * transform from one counter shared by all transforms. revision() takes the highest stamp up the
 * chain, so a change above also shows below.
 */
#include "host/core/transform.hpp"

#include <algorithm>

#include "host/core/object.hpp"

namespace host {

namespace {
// Starts at 1, so an untouched transform, at 0, differs from any stamped one.
std::uint64_t nextRevision = 1;

// The 2x2 part of the local-to-parent map: rotation then scale.
struct Linear {
    float a, b, c, d; // [a b; c d]
    Vec2 apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};

Linear localLinear(float rotationDeg, Vec3 scale)
{
    float r = degToRad(rotationDeg);
    float cs = std::cos(r), sn = std::sin(r);
    // With 90 degrees and scale (2, 1) this is about [0 -1; 2 0], so (1, 0) is stretched to 2 and
    // lands on (0, 2).
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y};
}
} // namespace

void Transform::touch() { revision_ = nextRevision++; }

void Transform::setLocalPosition(Vec3 p)
{
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(float degrees)
{
    localRotation_ = degrees;
    touch();
}

void Transform::setLocalScale(Vec3 s)
{
    localScale_ = s;
    touch();
}

Vec3 Transform::transformPoint(Vec3 local) const
{
    Vec2 p = localLinear(localRotation_, localScale_).apply(local.xy());
    Vec3 inParent{p.x + localPosition_.x, p.y + localPosition_.y, local.z * localScale_.z + localPosition_.z};
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const
{
    // Undoes the outermost ancestor first, the reverse of transformPoint().
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Linear m = localLinear(localRotation_, localScale_);
    float det = m.a * m.d - m.b * m.c;
    Vec2 v{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    // The determinant is scale.x * scale.y; at zero the plane is flattened and no inverse exists.
    if (det == 0) return {0, 0, 0};
    Vec2 p{(m.d * v.x - m.b * v.y) / det, (-m.c * v.x + m.a * v.y) / det};
    float z = localScale_.z == 0 ? 0 : (inParent.z - localPosition_.z) / localScale_.z;
    return {p.x, p.y, z};
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

float Transform::rotation() const
{
    float r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return wrapDegrees(r);
}

void Transform::setRotation(float degrees)
{
    float above = parent_ ? parent_->rotation() : 0.0f;
    // Under a parent at 350, a wanted 10 gives -340, stored as 20.
    setLocalRotation(wrapDegrees(degrees - above));
}

Vec3 Transform::lossyScale() const
{
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

void Transform::setParent(Transform* parent, bool worldPositionStays)
{
    // A cycle would make every walk up the parent chain endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before relinking, since these depend on the old parents.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    parentStamp_ = nextRevision++;
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 above = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent of 2 becomes 1.5; under a zero scale the world value is
        // kept to avoid dividing by zero.
        auto ratio = [](float w, float a) { return a == 0 ? w : w / a; };
        setLocalScale({ratio(worldScale.x, above.x), ratio(worldScale.y, above.y), ratio(worldScale.z, above.z)});
    }
    // Needed even when the local values stay, because the new parent changes the world placement.
    touch();
    owner_.hierarchyChanged();
}

Transform* Transform::find(std::string_view path) const
{
    std::string_view head = path.substr(0, path.find('/'));
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (head.size() == path.size()) return c;
        // A failed branch falls through to the next sibling of the same name, so "a/b" is found
        // even if only the second "a" has a "b".
        if (Transform* deeper = c->find(path.substr(head.size() + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const
{
    for (Transform* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::uint64_t Transform::revision() const
{
    std::uint64_t r = revision_;
    for (Transform* p = parent_; p; p = p->parent_) r = std::max(r, p->revision_);
    return r;
}

} // namespace host
