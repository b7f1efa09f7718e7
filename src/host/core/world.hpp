#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object.hpp"

namespace host {

// An object template: what an editor's prefab holds, as a function that fills a fresh root.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Every live object, the update order of their components, and deferred destruction.
class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, Vec3 position = {}, float rotation = 0, GameObject* parent = nullptr);

    // Objects made inside a build get awake/onEnable only when the outermost build ends,
    // so a component's awake sees the whole hierarchy it was authored with.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    // Deferred to the end of the frame (the object and its children).
    void destroy(GameObject& obj);
    void destroy(GameObject& obj, float delaySeconds);
    void keepOnLoad(GameObject& obj);

    GameObject* find(std::string_view name) const; // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const
    {
        for (const auto& o : objects_) {
            if (o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    // Life-call dispatch, used by the frame loop.
    void startPending();
    // Only started components get fixed steps and late updates; the update pass first
    // starts whatever became live since (made during the fixed steps, say).
    void fixedUpdateAll() { dispatch(&Component::fixedUpdate, false); }
    void updateAll() { dispatch(&Component::update, true); }
    void lateUpdateAll() { dispatch(&Component::lateUpdate, false); }
    void forEachLive(const std::function<void(Component&)>& fn);
    void advanceDelayedDestroys(float gameSeconds);
    void flushDestroyed();
    // Scene change: everything not kept on load goes now.
    void unloadScene();
    void destroyAll();

    // Called when a component or object may have changed its live state.
    void refresh(GameObject& obj);
    void refresh(Component& c);

private:
    friend class GameObject;
    void registerComponent(Component& c);
    void dispatch(void (Component::*call)(), bool startNew);
    void ensureStarted(Component& c);
    void markDestroyed(GameObject& obj);
    void destroyNow(const std::vector<GameObject*>& roots);
    void disableForGood(GameObject& obj);
    void endComponents(GameObject& obj);

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> order_;
    std::vector<GameObject*> pendingDestroy_;
    struct Delayed {
        std::weak_ptr<GameObject> obj;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    std::vector<GameObject*> builtObjects_;
    int buildDepth_ = 0;
    bool orderHasHoles_ = false;
};

} // namespace host
