#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class World;

// Progress of an asynchronous scene load.
struct LoadOperation {
    bool isDone = false;
};

// Scenes registered by name, remembered in the order they were added (the first is where a
// plain start begins). A load asked for during a frame happens at the frame's end;
// outside a frame, at once.
class Scenes {
public:
    using Builder = std::function<void(World&)>;

    void add(std::string name, Builder build);
    bool has(const std::string& name) const { return builders_.contains(name); }
    std::vector<std::string> names() const;

    // Returns false (and logs) for a name that isn't registered.
    bool load(const std::string& name);
    std::shared_ptr<LoadOperation> loadAsync(const std::string& name);
    const std::string& activeName() const { return active_; }

    void setDeferred(bool deferred) { deferred_ = deferred; }
    // Carries out the load asked for, if any.
    void applyPending(World& world);
    bool pending() const { return !pending_.empty(); }

private:
    void loadNow(World& world, const std::string& name);
    std::map<std::string, Builder> builders_;
    std::vector<std::string> order_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<LoadOperation> pendingOp_;
    bool deferred_ = false;
};

} // namespace host
