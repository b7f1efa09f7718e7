/*
 * Owns the game objects and takes their components through awake, enable, start, the frame passes
 * and destruction. Changes of live state go through refresh, which waits while a build is open.
 * Destruction has two stages: destroy marks a subtree and queues its root, then flushDestroyed
 * makes the final calls and frees the memory. Components sit in order_ and know their index there;
 * a dead one leaves a null that passes skip until flushDestroyed closes the gaps.
 */
#include "host/core/world.hpp"

#include <algorithm>
#include <unordered_set>

#include "host/core/sequence.hpp"

namespace host {

World::~World() { destroyAll(); }

GameObject& World::create(std::string name, GameObject* parent)
{
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.transform().setParent(&parent->transform(), false);
    if (buildDepth_ > 0) builtObjects_.push_back(&ref);
    return ref;
}

GameObject& World::instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent)
{
    beginBuild();
    GameObject& root = create(t.name, parent);
    if (t.build) t.build(root);
    // World values, set after parenting and building but before endBuild, so an awake already sees
    // the final placement.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    endBuild();
    return root;
}

void World::endBuild()
{
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Awake calls below may open builds of their own and fill builtObjects_ again, so the loop
    // walks a private list. An object listed twice does no harm: refresh acts only on a change of
    // state.
    built.swap(builtObjects_);
    for (GameObject* o : built) {
        if (!o->destroyed_) refresh(*o);
    }
}

void World::registerComponent(Component& c)
{
    c.slot_ = order_.size();
    order_.push_back(&c);
}

void World::refresh(GameObject& obj)
{
    if (buildDepth_ > 0) {
        builtObjects_.push_back(&obj);
        return;
    }
    for (std::size_t i = 0; i < obj.components_.size(); ++i) refresh(*obj.components_[i]);
    // A copy, because an awake or onEnable may change the list of children during the loop.
    std::vector<Transform*> children = obj.transform().children();
    for (Transform* child : children) refresh(child->gameObject());
}

void World::refresh(Component& c)
{
    GameObject& obj = *c.owner_;
    if (c.destroyed_) return;
    if (buildDepth_ > 0) {
        builtObjects_.push_back(&obj);
        return;
    }
    bool active = obj.activeInHierarchy() && !obj.destroyed_;
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // Awake may have deactivated or destroyed its own object, so the answer is worked out
        // again before onEnable.
        active = obj.activeInHierarchy() && !obj.destroyed_;
    }
    // A disabled component on an active object is awoken but not live; enabling it later brings
    // onEnable without a second awake.
    bool shouldLive = active && c.enabled_ && c.awoken_;
    if (shouldLive && !c.live_) {
        // Set before the call, so a refresh made from within onEnable does not enable twice.
        c.live_ = true;
        c.onEnable();
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        scheduler().stopAll(c);
        c.onDisable();
    }
}

void World::ensureStarted(Component& c)
{
    if (c.started_) return;
    c.started_ = true;
    c.start();
}

void World::dispatch(void (Component::*call)(), bool startNew)
{
    // Components added during the pass wait for the next one; objects marked for
    // destruction act no more.
    std::size_t n = order_.size();
    // Walks by index because a call may grow order_. It must not shrink meanwhile, so
    // flushDestroyed has to stay outside the passes.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (!c || !c->live_ || c->owner_->destroyed_) continue;
        if (startNew) ensureStarted(*c);
        // Checked again, since start may have disabled the component.
        if (c->live_ && c->started_) (c->*call)();
    }
}

void World::startPending()
{
    std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c && c->live_) ensureStarted(*c);
    }
}

void World::forEachLive(const std::function<void(Component&)>& fn)
{
    std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c && c->live_ && c->started_) fn(*c);
    }
}

void World::markDestroyed(GameObject& obj)
{
    obj.destroyed_ = true;
    for (Transform* child : obj.transform().children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& obj)
{
    if (obj.destroyed_) return;
    markDestroyed(obj);
    // Only the root is queued; destroyNow gathers the children.
    pendingDestroy_.push_back(&obj);
}

void World::destroy(GameObject& obj, float delaySeconds)
{
    if (delaySeconds <= 0) return destroy(obj);
    // The weak pointer lets the object go earlier by another way; its entry is then dropped.
    delayed_.push_back({obj.weak_from_this(), delaySeconds});
}

void World::advanceDelayedDestroys(float gameSeconds)
{
    std::vector<GameObject*> due;
    for (auto& d : delayed_) {
        // A delay of 0.5 with steps of 0.2 leaves 0.3, then 0.1, and falls due on the third step.
        d.remaining -= gameSeconds;
        if (d.remaining <= 0)
            if (auto o = d.obj.lock()) due.push_back(o.get());
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0 || d.obj.expired(); });
    for (GameObject* o : due) destroy(*o);
}

