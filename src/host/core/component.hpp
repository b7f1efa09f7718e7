#pragma once
#include <cstddef>
#include <string_view>

namespace host {

class GameObject;
class Transform;
class Sequence;
class World;

// Behaviour attached to an object. Life calls, in order: awake and onEnable when the object
// is created or first becomes active; start once before the first fixed step or update;
// fixedUpdate / update / lateUpdate while enabled and active; onDisable when either stops
// being true (its sequences end); onDestroy when the object goes.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    // Runs the sequence at once up to its first wait. Refused (logged) when not active.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onMessage(std::string_view /*name*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onGUI() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;   // onEnable delivered and onDisable not yet
    bool destroyed_ = false;
    std::size_t slot_ = 0; // place in the world's update order
};

} // namespace host
