/*
 * Applies a material's effect to an area of the target on the CPU. apply() finds the effect by
 * shader name, reads the area into a texture, lets the effect change that copy and writes it back.
 */
#include "host/render/post.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "host/core/log.hpp"
#include "host/render/painter.hpp"

namespace host {

namespace {

void pixelateBy(Texture& image, const Material& m)
{
    pixelate(image, static_cast<int>(m.getFloat("_Colonne", 1)), static_cast<int>(m.getFloat("_Ligne", 1)));
}

struct Effect {
    std::string_view shader;
    void (*run)(Texture&, const Material&);
};
constexpr std::array<Effect, 1> effects{{{PostProcess::pixelateShader, pixelateBy}}};

// Cell i of n over `length` pixels starts here.
int cellStart(int i, int n, int length) { return static_cast<int>(static_cast<long long>(i) * length / n); }

} // namespace

void pixelate(Texture& image, int columns, int rows)
{
    const int w = image.width(), h = image.height();
    columns = std::clamp(columns, 1, std::max(w, 1));
    rows = std::clamp(rows, 1, std::max(h, 1));
    // One cell per pixel would leave the picture as it is.
    if (columns == w && rows == h) return;
    for (int j = 0; j < rows; ++j) {
        // A cell ends where the next one starts, so no gaps or overlaps arise: 10 pixels in 3
        // cells split at 0, 3, 6 and 10.
        const int y0 = cellStart(j, rows, h), y1 = cellStart(j + 1, rows, h);
        for (int i = 0; i < columns; ++i) {
            const int x0 = cellStart(i, columns, w), x1 = cellStart(i + 1, columns, w);
            // Taken before the fill overwrites it; for the cell from 6 to 10 this is pixel 8.
            const Rgba8 c = image.at((x0 + x1) / 2, (y0 + y1) / 2);
            for (int y = y0; y < y1; ++y) std::fill(&image.at(x0, y), &image.at(x0, y) + (x1 - x0), c);
        }
    }
}

void PostProcess::apply(Painter& painter, Rect pixels) const
{
    if (!material) return;
    auto effect = std::find_if(effects.begin(), effects.end(), [&](const Effect& e) { return e.shader == material->shader(); });
    if (effect == effects.end()) {
        // Shared by all instances, so an unknown shader name is logged once, not at every call.
        static std::set<std::string> reported;
        if (reported.insert(material->shader()).second)
            logError("post-processing: no effect for shader \"" + material->shader() + "\"");
        return;
    }
    // Comes after the lookup, so an unknown shader is reported even while drawing is off.
    if (!painter.rasterising()) return;
    Texture image = painter.read(pixels);
    effect->run(image, *material);
    painter.write(pixels, image);
}

} // namespace host
