#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace host::ads {

// Advert events may be raised on any thread (a real SDK calls back from its own); they run
// only when the main thread delivers them, in the order they were posted.
class EventQueue {
public:
    void post(std::function<void()> event);
    // Runs what was posted before this call; events posted meanwhile wait for the next one.
    void deliver();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace host::ads
