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

    std::vector<host::Text*> txtShip;
    std::vector<host::GameObject*> tBtSelectShip;
    std::vector<host::GameObject*> tMiroite;
    int numlevel = 0;
    host::Text* textLevel = nullptr;
    data::LevelCatalogue pc;
    data::ShipCatalogue pcs;
    std::vector<host::Sprite> sprOn;
    std::vector<host::Sprite> sprOff;
    std::vector<host::Sprite> sprSelected;
    std::vector<host::GameObject*> OnOffSelected;
    std::vector<host::GameObject*> tPersosIdle;
    std::vector<host::GameObject*> tPersosTalk;
    host::Text* textPerso = nullptr;
    host::GameObject* tRuzuIdle = nullptr;
    host::GameObject* tRuzuTalk = nullptr;
    std::vector<host::GameObject*> skillsPower, skillsWeight, skillsGravity, skillsResistance, skillsParachute,
        skillsManiability;
    // Pips per pilot (rows, values 1 to 5) and skill (Power, Weight, Gravity, Resistance,
    // Parachute, Maniability).
    static constexpr int SKILLS[5][6] = {
        {3, 3, 3, 4, 1, 2}, {1, 1, 2, 0, 2, 5}, {5, 2, 1, 5, 0, 1}, {2, 0, 0, 2, 5, 3}, {4, 4, 4, 1, 3, 2},
    };
    std::vector<host::GameObject*> tBtSkillsNoInfo;
    std::vector<host::GameObject*> tBtSkillsInfo;
    std::vector<host::CanvasGroup*> tCanvasGrSkillsUnder;
    std::array<std::string, DIALOG_LINES> dialogs;
    std::string dialogGeneric;
    host::audio::Source* audioSelectBt = nullptr;
    host::audio::Source* audioCancelBt = nullptr;
    host::audio::Source* audioSkillInfo = nullptr;
    std::vector<host::audio::Source*> audioSelectPerso;
    host::Text *txtPowerSkill = nullptr, *txtPowerSkillInfo = nullptr, *txtWeightSkill = nullptr,
               *txtWeightSkillInfo = nullptr, *txtGravitySkill = nullptr, *txtGravitySkillInfo = nullptr,
               *txtResistanceSkill = nullptr, *txtResistanceSkillInfo = nullptr, *txtParachuteSkill = nullptr,
               *txtParachuteSkillInfo = nullptr, *txtManiabilitySkill = nullptr, *txtManiabilitySkillInfo = nullptr;
    float letterPause = 0.015f;
    host::Text* textDialog = nullptr;
    bool bBlabla = false;
    int idMsgRuzu = -1;
    float audioMixerVolume = 0;
    float audioMixerVolumeTarget = 0;
    float audioMixerVolumeTargetSpeed = 0;
    host::audio::Source* audioLevelMusic = nullptr;
    host::CanvasGroup* grSelectShip = nullptr;
    host::CanvasGroup* grPleaseWaitLoading = nullptr;
    host::GameObject* tBtPleaseWaitLoading = nullptr;
    host::Text* txtTipOfTherDay = nullptr;

    void onEnable() override;
    void update() override;

    void btSelectShip(int idShip);
    void btSelectSkillNoInfo(int idSkill);
    void btSelectSkillInfo(int idSkill);
    void btBubble();
    void btPlay();
    void btPlayFromInGame();
    void btMainMenuFromInGame();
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
    host::Sequence TypeText(std::string message);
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
    bool bAvoidRepeat = false;
    float audioMixerVolumeFromPauseMUSIC = 0;
    float audioMixerVolumeFromPauseFX = 0;
};
