// What the fuzz targets found, kept: each input is met with its error, quickly and without a
// leak (the sanitizer build runs these too).
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path CASES = fs::path(SKYVALE_SOURCE_DIR) / "tests/hardening/cases";

std::vector<std::byte> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::byte> bytes;
    for (std::istreambuf_iterator<char> i(in), end; i != end; ++i) bytes.push_back(static_cast<std::byte>(*i));
    return bytes;
}

TEST(FuzzCases, EachIsRefusedWithItsError)
{
    struct Case {
        const char* file;
        std::function<bool(const fs::path&)> open; // whether anything came back
        const char* error;
    };
    const Case cases[] = {
        // An IDAT chunk claiming more bytes than the file has: the PNG decoder looped for ever.
        {"chunk-past-end.png", [](const fs::path& f) { return host::decodePng(bytesOf(f), f.string()) != nullptr; },
         "runs past the end of the file"},
        // A damaged Vorbis header: refused, and the library's leak on that path is its own.
        {"vorbis-bad-header.ogg", [](const fs::path& f) { return host::audio::Clip::load(f) != nullptr; },
         "Cannot read audio file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        host::LogCapture log;
        EXPECT_FALSE(c.open(CASES / c.file));
        EXPECT_TRUE(log.containsError(c.error));
    }
}

// Stores that open and read, then refuse every write: one whose header asks for a newer writer,
// one whose header names another text encoding than its contents. Each is moved aside with its
// bytes and a fresh store keeps what is written.
TEST(FuzzCases, AStoreThatCannotBeWrittenIsMovedAsideAndAFreshOneKeepsTheWrites)
{
    for (const char* name : {"store-newer-writer.sqlite3", "store-text-encoding.sqlite3"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path file = dir / host::PREFERENCES_FILE;
        fs::copy_file(CASES / name, file);
        const auto damaged = bytesOf(file);
        host::LogCapture log;
        {
            host::Preferences store = host::Preferences::open(file);
            EXPECT_FALSE(store.isInMemory());
            store.setInt("scoreTotal3", 880);
        }
        EXPECT_TRUE(log.containsError("is damaged"));
        EXPECT_FALSE(log.containsError("cannot write"));
        EXPECT_EQ(host::Preferences::open(file).getInt("scoreTotal3"), 880);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(bytesOf(aside[0]) == damaged);
    }
}

} // namespace
