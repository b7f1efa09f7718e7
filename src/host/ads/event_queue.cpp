/*
 * Swaps the posted events out under the lock and runs them after releasing it, so an event may
 * itself post without deadlock.
 */
#include "host/ads/event_queue.hpp"

namespace host::ads {

void EventQueue::post(std::function<void()> event)
{
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(event));
}

void EventQueue::deliver()
{
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex_);
        due.swap(posted_);
    }
    for (auto& event : due) event();
}

} // namespace host::ads
