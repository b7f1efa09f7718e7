#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/keyed_curve.hpp"
#include "data/animal_kind.hpp"
#include "data/assist.hpp"
#include "data/level_catalogue.hpp"
#include "data/ship_catalogue.hpp"
#include "data/score.hpp"
#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"
#include "host/core/world.hpp"
#include "host/render/sprite.hpp"
#include "host/ui/typeset.hpp"
#include "level/level_counts.hpp"
#include "level/map_scan.hpp"

namespace host {
class CanvasGroup;
class Image;
class Light;
class SpriteRenderer;
class Text;
class WorldText;
namespace audio {
class Source;
}
} // namespace host

class Ship;
class FullscreenSprite;
class PauseOverlay;
class FluidField;

// The pilots, by the value stored in "currentPERSO".
enum class PilotId : std::int32_t { None = 0, Orvel = 1, Tamber = 2, Brisco = 3, Halden = 4, Ysolde = 5, ruzu = 6, proof = 7 };

// The level's states; above Playing means the level has ended.
enum class GameState : std::int32_t {
    None = 0,
    InitLevel = 1,
    waitStart = 2,
    Pause = 3,
    Pausing = 4,
    UnPause = 5,
    Playing = 6,
    waitDebriefStart = 7,
    HUDDebriefStartReadyToShow = 8,
    HUDDebriefStartWaitUntilShown = 9,
    DeBrief = 10,
    HUDDebriefStartHide = 11,
    waitEndFade = 12,
};

// The state's name as the enumeration spells it.
std::string_view stateName(GameState s);

inline bool levelEnded(GameState s) { return static_cast<std::int32_t>(s) > static_cast<std::int32_t>(GameState::Playing); }

// The level controller: builds the level from its records and map, runs its states, timer
// and scoring, and leaves the scene at its end.
class LevelController : public host::Component {
public:
    // Process-wide: every class of the level reads them.
    static inline GameState gameState = GameState::None;
    static inline PilotId currentPilot = PilotId::None;
    static inline bool isShown = false;
    static inline float targetEngineCurve = 0;
    // Told of every state the level enters (a run's report lists them).
    static inline std::function<void(GameState)> onStateChange;

    static inline float SCORE_HUMAN = data::score::SCORE_HUMAN;
    static inline float SCORE_ANIMAL = data::score::SCORE_ANIMAL;
    static inline float SCORE_ZOMBIEONBOARD = data::score::SCORE_ZOMBIEONBOARD;
    static inline float SCORE_ZOMBIE_SQUASH = data::score::SCORE_ZOMBIE_SQUASH;
    static inline float SCORE_GOLDCOIN = data::score::SCORE_GOLDCOIN;
    static inline float SCORE_NO_DAMAGE = data::score::SCORE_NO_DAMAGE;
    static inline float SCORE_NO_LANDING = data::score::SCORE_NO_LANDING;
    static inline float SCORE_ONE_SECOND = data::score::SCORE_ONE_SECOND;

    // Object templates.
    const host::Template* groundEnding1UpTemplate = nullptr;
    const host::Template* groundEnding2UpTemplate = nullptr;
    const host::Template* groundEnding3UpTemplate = nullptr;
    const host::Template* groundEnding1ULTemplate = nullptr;
    const host::Template* groundEnding1URTemplate = nullptr;
    const host::Template* groundEnding1DLTemplate = nullptr;
    const host::Template* groundEnding1DRTemplate = nullptr;
    const host::Template* groundFullTemplate1 = nullptr;
    const host::Template* groundFullTemplate2 = nullptr;
    const host::Template* groundFullTemplate3 = nullptr;
    const host::Template* groundMiddleTemplate1 = nullptr;
    const host::Template* groundMiddleTemplate2 = nullptr;
    const host::Template* groundMiddleTemplate3 = nullptr;
    const host::Template* groundLeftTemplate = nullptr;
    const host::Template* groundRightTemplate = nullptr;
    const host::Template* coinGoldTemplate = nullptr;
    const host::Template* coinSilverTemplate = nullptr;
    std::vector<const host::Template*> playerTemplate; // one per pilot, from Orvel
    const host::Template* characterTemplate = nullptr;
    const host::Template* animalTemplate = nullptr;
    const host::Template* rockTemplate1 = nullptr;
    const host::Template* rockTemplate2 = nullptr;
    const host::Template* rockTemplate3 = nullptr;
    const host::Template* lyingHookTemplate = nullptr;

