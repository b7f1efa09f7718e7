#pragma once
#include <map>
#include <vector>

#include "host/core/live_list.hpp"
#include "host/core/object.hpp"

namespace host {

class World;

// The live components of one kind in each world, in the order they came alive; kept by
// the components' own onEnable and onDisable.
template <class T>
class Registry {
public:
    static const std::vector<T*>& of(const World& world) { return lists()[&world].items(); }
    static void add(T& item) { lists()[&item.gameObject().world()].add(&item); }
    static void remove(T& item) { lists()[&item.gameObject().world()].remove(&item); }

private:
    static std::map<const World*, LiveList<T>>& lists()
    {
        static std::map<const World*, LiveList<T>> all;
        return all;
    }
};

} // namespace host
