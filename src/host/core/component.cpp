/*
 * Passes a component's requests on to the world and the sequence scheduler.
 */
#include "host/core/component.hpp"

#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"
#include "host/core/world.hpp"

namespace host {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attach sets the owner only the flag changes; attach refreshes the component
    // afterwards.
    if (owner_) owner_->world().refresh(*this);
}

void Component::startSequence(Sequence sequence)
{
    // The test is on live_, so an enabled component on an inactive object is refused too.
    if (!live_) {
        logError("Sequence not started: the component of \"" + (owner_ ? owner_->name() : std::string("?")) +
                 "\" is not active");
        return;
    }
    scheduler().start(*this, std::move(sequence));
}

void Component::stopAllSequences() { scheduler().stopAll(*this); }

} // namespace host
