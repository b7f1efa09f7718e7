#include "stage.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "host/core/log.hpp"
#include "host/render/painter.hpp"
#include "host/render/post.hpp"
#include "host/render/target.hpp"
#include "host/store/resources.hpp"

using namespace host;

namespace {

// Reads the file unformatted, in binary mode so that no byte is translated. A file that cannot be
// opened gives an empty vector instead of an error, which then shows up when the bytes are
// decoded.
std::vector<std::byte> fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

std::filesystem::path scratch(const std::string& name)
{
    // One folder a test: ctest runs the tests of this file side by side, and one writing the
    // picture while another reads it would see half a file.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-render" / test->name();
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A PNG whose pixel (x, y) counts up: red by column, green by row from the bottom.
std::vector<std::byte> countingPng()
{
    Texture t(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) t.at(x, y) = {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7, 255};
    // One half-transparent pixel, at the top right, lets the tests tell a real alpha channel from
    // one filled with 255.
    t.at(3, 2).a = 128;
    EXPECT_TRUE(savePng(t, scratch("counting.png")));
    return fileBytes(scratch("counting.png"));
}

} // namespace

TEST(Image, ReadsPixelsWithRowZeroAtTheBottom)
{
    auto t = decodePng(countingPng(), "counting");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 3);
    const Color c = t->getPixel(2, 1);
    EXPECT_FLOAT_EQ(c.r, 20 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 10 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f); // an opaque byte reads exactly 1
    EXPECT_FLOAT_EQ(t->getPixel(3, 2).a, 128 / 255.0f);
    EXPECT_EQ(t->getPixel(4, 0), (Color{0, 0, 0, 0})); // outside
}

TEST(Image, DamagedFilesAreRefusedWithAnError)
{
    const auto good = countingPng();
    auto truncated = std::vector<std::byte>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    auto huge = good;
    // In a PNG the width follows the 8-byte signature and the 4-byte length and type of the first
    // chunk, highest byte first, so byte 16 is its top byte. The chunk's checksum no longer
    // matches either, yet the range is the reason expected.
    huge[16] = std::byte{0x7f}; // width of about two billion pixels
    auto scrambled = good;
    // The signature and the header chunk take up the first 33 bytes. Damage starts after them, so
    // the size still reads as 4 x 3 and the fault lies in what follows.
    for (std::size_t i = 33; i < scrambled.size(); i += 3) scrambled[i] = std::byte{0x5a};
    const std::vector<std::byte> text{std::byte{'h'}, std::byte{'i'}};
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        const char* why;
    };
    for (const Case& c : {Case{"empty", {}, "too short"}, Case{"text", text, "too short"},
                          Case{"truncated", truncated, ""}, Case{"huge", huge, "out of range"},
                          Case{"scrambled", scrambled, ""}}) {
        // A new capture for each case keeps an earlier case's error from satisfying this one's
        // checks.
        LogCapture log;
        EXPECT_FALSE(decodePng(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(log.containsError(std::string("image unreadable: \"") + c.name + "\"")) << c.name;
        EXPECT_TRUE(log.containsError(c.why)) << c.name;
    }
}

TEST(Image, MissingResourceLoadsNothingAndSaysSo)
{
    resources().setRoots({scratch("")});
    LogCapture log;
    EXPECT_FALSE(loadTexture("nowhere/absent"));
    EXPECT_FALSE(loadSprite("nowhere/absent"));
    EXPECT_TRUE(log.containsError("absent"));
}

TEST(Image, ResourceLoadsOnceWhileInUse)
{
    // Called for the file it leaves in the scratch folder; the returned bytes are not needed.
    countingPng();
    resources().setRoots({scratch("")});
    auto first = loadTexture("counting");
    ASSERT_TRUE(first);
    // The second load has to give the same texture, not an equal copy, while "first" keeps it in
    // use.
    EXPECT_EQ(loadTexture("counting"), first);
    EXPECT_EQ(loadSprite("counting", 1).size(), (Vec2{4, 3}));
}

TEST(Image, SheetCellsRunFromTheTopLeft)
{
    auto sheet = decodePng(countingPng(), "counting");
    auto cells = sliceSheet(sheet, 2, 1, 1);
    // Cells of 2 x 1 on a 4 x 3 sheet make two columns and three rows. Rows count from the top
    // while y counts from the bottom, so cell 0 lies at y = 2 and cell 5 at y = 0.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0].rect, (Rect{0, 2, 2, 1}));
    EXPECT_EQ(cells[1].rect, (Rect{2, 2, 2, 1}));
    EXPECT_EQ(cells[5].rect, (Rect{2, 0, 2, 1}));
    // A cell wider than the sheet fits no column, so the result is empty.
    EXPECT_TRUE(sliceSheet(sheet, 5, 1).empty());
}

TEST_F(Stage, PixelationShowsTheCellsCentres)
{
    auto ramp = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ramp->at(x, y) = {static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(2 * y), 0, 255};
    auto& r = square({0, 0, 0}, {});
    // The ramp covers the frame pixel for pixel, as the plain frame at the end confirms, so a red
    // value divided by 2 names the column it was sampled from.
    r.sprite = Sprite::whole(ramp, 10);
    auto& post = camera->gameObject().addComponent<PostProcess>();
    post.material = std::make_shared<Material>(PostProcess::pixelateShader);
    post.material->setFloat("_Colonne", 8);
    post.material->setFloat("_Ligne", 8);
    Texture f = frame();
    std::set<int> reds, greens;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            reds.insert(f.at(x, y).r);
            greens.insert(f.at(x, y).g);
        }
    }
    EXPECT_EQ(reds.size(), 8u);
    EXPECT_EQ(greens.size(), 8u);
    // The first cell spans columns 0 to 11 and shows column 6.
    EXPECT_EQ(f.at(0, 0).r, 12);
    EXPECT_EQ(f.at(11, 0).r, 12);
    // The second cell starts at column 12 and shows its centre, column 18: 2 * 18 = 36.
    EXPECT_EQ(f.at(12, 0).r, 36);

    post.setEnabled(false);
    Texture plain = frame();
    EXPECT_EQ(plain.at(0, 0).r, 0);
    EXPECT_EQ(plain.at(11, 0).r, 22);
}

