#include "host/ads/interstitial.hpp"

#include "host/ads/service.hpp"

namespace host::ads {

void AdEvent::raise(Interstitial& sender, const AdEventArgs& args) const
{
    // a handler may subscribe more; those wait for the next event
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(sender, args);
}

void Interstitial::loadAd(const AdRequest&) { service_.load(shared_from_this()); }

void Interstitial::show() { service_.show(shared_from_this()); }

} // namespace host::ads
