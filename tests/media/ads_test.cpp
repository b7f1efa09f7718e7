/*
 * Drives the advert service through simulated frames and checks which events reach the
 * subscribers, in what order and on which thread. An advert is created from a unit identifier,
 * asked to load and then shown as a card, and the tests move time on by calling update until the
 * load delay or the countdown has passed. The Journal collects event names to be compared with a
 * whole expected list, so an extra event fails a test just as a missing one does. The event queue,
 * the card's countdown and the reading of settings are also tested on their own.
 */
#include "recording.hpp"

#include "host/ads/service.hpp"
#include "host/core/log.hpp"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace host::ads;

namespace {

constexpr double kFrame = 1.0 / 60;

// Two accounts, so that either unit can be requested. A failure rate of 0 lets the loads succeed
// and 1 makes them fail.
Settings accounts(double failureRate = 0)
{
    Settings settings;
    settings.accounts = {Account{"local-unit/alpha", "Alpha"}, Account{"local-unit/beta", "Beta"}};
    settings.failureRate = failureRate;
    return settings;
}

// Writes down the events of an advert as the debrief's gate subscribes to them.
class Journal {
public:
    void watch(Interstitial& ad)
    {
        // onAdClosed gets two handlers, this one and "left application" below, so one close writes
        // two entries in the order of subscription.
        ad.onAdClosed.subscribe(note("closed"));
        ad.onAdFailedToLoad.subscribe(note("failed"));
        ad.onAdOpening.subscribe(note("opening"));
        ad.onAdClosed.subscribe(note("left application"));
        ad.onAdLoaded.subscribe(note("loaded"));
    }
    AdHandler note(std::string name)
    {
        // The handler keeps a pointer to this journal, which must still exist whenever an event
        // arrives. A message is joined to the name, as in "failed: No fill".
        return [this, name](Interstitial&, const AdEventArgs& args) {
            // Once set, the flag stays set, so a single event on a wrong thread shows at the end
            // of the test.
            offMainThread = offMainThread || std::this_thread::get_id() != main;
            events.push_back(args.message.empty() ? name : name + ": " + args.message);
        };
    }

    std::vector<std::string> events;
    bool offMainThread = false;

private:
    // Taken when the journal is built, which must therefore happen on the thread that runs the
    // updates.
    std::thread::id main = std::this_thread::get_id();
};

class AdServiceTest : public ::testing::Test {
protected:
    void run(double seconds)
    {
        // The small margin absorbs the rounding error of adding up frames: run(kFrame) is exactly
        // one update, and run(0.9) is 54.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) service.update(kFrame);
    }
    std::shared_ptr<Interstitial> watched(std::string unitId)
    {
        auto ad = service.createInterstitial(std::move(unitId));
        // The journal subscribes before the test adds handlers of its own, so it notes an event
        // before such a handler can cause the next one.
        journal.watch(*ad);
        return ad;
    }

    host::LogCapture log;
    AdService service{accounts()};
    Journal journal;
};

TEST_F(AdServiceTest, ASuccessfulPassLoadsShowsAndCloses)
{
    service.initialize([&](const InitializationStatus&) { journal.events.push_back("initialised"); });
    auto ad = watched(service.settings().accounts[0].unitId);
    // Shows the advert from inside its own loaded event, so "opening" must still be listed after
    // "loaded".
    ad->onAdLoaded.subscribe([](Interstitial& sender, const AdEventArgs&) {
        if (sender.isLoaded()) sender.show();
    });
    ad->loadAd(*AdRequest::Builder().build());
    run(0.9);
    // With the default delay the load ends between 0.9 and 1.1 seconds: nothing has come yet here,
    // and the card is up after the next run.
    EXPECT_EQ(journal.events, std::vector<std::string>{"initialised"});
    run(0.2);
    ASSERT_NE(service.card(), nullptr);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(service.card()->secondsLeft(), 5);
    // Pressed with 5 seconds left, and again after 4.9 more. Both presses must be ignored, not
    // remembered, or the card would be gone before the countdown ends.
    service.pressClose();
    run(4.9);
    service.pressClose();
    EXPECT_NE(service.card(), nullptr);
    run(0.2);
    EXPECT_TRUE(service.card()->closeEnabled());
    service.pressClose();
    run(kFrame);
    EXPECT_EQ(service.card(), nullptr);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"initialised", "loaded", "opening", "closed", "left application"}));
    EXPECT_FALSE(journal.offMainThread);
}

