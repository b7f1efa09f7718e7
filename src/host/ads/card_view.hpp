#pragma once
#include "host/ads/service.hpp"
#include "host/render/rect.hpp"

namespace host {
class Painter;
} // namespace host

namespace host::ads {

// Where the advert card's parts lie on a screen, in pixels from its lower-left corner.
struct CardLayout {
    Rect panel;  // the title's, in the middle
    Rect corner; // the countdown, then the close button in its place

    static CardLayout of(float screenWidth, float screenHeight);
};

// The advert card on screen: drawn over the whole game while the service shows one, with
// "Advertisement", its countdown and then its close button. It takes every new touch while
// it shows, so nothing under it gets one; a touch on the close button presses it. Run as
// one of the frame's layers (host/ui/layers.hpp), after the service's own update.
class CardView {
public:
    explicit CardView(AdService& service = AdService::instance()) : service_(service) {}

    // This frame's touches, before the game sees them.
    void update();
    // After the cameras.
    void draw(Painter& painter) const;

private:
    AdService& service_;
};

} // namespace host::ads
