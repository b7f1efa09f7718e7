#include "host/core/scene.hpp"

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/world.hpp"

namespace host {

void Scenes::add(std::string name, Builder build)
{
    if (!has(name)) order_.push_back(name);
    builders_[std::move(name)] = std::move(build);
}

std::vector<std::string> Scenes::names() const { return order_; }

bool Scenes::load(const std::string& name)
{
    return loadAsync(name) != nullptr;
}

std::shared_ptr<LoadOperation> Scenes::loadAsync(const std::string& name)
{
    if (!has(name)) {
        logError("Scene not found: " + name);
        return nullptr;
    }
    auto op = std::make_shared<LoadOperation>();
    // A later request in the same frame replaces an earlier one; the earlier never completes.
    pending_ = name;
    pendingOp_ = op;
    if (!deferred_) applyPending(Runtime::current().world());
    return op;
}

void Scenes::applyPending(World& world)
{
    if (pending_.empty()) return;
    std::string name = std::move(pending_);
    pending_.clear();
    auto op = std::move(pendingOp_);
    loadNow(world, name);
    if (op) op->isDone = true;
}

void Scenes::loadNow(World& world, const std::string& name)
{
    world.unloadScene();
    active_ = name;
    world.beginBuild();
    builders_.at(name)(world);
    world.endBuild();
}

} // namespace host
