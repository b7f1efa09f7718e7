#pragma once
#include <cstdint>
#include <vector>

namespace host::video {

// Where a picture lies inside its frame.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

// One picture of a video, scaled to fit the screen and centred on black.
struct Frame {
    int index = 0;       // counted from 0 in presentation order
    double time = 0;     // when it shows, in seconds from the start of the clip
    double duration = 0; // how long it shows
    int width = 0;
    int height = 0;
    Placement picture;              // the rest is black
    std::vector<std::uint8_t> rgba; // width x height pixels, rows from the top (and a few spare bytes)
};

} // namespace host::video
