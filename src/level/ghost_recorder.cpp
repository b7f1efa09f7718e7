/*
 * Builds one ghost path: begin() empties it for a level and pilot, and sample() appends until the
 * count matches the play time or reaches the cap.
 */
#include "level/ghost_recorder.hpp"

#include "host/core/object.hpp"
#include "ship/ship.hpp"

void GhostRecorder::begin(int level, int pilot)
{
    path = {};
    path.level = level;
    path.pilot = pilot;
}

void GhostRecorder::sample(float playSeconds, const host::GameObject& ship)
{
    // The + 1 makes the first sample due at time 0. After a long frame the loop repeats the
    // present place for each slot missed, so a sample's index keeps standing for its time.
    const auto due = static_cast<std::size_t>(playSeconds * static_cast<float>(data::GhostPath::SAMPLES_PER_SECOND)) + 1;
    const Ship* s = ship.getComponent<Ship>();
    const host::Vec3 at = ship.transform().position();
    while (path.samples.size() < due && path.samples.size() < data::GhostPath::MAX_SAMPLES)
        path.samples.push_back({at.x, at.y, ship.transform().rotation(), s ? s->shownImage() : Ship::UPRIGHT_IMAGE});
}
