#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/level_catalogue.hpp"
#include "data/ship_catalogue.hpp"
#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class CanvasGroup;
class Image;
class Text;
namespace audio {
class Source;
}
} // namespace host

// The pilot and ship choice dialog, on its panel: five pilots (four opened by progress), six
// skill gauges, skill descriptions, portraits, typed lines and the companion's conversation,
// and the play and menu buttons that fade out and load. Rebuilt each time the panel shows,
// in the menu or in the debrief.
class PilotDialog : public host::Component {
public:
    static constexpr const char* COMPANION_NAME = "RUZU";
    static constexpr float TYPE_START_PAUSE = 0.13f;
    static constexpr float TYPE_LETTER_PAUSE = 0.005f;
    static constexpr float COMPANION_SILENCE = 2; // seconds between two of the companion's lines
    static constexpr int DIALOG_LINES = 10;
    static constexpr int COMPANION_FIRST_LINE = 5; // lines 6 to 10 (index 5 to 9)
    static constexpr int PIPS = 5;
    // The level button that opens pilots 2 to 5.
    static constexpr std::array<int, 4> PILOT_UNLOCK_BUTTONS{5, 10, 15, 20};

    std::vector<host::Text*> shipText;
    std::vector<host::GameObject*> selectShipButtonText;
    std::vector<host::GameObject*> tMiroite;
    int numlevel = 0;
    host::Text* textLevel = nullptr;
    data::LevelCatalogue pc;
    data::ShipCatalogue pcs;
    std::vector<host::Sprite> onSprite;
    std::vector<host::Sprite> offSprite;
    std::vector<host::Sprite> selectedSprite;
    std::vector<host::GameObject*> OnOffSelected;
    std::vector<host::GameObject*> pilotIdleImages;
    std::vector<host::GameObject*> pilotTalkImages;
    host::Text* textPilot = nullptr;
    host::GameObject* tRuzuIdle = nullptr;
    host::GameObject* tRuzuTalk = nullptr;
    std::vector<host::GameObject*> skillsPower, skillsWeight, skillsGravity, skillsResistance, skillsParachute,
        skillsManiability;
    // Pips per pilot (rows, values 1 to 5) and skill (Power, Weight, Gravity, Resistance,
    // Parachute, Maniability).
    static constexpr int SKILLS[5][6] = {
        {3, 3, 3, 4, 1, 2}, {1, 1, 2, 0, 2, 5}, {5, 2, 1, 5, 0, 1}, {2, 0, 0, 2, 5, 3}, {4, 4, 4, 1, 3, 2},
    };
    std::vector<host::GameObject*> skillsNoInfoButtonText;
    std::vector<host::GameObject*> skillsInfoButtonText;
    std::vector<host::CanvasGroup*> tCanvasGrSkillsUnder;
    std::array<std::string, DIALOG_LINES> dialogs;
    std::string dialogGeneric;
    host::audio::Source* selectButtonSound = nullptr;
    host::audio::Source* cancelButtonSound = nullptr;
    host::audio::Source* audioSkillInfo = nullptr;
    std::vector<host::audio::Source*> audioSelectPilot;
    host::Text *powerSkillText = nullptr, *powerSkillInfoText = nullptr, *weightSkillText = nullptr,
               *weightSkillInfoText = nullptr, *gravitySkillText = nullptr, *gravitySkillInfoText = nullptr,
               *resistanceSkillText = nullptr, *resistanceSkillInfoText = nullptr, *parachuteSkillText = nullptr,
               *parachuteSkillInfoText = nullptr, *maniabilitySkillText = nullptr, *maniabilitySkillInfoText = nullptr;
    float letterPause = 0.015f;
    host::Text* textDialog = nullptr;
    bool chatter = false;
    int idMsgRuzu = -1;
    float audioMixerVolume = 0;
    float audioMixerVolumeTarget = 0;
    float audioMixerVolumeTargetSpeed = 0;
    host::audio::Source* audioLevelMusic = nullptr;
    host::CanvasGroup* grSelectShip = nullptr;
    host::CanvasGroup* grPleaseWaitLoading = nullptr;
    host::GameObject* pleaseWaitLoadingButtonText = nullptr;
    host::Text* tipOfTheDayText = nullptr;

    void onEnable() override;
    void update() override;

    void selectShipButton(int idShip);
    void selectSkillNoInfoButton(int idSkill);
    void selectSkillInfoButton(int idSkill);
    void bubbleButton();
    void playButton();
    void playFromInGameButton();
    void mainMenuFromInGameButton();
    void refreshScreen();
    void setSoundAndMusic();

    // The name shown for a pilot value (1 to 5), empty for another.
    static std::string_view pilotName(int pilot);
    // The stored pilot, 1 when what is stored has no pilot behind it.
    static int storedPilot();
    // Pilot 1 always; pilots 2 to 5 once their level button is open.
    static bool pilotOpen(int pilot);

private:
    host::Sequence doTheTalk(std::string msg);
    host::Sequence doTheTalkRuzu();
    host::Sequence typeText(std::string message);
    host::Sequence loadInGameScene(std::string scene);

    void load(const char* scene);
    void setTexts();
    void openPilots();
    void showPips(int pilot);
    void showPortrait(int pilot, bool talking);
    void setMusicLevel(float level);
    const std::vector<host::GameObject*>& gauge(int skill) const;
    static void play(host::audio::Source* s);

    float lapsRuzuIdleBeforeext = 0;
    bool avoidRepeat = false;
    float audioMixerVolumeFromPauseMUSIC = 0;
    float audioMixerVolumeFromPauseFX = 0;
};
