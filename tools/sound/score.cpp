/*
 * Turns the text of a sound score into a Score, a flat list of events timed in seconds. `parse`
 * strips the comment from each line and hands the rest to `readLine`, which adds to the Score and
 * keeps the tempo, the named sections and the section being written in a Reading. Line order
 * therefore matters: a tempo affects only the lines after it, and a section must be written before
 * an arrangement names it. Helpers report bad input by throwing a Failure, which `parse` turns
 * into a ParseError with the line number. The note envelope and the total length are worked out
 * here too.
 */
#include "score.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace synth {

namespace {

constexpr int kMaxSampleRate = 96000;
constexpr double kReferenceA4 = 440.0;

struct Wavename {
    std::string_view name;
    Wave wave;
};
constexpr std::array<Wavename, 5> kWaves{{
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise},
}};

// Thrown by the helpers below, which do not know what line they are on; `parse` catches it and
// adds the number.
struct Failure {
    std::string message;
};

// Succeeds only if the whole text is one finite number: "", "1.5x", "inf" and "nan" give nothing.
// std::from_chars ignores the locale, takes a leading minus, and accepts neither leading spaces
// nor a leading plus.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

double need(std::optional<double> value, std::string_view what)
{
    if (!value) throw Failure{"bad value for " + std::string(what)};
    return *value;
}

double needNonNegative(std::string_view text, std::string_view what)
{
    const double value = need(number(text), what);
    if (value < 0) throw Failure{std::string(what) + " must not be negative"};
    return value;
}

std::vector<double> numberList(std::string_view text, std::size_t count, std::string_view what)
{
    std::vector<double> values;
    std::size_t from = 0;
    // The `<=` lets the piece after the last comma be read even when it is empty, so "1,2," fails
    // as a bad value instead of passing as two numbers. At the last piece `comma` is the text's
    // size, and `from` then moves past it and ends the loop.
    while (from <= text.size()) {
        const auto comma = std::min(text.find(',', from), text.size());
        values.push_back(needNonNegative(text.substr(from, comma - from), what));
        from = comma + 1;
    }
    if (values.size() != count) throw Failure{std::string(what) + " takes " + std::to_string(count) + " numbers"};
    return values;
}

// The options every note line shares; `at`, `dur`, `step` and `repeat` place the notes.
struct Voice {
    Event event;
    // In beats, for notes that give no length of their own. A line without a colon uses neither
    // this nor `repeat`.
    double step = 1;
    // Passes over the note list; zero or less plays nothing.
    int repeat = 1;
};

using Setter = std::function<void(Voice&, std::string_view)>;

const std::map<std::string_view, Setter>& voiceOptions()
{
    // Built on the first call and shared afterwards. The keys are views of string literals, so
    // they stay valid for the whole run.
    static const std::map<std::string_view, Setter> options{
        {"wave",
         [](Voice& v, std::string_view s) {
             const auto* found = std::find_if(kWaves.begin(), kWaves.end(), [&](const Wavename& w) { return w.name == s; });
             if (found == kWaves.end()) throw Failure{"unknown wave " + std::string(s)};
             v.event.wave = found->wave;
         }},
        {"freq", [](Voice& v, std::string_view s) { v.event.frequency = need(frequencyOf(s), "freq"); }},
        {"to", [](Voice& v, std::string_view s) { v.event.glideTo = need(frequencyOf(s), "to"); }},
        {"at", [](Voice& v, std::string_view s) { v.event.start = needNonNegative(s, "at"); }},
        {"dur", [](Voice& v, std::string_view s) { v.event.duration = needNonNegative(s, "dur"); }},
        {"gain", [](Voice& v, std::string_view s) { v.event.gain = needNonNegative(s, "gain"); }},
        {"env",
         [](Voice& v, std::string_view s) {
             const auto e = numberList(s, 4, "env");
             v.event.envelope = {e[0], e[1], e[2], e[3]};
         }},
        {"vibrato",
         [](Voice& v, std::string_view s) {
             const auto e = numberList(s, 2, "vibrato");
             v.event.vibratoRate = e[0];
             v.event.vibratoSemitones = e[1];
         }},
        {"seed", [](Voice& v, std::string_view s) { v.event.seed = static_cast<std::uint32_t>(needNonNegative(s, "seed")); }},
        {"step", [](Voice& v, std::string_view s) { v.step = needNonNegative(s, "step"); }},
        {"repeat", [](Voice& v, std::string_view s) { v.repeat = static_cast<int>(need(number(s), "repeat")); }},
    };
    return options;
}

// The words are views into `text`, so they must not outlive the line they were cut from.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

