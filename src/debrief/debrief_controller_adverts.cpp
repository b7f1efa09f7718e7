/*
 * Puts an interstitial advert between the debrief and the next level. startUp calls setUpAdverts,
 * which draws an account and creates the advert; nextLevelButton later calls requestInterstitial.
 * From there the advert's events lead on: a loaded advert is shown, and a closed or failed one
 * leads to proceedToNextAfterVideo, which starts the level scene's load. `state` records how far
 * this has come and keeps the load from being started twice.
 */
#include "debrief/debrief_controller.hpp"
#include "common/scene_names.hpp"
#include "host/ads/service.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"

// Looked up on each call, so a service put into adService is used from the next call on.
host::ads::AdService& DebriefController::adverts() const { return adService ? *adService : host::ads::AdService::instance(); }

void DebriefController::createAdvert() { mInterstitialAd = adverts().createInterstitial(adUnitId); }

void DebriefController::setUpAdverts()
{
    auto& service = adverts();
    service.initialize([](const host::ads::InitializationStatus&) {});
    // 1 draws account A, 0 account B.
    const auto& account = service.settings().accounts[host::Random::range(0, 2) == 1 ? 0 : 1];
    whosthewinner = account.label;
    host::logDebug(whosthewinner);
    // Has to be set before createAdvert, which reads it.
    adUnitId = account.unitId;
    createAdvert();
    host::logDebug("requestInterstitial() succeeded...");
    using namespace std::placeholders;
    // The handlers hold a plain `this`, so the controller has to outlive the advert's events.
    mInterstitialAd->onAdClosed.subscribe(std::bind(&DebriefController::handleOnAdInterClosed, this, _1, _2));
    mInterstitialAd->onAdFailedToLoad.subscribe(std::bind(&DebriefController::handleOnAdInterFailedToLoad, this, _1, _2));
    mInterstitialAd->onAdOpening.subscribe(std::bind(&DebriefController::handleOnAdInterOpened, this, _1, _2));
    mInterstitialAd->onAdClosed.subscribe(std::bind(&DebriefController::handleOnAdInterLeftApplication, this, _1, _2));
    mInterstitialAd->onAdLoaded.subscribe(std::bind(&DebriefController::handleOnAdInterLoaded, this, _1, _2));
}

void DebriefController::requestInterstitial()
{
    state = DebriefState::WAITPUB;
    const auto request = host::ads::AdRequest::Builder().build();
    // Without a request no event would follow, so the game goes on at once.
    if (!request) {
        host::logDebug("oops (requestInter == null)... proceed to proceedToNextAfterVideo();");
        proceedToNextAfterVideo();
        return;
    }
    mInterstitialAd->loadAd(*request);
}

void DebriefController::proceedToNextAfterVideo()
{
    // A second report (a failure after a close) must not stop the load the first one began.
    if (state == DebriefState::GOTOPLAY) return;
    // The advert whose handler runs here is kept alive by the service until its event ends.
    createAdvert();
    host::logDebug("NEW requestInterstitial() succeeded...");
    state = DebriefState::GOTOPLAY;
    // Ends the debrief sequence, which would otherwise go on writing panel alphas during the
    // load's fade.
    stopAllSequences();
    startSequence(loadInGameScene(common::LEVEL_SCENE));
}

void DebriefController::handleOnAdInterClosed(host::ads::Interstitial&, const host::ads::AdEventArgs&)
{
    host::logDebug("HandleOnAdInterClosed event received");
    host::logDebug("HandleOnAdInterClosed event received");
    proceedToNextAfterVideo();
}

void DebriefController::handleOnAdInterLoaded(host::ads::Interstitial&, const host::ads::AdEventArgs&)
{
    host::logDebug("HandleOnAdInterLoaded event received");
    // An advert that reports loaded but isn't ready to show must not hold the player up.
    if (mInterstitialAd->isLoaded()) mInterstitialAd->show();
    else proceedToNextAfterVideo();
}

void DebriefController::handleOnAdInterFailedToLoad(host::ads::Interstitial&, const host::ads::AdEventArgs&)
{
    host::logDebug("HandleOnAdInterFailedToLoad event received");
    proceedToNextAfterVideo();
}

void DebriefController::handleOnAdInterOpened(host::ads::Interstitial&, const host::ads::AdEventArgs&)
{
    host::logDebug("HandleOnAdInterOpened event received");
}

void DebriefController::handleOnAdInterLeftApplication(host::ads::Interstitial&, const host::ads::AdEventArgs&)
{
    host::logDebug("HandleRewardBasedVideoLeftApplication event received");
}