TEST(Pixelate, CellCountsOutsideTheImageAreClamped)
{
    Texture t(4, 1);
    for (int x = 0; x < 4; ++x) t.at(x, 0) = {static_cast<std::uint8_t>(x), 0, 0, 255};
    // Zero is raised to one cell, which spans all four columns and shows column 4 / 2 = 2.
    pixelate(t, 0, 0); // one cell
    for (int x = 0; x < 4; ++x) EXPECT_EQ(t.at(x, 0).r, 2);
    Texture u(4, 1);
    for (int x = 0; x < 4; ++x) u.at(x, 0) = {static_cast<std::uint8_t>(x), 0, 0, 255};
    pixelate(u, 512, 512); // finer than the image: unchanged
    for (int x = 0; x < 4; ++x) EXPECT_EQ(u.at(x, 0).r, x);
}

TEST_F(Stage, UnknownPostShaderIsReportedOnceAndLeavesThePicture)
{
    square({0, 0, 0}, {1, 1, 1, 1});
    auto& post = camera->gameObject().addComponent<PostProcess>();
    post.material = std::make_shared<Material>("Blur that was never written");
    LogCapture log;
    EXPECT_EQ(bytesAt(frame(), size / 2, size / 2), (Bytes{255, 255, 255, 255}));
    frame();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) { return l.error(); }), 1);
}

