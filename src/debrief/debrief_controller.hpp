#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/level_catalogue.hpp"
#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"
#include "host/core/world.hpp"
#include "host/render/particles.hpp"

namespace host {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
namespace audio {
class Source;
class SoundSource;
} // namespace audio
namespace ads {
class AdService;
class Interstitial;
struct AdEventArgs;
} // namespace ads
} // namespace host

class Medal;

// The debrief controller: reads the level's tallies, counts them into the gauge, awards the
// medals, stores the best score and the progress, and leads on to the next level (through
// the ship selection panel and an advert), a replay or the main menu.
class DebriefController : public host::Component {
public:
    enum class DebriefState : std::int32_t { INIT = 0, PLAYING = 1, SELECT_SHIP = 2, GOTOMAINMENU = 3, GOTOPLAY = 4, WAITPUB = 5 };
    static inline DebriefState state = DebriefState::INIT;
    // The advert service of the gate; none: the process-wide one. Tests hand in their own.
    static inline host::ads::AdService* adService = nullptr;
    // The mixer level the debrief's music settles to (above 0 dB: the switch ceiling caps it).
    static constexpr float MUSIC_VOLUME = 5;

    host::GameObject* ps = nullptr;
    std::vector<host::ParticleSystem::Main*> mpss;
    std::vector<host::ParticleSystem*> pss;
    host::CanvasGroup* grSelectShip = nullptr;
    host::CanvasGroup* grDebrief = nullptr;
    float percentAlpha = 0;
    int currentLevel = 0;
    data::LevelCatalogue pc;
    std::array<host::Text*, 8> leftLineTexts{}, rightLineTexts{};
    host::Text* scoreTotalText = nullptr;
    host::Text* missionText = nullptr;
    std::array<host::GameObject*, 3> tMedals{};
    std::array<Medal*, 3> medalsDebrief{};
    host::Image* fluidBackgroundImage = nullptr;
    host::RectTransform* rectFl = nullptr;
    float topFromMin = 0, topToMax = 0;
    host::GameObject *tLimit1 = nullptr, *tLimit2 = nullptr, *tLimit3 = nullptr;
    float limitMinY = 0, limitMaxY = 0;
    host::GameObject *liquidTopFront = nullptr, *liquidTopBack = nullptr;
    host::GameObject* tObjectFloating = nullptr;
    const host::Template *humanSwimTemplate = nullptr, *humanHelpTemplate = nullptr, *zombieSwimTemplate = nullptr,
                         *screwSwimTemplate = nullptr;
    std::array<const host::Template*, 6> animalsSwimTemplate{};
    host::audio::Source *blipTime = nullptr, *blipPenalty = nullptr;
    host::GameObject* nextButton = nullptr;
    host::GameObject *mainMenuFromVantorButton = nullptr, *replayFromVantorButton = nullptr;
    host::audio::Source* selectButtonSound = nullptr;
    host::audio::Source *audioMedal1 = nullptr, *audioMedal2 = nullptr, *audioMedal3 = nullptr, *audioReward = nullptr;
    bool firstAnimalDone = false;
    host::Text *txtdebug1 = nullptr, *txtdebug2 = nullptr, *txtdebug3 = nullptr;
    host::Text* tSave = nullptr;
    host::Text* tAssisted = nullptr;  // shown for a play with assist
    host::Text* tNewRecord = nullptr; // shown when the play beat the best score or the most seconds left
    host::Text* timeUpText = nullptr; // the headline of a level whose clock ran out
    std::shared_ptr<host::ads::Interstitial> mInterstitialAd;
    std::string adUnitId;
    std::string whosthewinner;
    int TOTAL_HUMAN = 0, TOTAL_ANIMAL = 0, TOTAL_ZSPROTCH = 0, TOTAL_ZCATCH = 0, TOTAL_GOLDCOIN = 0, TOTAL_EXTRATIME = 0,
        TOTAL_NO_DAMAGE = 0, TOTAL_NO_LANDING = 0;
    // The level ended by its stage clear: only then do the no-landing and no-hit bonuses count.
    bool stageCleared = true;
    int scoreMedal1 = 25, scoreMedal2 = 151, scoreMedal3 = 301;
    bool isMedal1 = false, isMedal2 = false, isMedal3 = false;
    float scoreTotal = 0;
    float scoreTotalET1 = 0;
    float scoreMaxFromLevel = 0;
    bool newHighScore = false;
    bool assistedRun = false;
    bool newRecord = false;
    host::GameObject* tPreviousBuoy = nullptr;
    float temoin = 0;
    float nextShine = 0;
    bool dontRepeatNext = false;
    float audioMixerVolume = 0, audioMixerVolumeTarget = 0;
    float audioMixerVolumeFromPauseMUSIC = 0, audioMixerVolumeFromPauseFX = 0;
    host::audio::SoundSource* audioLevelMusic = nullptr;
    host::CanvasGroup* grPleaseWaitLoading = nullptr;
    host::Text* tipOfTheDayText = nullptr;
    bool avoidRepeat = false;
    bool forceShine = false;
    bool moveFluid = false;

    void onEnable() override;
    void update() override;

    void mainMenuButton();
    void gotoMainMenuFromInGame();
    void gotoMainMenuFromDebrief();
    void gotoRePlayFromDebrief();
    void selectShipButton();
    void nextLevelButton();
    void medalShineButton() { forceShine = true; }
    void clickOnFluidButton() { moveFluid = true; }
    void setSoundAndMusic();

    void handleOnAdInterClosed(host::ads::Interstitial& sender, const host::ads::AdEventArgs& args);
    void handleOnAdInterLoaded(host::ads::Interstitial& sender, const host::ads::AdEventArgs& args);
    void handleOnAdInterFailedToLoad(host::ads::Interstitial& sender, const host::ads::AdEventArgs& args);
    void handleOnAdInterOpened(host::ads::Interstitial& sender, const host::ads::AdEventArgs& args);
    void handleOnAdInterLeftApplication(host::ads::Interstitial& sender, const host::ads::AdEventArgs& args);

    void checkMedalsAndAdjustFluid();
    bool isPointerOverUIObject() const;

    host::Sequence loadInGameScene(std::string scene);

    // The button a level's progress keys use; the last level's is the last button.
    static int unlockedButtonAfter(int level);

private:
    bool referencesPresent() const;
    void startUp();
    void readLevelRecord();
    data::AnimalKind levelAnimal() const;
    void layOutGauge();
    void goToMainMenu();

    host::Sequence debrief();
    host::Sequence countLine(int line);
    void lineEffects(int line, float count, int W);
    void makeFigure(const host::Template* figure);
    void makeAnimal();
    void storeResults();
    bool storeBestScore();
    bool storeMostSecondsLeft() const;
    void storeMedal(int button, int medal) const;
    void stirFigures();
    host::Sequence swapToShipSelection();

    void setUpAdverts();
    void requestInterstitial();
    void proceedToNextAfterVideo();
    host::ads::AdService& adverts() const;
    void createAdvert();

    void setMusicParam(float level) const;
    void setMixer() const;

    int oldCount = 0;
    // The tally's rows from the top, as authored; shown lines take them in turn.
    std::vector<float> rowHeights;
    std::size_t nextRow = 0;
};