    // Scene objects.
    host::GameObject* tTuto = nullptr;
    host::GameObject* farBackdrop = nullptr;
    host::GameObject* nearBackdrop = nullptr;
    host::GameObject* closeBackdrop = nullptr;
    host::GameObject* fluid = nullptr;
    host::WorldText* textTime2 = nullptr;
    host::Text* textDialog = nullptr;
    host::Text* pauseMonologueText = nullptr;
    host::Text* textDynamicMissionText = nullptr;
    host::Text* textDynamicMissionConfirmReplayText = nullptr;
    host::Text* textDynamicMissionConfirmMainMenuText = nullptr;
    host::GameObject* UIs = nullptr;
    // What the player is told of the level: its mission on the start card, mission and bonus
    // goal in the pause panel, the counts of what is left.
    host::Text* txtStartMission = nullptr;
    host::Text* txtPauseMission = nullptr;
    host::Text* txtPauseBonus = nullptr;
    LevelCounts* counts = nullptr;
    // Where the timer stands while "Ready!" counts in, and during the flight.
    struct TimerPlace {
        host::Vec3 at{};
        host::TextAnchor anchor = host::TextAnchor::MiddleCenter;
    };
    TimerPlace timerReadyPlace, timerPlayPlace;
    host::GameObject* hudPause = nullptr;
    PauseOverlay* hud = nullptr; // the overlay's panel under hudPause
    host::CanvasGroup* grPleaseWaitLoading = nullptr;
    host::Image* soundButtonImage = nullptr;
    host::Image* musicButtonImage = nullptr;
    host::Sprite soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;
    host::audio::Source* audioMusic = nullptr;
    host::audio::Source* audioEngine = nullptr;
    host::audio::Source* audioBronzeMedalForEndLevel = nullptr;
    host::audio::Source* selectButtonSound = nullptr;
    host::audio::Source* cancelButtonSound = nullptr;
    host::audio::Source* audioHit = nullptr;
    std::vector<host::audio::Source*> audioSelectPilot; // pilot voices, from Orvel
    host::CanvasGroup* grCanvasGeneral = nullptr;
    host::CanvasGroup* pauseGroup = nullptr;
    host::CanvasGroup* confirmReplayGroup = nullptr;
    host::CanvasGroup* confirmMainMenuGroup = nullptr;
    host::GameObject* GOFadeIn = nullptr;
    // Pause overlay texts, set for the device language.
    host::Text* tDynMissionPause = nullptr;
    host::Text* tPleaseWaitLoading = nullptr;
    host::Text* tQuitGame = nullptr;
    host::Text* tMsgQuitGame = nullptr;
    host::Text* tRestartGame = nullptr;
    host::Text* tMsgRestartGame = nullptr;

    // Found or made at start.
    host::Light* lightLevel = nullptr;
    host::SpriteRenderer* farBackdropSprite = nullptr;
    host::SpriteRenderer* nearBackdropSprite = nullptr;
    host::SpriteRenderer* closeBackdropSprite = nullptr;
    FullscreenSprite* fullSSFAR = nullptr;
    FullscreenSprite* fullSSNEAR = nullptr;
    FullscreenSprite* fullSSCLOSE = nullptr;
    FluidField* usef = nullptr;
    std::optional<data::LevelCatalogue> pc;
    std::optional<data::ShipCatalogue> psc;
    std::optional<level::PixelMap> piskel;
    host::Ref<host::GameObject> pl;
    host::Ref<host::GameObject> tHookInLevel;

    std::int32_t currentLevel = 0;
    data::AnimalKind animalType = data::AnimalKind::Girafe;
    float percentPara = 0;

    std::int32_t humanCount = 0, zombieCount = 0, animalCount = 0, goldCoinCount = 0, silverCoinCount = 0;

