#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"

namespace host {
class Transform;
namespace audio {
class Source;
}
namespace physics {
class Rigidbody2D;
}
} // namespace host

// The head of the ship's grappling hook, hanging on its chain under the ship: it shows the
// image of its swing, weighs the chain down during play and, pulled too far from the ship,
// snaps the whole chain back under it with a jolt to the ship.
class ShipHook : public host::Component {
public:
    static constexpr std::size_t IMAGE_COUNT = 7;
    static constexpr int UPRIGHT_IMAGE = 3;
    static constexpr float DEGREES_PER_IMAGE = 3.75f;
    static constexpr float DEFAULT_DIST_BREAK = 1200;  // squared units, about 34.6
    static constexpr float FALLBACK_DIST_BREAK = 1600; // when authored as 0 or less
    static constexpr float SNAP_IMPULSE = 160000;      // divided by distBreak
    static constexpr float SNAP_IMPULSE_SHARE = 0.25f;
    static constexpr host::Vec2 EXTRA_WEIGHT{0, -20};
    static constexpr float SLEEP_SQR_SPEED = 0.1f;
    static constexpr float MIN_DIRECTION = 1e-5f;
    static constexpr const char* CHAIN_TAG = "TagChain";

    host::physics::Rigidbody2D* rb2d = nullptr;
    // Head images by swing; each is drawn upright, its pose showing the swing.
    std::array<host::GameObject*, IMAGE_COUNT> Grapin{};
    host::Transform* tPlayer = nullptr;
    float distBreak = DEFAULT_DIST_BREAK;
    host::audio::Source* audioGrab = nullptr;
    bool grabbing = false; // an animal hangs on the head: its image stays
    bool sleep = false;

    // The image for a swing angle in degrees, read signed (-180 to 180) so that a swing to
    // either side steps through its own three images.
    static int imageIndex(float degrees);

    void start() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    std::vector<host::Transform*> chainLinks() const;
    void snapBack();
};
