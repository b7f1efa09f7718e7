#pragma once
#include "host/ads/card.hpp"
#include "host/ads/event_queue.hpp"
#include "host/ads/interstitial.hpp"
#include "host/ads/settings.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace host::ads {

struct InitializationStatus {};

// The local advert service behind the interface of a mobile advertising SDK: loads succeed or
// fail after the configured delay, a shown advert is a card closed by its button. Nothing
// runs on its own: update(), called once a frame on the main thread, advances the service and
// delivers every event.
class AdService {
public:
    explicit AdService(Settings settings);
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The process-wide service, with the settings of the environment.
    static AdService& instance();

    // `done` runs at the next update; the game need not wait for it.
    void initialize(std::function<void(const InitializationStatus&)> done);
    std::shared_ptr<Interstitial> createInterstitial(std::string unitId);
    const Settings& settings() const { return settings_; }

    void update(double seconds);
    // The card on screen, for the renderer to draw; none when no advert shows.
    const Card* card() const { return showing_ ? &*card_ : nullptr; }
    // The card's close button was touched.
    void pressClose();

private:
    friend class Interstitial;
    struct PendingLoad {
        std::weak_ptr<Interstitial> ad;
        double due;
    };

    void load(const std::shared_ptr<Interstitial>& ad);
    void show(const std::shared_ptr<Interstitial>& ad);
    void finishLoad(const std::weak_ptr<Interstitial>& ad);
    void closeCard();
    void post(const std::weak_ptr<Interstitial>& ad, AdEvent Interstitial::*event, AdEventArgs args = {});

    Settings settings_;
    std::mt19937 random_;
    EventQueue events_;
    double now_ = 0;
    std::vector<PendingLoad> loads_;
    std::optional<Card> card_;
    std::weak_ptr<Interstitial> shown_;
    bool showing_ = false;
};

} // namespace host::ads
