/*
 * Replays a recorded path as a ship image in step with the level's play time. The path is looked
 * up once, as soon as the level has left its first states, and from then on each update asks it
 * for the sample of the moment and either draws that or turns the image off. The hide switch
 * changes only whether the path is drawn, so a ghost shown again in mid-level appears where it
 * would have been by then.
 */
#include "level/ghost_ship.hpp"

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/text.hpp"
#include "level/level_controller.hpp"

namespace {

const common::Localized SHOWN{"Ghost: shown", "Fantôme\u00a0: visible", "Geist: sichtbar", "Fantasma: visible", "Fantasma: visível"};
const common::Localized HIDDEN{"Ghost: hidden", "Fantôme\u00a0: caché", "Geist: verborgen", "Fantasma: oculto", "Fantasma: oculto"};

// From the start of play to its end, paused or not.
bool inPlay(GameState s) { return s >= GameState::Pause && s <= GameState::Playing; }

std::string whose(int level, int pilot)
{
    return "level " + std::to_string(data::keys::buttonOfLevel(level)) + " with pilot " + std::to_string(pilot);
}

} // namespace

void GhostShip::start()
{
    hidden_ = host::prefs().getInt(data::keys::ghostHidden) == 1;
    showSwitch();
    // The image stays off until update() has a sample to draw, so it never shows at its authored
    // place.
    if (image) image->setEnabled(false);
}

void GhostShip::switchButton()
{
    hidden_ = !hidden_;
    host::prefs().setInt(data::keys::ghostHidden, hidden_ ? 1 : 0);
    showSwitch();
}

// Tells whether the last update drew the ghost, not how the switch stands: a ghost that is
// switched on but has no path gives false.
bool GhostShip::shown() const { return image && image->enabled(); }

void GhostShip::showSwitch()
{
    if (switchText) switchText->text = std::string((hidden_ ? HIDDEN : SHOWN).in(language));
}

// Once the level knows its number and its pilot: the shared ghost when it is of this level,
// else the stored one. A record that is no ghost of this level and pilot is said once and left.
void GhostShip::findPath()
{
    // Set before any return, because update() calls this on every frame while it is false: a
    // failed lookup would read the store and log its error again each time.
    looked_ = true;
    const int number = level->currentLevel, pilot = static_cast<int>(LevelController::currentPilot);
    if (fromFile) {
        // The pilot need not match here, since update() picks the images by the path's own pilot.
        // The path is copied, as fromFile is static and outlives this component.
        if (fromFile->level == number) path_ = fromFile;
        else host::logError("The ghost from the file flies " + whose(fromFile->level, fromFile->pilot) + ", not this level: it is not flown");
        return;
    }
    const auto bytes = host::prefs().getBytes(data::keys::ghost(number, pilot));
    if (!bytes) return;
    data::GhostPath::Read read = data::GhostPath::read(*bytes);
    if (!read.path) {
        host::logError("The stored ghost of " + whose(number, pilot) + " is not flown: " + read.error);
        return;
    }
    // The record carries its own level and pilot, so one stored under the wrong key is caught
    // here.
    if (read.path->level != number || read.path->pilot != pilot) {
        host::logError("The stored ghost of " + whose(number, pilot) + " is not flown: it is one of " + whose(read.path->level, read.path->pilot));
        return;
    }
    path_ = std::move(read.path);
}

void GhostShip::update()
{
    if (!level || !image) return;
    const GameState state = LevelController::gameState;
    if (!looked_ && state != GameState::None && state != GameState::InitLevel) findPath();
    const auto sample = path_ && !hidden_ && inPlay(state) ? path_->at(level->playSeconds) : std::nullopt;
    // A pilot of 0 wraps to a huge index and fails the size check below. The 0 used when there is
    // no path is harmless, as the sample is then empty too.
    const auto pilot = path_ ? static_cast<std::size_t>(path_->pilot - 1) : 0;
    // The order matters: the sample is tested before it is read, and the pilot before its row of
    // images is indexed.
    const bool drawn = sample && pilot < pilotImages.size() && static_cast<std::size_t>(sample->image) < pilotImages[pilot].size();
    image->setEnabled(drawn);
    if (!drawn) return;
    image->sprite = pilotImages[pilot][static_cast<std::size_t>(sample->image)];
    transform().setPosition({sample->x, sample->y, 0});
    transform().setRotation(sample->angle);
}
