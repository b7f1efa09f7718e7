#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/level_catalogue.hpp"
#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class CanvasGroup;
class GridLayout;
class Material;
class RectTransform;
class Text;
namespace audio {
class Source;
}
} // namespace host

enum class MenuState { INIT = 0, SCREEN_START = 1, PLAY_VIDEO = 2, PLAYING_VIDEO = 3, SELECT_SHIP = 4, EXIT_TO_QUIT = 5 };

// The menu scene's controller: start screen, the three-position layout with its arrows over a
// scrolling background, the arch pages, the level grid drawn from the stored progress, videos,
// input types, quit confirmation, the menu's volume and the hand-over to the pilot dialog or
// straight to the level.
class MenuController : public host::Component {
public:
    static constexpr const char* INTRO_VIDEO = "FINAL04output.mp4";
    static constexpr float MUSIC_LEVEL_DB = 5;       // the menu's normal level (capped at 0 by the rule)
    static constexpr float SCROLL_SPEED = 0.5f;      // scroll fractions per second
    static constexpr float FADE_SPEED = 0.5f;        // panel fades take 2 seconds
    static constexpr float VOLUME_APPROACH = 0.95f;  // per second
    static constexpr float SLIDE_SECONDS = 1;

    host::CanvasGroup* canvasGroupStartScreen = nullptr;
    host::CanvasGroup* canvasGroupSelectLevel = nullptr;
    host::GridLayout* gridLayerGroupSelectLevel = nullptr;
    host::CanvasGroup* canvasGroupSelectShip = nullptr;
    host::CanvasGroup* canvasGroupArch = nullptr;
    host::CanvasGroup* canvasGroupAllForFade = nullptr;
    host::CanvasGroup* canvasGroupQuitYesNo = nullptr;
    host::CanvasGroup* canvasGroupResetYesNo = nullptr; // the reset's question, with the tools only
    std::vector<host::RectTransform*> rectCanvasGroupArchMiddles;
    int startScreenPosition = 0;
    int archMiddle0Position = 0;
    int selectLevelMiddle0Position = 0;
    int from = 0;
    MenuState fsm = MenuState::INIT;
    MenuState oldfsm = MenuState::INIT;
    bool isFading = false;
    bool isMoving = false;
    bool isSelecting = false;
    float HeightWorldFromTwiceOrthoSize = 0;
    float cacheTwiceOrthoSize = 0;
    bool playVideoRequested = false;
    bool playingVideo = false;
    static inline float RATIOSCREENS7 = 0.5625f;
    // The progress tools are a developer's: the menu offers them only when the game was started
    // with its developer option.
    static inline bool isDevTools = false;
    data::LevelCatalogue pc;
    float audioMixerVolume = 0;
    float audioMixerVolumeTarget = 0;
    float audioMixerVolumeTargetSpeed = 0;
    host::audio::Source* audioLevelMusic = nullptr;
    host::Sprite levelLockedSprite, levelUnlockSprite, levelLastSelectedSprite;
    std::vector<host::GameObject*> levelsButtonText;
    host::GameObject* videoIntroButtonText = nullptr;
    host::GameObject* videoEndButtonText1 = nullptr;
    host::GameObject* videoEndButtonText2 = nullptr;
    host::GameObject* videoEndButtonText3 = nullptr;
    host::Text* videoEndButtonLabel1 = nullptr;
    host::Text* videoEndButtonLabel2 = nullptr;
    host::Text* videoEndButtonLabel3 = nullptr;
    host::GameObject* pleaseWaitLoadingButtonText = nullptr;
    host::GameObject* selectALevelButtonText = nullptr;
    host::GameObject* touchToPlayButtonText = nullptr;
    host::Text* textInput = nullptr;
    float witnessHEIGHT = 0;
    host::GameObject* BACKGROUND_OBJECT = nullptr;
    std::shared_ptr<host::Material> backgroundMaterial;
    float percentUvFromBackground = 0;
    float percentUvTargetBackground = 0;
    int backgroundScrollProperty = 0;
    host::GameObject* GObtDown = nullptr;
    host::GameObject* GObtUp = nullptr;
    host::audio::Source* soundClick = nullptr;
    host::CanvasGroup* grBKG = nullptr;
    host::CanvasGroup* upDownGroup = nullptr;
    host::CanvasGroup* grPleaseWaitLoading = nullptr;
    host::Text* tipOfTheDayText = nullptr;

    void start() override;
    void update() override;

    void downButton();
    void upButton();
    void leftArchButton();
    void rightArchButton();
    void selectLevelButton(int idlevel);
    void backFromShipSelectButton();
    void quickPlayButton();
    void videoIntroButton();
    void videoEndButton1();
    void videoEndButton2();
    void videoEndButton3();
    void preVideoIntroButton();
    void preUnVideoIntroButton();
    void preVideoEndButton(int idbt);
    void preUnVideoEndButton(int idbt);
    void preSelectLevelButton(int) {}
    void preUnSelectLevelButton(int) {}
    void inputPressed1() { storeInput(1); }
    void inputPressed2() { storeInput(2); }
    void inputPressed3() { storeInput(3); }
    void quitButton();
    void backFromQuitButton();
    void refreshLevelButtons();
    void setSoundAndMusic();
    host::Sequence playVideoCoroutine(std::string videoPath);
    void dontPlayVideoButMusic();

    // Level progress (the stored button and medal keys); each helper redraws the grid.
    bool isAtLeastAllMedals1() const;
    bool isAtLeastAllMedals2() const;
    bool isAtLeastAllMedals3() const;
    void resetLevelsButton();
    // The tools' Reset asks before it wipes.
    void askResetLevelsButton();
    void resetLevelsConfirmedButton();
    void resetLevelsCancelledButton();
    void unlockLevelsButton1();
    void unlockLevelsButton2();
    void unlockLevelsButton3();
    void unlockRndLevelsButton();

private:
    host::Sequence fadeFromTo(host::CanvasGroup* cg, float from, float to);
    host::Sequence doTheLateralSlidingArch(int deltax);
    host::Sequence loadInGameScene(std::string scene);
    host::Sequence playMovie(std::string videoPath);

    void runState();
    void scrollStep();
    void placePanels(float scroll);
    void moveLayout(int step);
    void click();
    void applyVolume(float level);
    void setMusicLevel(float level);
    void startMusic();
    void storeInput(int type);
    void showInput(int type);
    void drawLevelButton(int i);
    static int bonusIndex(int idbt);
    host::GameObject* bonusButton(int idbt) const;
    host::Text* bonusLabel(int idbt) const;
    void playBonus(const char* videoPath);

    bool avoidRepeat = false;
    float audioMixerVolumeFromPauseMUSIC = 0;
    float audioMixerVolumeFromPauseFX = 0;
};
