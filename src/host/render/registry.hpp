#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "host/core/object.hpp"

namespace host {

class World;

// The live components of one kind in each world, in the order they came alive; kept by
// the components' own onEnable and onDisable.
template <class T>
class Registry {
public:
    static const std::vector<T*>& of(const World& world) { return lists()[&world]; }
    static void add(T& item) { lists()[&item.gameObject().world()].push_back(&item); }
    static void remove(T& item)
    {
        auto& all = lists();
        auto it = all.find(&item.gameObject().world());
        if (it == all.end()) return;
        std::erase(it->second, &item);
        if (it->second.empty()) all.erase(it);
    }

private:
    static std::map<const World*, std::vector<T*>>& lists()
    {
        static std::map<const World*, std::vector<T*>> all;
        return all;
    }
};

} // namespace host