Voice readVoice(const std::vector<std::string_view>& options, std::uint32_t seed)
{
    Voice voice;
    // Set before the options are read, so that a `seed=` on the line replaces it. In the same way
    // `wave=` can override the noise wave chosen by the directive.
    voice.event.seed = seed;
    if (options.front() == "noise") voice.event.wave = Wave::Noise;
    // Starts at 1 because the first word is the directive itself. Options apply from left to
    // right, so the last of two equal keys wins.
    for (std::size_t i = 1; i < options.size(); ++i) {
        const auto eq = options[i].find('=');
        const auto key = options[i].substr(0, eq);
        const auto found = voiceOptions().find(key);
        // Without "=", `key` is the whole word and could match a real option, as a bare "freq"
        // would; the test on `eq` rejects it before the value is cut out.
        if (eq == std::string_view::npos || found == voiceOptions().end()) {
            throw Failure{"unknown option " + std::string(options[i])};
        }
        found->second(voice, options[i].substr(eq + 1));
    }
    return voice;
}

// Notes after the colon: NAME[/BEATS], where NAME is a note, "x" (the voice's own pitch) or
// "-" (a rest); BEATS defaults to the voice's step.
void addNotes(std::vector<Event>& events, const Voice& voice, const std::vector<std::string_view>& notes, double secondsPerBeat)
{
    // Runs on through rests and from one pass to the next, so a repeat starts where the last one
    // ended. At 0.5 s a beat and a step of 1, "A4 -/2 x" puts A4 at 0 and x at 1.5 s.
    double t = voice.event.start;
    for (int pass = 0; pass < voice.repeat; ++pass) {
        for (const auto token : notes) {
            const auto slash = token.find('/');
            const auto name = token.substr(0, slash);
            const double beats = slash == std::string_view::npos ? voice.step : needNonNegative(token.substr(slash + 1), "beats");
            const double length = beats * secondsPerBeat;
            if (name != "-") {
                Event e = voice.event;
                e.start = t;
                // The note's beats replace whatever `dur` gave, just as `t` replaces `at` as the
                // start.
                e.duration = length;
                if (name != "x") e.frequency = need(frequencyOf(name), "note");
                // The list grows with each note, so notes from one voice get different seeds and
                // repeated noise hits do not start from the same one.
                e.seed += static_cast<std::uint32_t>(events.size());
                events.push_back(e);
            }
            t += length;
        }
    }
}

// "#" starts a comment at the start of a line or after a space; inside a word it is a sharp.
std::string_view withoutComment(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    }
    return line;
}

// A named stretch of music written once and played wherever an arrangement names it.
struct Section {
    // The length declared on the section line, not measured from the events: a note that rings
    // longer overlaps the section that follows.
    double seconds = 0;
    std::vector<Event> events; // from the section's own start
};

// What the lines read so far leave for the next one.
struct Reading {
    double secondsPerBeat = 0.5;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, Section, std::less<>> sections;
    // Stays valid while more sections are added, since a std::map does not move its elements on
    // insertion.
    Section* writing = nullptr; // the section the note lines go into, if any
};

// An arrangement's item: a section's name, transposed by "+N" or "-N" semitones (tones only:
// the noise of the drums keeps its colour).
void arrange(Score& score, Reading& r, const std::vector<std::string_view>& items)
{
    // Starts at zero for each arrange line, so two such lines play on top of each other, not in
    // sequence.
    double t = 0;
    for (const auto item : items) {
        const auto sign = item.find_first_of("+-");
        const auto name = item.substr(0, sign);
        // The plus is skipped because `number` does not accept one, while the minus is kept as
        // part of the value: "verse+5" gives 5 and "verse-3" gives -3.
        const double semitones = sign == std::string_view::npos ? 0 : need(number(item.substr(sign + (item[sign] == '+'))), "transposition");
        const auto found = r.sections.find(name);
        if (found == r.sections.end()) throw Failure{"no section " + std::string(name)};
        const double ratio = std::pow(2.0, semitones / 12.0);
        // Works on copies, so the section stays as written and can be played again with another
        // transposition.
        for (Event e : found->second.events) {
            e.start += t;
            if (e.wave != Wave::Noise) {
                e.frequency *= ratio;
                // An event without a glide holds 0 here, and 0 times any ratio is still 0, so no
                // glide appears.
                e.glideTo *= ratio;
            }
            score.events.push_back(e);
        }
        t += found->second.seconds;
    }
    // Never shortens a length already set. Once a length is set, `seconds` returns it and no
    // longer looks at the releases of the last notes.
    score.length = std::max(score.length.value_or(0), t);
}

