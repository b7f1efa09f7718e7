/*
 * Ties an object to its world and its place in the hierarchy. Changes to the active flag, the
 * components or the hierarchy end in a world refresh.
 */
#include "host/core/object.hpp"

#include "host/core/world.hpp"

namespace host {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const
{
    // The walk begins with this object's own flag and goes up to the root; one inactive ancestor
    // is enough to make it inactive.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool on)
{
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    world_.refresh(*this);
}

GameObject* GameObject::findChild(std::string_view path) const
{
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::parent() const { return transform_.parent() ? &transform_.parent()->gameObject() : nullptr; }

void GameObject::setParent(GameObject* parent, bool worldPositionStays)
{
    transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
}

void GameObject::sendMessage(std::string_view name)
{
    if (!activeInHierarchy()) return;
    // Going by index with the size read again lets onMessage add components: the vector may
    // reallocate, and the new ones get the message too.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->onMessage(name);
}

void GameObject::attach(std::unique_ptr<Component> c)
{
    // The owner must be set before the world is told of the component, because gameObject()
    // dereferences it.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.registerComponent(ref);
    world_.refresh(ref);
}

void GameObject::hierarchyChanged() { world_.refresh(*this); }

} // namespace host
