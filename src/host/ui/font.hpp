#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace host {

// The interface's typeface through SDL_ttf, opened once per pixel size.
class Fonts {
public:
    static constexpr const char* defaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Empty when the face cannot be opened (said once in the log): text then draws nothing.
    static TTF_Font* at(int pixelSize);
    // Closes what is open; later sizes come from `file`.
    static void use(std::string file);
};

} // namespace host
