#pragma once
#include <vector>

#include "host/render/renderer.hpp"
#include "host/render/sprite.hpp"

namespace host {

// A simple emitter: particles leave the object's position in a cone about its up
// direction, live a while, fall with gravity, and change colour and size over their life.
// They live in the world, not on the object.
class ParticleSystem : public Renderer {
public:
    struct Main {
        float duration = 5;   // seconds of one emission cycle
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5;
        float startSpeed = 5;  // world units a second
        float startSize = 1;   // world units
        Color startColor{1, 1, 1, 1};
        Vec2 gravity{0, 0};    // world units a second, a second
        int maxParticles = 1000;
    };
    struct Emission {
        float rateOverTime = 10; // particles a second
        int burstCount = 0;      // particles at the start of each cycle
    };

    Main main;
    Emission emission;
    float spreadAngle = 25;     // degrees either side of up
    Color endColor{1, 1, 1, 0}; // the start colour times a blend from white to this
    float endSize = 1;          // the start size times a blend from 1 to this
    Sprite sprite;              // a plain square when empty

    void play();
    void stop(); // emits no more; those alive live out their lives
    void clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void awake() override;
    void update() override;
    std::optional<Rect> bounds() const override;
    void draw(Painter& painter, const View& view) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime;
    };
    void emit(int count);
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0, owed_ = 0;
};

} // namespace host