TEST_F(Stage, ScreenshotsAreWrittenEveryNFrames)
{
    const auto dir = scratch("every");
    std::filesystem::remove_all(dir);
    display->screenshotEvery(2, dir);
    square({0, 0, 0}, {1, 0, 0, 1});
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(display->screenshotsSaved(), 2); // once they are written, on their own thread
    EXPECT_FALSE(std::filesystem::exists(dir / "frame-000001.png"));
    ASSERT_TRUE(std::filesystem::exists(dir / "frame-000002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame-000004.png"));
    auto shot = decodePng(fileBytes(dir / "frame-000004.png"), "shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixel(size / 2, size / 2), (Color{1, 0, 0, 1}));
}

// A channel is rounded half away from zero: every value next to a half-way point, and a
// sweep of the whole range, agree with lround.
TEST(Image, ChannelsRoundAsLround)
{
    auto expected = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<float> values{-1, 0, 1, 2, -0.0f, std::nanf("")};
    for (int k = 0; k < 255; ++k) {
        const float half = (k + 0.5f) / 255.0f;
        // Walks five neighbouring floats: the one just below the half-way point, the point itself
        // and three above. For k = 0 that is around 0.00196, where the channel steps from 0 to 1.
        for (float v = std::nextafter(half, 0.0f), n = 0; n < 5; v = std::nextafter(v, 1.0f), ++n) values.push_back(v);
    }
    // About 392 samples fall into each step of 1/255.
    for (float v = 0; v <= 1; v += 1.0f / 100003) values.push_back(v);
    for (float v : values) {
        // NaN passes through clamp and lround gives no defined result for it, so 0 is demanded
        // outright.
        const int want = std::isnan(v) ? 0 : expected(v);
        EXPECT_EQ(toRgba8({v, 0, 0, 1}).r, want) << v;
    }
}

// Where the renderer draws into pictures of its own (a phone's GPU), the cells are made there,
// no pixel read back: as many cells as on pixels, each a rectangle of one colour taken from a
// pixel inside it (where exactly a cell's edge and centre fall is the renderer's own rounding).
TEST(Pixelate, OnTheGpuAsOnPixels)
{
    constexpr int w = 37, h = 51;
    Texture picture(w, h); // every pixel tells where it is: x * 7, y * 5
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 0, 255};
    for (int cells : {1, 5, 16, 36, 512}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        {
            Painter p(renderer); // the renderer's own paths only, as on a GPU
            p.setSoftwarePaths(false);
            ASSERT_TRUE(p.beginLayer()) << "a renderer with target textures draws in a layer";
            EXPECT_TRUE(p.inLayer());
            p.write({0, 0, w, h}, picture);
            p.endLayerAsCells({0, 0, w, h}, cells, cells);
            EXPECT_FALSE(p.inLayer());
            const Texture gpu = p.read({0, 0, w, h});
            struct Block {
                int x0 = w, y0 = h, x1 = -1, y1 = -1, count = 0;
            };
            std::map<std::pair<int, int>, Block> blocks; // by the pixel each colour came from
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    Block& b = blocks[{gpu.at(x, y).r / 7, gpu.at(x, y).g / 5}];
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y), b.count + 1};
                }
            EXPECT_EQ(static_cast<int>(blocks.size()), std::min(cells, w) * std::min(cells, h)) << cells << " cells";
            for (const auto& [from, b] : blocks) {
                EXPECT_EQ(b.count, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1)) << cells << " cells: a cell is a rectangle";
                EXPECT_TRUE(from.first >= b.x0 && from.first <= b.x1 && from.second >= b.y0 && from.second <= b.y1)
                    << cells << " cells: the colour of (" << from.first << ", " << from.second << ") is inside its cell";
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

TEST(Pixelate, NoLayerWhereThePainterEditsItsSurface)
{
    auto target = Target::offscreen(8, 8);
    EXPECT_FALSE(target->painter().beginLayer());
    EXPECT_FALSE(target->painter().inLayer());
}

// On the offscreen surface the pass works in place; read back and written again elsewhere:
// the same cells either way, a few cell counts over a picture of distinct pixels.
TEST(Pixelate, InPlaceOnTheSurfaceAsOnACopy)
{
    constexpr int w = 37, h = 53;
    Texture picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), static_cast<std::uint8_t>(x ^ y), 255};
    for (int cells : {1, 5, 16, 36, 512}) {
        Texture copy = picture;
        pixelate(copy, cells, cells);
        auto target = Target::offscreen(w, h);
        Painter& p = target->painter();
        p.write({0, 0, w, h}, picture);
        p.edit({0, 0, w, h}, [&](PixelRows rows) { pixelate(rows, cells, cells); });
        const Texture inPlace = target->capture();
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differing += !(inPlace.at(x, y) == copy.at(x, y));
        EXPECT_EQ(differing, 0) << cells << " cells";
    }
}