    std::int32_t targetZombies = 0, targetGoldCoins = 0, targetSilverCoins = 0;
    std::int32_t hitCount = 0, landingCount = 0;
    bool cleared = false; // the level ended by its stage clear, not by the clock

    // The assist this play runs with, and whether any was on at some moment of it.
    data::Assist assist;
    bool assisted = false;
    float levelClock = 0; // the level's own time limit, before any assist

    float waitGameState = 0, waitGameLapsRef = 0;
    float scoreTimeInSec = 0, scoreTimeInSecOld = 0;
    float lapsInRed = 0;
    float targetScaleNP = 1;
    float oldVolumeMusic = 0, oldVolumeFX = 0;
    float oldAudioMixerVolume = 0; // the fade's level when the pause came, given back on resuming

    // Audio fade (decibels).
    float audioMixerVolumeFromPauseMUSIC = 0, audioMixerVolumeFromPauseFX = 0;
    float audioMixerVolume = -80, audioMixerVolumeTarget = 0, audioMixerVolumeTargetSpeed = 0.5f;
    float percentCanvasGeneralAlpha = 0;
    bool avoidRepeat = false;
    float bestScoreCount = 0;

    // What construction closed, for the run's report.
    struct PlatformRun {
        float xmin, xmax;
        int pieces;
    };
    std::vector<PlatformRun> closedRuns;
    // Every object template field by its name (each ship template under "prefabPlayer").
    std::vector<std::pair<std::string_view, const host::Template*>> templateFields() const;
    // Each object template the scene hands the controller, by field name, with the map piece
    // it stands for when it is a ground piece. The construction, the report and the scene's
    // wiring all read this one table.
    struct TemplateField {
        const host::Template* LevelController::*field;
        std::string_view name;
        std::optional<level::Piece> piece = {};
    };
    static std::span<const TemplateField> templateTable();

    void endOfLevel();
    // What is left to do, counted as the end test counts it.
    CountsLeft countsLeft() const;
    void mix();
    void setSoundAndMusic();

    // Buttons of the level screen and its pause overlay.
    void pauseButton();
    void sounClickedButton();
    void musicClickedButton();
    void replayButton();
    void mainMenuButton();
    void replayCancelledButton();
    void mainMenuCancelledButton();
    void replayConfirmedButton();
    void mainMenuConfirmedButton();
    void resetPressed();

    bool setupLevelFromProfileShip(std::int32_t perso, host::GameObject& newplayer);
    bool setupLevelFromProfile(std::int32_t curlev);
    void generatePlatformOld();

    void start() override;
    void update() override;
    void onApplicationPause(bool pauseStatus) override;

private:
    void enterState(GameState state);
    bool flyable(PilotId pilot) const;
    void initLevel();
    void placeFromMap(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight);
    void hookLeavesWithShip();
    void placeCoin(const host::Template* t, host::Vec3 at, std::int32_t& count, host::Transform* tLimitDownLeft,
                   host::Transform* tLimitUpRight);
    void placeRock(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight);
    void placeCharacter(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight);
    void stepWaitStart();
    void stepPlaying();
    void stepPause();
    void stepPausing();
    void stepUnPause();
    void stepWaitDebriefStart();
    void showTime(float dt);
    void placeTimer(const TimerPlace& p);
    void flashPenalty(float dt);
    bool stageClear() const;
    void storeTallies();
    void setMixer(float musicLevel, float fxLevel);
    host::Sequence playEngineSound();
    host::Sequence showCanvasGeneral();
    host::Sequence hideCanvasGeneral();
    host::Sequence HUDRuzuHitToReplay();
    host::Sequence HUDRuzuHitToMainMenu();
    host::Sequence loadInGameScene(std::string scene);
    void backToThePause();
    std::optional<std::string> buildMap(host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight);
    void leaveUnbuilt(const std::string& why);
    void showConfirmation(host::CanvasGroup* shown);
    void cancelConfirmation(float overlayTarget);
    void toggleSwitch(std::string_view key);
    void setMixerFromLevel();
    void applyAssist();
    const host::Template* pieceTemplate(level::Piece piece) const;

    std::vector<host::Ref<host::GameObject>> tempoPlatformListOld;
};
