/*
 * Keeps one shared set of open fonts, keyed by pixel size, and starts the font library on first
 * use. A failed start or open sets a flag that makes later requests return null at once; choosing
 * another file clears it if the library is running.
 */
#include "host/ui/font.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "host/core/log.hpp"

namespace host {

namespace {

// No text is set larger; a bigger request gets this size.
constexpr int largestSize = 512;

struct Faces {
    std::string file = Fonts::defaultFile;
    std::map<int, TTF_Font*> open;
    bool failed = false;

    Faces()
    {
        if (TTF_Init() != 0) {
            logError(std::string("fonts unavailable: ") + TTF_GetError());
            failed = true;
        }
    }
    ~Faces()
    {
        // Fonts have to be closed before the library quits.
        close();
        if (TTF_WasInit()) TTF_Quit();
    }
    void close()
    {
        for (auto& [size, font] : open) TTF_CloseFont(font);
        open.clear();
    }
};

Faces& faces()
{
    static Faces f;
    return f;
}

} // namespace

TTF_Font* Fonts::at(int pixelSize)
{
    Faces& f = faces();
    if (f.failed) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, largestSize);
    if (auto it = f.open.find(pixelSize); it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), pixelSize);
    if (!font) {
        logError("font unreadable: \"" + f.file + "\" (" + TTF_GetError() + ")");
        f.failed = true;
        return nullptr;
    }
    f.open.emplace(pixelSize, font);
    return font;
}

void Fonts::use(std::string file)
{
    Faces& f = faces();
    // The map is keyed by size alone, so old faces must go; pointers `at` returned earlier are
    // dead after this.
    f.close();
    f.file = std::move(file);
    f.failed = !TTF_WasInit();
}

} // namespace host
