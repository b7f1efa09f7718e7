/*
 * Keeps pending loads and queued events, and moves both on in update(). A load waits until now_
 * reaches its due time, then finishLoad settles it and posts the result; show() uses up a loaded
 * advert and puts up the single card, whose closing posts the last event. Delivery ends each
 * update, so loads settled in it are reported at once, while events posted by handlers wait for
 * the next.
 */
#include "host/ads/service.hpp"

#include "host/core/log.hpp"

#include <algorithm>

namespace host::ads {

namespace {
constexpr std::array<std::string_view, 2> kAccountNames{"A", "B"};
}

AdService::AdService(Settings settings) : settings_(std::move(settings)), random_(settings_.seed)
{
    for (std::size_t i = 0; i < settings_.accounts.size(); ++i) {
        if (settings_.accounts[i].unitId.empty()) {
            log("Ads: no advert unit identifier for account " + std::string(kAccountNames[i]) + "; its adverts fail to load");
        }
    }
}

AdService& AdService::instance()
{
    static AdService service(Settings::fromEnvironment());
    return service;
}

void AdService::initialize(std::function<void(const InitializationStatus&)> done)
{
    events_.post([done = std::move(done)] {
        if (done) done(InitializationStatus{});
    });
}

std::shared_ptr<Interstitial> AdService::createInterstitial(std::string unitId)
{
    // The constructor is private to this friend class, so std::make_shared couldn't call it.
    return std::shared_ptr<Interstitial>(new Interstitial(*this, std::move(unitId)));
}

void AdService::load(const std::shared_ptr<Interstitial>& ad)
{
    // Loading again while a load is pending replaces it and restarts the delay, so one advert
    // never has two results due.
    std::erase_if(loads_, [&](const PendingLoad& pending) { return pending.ad.lock() == ad; });
    loads_.push_back({ad, now_ + settings_.loadDelay});
}

void AdService::show(const std::shared_ptr<Interstitial>& ad)
{
    if (!ad->loaded_ || showing_) {
        log("Ads: an interstitial was shown before it was loaded, or over another one");
        return;
    }
    ad->loaded_ = false; // an advert shows once
    card_.emplace();
    shown_ = ad;
    // A flag apart from shown_, which expires if the game drops the advert; the card then still
    // stays up until closed.
    showing_ = true;
    post(ad, &Interstitial::onAdOpening);
}

void AdService::update(double seconds)
{
    now_ += std::max(seconds, 0.0);
    std::vector<PendingLoad> due;
    std::erase_if(loads_, [&](const PendingLoad& pending) {
        if (pending.due > now_) return false;
        due.push_back(pending);
        return true;
    });
    for (const auto& pending : due) finishLoad(pending.ad);
    if (showing_) {
        card_->update(seconds);
        // The press fails until the countdown ends, so automatic closing also waits it out.
        if (settings_.autoClose && card_->pressClose()) closeCard();
    }
    events_.deliver();
}

void AdService::finishLoad(const std::weak_ptr<Interstitial>& weak)
{
    const auto ad = weak.lock();
    if (!ad) return;
    if (ad->unitId_.empty()) return post(ad, &Interstitial::onAdFailedToLoad, {"No advert unit identifier"});
    // The draw is never below 0, so a failure rate of 0 never fails.
    if (std::uniform_real_distribution<double>(0, 1)(random_) < settings_.failureRate) {
        return post(ad, &Interstitial::onAdFailedToLoad, {"No fill"});
    }
    ad->loaded_ = true;
    post(ad, &Interstitial::onAdLoaded);
}

void AdService::pressClose()
{
    if (showing_ && card_->pressClose()) closeCard();
}

void AdService::closeCard()
{
    showing_ = false;
    post(shown_, &Interstitial::onAdClosed);
    shown_.reset();
}

void AdService::post(const std::weak_ptr<Interstitial>& weak, AdEvent Interstitial::*event, AdEventArgs args)
{
    // Only a weak pointer is captured, so a queued event doesn't keep a dropped advert alive.
    events_.post([weak, event, args = std::move(args)] {
        if (const auto ad = weak.lock()) (ad.get()->*event).raise(*ad, args);
    });
}

} // namespace host::ads
