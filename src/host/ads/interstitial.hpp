#pragma once
#include "host/ads/request.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::ads {

class AdService;
class Interstitial;

struct AdEventArgs {
    std::string message; // why a load failed; empty otherwise
};

using AdHandler = std::function<void(Interstitial& sender, const AdEventArgs& args)>;

// One kind of advert event; every subscribed handler runs, in the order of subscription.
class AdEvent {
public:
    void subscribe(AdHandler handler) { handlers_.push_back(std::move(handler)); }
    void raise(Interstitial& sender, const AdEventArgs& args) const;

private:
    std::vector<AdHandler> handlers_;
};

// A full-screen advert for one advert unit. Its events reach the game on the main thread,
// from AdService::update(); an advert dropped by the game simply gets no more of them.
class Interstitial : public std::enable_shared_from_this<Interstitial> {
public:
    AdEvent onAdLoaded;
    AdEvent onAdFailedToLoad;
    AdEvent onAdOpening;
    AdEvent onAdClosed;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    // Shows the loaded advert; without one nothing happens (logged).
    void show();

private:
    friend class AdService;
    Interstitial(AdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}

    AdService& service_;
    std::string unitId_;
    bool loaded_ = false;
};

} // namespace host::ads
