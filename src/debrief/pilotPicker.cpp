/*
 * Decides which pilots may be chosen from the stored level values, and keeps the stored choice and
 * the frame in step with it. Enabling the panel refreshes the buttons, then reselects the stored
 * pilot through btSelectShip(), falling back to pilot 1 if that one is closed.
 */
#include "debrief/pilotPicker.hpp"

#include "data/keys.hpp"
#include "host/core/object.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"

namespace {

// The level button whose opening opens each pilot; the first flies from the start.
constexpr int OPENED_BY_BUTTON[pilotPicker::PILOTS] = {0, 5, 10, 15, 20};

} // namespace

int pilotPicker::storedPilot()
{
    const int p = host::prefs().getInt(data::keys::currentPERSO);
    return p >= 1 && p <= PILOTS ? p : 1;
}

bool pilotPicker::pilotOpen(int idShip)
{
    if (idShip < 1 || idShip > PILOTS) return false;
    // Pilot 3 reads entry 2, button 10, and is open once that button's stored value is at least 1.
    const int button = OPENED_BY_BUTTON[idShip - 1];
    return button == 0 || host::prefs().getInt(data::keys::btLevel(button)) >= 1;
}

void pilotPicker::onEnable()
{
    for (int i = 0; i < PILOTS; ++i)
        if (btPilots[static_cast<std::size_t>(i)]) btPilots[static_cast<std::size_t>(i)]->interactable = pilotOpen(i + 1);
    btSelectShip(pilotOpen(storedPilot()) ? storedPilot() : 1);
}

void pilotPicker::btSelectShip(int idShip)
{
    // Also rejects numbers outside 1 to 5, which keeps the index below within btPilots.
    if (!pilotOpen(idShip)) return;
    host::prefs().setInt(data::keys::currentPERSO, idShip);
    host::Button* chosen = btPilots[static_cast<std::size_t>(idShip - 1)];
    if (tChosen && chosen) tChosen->transform().setPosition(chosen->transform().position());
}
