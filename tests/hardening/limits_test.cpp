// Sizes are bounded before any work: what is past the bound is refused with its error.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "host/input/script.hpp"
#include "host/render/texture.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A PNG signature and header chunk claiming `width` x `height`, and nothing else.
std::vector<std::byte> pngHeader(std::uint32_t width, std::uint32_t height)
{
    // The four bytes before IHDR are the chunk's length, 13: four for the width, four for the
    // height and the five that follow them.
    std::vector<unsigned char> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first, so a width of 100000, which is 0x000186A0, is
    // written as 00 01 86 A0.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    // Eight bits a channel, RGBA, and three zero settings; the last four bytes fill the checksum's
    // place without being computed.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::byte> bytes;
    for (unsigned char c : b) bytes.push_back(std::byte(c));
    return bytes;
}

// Each case pairs an oversized input with words from its error, so being refused for some other
// reason does not pass.
TEST(Limits, WhatIsPastItsBoundIsRefusedWithItsError)
{
    TempDir dir;
    const struct {
        const char* what;
        std::function<bool()> accepted;
        const char* error;
    } cases[] = {
        {"an image wider than any texture", [] { return host::decodePng(pngHeader(100000, 16), "wide") != nullptr; },
         "out of range"},
        {"an image of 4 billion rows", [] { return host::decodePng(pngHeader(16, 0xFFFFFFFFu), "tall") != nullptr; },
         "out of range"},
        {"an input script line of 5000 characters",
         [] { return !host::InputScript::parse("1 press 0.5 0.5" + std::string(5000, ' ') + "\n").events().empty(); },
         "longer than"},
        {"an input script of 17 MiB",
         [&dir] {
             // 17u << 20 is 17 x 1048576 = 17825792 bytes, and the temporary stream closes before
             // the script is loaded.
             std::ofstream(dir / "big.txt") << std::string(17u << 20, '#');
             return host::InputScript::load((dir / "big.txt").string()).has_value();
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case keeps one "out of range" from satisfying the next.
        host::LogCapture log;
        EXPECT_FALSE(c.accepted());
        EXPECT_TRUE(log.containsError(c.error));
    }
    // Just inside the bounds, the same lines are taken.
    EXPECT_EQ(host::InputScript::parse("1 press 0.5 0.5" + std::string(900, ' ') + "\n").events().size(), 1u);
}

} // namespace
