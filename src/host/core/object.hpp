/*
 * Defines the scene object, which owns its components and its transform, and Ref, a pointer that
 * notices when the object is gone. Components come in through addComponent and are found again by
 * type, on one object or down the tree of transforms. Ref depends on objects being held by
 * shared_ptr, since it watches their lifetime through a weak_ptr.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/transform.hpp"

namespace host {

class World;

// Must be created under a shared_ptr: otherwise weak_from_this gives an empty pointer and a Ref to
// the object or to one of its components reads as null.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        // The component has no owner while its constructor runs, so gameObject() can't be used
        // there.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // Attaching registers and refreshes the component before the caller gets the reference, so
        // what it needs from the outset belongs in the constructor arguments.
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* getComponent() const
    {
        for (const auto& c : components_) {
            // The cast also matches derived types, so T may be a base class; the component
            // attached first wins.
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // This object first, then its descendants depth first; inactive ones too.
    template <class T>
    T* getComponentInChildren() const
    {
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out) const
    {
        // Matches are added to what `out` already holds, parents ahead of their children; the
        // caller clears it if needed.
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().collectComponentsInChildren(out);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* findChild(std::string_view path) const;
    GameObject* parent() const;
    void setParent(GameObject* parent, bool worldPositionStays = true);

    // Calls onMessage on every component of this object, when the object is active.
    void sendMessage(std::string_view name);

private:
    friend class Transform;
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void hierarchyChanged();

    // Held by reference, so the world has to outlive the object.
    World& world_;
    Transform transform_{*this};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool keepOnLoad_ = false;
    // Declared last and so destroyed first: the name and transform still exist while component
    // destructors run.
    std::vector<std::unique_ptr<Component>> components_;
};

// A weak reference: empty once the object it points into has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p)
    {
        if (p) owner_ = ownerOf(*p).weak_from_this();
    }
    // The weak pointer is tested before ptr_ is handed out, because ptr_ itself keeps its old
    // address after the object has gone.
    T* get() const { return ptr_ && !owner_.expired() ? ptr_ : nullptr; }
    // Gives null for an empty Ref, so test the Ref before using -> or *.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Refs whose objects are gone equal each other and a null Ref, whatever they once pointed to.
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    static GameObject& ownerOf(T& t)
    {
        // Decided at compile time, as a GameObject has no gameObject() to call.
        if constexpr (std::is_base_of_v<GameObject, T>) return t;
        else return t.gameObject();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<GameObject> owner_;
};

} // namespace host