void readLine(Score& score, Reading& r, std::string_view line, int lineNumber)
{
    // A reference, so a tempo line changes the value that later lines see.
    double& secondsPerBeat = r.secondsPerBeat;
    const auto colon = line.find(':');
    const auto head = words(line.substr(0, colon));
    // Blank lines and lines holding just a comment end up here and are skipped, but a colon with
    // nothing before it is an error.
    if (head.empty()) {
        if (colon != std::string_view::npos) throw Failure{"notes without a voice"};
        return;
    }
    const auto directive = head.front();
    const auto argument = [&](std::string_view what) {
        if (head.size() != 2) throw Failure{std::string(directive) + " takes one " + std::string(what)};
        return need(number(head[1]), directive);
    };
    if (directive == "rate") {
        const double rate = argument("number");
        if (rate < 1000 || rate > kMaxSampleRate) throw Failure{"rate out of range"};
        score.sampleRate = static_cast<int>(rate);
    } else if (directive == "length") {
        const double seconds = argument("number");
        if (seconds < 0) throw Failure{"length must not be negative"};
        score.length = seconds;
    } else if (directive == "beats") {
        // Converted at the tempo in force on this line: at 120 beats a minute, "beats 16" sets 8
        // s, and a later tempo leaves that alone.
        score.length = argument("number") * secondsPerBeat;
    } else if (directive == "tempo") {
        const double bpm = argument("number");
        if (bpm <= 0) throw Failure{"tempo must be positive"};
        secondsPerBeat = 60.0 / bpm;
    } else if (directive == "gain") {
        score.gain = argument("number");
    } else if (directive == "loop") {
        score.loop = true;
    } else if (directive == "tone" || directive == "noise") {
        // The line number is the default seed, so two noise lines with the same options still
        // differ.
        const Voice voice = readVoice(head, static_cast<std::uint32_t>(lineNumber));
        // Notes go to the open section, timed from its start, or else straight into the score.
        std::vector<Event>& events = r.writing ? r.writing->events : score.events;
        if (colon == std::string_view::npos) {
            // Without a colon the line is one sound, placed by `at` and `dur` in seconds whatever
            // the tempo.
            events.push_back(voice.event);
        } else {
            addNotes(events, voice, words(line.substr(colon + 1)), secondsPerBeat);
        }
    } else if (directive == "section") {
        if (head.size() != 3) throw Failure{"section takes a name and its beats"};
        const double beats = needNonNegative(head[2], "beats");
        Section& section = r.sections[std::string(head[1])];
        // Naming an existing section again empties it and sets a new length; arrangements already
        // made hold their own copies and do not change.
        section = {beats * secondsPerBeat, {}};
        r.writing = &section;
    } else if (directive == "arrange") {
        if (head.size() < 2 || colon != std::string_view::npos) throw Failure{"arrange takes the names of sections"};
        // Closes the open section, so note lines after an arrangement go directly into the score.
        r.writing = nullptr;
        arrange(score, r, {head.begin() + 1, head.end()});
    } else {
        throw Failure{"unknown directive " + std::string(directive)};
    }
}

} // namespace

// `t` counts from the start of the note and `held` is how long it lasts before the release. Zero
// times cause no division by zero: with no attack or decay the matching branch in `shape` is not
// entered, and with no release the function returns 0 first.
double Envelope::level(double t, double held) const
{
    const auto shape = [this](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return shape(t);
    if (t >= held + release) return 0;
    // The release falls from the level reached at `held`, not from the sustain level, so a note
    // cut short does not jump. With an attack of 0.1 and a hold of 0.05 it starts from 0.5, and
    // halfway through the release it is 0.25.
    return shape(held) * (1.0 - (t - held) / release);
}

double Score::seconds() const
{
    if (length) return *length;
    double end = 0;
    // Compares all the events because they are not sorted by time, and one that starts early may
    // end last. A score with no events lasts 0 seconds.
    for (const auto& e : events) end = std::max(end, e.start + e.duration + e.envelope.release);
    return end;
}

std::optional<double> frequencyOf(std::string_view text)
{
    // A plain number is tried first; a negative one is refused outright and not read as a note
    // name.
    if (auto hertz = number(text)) return *hertz >= 0 ? hertz : std::nullopt;
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr std::array<int, 7> kSemitones{0, 2, 4, 5, 7, 9, 11};
    if (text.size() < 2) return std::nullopt;
    const auto letter = kLetters.find(text[0]);
    if (letter == std::string_view::npos) return std::nullopt;
    int semitone = kSemitones[letter];
    std::size_t i = 1;
    // `i` moves on only past an accidental, so the octave is read from the right place in both
    // "A4" and "Bb3".
    if (text[i] == '#' || text[i] == 'b') semitone += text[i++] == '#' ? 1 : -1;
    const auto octave = number(text.substr(i));
    if (!octave || *octave != std::floor(*octave) || *octave < 0 || *octave > 9) return std::nullopt;
    // Semitones from A4, where A is 9 above C. C#5 gives 1 - 9 + 12 = 4, about 554.4 Hz; Bb3 gives
    // 10 - 9 - 12 = -11, about 233.1 Hz. Cb4 gives -10, the same pitch as B3.
    const int fromA4 = semitone - 9 + 12 * (static_cast<int>(*octave) - 4);
    return kReferenceA4 * std::pow(2.0, fromA4 / 12.0);
}

std::variant<Score, ParseError> parse(std::string_view text)
{
    Score score;
    Reading reading;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A view into `line`, valid only until the next getline; what must last longer, such as
        // section names, is copied into strings.
        const std::string_view content = withoutComment(line);
        try {
            readLine(score, reading, content, lineNumber);
        } catch (const Failure& failure) {
            // Stops at the first bad line, and what was read before it is dropped.
            return ParseError{lineNumber, failure.message};
        }
    }
    return score;
}

} // namespace synth
