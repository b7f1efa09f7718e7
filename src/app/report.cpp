/*
 * Gathers what happens during a run and writes it as one JSON object when the report is destroyed.
 * Part of it arrives through callbacks set on the preferences, the engine, the scenes and the
 * taps; the rest is read from the running level by afterFrame, which must be called once per frame
 * for the frame numbers to be right.
 */
#include "app/report.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/taps.hpp"
#include "host/ui/world_text.hpp"
#include "level/engine.hpp"

namespace app {

namespace {

std::string jsonString(std::string_view s)
{
    std::string out = "\"";
    // Going by unsigned char lets UTF-8 bytes from 0x80 up pass through unchanged; as negative
    // chars they would count as below 0x20 and be escaped.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string number(double v)
{
    std::ostringstream s;
    // JSON wants a decimal point, which a global locale could turn into a comma. Nine digits are
    // enough to tell any two floats apart; 1/60 comes out as 0.0166666667.
    s.imbue(std::locale::classic());
    s.precision(9);
    s << v;
    return s.str();
}

template <class Map>
std::string object(const Map& m)
{
    std::string out = "{";
    for (const auto& [k, v] : m) out += (out.size() > 1 ? ", " : "") + jsonString(k) + ": " + number(v);
    return out + "}";
}

engine* levelController(host::Runtime& runtime) { return runtime.world().findComponent<engine>(); }

} // namespace

RunReport::RunReport(std::filesystem::path file, int level, int pilot, std::uint32_t seed, std::string language)
    : file_(std::move(file)), level_(level), pilot_(pilot), seed_(seed), language_(std::move(language))
{
    host::prefs().observeWrites([this](std::string_view key, double value) { stored_[std::string(key)] = value; });
    // Frames are counted at their end, in afterFrame, so a change during the frame after the tenth
    // is stamped 11. The hook is one static slot: a second report would take it from the first.
    engine::onStateChange = [this](_GameSateFSM s) {
        states_.push_back({frames_ + 1, host::Time::realtimeSinceStartup(), std::string(stateName(s))});
    };
}

RunReport::~RunReport()
{
    // The file is written first, while the members still stand; then the callbacks are cleared,
    // since they hold this and would otherwise run on a destroyed object.
    write(file_);
    host::prefs().observeWrites(nullptr);
    engine::onStateChange = nullptr;
}

void RunReport::observe(host::Runtime& runtime, host::Taps& taps)
{
    runtime.scenes().onStarted([this](const std::string& name) { scenes_.push_back({host::Time::frameCount(), name}); });
    taps.onTap = [this](const host::Taps::Record& t) { taps_.push_back({t.frame, t.name, t.pressed}); };
}

void RunReport::noteConstruction(host::Runtime& runtime)
{
    engine* e = levelController(runtime);
    // Called every frame but counts once, at the first frame that ends with an engine present and
    // its state past InitLevel; later levels add nothing.
    if (!e || built_ || engine::_GameState == _GameSateFSM::InitLevel) return;
    built_ = true;
    for (const auto& [field, t] : e->templateFields()) {
        if (!t) continue;
        // Pieces are matched by name: three live objects named like a field's template give that
        // field 3.
        for (const auto& o : runtime.world().objects())
            if (o->name() == t->name && !o->destroyed()) ++pieces_[std::string(field)];
    }
    for (const auto& run : e->closedRuns) platforms_.push_back({run.xmin, run.xmax, run.pieces});
    counters_ = {{"lvlNbHomme", e->lvlNbHomme},         {"lvlNbHommeZombie", e->lvlNbHommeZombie},
                 {"lvlNbAnimPas", e->lvlNbAnimPas},     {"lvlNbCoinGold", e->lvlNbCoinGold},
                 {"lvlNbCoinSilver", e->lvlNbCoinSilver}};
}

void RunReport::afterFrame(host::Runtime& runtime)
{
    ++frames_;
    // A frame at time scale 0: its game time stood still.
    if (host::Time::deltaTime() == 0 && host::Time::unscaledDeltaTime() > 0) ++paused_;
    noteConstruction(runtime);
    engine* e = levelController(runtime);
    // With no engine, the hits and landings last read stay for the report.
    if (!e) return;
    hits_ = e->_CptNbHits;
    landings_ = e->_CptNbLandings;
    // One entry per change of text: "59", "59", "58" on three frames gives two entries, for the
    // first and the third.
    if (e->textTime2 && (timer_.empty() || timer_.back().text != e->textTime2->text))
        timer_.push_back({frames_, host::Time::realtimeSinceStartup(), e->textTime2->text});
}

bool RunReport::write(const std::filesystem::path& file) const
{
    std::ostringstream j;
    j << "{\n  \"level\": " << level_ << ",\n  \"pilot\": " << pilot_ << ",\n  \"seed\": " << seed_
      << ",\n  \"frames\": " << frames_ << ",\n  \"language\": " << jsonString(language_) << ",\n";
    j << "  \"construction\": {\"pieces\": " << object(pieces_) << ", \"platforms\": [";
    for (std::size_t i = 0; i < platforms_.size(); ++i)
        j << (i ? ", " : "") << "{\"xmin\": " << number(platforms_[i].xmin) << ", \"xmax\": " << number(platforms_[i].xmax)
          << ", \"pieces\": " << platforms_[i].pieces << "}";
    j << "]";
    for (const auto& [name, value] : counters_) j << ", " << jsonString(name) << ": " << value;
    j << "},\n  \"states\": [";
    for (std::size_t i = 0; i < states_.size(); ++i)
        j << (i ? ", " : "") << "{\"frame\": " << states_[i].frame << ", \"time\": " << number(states_[i].time)
          << ", \"state\": " << jsonString(states_[i].text) << "}";
    j << "],\n  \"timer\": [";
    for (std::size_t i = 0; i < timer_.size(); ++i)
        j << (i ? ", " : "") << "{\"frame\": " << timer_[i].frame << ", \"text\": " << jsonString(timer_[i].text) << "}";
    j << "],\n  \"hits\": " << hits_ << ",\n  \"landings\": " << landings_ << ",\n  \"scenes\": [";
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        j << (i ? ", " : "") << "{\"frame\": " << scenes_[i].frame << ", \"scene\": " << jsonString(scenes_[i].name) << "}";
    j << "],\n  \"taps\": [";
    for (std::size_t i = 0; i < taps_.size(); ++i)
        j << (i ? ", " : "") << "{\"frame\": " << taps_[i].frame << ", \"name\": " << jsonString(taps_[i].name)
          << ", \"pressed\": " << (taps_[i].pressed ? "true" : "false") << "}";
    j << "],\n  \"paused\": " << paused_ << ",\n  \"stored\": " << object(stored_)
      << ",\n  \"log\": [";
    const auto& lines = log_.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        j << (i ? ",\n    " : "\n    ") << jsonString((lines[i].error ? "ERROR: " : "") + lines[i].text);
    j << "]\n}\n";
    std::ofstream out(file);
    out << j.str();
    // Closed before the test, so that a failure to flush the last buffered text, as on a full
    // disk, is seen too. The error logged next comes after the text was built, so this file does
    // not hold it.
    out.close();
    if (!out) host::logError("The run's report could not be written to " + file.string());
    return static_cast<bool>(out);
}

} // namespace app
