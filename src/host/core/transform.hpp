#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/math.hpp"

namespace host {

class GameObject;

// Placement of an object: local position, roll (degrees about the view axis) and scale,
// relative to its parent. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const; // world roll in [0, 360)
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return children_.at(i); }
    // A child by name, or a path of names separated by '/'; inactive children count.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform or one above it moves; lets physics notice teleports.
    std::uint64_t revision() const;
    // New at every change of parent, never reused: lets a layout notice a move to another parent.
    std::uint64_t parentStamp() const { return parentStamp_; }

private:
    void touch();
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t revision_ = 0;
    std::uint64_t parentStamp_ = 0;
};

} // namespace host
