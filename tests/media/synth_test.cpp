/*
 * Follows the synthesiser from source text to samples: note names, errors and their lines, the
 * times and frequencies of events, envelopes, and what is rendered. The Synth tests pass a few
 * source lines through parsed, then look at the score or hand it to render. Their tones use
 * env=0,0,1,0, which has no attack, decay or release and holds full level, so the envelope does
 * not blur the times and levels being checked.
 */
#include "synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace synth;

namespace {

// A source that does not parse is recorded as a failure with its line, and the test goes on with
// an empty Score.
Score parsed(std::string_view text)
{
    auto result = parse(text);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<Score>(result);
}

struct NoteCase {
    const char* name;
    double hertz; // 0: not a note
};

class NoteName : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteName, GivesItsFrequency)
{
    const auto [name, hertz] = GetParam();
    const auto frequency = frequencyOf(name);
    // Zero is written in the table and not computed, so the exact comparison holds.
    if (hertz == 0) {
        EXPECT_FALSE(frequency.has_value());
    } else {
        ASSERT_TRUE(frequency.has_value());
        EXPECT_NEAR(*frequency, hertz, 0.01);
    }
}

// C4 lies nine semitones under A4: 440 * 2^(-9/12) = 261.63. A bare number is taken as hertz, but
// not a negative one, and a letter needs its octave.
INSTANTIATE_TEST_SUITE_P(Names, NoteName,
                         ::testing::Values(NoteCase{"A4", 440}, NoteCase{"A5", 880}, NoteCase{"C4", 261.63},
                                           NoteCase{"C#4", 277.18}, NoteCase{"Bb3", 233.08}, NoteCase{"E2", 82.41},
                                           NoteCase{"150", 150}, NoteCase{"H4", 0}, NoteCase{"A", 0}, NoteCase{"A4.5", 0},
                                           NoteCase{"-20", 0}));

struct ErrorCase {
    const char* source;
    int line;
    const char* message;
};

