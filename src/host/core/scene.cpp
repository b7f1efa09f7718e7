/*
 * Registers scene builders by name and loads scenes with them. loadAsync records a request, and
 * applyPending carries it out, at once or, while loads are deferred, when it is next called.
 */
#include "host/core/scene.hpp"

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/world.hpp"

namespace host {

void Scenes::add(std::string name, Builder build)
{
    // Adding a name again replaces its builder but keeps its place.
    if (!has(name)) order_.push_back(name);
    builders_[std::move(name)] = std::move(build);
}

std::vector<std::string> Scenes::names() const { return order_; }

namespace {
void fail(LoadOperation& op)
{
    op.failed = true;
    op.isDone = true;
}
} // namespace

bool Scenes::load(const std::string& name)
{
    // While loads are deferred, true means only that the request was accepted.
    return !loadAsync(name)->failed;
}

std::shared_ptr<LoadOperation> Scenes::loadAsync(const std::string& name)
{
    auto op = std::make_shared<LoadOperation>();
    if (!has(name)) {
        logError("Scene not found: \"" + name + "\" is not a registered scene; staying in \"" + active_ + "\"");
        fail(*op);
        return op;
    }
    // A later request in the same frame replaces an earlier one, which ends as failed.
    if (pendingOp_) fail(*pendingOp_);
    pending_ = name;
    pendingOp_ = op;
    if (!deferred_) applyPending(Runtime::current().world());
    return op;
}

void Scenes::applyPending(World& world)
{
    if (pending_.empty()) return;
    // The request is cleared before loading, so a deferred one made by the builder itself stays
    // pending for the next call.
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
    log("Scene: " + name);
    world.beginBuild();
    builders_.at(name)(world);
    world.endBuild();
    if (onStarted_) onStarted_(name);
}

} // namespace host
