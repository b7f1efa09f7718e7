// Every kind of file the game reads, missing, empty, truncated, random or of another format:
// one logged error naming the file, nothing loaded, no signal, no hang.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "data/level_catalogue.hpp"
#include "data/ship_catalogue.hpp"
#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/render/texture.hpp"
#include "host/store/resources.hpp"
#include "host/ui/font.hpp"
#include "host/video/decoder.hpp"
#include "host/video/frame.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
// These folders are only read. Each damaged copy is written under a temporary root.
const fs::path ASSETS = SKYVALE_ASSETS_DIR;
const fs::path CLIP = fs::path(SKYVALE_BINARY_DIR) / "tests/media/fixtures/colours.mp4";
constexpr std::size_t RANDOM_BYTES = 4096;

// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// one.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opens the resource `name` as the game does; whether anything came back.
using Opener = std::function<bool(const std::string& name)>;

// What a file cut in half gives: refused, or played as far as it goes with the damage said, or
// (a stream read as it plays, whose length is only known from what is there) played as far as
// it goes unremarked.
enum class Cut { Refused, PlaysWithError, PlaysUnremarked };

// `name` is what the opener receives and `file` is where the bytes are written. They differ for
// most kinds because the name usually leaves out the extension. A row that gives no `cut` expects
// a halved file to be refused.
struct Kind {
    const char* what;
    std::string name;     // the resource name the game asks for
    std::string file;     // the file under the asset root
    fs::path real;        // a good file of this kind
    fs::path otherFormat; // a good file of another kind
    Opener open;
    Cut cut = Cut::Refused;
};

// A decoder that opens is not enough: the first frame must decode too. A missing file already ends
// at resolve, before a decoder is built.
bool openVideo(const std::string& name)
{
    const auto file = host::resources().resolve(name, host::ResourceKind::Video);
    if (!file) return false;
    host::video::Decoder decoder(*file, 64, 48);
    host::video::Frame frame;
    return decoder.opened() && decoder.next(frame);
}

// The chosen font file is shared state, so the result is taken first and the default file is put
// back before returning. Otherwise later text would still ask for the damaged font.
bool openFont(const fs::path& file)
{
    host::Fonts::use(file.string());
    const bool opened = host::Fonts::at(24) != nullptr;
    host::Fonts::use(host::Fonts::defaultFile);
    return opened;
}

struct Damage {
    const char* what;
    // No value and an empty string are different cases: the first writes no file at all, the
    // second writes a file of zero bytes.
    std::function<std::optional<std::string>(const std::string& good, const std::string& other)> bytes; // none: missing
};