TEST_F(AdServiceTest, AFailingNetworkReportsAFailedLoad)
{
    AdService failing(accounts(1));
    auto ad = failing.createInterstitial(failing.settings().accounts[1].unitId);
    journal.watch(*ad);
    ad->loadAd(*AdRequest::Builder().build());
    // 120 frames are 2 seconds, well past the load delay. The show() that follows has no loaded
    // advert, so it must add neither an event nor a card.
    for (int i = 0; i < 120; ++i) failing.update(kFrame);
    ad->show();
    failing.update(kFrame);
    EXPECT_EQ(journal.events, std::vector<std::string>{"failed: No fill"});
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(failing.card(), nullptr);
}

TEST_F(AdServiceTest, AnUnconfiguredUnitFailsToLoad)
{
    host::LogCapture quiet;
    // Default settings have empty unit identifiers. The constructor logs both accounts, yet an
    // advert can still be created, and the failure arrives later as an ordinary event.
    AdService unconfigured(Settings{});
    EXPECT_TRUE(quiet.contains("account A"));
    EXPECT_TRUE(quiet.contains("account B"));
    auto ad = unconfigured.createInterstitial(unconfigured.settings().accounts[0].unitId);
    journal.watch(*ad);
    ad->loadAd(*AdRequest::Builder().build());
    for (int i = 0; i < 120; ++i) unconfigured.update(kFrame);
    EXPECT_EQ(journal.events, std::vector<std::string>{"failed: No advert unit identifier"});
}

// The gate replaces its advert inside the first close handler; the second still runs.
TEST_F(AdServiceTest, BothCloseHandlersRunWhenTheFirstDropsTheAdvert)
{
    auto ad = service.createInterstitial("local-unit/alpha");
    // The lambda holds ad by reference, so the assignment gives up the test's pointer to the old
    // advert while that advert's onAdClosed is still going through its handlers.
    ad->onAdClosed.subscribe([&](Interstitial&, const AdEventArgs&) {
        journal.events.push_back("closed");
        ad = service.createInterstitial("local-unit/alpha");
    });
    ad->onAdClosed.subscribe(journal.note("left application"));
    ad->loadAd(*AdRequest::Builder().build());
    run(1.1);
    ad->show();
    run(Card::kCountdownSeconds + 0.1);
    service.pressClose();
    run(kFrame);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"closed", "left application"}));
}

TEST_F(AdServiceTest, ADroppedAdvertGetsNoMoreEvents)
{
    auto ad = watched("local-unit/alpha");
    ad->loadAd(*AdRequest::Builder().build());
    // Half a second is in the middle of the load. The next run passes the moment when "loaded"
    // would have been delivered.
    run(0.5);
    ad.reset();
    run(1.0);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(AdServiceTest, AnUnattendedRunClosesTheCardOnceItMay)
{
    Settings settings = accounts();
    settings.autoClose = true;
    AdService unattended(settings);
    auto ad = unattended.createInterstitial("local-unit/beta");
    journal.watch(*ad);
    ad->loadAd(*AdRequest::Builder().build());
    // 70 frames, about 1.17 seconds, finish the load. The 360 frames after show() are 6 seconds,
    // longer than the 5 second countdown, and nobody presses close.
    for (int i = 0; i < 70; ++i) unattended.update(kFrame);
    ad->show();
    for (int i = 0; i < 60 * 6; ++i) unattended.update(kFrame);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "closed", "left application"}));
}

