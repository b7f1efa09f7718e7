#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class World;

// Progress of an asynchronous scene load. It always ends: `isDone` turns true when the scene
// has loaded, or at once with `failed` when the load is refused (a name not registered), or
// when a later request of the same frame takes its place. A failed load changes nothing.
struct LoadOperation {
    bool isDone = false;
    bool failed = false;
    bool loaded() const { return isDone && !failed; }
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

    // Returns false (and logs) for a name that isn't registered: the active scene stays.
    bool load(const std::string& name);
    // Never empty; see LoadOperation for how it ends.
    std::shared_ptr<LoadOperation> loadAsync(const std::string& name);
    const std::string& activeName() const { return active_; }
    // Told the name of every scene once it is built.
    void onStarted(std::function<void(const std::string& name)> observer) { onStarted_ = std::move(observer); }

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
    std::function<void(const std::string&)> onStarted_;
    bool deferred_ = false;
};

} // namespace host
