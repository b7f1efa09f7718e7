/*
 * Gathers what happens during a run in memory and turns it into one JSON document. Callbacks set
 * by the constructor and observe() push preference writes, level states, scene starts and taps as
 * they occur, while afterFrame() polls the level for its construction, timer text, hits and
 * landings. toJson() assembles the lot, and write() puts it in a file, called by finish() or else
 * by the destructor.
 */
#include "app/report.hpp"

#include <nlohmann/json.hpp>

#include "host/core/output_file.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/taps.hpp"
#include "host/ui/world_text.hpp"
#include "level/level_controller.hpp"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

LevelController* levelController(host::Runtime& runtime) { return runtime.world().findComponent<LevelController>(); }

} // namespace

RunReport::RunReport(std::filesystem::path file, int level, int pilot, std::uint32_t seed, std::string language)
    : file_(std::move(file)), level_(level), pilot_(pilot), seed_(seed), language_(std::move(language))
{
    // Keyed by name: a preference written several times keeps just its last value.
    host::prefs().observeWrites([this](std::string_view key, double value) { stored_[std::string(key)] = value; });
    LevelController::onStateChange = [this](GameState s) {
        // frames_ counts finished frames, so the one under way is frames_ + 1. A change after 41
        // finished frames is stamped 42, as is a timer text afterFrame() then notes for that same
        // frame.
        states_.push_back({frames_ + 1, host::Time::realtimeSinceStartup(), std::string(stateName(s))});
    };
}

RunReport::~RunReport()
{
    if (!finished_) write(file_);
    // Both hooks captured this, so they must be cleared before the object is gone.
    host::prefs().observeWrites(nullptr);
    LevelController::onStateChange = nullptr;
}

bool RunReport::finish(bool interrupted)
{
    interrupted_ = interrupted;
    // Set whatever the write returns, so the destructor does not repeat a failed one.
    finished_ = true;
    return write(file_);
}

void RunReport::observe(host::Runtime& runtime, host::Taps& taps)
{
    // Stamped with the host's frame count, not with frames_ as the states are.
    runtime.scenes().onStarted([this](const std::string& name) { scenes_.push_back({host::Time::frameCount(), name}); });
    taps.onTap = [this](const host::Taps::Record& t) { taps_.push_back({t.frame, t.name, t.pressed}); };
}

void RunReport::noteConstruction(host::Runtime& runtime)
{
    LevelController* e = levelController(runtime);
    // Taken once, after the first frame that finds the level past InitLevel; later frames leave
    // the counts as they were.
    if (!e || built_ || LevelController::gameState == GameState::InitLevel) return;
    built_ = true;
    for (const auto& [field, t] : e->templateFields()) {
        if (!t) continue;
        // Pieces are matched to their template by name. A field without live matches gets no entry
        // at all, rather than a 0.
        for (const auto& o : runtime.world().objects())
            if (o->name() == t->name && !o->destroyed()) ++pieces_[std::string(field)];
    }
    for (const auto& run : e->closedRuns) platforms_.push_back({run.xmin, run.xmax, run.pieces});
    counters_ = {{"lvlNbHomme", e->humanCount},         {"lvlNbHommeZombie", e->zombieCount},
                 {"lvlNbAnimPas", e->animalCount},     {"lvlNbCoinGold", e->goldCoinCount},
                 {"lvlNbCoinSilver", e->silverCoinCount}};
}

void RunReport::afterFrame(host::Runtime& runtime)
{
    ++frames_;
    // A frame at time scale 0: its game time stood still.
    if (host::Time::deltaTime() == 0 && host::Time::unscaledDeltaTime() > 0) ++paused_;
    noteConstruction(runtime);
    LevelController* e = levelController(runtime);
    if (!e) return;
    // Running totals, copied rather than added up; the last ones stay when the level controller is
    // gone.
    hits_ = e->hitCount;
    landings_ = e->landingCount;
    // Only changes are kept: the texts 59, 59, 58 on three frames give two entries.
    if (e->textTime2 && (timer_.empty() || timer_.back().text != e->textTime2->text))
        timer_.push_back({frames_, host::Time::realtimeSinceStartup(), e->textTime2->text});
}

Json RunReport::toJson() const
{
    Json platforms = Json::array();
    for (const auto& p : platforms_) platforms.push_back({{"xmin", p.xmin}, {"xmax", p.xmax}, {"pieces", p.pieces}});
    Json construction = {{"pieces", pieces_}, {"platforms", platforms}};
    // The counters become keys of their own beside "pieces" and "platforms".
    for (const auto& [name, value] : counters_) construction[name] = value;
    Json states = Json::array(), timer = Json::array(), scenes = Json::array(), taps = Json::array();
    for (const auto& s : states_) states.push_back({{"frame", s.frame}, {"time", s.time}, {"state", s.text}});
    for (const auto& t : timer_) timer.push_back({{"frame", t.frame}, {"text", t.text}});
    for (const auto& s : scenes_) scenes.push_back({{"frame", s.frame}, {"scene", s.name}});
    for (const auto& t : taps_) taps.push_back({{"frame", t.frame}, {"name", t.name}, {"pressed", t.pressed}});
    Json log = Json::array();
    for (const auto& line : log_.lines()) log.push_back(host::shown(line));
    // The keys reach the file in this order, as ordered_json keeps it. "stopped" is null when no
    // reason was given.
    return {{"level", level_},   {"pilot", pilot_},   {"seed", seed_},       {"frames", frames_},
            {"language", language_}, {"construction", construction}, {"states", states}, {"timer", timer},
            {"hits", hits_},     {"landings", landings_}, {"scenes", scenes}, {"taps", taps},
            {"paused", paused_}, {"stored", stored_}, {"interrupted", interrupted_},
            {"stopped", stopped_.empty() ? Json() : Json(stopped_)}, {"log", log}};
}

bool RunReport::write(const std::filesystem::path& file) const
{
    // A log line may quote a file's bytes: text that is not UTF-8 is replaced, not fatal.
    return host::writeFile(file, toJson().dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
}

} // namespace app
