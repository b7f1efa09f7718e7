#include "host/render/post.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/core/log.hpp"
#include "host/render/painter.hpp"

namespace host {

namespace {

struct Cells {
    int columns, rows;
};
Cells cellsOf(const Material& m)
{
    return {static_cast<int>(m.getFloat("_Colonne", 1)), static_cast<int>(m.getFloat("_Ligne", 1))};
}

void pixelateBy(PixelRows image, const Material& m)
{
    const Cells c = cellsOf(m);
    pixelate(image, c.columns, c.rows);
}

// Each effect on pixels, and on the GPU where it has a way there.
struct Effect {
    std::string_view shader;
    void (*run)(PixelRows, const Material&);
    Cells (*cells)(const Material&);
};
constexpr std::array<Effect, 1> effects{{{PostProcess::pixelateShader, pixelateBy, cellsOf}}};

const Effect* effectOf(const Material& m)
{
    auto effect = std::find_if(effects.begin(), effects.end(), [&](const Effect& e) { return e.shader == m.shader(); });
    return effect == effects.end() ? nullptr : &*effect;
}

// Cell i of n over `length` pixels starts here.
int cellStart(int i, int n, int length) { return static_cast<int>(static_cast<long long>(i) * length / n); }

} // namespace

// A cell's centre lies inside it, so a cell filled never covers the centre of another: the
// picture is changed in place, one band of cells at a time through a line of their colours.
void pixelate(PixelRows image, int columns, int rows)
{
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0) return;
    columns = std::clamp(columns, 1, w);
    rows = std::clamp(rows, 1, h);
    if (columns == w && rows == h) return;
    std::vector<int> centreOf(static_cast<std::size_t>(w)); // the column each pixel takes its colour from
    for (int i = 0; i < columns; ++i) {
        const int x0 = cellStart(i, columns, w), x1 = cellStart(i + 1, columns, w);
        std::fill(centreOf.begin() + x0, centreOf.begin() + x1, (x0 + x1) / 2);
    }
    std::vector<Rgba8> line(static_cast<std::size_t>(w));
    for (int j = 0; j < rows; ++j) {
        const int y0 = cellStart(j, rows, h), y1 = cellStart(j + 1, rows, h);
        const Rgba8* centres = image.row((y0 + y1) / 2);
        for (std::size_t x = 0; x < line.size(); ++x) line[x] = centres[centreOf[x]];
        for (int y = y0; y < y1; ++y) std::copy(line.begin(), line.end(), image.row(y));
    }
}

void pixelate(Texture& image, int columns, int rows) { pixelate(image.rows(), columns, rows); }

void PostProcess::prepare(Painter& painter) const
{
    if (material && effectOf(*material) && effectOf(*material)->cells) painter.beginLayer();
}

void PostProcess::apply(Painter& painter, Rect pixels) const
{
    const Effect* effect = material ? effectOf(*material) : nullptr;
    if (painter.inLayer()) {
        const Cells c = effect ? effect->cells(*material) : Cells{};
        return painter.endLayerAsCells(pixels, c.columns, c.rows);
    }
    if (!material) return;
    if (!effect) {
        static std::set<std::string> reported;
        if (reported.insert(material->shader()).second)
            logError("post-processing: no effect for shader \"" + material->shader() + "\"");
        return;
    }
    painter.edit(pixels, [&](PixelRows image) { effect->run(image, *material); });
}

} // namespace host
