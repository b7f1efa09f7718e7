#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/physics/contact.hpp"

namespace host {
class Camera;
class Material;
class Transform;
namespace audio {
class Source;
}
namespace physics {
class Rigidbody2D;
}
} // namespace host

class LevelController;

// The player's ship: touch steering and thrust every physics step, the level's bounds and
// speed cap, landings and crashes on contact, and the roll image with its blink every frame.
// The level construction sets the record values, `eng` and `passengerSlots` before play.
class Ship : public host::Component, public host::physics::ContactListener {
public:
    static constexpr std::size_t IMAGE_COUNT = 7;
    static constexpr int UPRIGHT_IMAGE = 3;

    host::Transform* limitTopRight = nullptr;
    host::Transform* limitDownLeft = nullptr;
    LevelController* eng = nullptr;
    host::Vec3 v3Current{}; // only z, the roll, is applied
    float targetRotation = 0;
    float power = 0;
    float valueLimitFromPercentChoc = 0;
    float percentChoc = 0;
    host::physics::Rigidbody2D* r2d2 = nullptr;
    float maxSpeed = 800;
    float maxSqrSpeed = 640000;
    std::vector<host::Ref<host::GameObject>> passengerSlots; // passengers, one slot each
    float lapsBlink = 0;
    float lapsBlinkSpeed = 0;
    // Every image's renderer carries a shared material: the blink tints it.
    std::array<host::GameObject*, IMAGE_COUNT> shipImages{};
    host::GameObject* ShipRelax = nullptr;
    host::GameObject* ShipGrounded = nullptr;
    host::GameObject* GOWholeHook = nullptr;
    host::GameObject* GOHooker = nullptr;
    host::GameObject* GOHookInLevel = nullptr;
    host::audio::Source* audioShipHit = nullptr;
    std::int32_t inputType = 0;
    float dirBlink = 0, lapsFreqBlink = 0;
    std::vector<std::shared_ptr<host::Material>> mats;
    float lapsGrounded = 0;
    float lapsStraightenUp = 0;
    bool isGrounded = false;
    float centerZone = 0;
    float attackAngle = 0;
    float stepAnimMultip = 0; // image steps per second of rolling
    float directionRotZ = 0;
    float cumulRotZ = 0;
    host::Camera* cam = nullptr;
    float oldR2D2Vely = 0;
    float witnessChoc = 0;
    bool rockCollision = false; // touching a rock heading for the side it is on

    static inline float percentEject = 0;
    static inline float TIMELAPSBLINKCRASH = 0.2f;
    static inline float TIMELAPSBLINKSCOOP = 0.2f;
    static inline float TIMELAPSBLINKSAVED = 0.2f;
    static inline float TIMELAPSBLINKCRASHSPEED = 0.4f;
    static inline float TIMELAPSBLINKSCOOPSPEED = 1;
    static inline float TIMELAPSBLINKSAVEDSPEED = 1;
    static inline float VALUELIMITFORCRASH = 150;
    static inline bool isCrashing = false;
    static inline bool isScooping = false;

    // Flight tuning.
    static constexpr float GROUNDED_SQR_SPEED = 0.1f;
    static constexpr float ROLL_BLEND_RATE = 10;       // towards the target, per second
    static constexpr float ROLL_RELAX_RATE = 0.005f;   // back towards level while steering
    static constexpr float ROLL_SETTLE_RATE = 5;       // back towards level without steering
    static constexpr float ROLL_DEAD_ZONE = 0.1f;      // degrees
    static constexpr float ROLL_IMAGE_DECAY = 10;      // of cumulRotZ when idle, per second
    static constexpr float TWO_FINGER_DAMPING = 2;     // of horizontal speed, per second
    static constexpr float THRUST = 5000;
    static constexpr float FLY_AWAY_THRUST = 10000;
    static constexpr float UPRIGHT_IMAGE_DELAY = 0.5f; // s, relax and grounded images
    static constexpr float DEFAULT_STEP_ANIM_MULTIP = 0.1f;
    static constexpr float LANDING_SPEED = 0.1f;
    static constexpr float SHAKE_AMOUNT = 2;
    static constexpr float MIN_CAP_DIRECTION = 1e-5f;

    // The ship owning an object: on it or above it (the hook head hangs two levels below).
    static Ship* of(const host::GameObject* o);

    // Judges an impact by the vertical speed of the step before.
    void Crash();
    // Puts every passenger back into the level.
    void ejectAll();
    // The blue blink of a character or coin taken on board.
    void startScoopBlink();

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter2D(const host::physics::Collision2D& collision) override;
    void onCollisionExit2D(const host::physics::Collision2D& collision) override;
    void onTriggerEnter2D(host::physics::Collider2D& other) override;

private:
    // What a physics step may change: the velocity and position it started from, and whether
    // either was corrected.
    struct Step {
        host::Vec2 w; // working velocity
        host::Vec2 b; // body position
        host::Vec3 t; // scene position
        bool corrected = false;
    };
    enum class Regime { Idle, Steering, FlyAway };

    bool hasWhatItFliesWith() const;
    bool findFlightArea();
    void takeMaterials();

    static Regime regime();
    void steer(float dt);
    void idle(float dt);
    void flyAway(Step& s, float dt);
    void settleRoll(float dt);
    void applyRoll();
    void thrust(float force, float dt);
    void animateRoll(float dt);
    void keepInBounds(Step& s);
    void capSpeed(const Step& s);
    void applyCorrection(const Step& s);

    int imageIndex() const;
public:
    // The image the ship shows: a roll image (0 to 6), relaxed (7) or grounded (8).
    static constexpr int RELAX_IMAGE = 7, GROUNDED_IMAGE = 8;
    int shownImage() const;
private:
    void countDownBlink(int i, float dtf);
    void tintBlink(int i, float dtf);
    void showImage(int i, float dtf);
    host::GameObject* uprightImage(float dtf);
    host::GameObject* groundedImage(float dtf);
    host::GameObject* airborneImage(float dtf);

    void ejectPassenger(host::GameObject& passenger);
    // The hook lying in the level comes to hang under the ship, where and as it was moving.
    void pickUpHook(host::GameObject& lying);
};
