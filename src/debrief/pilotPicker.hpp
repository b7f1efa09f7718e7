#pragma once
#include <array>

#include "host/core/component.hpp"

namespace host {
class Button;
class GameObject;
} // namespace host

// The ship selection panel's pilot choice until the pilot dialog is hosted here: five pilot
// buttons, the first always open and the others as levels 5, 10, 15 and 20 open, a frame on
// the chosen one, and the chosen pilot stored as "currentPERSO".
class pilotPicker : public host::Component {
public:
    static constexpr int PILOTS = 5;
    std::array<host::Button*, PILOTS> btPilots{};
    host::GameObject* tChosen = nullptr; // the frame over the chosen pilot

    void onEnable() override;
    void btSelectShip(int idShip);
    // The stored pilot; 1 when absent, 0 or not among the five.
    static int storedPilot();
    // Whether pilot `idShip` (1 to 5) may fly, from the level buttons opened so far.
    static bool pilotOpen(int idShip);
};