// Loads 100 adverts one after another at a failure rate of one half and notes which succeeded.
// With no load delay a single update settles each of them.
std::vector<bool> outcomes(std::uint32_t seed)
{
    Settings settings = accounts(0.5);
    settings.seed = seed;
    settings.loadDelay = 0;
    AdService service(settings);
    std::vector<bool> loaded;
    for (int i = 0; i < 100; ++i) {
        auto ad = service.createInterstitial("local-unit/alpha");
        ad->loadAd(*AdRequest::Builder().build());
        service.update(kFrame);
        loaded.push_back(ad->isLoaded());
    }
    return loaded;
}

TEST(AdFailureRate, IsSeededSoARunRepeats)
{
    host::LogCapture log;
    const auto first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    EXPECT_NE(first, outcomes(8));
    const auto successes = std::count(first.begin(), first.end(), true);
    // Around 50 successes are expected with a standard deviation of 5, so the limits lie five
    // deviations away on either side.
    EXPECT_GT(successes, 25);
    EXPECT_LT(successes, 75);
}

TEST(AdEventQueue, RunsEventsFromAnyThreadOnTheDeliveringThreadInOrder)
{
    EventQueue queue;
    std::vector<int> order;
    bool offMainThread = false;
    const auto main = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // i is captured by value because the event runs long after its turn of the loop has
            // ended.
            queue.post([&, i] {
                offMainThread = offMainThread || std::this_thread::get_id() != main;
                order.push_back(i);
            });
        }
    });
    // Joining first means that all the events are posted and no other thread is running, so order
    // can be read without a lock. It must still be empty, since posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty());
    queue.deliver();
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_FALSE(offMainThread);
}

struct CountdownCase {
    double elapsed;
    int secondsLeft;
    bool closeEnabled;
};

class CardCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CardCountdown, EnablesCloseOnlyWhenItReachesZero)
{
    const auto c = GetParam();
    Card card;
    // Steps of a quarter second, the last one cut to what remains. For an elapsed time of 0 the
    // card is never updated.
    for (double t = 0; t < c.elapsed - 1e-9; t += 0.25) card.update(std::min(0.25, c.elapsed - t));
    EXPECT_EQ(card.secondsLeft(), c.secondsLeft);
    EXPECT_EQ(card.closeEnabled(), c.closeEnabled);
    // pressClose tells whether the press was accepted, and a refused press must leave the card
    // open.
    EXPECT_EQ(card.pressClose(), c.closeEnabled);
    EXPECT_EQ(card.closed(), c.closeEnabled);
}

// The seconds left are rounded up: after 0.5 the remaining 4.5 show as 5, and after 4.75 the
// remaining 0.25 shows as 1. At 9 the count stays at 0 and does not go negative.
INSTANTIATE_TEST_SUITE_P(Times, CardCountdown,
                         ::testing::Values(CountdownCase{0, 5, false}, CountdownCase{0.5, 5, false}, CountdownCase{1, 4, false},
                                           CountdownCase{4.75, 1, false}, CountdownCase{5, 0, true}, CountdownCase{9, 0, true}));

class AdSettings : public ::testing::Test {
protected:
    const std::filesystem::path& write(const std::string& name, const std::string& text)
    {
        // Held through a pointer, so each ScratchFile keeps its address when the vector grows.
        return files.emplace_back(std::make_unique<media_test::ScratchFile>(name, text))->path();
    }
    Settings::Lookup variables(std::map<std::string, std::string> values)
    {
        // Replaces the real environment. The lambda owns a copy of the map, and a name that is not
        // in it counts as unset.
        return [values](std::string_view name) -> std::optional<std::string> {
            const auto found = values.find(std::string(name));
            return found == values.end() ? std::nullopt : std::optional(found->second);
        };
    }

    host::LogCapture log;
    std::vector<std::unique_ptr<media_test::ScratchFile>> files;
};