class SourceError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceError, NamesItsLine)
{
    const auto [source, line, message] = GetParam();
    const auto result = parse(source);
    const auto* error = std::get_if<ParseError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, line);
    // The table holds just a part of each message, so the words around it may change.
    EXPECT_NE(error->message.find(message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceError,
    ::testing::Values(ErrorCase{"rate 44100\nbogus 1", 2, "unknown directive"}, ErrorCase{"tone wave=organ", 1, "unknown wave"},
                      ErrorCase{"\n\ntone freq=Z9", 3, "freq"}, ErrorCase{"tone env=0.1,0.2", 1, "env takes 4"},
                      ErrorCase{"tone dur=-1", 1, "negative"}, ErrorCase{"tone colour=red", 1, "unknown option"},
                      ErrorCase{"tone : A4 Q4", 1, "note"}, ErrorCase{"rate 10", 1, "rate"},
                      ErrorCase{"tempo 0", 1, "tempo"}, ErrorCase{" : A4", 1, "without a voice"},
                      ErrorCase{"section A 4\ntone : A4\narrange A B", 3, "no section B"},
                      ErrorCase{"section A\n", 1, "section takes"}, ErrorCase{"arrange", 1, "arrange takes"},
                      ErrorCase{"section A 4\narrange A+x", 2, "transposition"}));

TEST(Synth, AToneSoundsAtItsPitch)
{
    const auto samples = render(parsed("rate 48000\ntone freq=A4 dur=1 env=0,0,1,0"));
    ASSERT_EQ(samples.size(), 48000u);
    int rising = 0;
    // Counts upward crossings of zero, one a period, so a second of A4 has 440. Where the tone
    // starts and stops can shift that by one.
    for (std::size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(rising, 440, 1);
}

TEST(Synth, NotesFollowTheTempo)
{
    const auto score = parsed("tempo 120 # two beats a second\n"
                              "tone wave=square env=0,0,1,0 step=1 repeat=2 : A4 - C#5/2");
    // A beat is half a second. A4 starts at beat 0, the rest at beat 1 makes no event, and C#5
    // starts at beat 2, which is 1.0 s, and lasts two beats. The pattern is thus 2 s long, and its
    // repeat starts at 2.0.
    ASSERT_EQ(score.events.size(), 4u);
    EXPECT_DOUBLE_EQ(score.events[1].start, 1.0);
    EXPECT_DOUBLE_EQ(score.events[1].duration, 1.0);
    EXPECT_NEAR(score.events[1].frequency, 554.37, 0.01);
    EXPECT_DOUBLE_EQ(score.events[2].start, 2.0);
    EXPECT_DOUBLE_EQ(score.seconds(), 4.0);
}

TEST(Synth, ALoopWrapsWhatRunsPastItsEnd)
{
    // The tone runs from 0.9 to 1.1 s in a score of 1 s, so 100 samples go past the end. Looped,
    // they land on samples 0 to 99. Sample 55 is 155 samples into the tone, three quarters through
    // a 20-sample period and so away from a zero crossing.
    const char* tail = "rate 1000\nlength 1\ntone freq=50 at=0.9 dur=0.2 env=0,0,1,0\n";
    const auto plain = render(parsed(tail));
    const auto looped = render(parsed(std::string(tail) + "loop\n"));
    EXPECT_EQ(plain[55], 0.0f);
    EXPECT_NE(looped[55], 0.0f);
    EXPECT_EQ(plain[950], looped[950]);
}

TEST(Synth, SectionsSoundWhereTheArrangementsPlayThemAndTogether)
{
    const auto score = parsed("tempo 120\n"
                              "section A 4\n"
                              "tone env=0,0,1,0 step=2 : A4 E5\n"
                              "section D 2\n"
                              "noise freq=5000 env=0,0,1,0 step=1 : x -\n"
                              "arrange A A+12 A-2\n"
                              "arrange D D D D D D\n");
    // The tune: each A is two notes over two seconds; the second an octave up, the third a tone down.
    std::vector<double> tune, drums;
    // Three A of 2 s and six D of 1 s both fill 6 s. The two arrange lines start together at 0;
    // one after the other they would take 12 s.
    for (const Event& e : score.events) (e.wave == Wave::Noise ? drums : tune).push_back(e.start);
    EXPECT_EQ(tune, (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(drums, (std::vector<double>{0, 1, 2, 3, 4, 5}));
    // The tune's six events come before the drums'. Event 2 opens the second A, 12 semitones up,
    // and event 4 the third, two down at about 392 Hz.
    EXPECT_NEAR(score.events[2].frequency, 880, 0.01);
    EXPECT_NEAR(score.events[4].frequency, 440 * std::pow(2.0, -2.0 / 12), 0.01);
    EXPECT_EQ(score.events[6].frequency, 5000); // the drums' noise keeps its colour
    EXPECT_DOUBLE_EQ(score.seconds(), 6.0);
}

struct EnvelopeCase {
    double t;
    double level;
};

class EnvelopeShape : public ::testing::TestWithParam<EnvelopeCase> {};

// Attack 0.1 s, decay 0.1 s to 0.5, held for 0.5 s, released over 0.2 s.
TEST_P(EnvelopeShape, RisesDecaysHoldsAndReleases)
{
    // The 0.5 s is counted from the note's start and includes attack and decay. At 0.15 s the
    // decay is half done, between 1 and 0.5, giving 0.75; at 0.6 s the release is half done,
    // giving 0.25.
    const Envelope envelope{0.1, 0.1, 0.5, 0.2};
    EXPECT_NEAR(envelope.level(GetParam().t, 0.5), GetParam().level, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Times, EnvelopeShape,
                         ::testing::Values(EnvelopeCase{-0.1, 0}, EnvelopeCase{0, 0}, EnvelopeCase{0.05, 0.5},
                                           EnvelopeCase{0.1, 1}, EnvelopeCase{0.15, 0.75}, EnvelopeCase{0.3, 0.5},
                                           EnvelopeCase{0.6, 0.25}, EnvelopeCase{0.7, 0}, EnvelopeCase{2, 0}));

TEST(Synth, NoiseRepeatsForTheSameSeed)
{
    const auto a = render(parsed("noise dur=0.1 seed=3"));
    // Compared sample for sample: equal source text must render exactly equal noise.
    EXPECT_EQ(a, render(parsed("noise dur=0.1 seed=3")));
    EXPECT_NE(a, render(parsed("noise dur=0.1 seed=4")));
}

TEST(Synth, OverloadIsLimitedAndCounted)
{
    std::size_t clipped = 0;
    const auto samples = render(parsed("rate 1000\ntone wave=square freq=10 dur=1 gain=3 env=0,0,1,0"), &clipped);
    // A square wave at gain 3 is beyond the limit at each sample, so all of them are counted, and
    // the highest one left is exactly 1.
    EXPECT_EQ(clipped, samples.size());
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 1.0f);
}

} // namespace
