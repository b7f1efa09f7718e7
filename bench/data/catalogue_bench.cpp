/*
 * Times the reading of a level catalogue, once as a bare XML parse from memory and once as a full
 * load from disk. Both work on the same made-up catalogue, so the gap between the results is the
 * cost of finding and reading the file. The XML is produced before timing starts, and the load
 * runs against a temporary assets root that is deleted at the end.
 */
#include "data/level_catalogue.hpp"

#include "host/store/resources.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int LEVELS = 30;

// A level catalogue shaped like the shipped ones: every field set, texts of a sentence or two.
data::LevelCatalogue benchCatalogue()
{
    data::LevelCatalogue catalogue;
    catalogue.Profils.emplace();
    for (int n = 0; n < LEVELS; ++n) {
        data::LevelRecord p;
        const std::string number = std::to_string(n);
        p.name = "Mission " + number;
        p.objective1Value = 100 * n;
        p.objective2Value = 200 * n;
        p.objective3Value = 300 * n;
        const std::string sentence = "Steady hands, slow descent, nobody left behind on level " + number + ".";
        for (auto* text : {&p.Objective1, &p.Objective2, &p.Objective3, &p.DialogTEXTPerso01, &p.DialogTEXTPerso02,
                           &p.DialogTEXTPerso03, &p.DialogTEXTPerso04, &p.DialogTEXTPerso05, &p.DialogTEXTPerso06,
                           &p.DialogTEXTPerso07, &p.DialogTEXTPerso08, &p.DialogTEXTPerso09, &p.DialogTEXTPerso10}) {
            *text = sentence + " " + sentence;
        }
        p.Piskel = "Level" + number;
        // The remainder goes round the kinds, so the table may be shorter than LEVELS.
        p.AnimalType = data::ANIMAL_KIND_NAMES[n % data::ANIMAL_KIND_NAMES.size()].value;
        p.LightR = 0.01f * static_cast<float>(n);
        p.TimeInSec = 20.0f + static_cast<float>(n);
        catalogue.Profils->push_back(p);
    }
    return catalogue;
}

void ParseLevelCatalogue(benchmark::State& state)
{
    // Written once, outside the timed loop. The element name and field table must be the same here
    // and in readXml below.
    const std::string text = host::writeXml(benchCatalogue(), "Collection", data::LevelCatalogue::fields());
    for (auto _ : state) {
        auto loaded = host::readXml(text, "Collection", data::LevelCatalogue::fields(), "XMLs/Bench");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseLevelCatalogue);

// The whole Load: name resolution under the assets root, reading the file, parsing.
void LoadLevelCatalogue(benchmark::State& state)
{
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "skyvale-bench-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "XMLs");
    // After a failed save the timed loop makes no pass, but control still reaches remove_all.
    if (auto error = benchCatalogue().save(root / "XMLs/Bench.xml")) state.SkipWithError(error->c_str());
    host::resources().setRoots({root});
    for (auto _ : state) {
        auto loaded = data::LevelCatalogue::load("Bench");
        benchmark::DoNotOptimize(loaded);
    }
    fs::remove_all(root);
}
BENCHMARK(LoadLevelCatalogue);

} // namespace