// Nine kinds under five damages give 45 cases, and each kind is loaded once more from its good
// bytes.
TEST(DamagedAssets, EachIsOneErrorNamingTheFileAndNothingLoaded)
{
    // Declared before the table because the font's opener captures it by reference.
    TempDir root;
    const fs::path png = ASSETS / "piskelLevelsPNG/Level01.png", wav = ASSETS / "Sounds/Coin.wav";
    const std::vector<Kind> kinds{
        {"level catalogue", "Profil", "XMLs/Profil.xml", ASSETS / "XMLs/Profil.xml", png,
         [](const std::string& n) { return data::LevelCatalogue::load(n).ok(); }},
        {"ship catalogue", "ProfilShip", "XMLs/ProfilShip.xml", ASSETS / "XMLs/ProfilShip.xml", wav,
         [](const std::string& n) { return data::ShipCatalogue::load(n).ok(); }},
        {"text catalogue", "Profil_newFR", "XMLs/Profil_newFR.xml", ASSETS / "XMLs/Profil_newFR.xml", png,
         [](const std::string& n) { return data::LevelCatalogue::load(n).ok(); }},
        {"map PNG", "piskelLevelsPNG/Level01", "piskelLevelsPNG/Level01.png", png, wav,
         [](const std::string& n) { return host::loadTexture(n) != nullptr; }},
        {"sprite PNG", "Sprites/Coins/CoinGold", "Sprites/Coins/CoinGold.png", ASSETS / "Sprites/Coins/CoinGold.png",
         ASSETS / "XMLs/Profil.xml", [](const std::string& n) { return host::loadTexture(n) != nullptr; }},
        {"sound", "Sounds/Coin", "Sounds/Coin.wav", wav, png,
         [](const std::string& n) { return host::audio::Clip::fromResource(n) != nullptr; }, Cut::PlaysWithError},
        {"music", "BackgroundMusics/Music_Meadow", "BackgroundMusics/Music_Meadow.ogg",
         ASSETS / "BackgroundMusics/Music_Meadow.ogg", png,
         [](const std::string& n) {
             return host::audio::Clip::fromResource(n, host::audio::Clip::Loading::Streamed) != nullptr;
         },
         Cut::PlaysUnremarked},
        {"video", "Video1.mp4", "Video1.mp4", CLIP, wav, openVideo},
        {"font", "", "fonts/DejaVuSans.ttf", host::Fonts::defaultFile, ASSETS / "XMLs/Profil.xml",
         [&root](const std::string&) { return openFont(root / "fonts/DejaVuSans.ttf"); }},
    };
    // A fixed seed gives the same noise on every run. The generator is not restarted between
    // kinds, so each kind meets different bytes.
    std::mt19937 chance(3);
    const std::vector<Damage> damages{
        {"missing", [](auto&, auto&) { return std::nullopt; }},
        {"empty", [](auto&, auto&) { return std::string(); }},
        {"truncated", [](const std::string& good, auto&) { return good.substr(0, good.size() / 2); }},
        {"random bytes",
         [&](auto&, auto&) {
             std::string noise(RANDOM_BYTES, '\0');
             // The cast keeps the low eight bits of each draw, so every byte value can occur, zero
             // included.
             for (char& c : noise) c = static_cast<char>(chance());
             return noise;
         }},
        {"another format", [](auto&, const std::string& other) { return other; }},
    };

    // The temporary folder is the only root set here, so the real assets cannot stand in for a
    // file that was removed.
    host::resources().setRoots({root.path()});
    for (const Kind& kind : kinds) {
        const std::string good = bytesOf(kind.real), other = bytesOf(kind.otherFormat);
        // An empty good file would make the truncated case the same as the empty one, so the test
        // stops here.
        ASSERT_FALSE(good.empty()) << kind.real;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(kind.what) + ", " + damage.what);
            // Clears what the previous damage left. The missing case writes nothing afterwards, so
            // this removal is what makes it; a path that does not exist is no error.
            fs::remove_all(root / kind.file);
            if (auto bytes = damage.bytes(good, other)) {
                // An output stream creates a file but not its folders.
                fs::create_directories((root / kind.file).parent_path());
                // The unnamed stream is closed at the end of this statement, so all the bytes are
                // in the file before the opener reads it. Writing an empty string still creates
                // the file.
                std::ofstream(root / kind.file, std::ios::binary) << *bytes;
            }
            host::LogCapture log;
            // The case is recognised by its label, so this text and the one in the table of
            // damages must stay the same.
            const bool cut = std::string(damage.what) == "truncated";
            // Something may come back only from a halved file whose kind plays what is left: the
            // truncated sound is expected to open, the empty sound is not.
            EXPECT_EQ(kind.open(kind.name), cut && kind.cut != Cut::Refused);
            std::vector<std::string> errors;
            for (const auto& line : log.lines())
                if (line.error()) errors.push_back(line.text);
            // Only the stem is looked for, so a message may give either the resource name or the
            // whole path: "Sounds/Coin.wav" is searched for as "Coin".
            const std::string named = fs::path(kind.file).filename().stem().string();
            if (cut && kind.cut == Cut::PlaysUnremarked) {
                EXPECT_TRUE(errors.empty());
                std::printf("  %-16s %-15s plays as far as it goes\n", kind.what, damage.what);
                continue;
            }
            // Exactly one is required because the lines below read errors[0]. The message looks at
            // the list's size first, so an empty list is reported without being indexed.
            ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " | " + errors.back());
            EXPECT_NE(errors[0].find(named), std::string::npos) << errors[0];
            std::printf("  %-16s %-15s %s\n", kind.what, damage.what, errors[0].c_str());
        }
        // The good file itself still loads.
        fs::create_directories((root / kind.file).parent_path());
        std::ofstream(root / kind.file, std::ios::binary) << good;
        // Loading under the same name after five damaged versions shows that the refusals came
        // from the bytes and that an earlier failure does not stick to the name.
        EXPECT_TRUE(kind.open(kind.name)) << kind.what;
    }
    // The roots are shared by the whole process, so tests that run later get the real assets
    // again.
    host::resources().setRoots({ASSETS});
}

} // namespace
