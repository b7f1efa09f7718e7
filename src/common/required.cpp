/*
 * Checks a list of references and logs an error for each absent one; switching the component off
 * is left to the caller.
 */
#include "common/required.hpp"

#include <string>

#include "host/core/component.hpp"
#include "host/core/log.hpp"
#include "host/core/object.hpp"

namespace common {

bool haveAll(const host::Component& component, std::string_view componentName, std::initializer_list<Required> refs)
{
    bool all = true;
    for (const Required& r : refs) {
        // The loop runs on after a miss, so one pass reports them all.
        if (r.present) continue;
        host::logError(std::string(componentName) + " on \"" + component.gameObject().name() + "\" has no " +
                       std::string(r.name) + ": it stays off");
        all = false;
    }
    return all;
}

} // namespace common