void World::keepOnLoad(GameObject& obj)
{
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    // The mark goes on the root because unloadScene looks at roots only.
    root->keepOnLoad_ = true;
}

namespace {

// Adds every child of the listed objects that is not listed yet, down the whole tree.
void gatherChildren(std::vector<GameObject*>& dying, std::unordered_set<GameObject*>& listed)
{
    // The list grows while it is walked, so grandchildren are reached too. Each call starts from
    // the front, as objects listed earlier may have gained children.
    for (std::size_t i = 0; i < dying.size(); ++i) {
        for (Transform* child : dying[i]->transform().children())
            if (listed.insert(&child->gameObject()).second) dying.push_back(&child->gameObject());
    }
}

} // namespace

void World::destroyNow(const std::vector<GameObject*>& roots)
{
    std::vector<GameObject*> dying;
    std::unordered_set<GameObject*> listed;
    for (GameObject* root : roots)
        if (listed.insert(root).second) dying.push_back(root);
    // The life calls below may move objects under a dying one (a focus frame going home to its
    // owner, say): those go too, with their own calls, or they would outlive their parent.
    std::size_t disabled = 0, ended = 0;
    // Newcomers are disabled before any further onDestroy. If disabling three objects moves a
    // fourth under them, the next round disables just that one, and then all four are ended.
    for (;;) {
        gatherChildren(dying, listed);
        if (disabled < dying.size()) {
            // The whole group is marked before the first onDisable, so a refresh from there cannot
            // bring a member back to life.
            for (std::size_t i = disabled; i < dying.size(); ++i) dying[i]->destroyed_ = true;
            for (; disabled < dying.size(); ++disabled) disableForGood(*dying[disabled]);
        } else if (ended < dying.size()) {
            for (; ended < dying.size(); ++ended) endComponents(*dying[ended]);
        } else {
            break;
        }
    }
    // Nothing that stays may point at what goes: one moved out to a living parent leaves it.
    for (GameObject* o : dying) {
        GameObject* parent = o->parent();
        if (parent && !listed.contains(parent)) o->transform().setParent(nullptr, false);
    }
    // Asked for during the calls above but gone with this batch already.
    std::erase_if(pendingDestroy_, [&](GameObject* o) { return listed.contains(o); });
    std::erase_if(objects_, [&](const std::shared_ptr<GameObject>& o) { return listed.contains(o.get()); });
}

void World::disableForGood(GameObject& obj)
{
    // By index: a call may add a component to its own object.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        scheduler().stopAll(c);
        if (c.live_) {
            c.live_ = false;
            c.onDisable();
        }
    }
}

void World::endComponents(GameObject& obj)
{
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        // A component that never awoke gets no onDestroy.
        if (c.awoken_) c.onDestroy();
        c.destroyed_ = true;
        // Nulled rather than erased, which would shift the slots of the components behind it.
        order_[c.slot_] = nullptr;
        orderHasHoles_ = true;
    }
}

void World::flushDestroyed()
{
    // The final calls may destroy further objects, which land in the emptied queue and go in
    // another round.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        // All at once: one pass over the objects, however many go.
        destroyNow(batch);
    }
    if (orderHasHoles_) {
        std::erase(order_, nullptr);
        // After A, null, C is closed up, C moves from slot 2 to 1 and must know it, or its end
        // would clear the wrong entry.
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->slot_ = i;
        orderHasHoles_ = false;
    }
}

void World::unloadScene()
{
    for (const auto& o : objects_) {
        // Destroy only marks and queues, so objects_ stays unchanged under this loop.
        if (!o->parent() && !o->keepOnLoad_) destroy(*o);
    }
    flushDestroyed();
}

void World::destroyAll()
{
    for (const auto& o : objects_) {
        // Unlike a scene change, this ignores keepOnLoad_.
        if (!o->parent()) destroy(*o);
    }
    flushDestroyed();
}

GameObject* World::find(std::string_view name) const
{
    // The earliest created match wins; null when there is none.
    for (const auto& o : objects_) {
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const
{
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

} // namespace host