TEST_F(AdSettings, ComeFromTheFileThenTheEnvironment)
{
    const auto file = write("ads_full.conf", "# local adverts\n"
                                             "account_a_unit = local-unit/one\n"
                                             "account_a_label =  Account One  \n"
                                             "account_b_unit=local-unit/two\n"
                                             "account_b_label = Two\n"
                                             "\n"
                                             "load_delay = 2.5   # seconds\n"
                                             "failure_rate = 0.25\n"
                                             "seed = 42\n"
                                             "auto_close = 1\n");
    // The variables win over the file: the second unit becomes "local-unit/three" and the failure
    // rate goes from 0.25 to 1. Its label has no variable and stays "Two".
    const auto settings =
        Settings::read(file, variables({{"SKYVALE_ADS_ACCOUNT_B_UNIT", "local-unit/three"}, {"SKYVALE_ADS_FAILURE_RATE", "1"}}));
    EXPECT_EQ(settings.accounts[0].unitId, "local-unit/one");
    EXPECT_EQ(settings.accounts[0].label, "Account One");
    EXPECT_EQ(settings.accounts[1].unitId, "local-unit/three");
    EXPECT_EQ(settings.accounts[1].label, "Two");
    EXPECT_DOUBLE_EQ(settings.loadDelay, 2.5);
    EXPECT_DOUBLE_EQ(settings.failureRate, 1);
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_TRUE(settings.autoClose);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdSettings, AMissingFileLeavesTheDefaults)
{
    // No content is given, so there is no file to read. That is a normal case and must log
    // nothing, unlike a bad value.
    const auto settings = Settings::read(media_test::ScratchFile("absent.conf").path(), variables({}));
    EXPECT_TRUE(settings.accounts[0].unitId.empty());
    EXPECT_DOUBLE_EQ(settings.loadDelay, Settings{}.loadDelay);
    EXPECT_TRUE(log.lines().empty());
}

// Adds a parameter to the AdSettings fixture. TestWithParam would bring in a second Test base.
class BadSetting : public AdSettings, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadSetting, IsLoggedAndLeavesTheDefault)
{
    const auto file = write("ads_bad.conf", std::string(GetParam()) + "\naccount_a_label = kept\n");
    const auto settings = Settings::read(file, variables({}));
    EXPECT_TRUE(log.containsError("ads_bad.conf:1"));
    EXPECT_EQ(settings.accounts[0].label, "kept");
    EXPECT_DOUBLE_EQ(settings.loadDelay, Settings{}.loadDelay);
    EXPECT_DOUBLE_EQ(settings.failureRate, Settings{}.failureRate);
    EXPECT_EQ(settings.seed, Settings{}.seed);
    EXPECT_EQ(settings.autoClose, Settings{}.autoClose);
}

// Wrong types, values out of range, an unknown key and a line without an equals sign.
INSTANTIATE_TEST_SUITE_P(Lines, BadSetting,
                         ::testing::Values("load_delay = soon", "load_delay = -1", "failure_rate = 1.5", "seed = -1",
                                           "seed = 2.5", "auto_close = yes", "colour = red", "just words"));

TEST_F(AdSettings, ABadVariableIsLoggedByName)
{
    // An empty path means no settings file, so the error can only come from the variable.
    const auto settings = Settings::read({}, variables({{"SKYVALE_ADS_LOAD_DELAY", "later"}}));
    EXPECT_TRUE(log.containsError("SKYVALE_ADS_LOAD_DELAY"));
    EXPECT_DOUBLE_EQ(settings.loadDelay, Settings{}.loadDelay);
}

TEST_F(AdSettings, AnOversizedFileIsRefused)
{
    // The padding is one long comment, so only the size can be at fault. The valid first line must
    // not be applied either.
    const auto file = write("ads_huge.conf", "account_a_label = x\n" + std::string(100 * 1024, '#'));
    const auto settings = Settings::read(file, variables({}));
    EXPECT_TRUE(log.containsError("ads_huge.conf"));
    EXPECT_TRUE(settings.accounts[0].label.empty());
}

} // namespace
