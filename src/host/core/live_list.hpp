#pragma once
#include <algorithm>
#include <vector>

namespace host {

// Items in the order they were added. Removing one costs nothing at once: the removals are
// applied together when the list is next read or added to, so tearing down a scene of a
// hundred thousand items stays linear.
template <class T>
class LiveList {
public:
    void add(T* item)
    {
        settle();
        items_.push_back(item);
    }
    void remove(T* item) { leaving_.push_back(item); }
    const std::vector<T*>& items()
    {
        settle();
        return items_;
    }

private:
    void settle()
    {
        if (leaving_.empty()) return;
        std::sort(leaving_.begin(), leaving_.end());
        std::erase_if(items_, [this](T* item) { return std::binary_search(leaving_.begin(), leaving_.end(), item); });
        leaving_.clear();
    }
    std::vector<T*> items_;
    std::vector<T*> leaving_;
};

} // namespace host
