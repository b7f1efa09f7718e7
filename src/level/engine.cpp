/*
 * Runs one level from loading to the switch to the debriefing scene, as a state machine that
 * update steps. The start reads the preferences and both catalogues; the first update then builds
 * the level from its pixel map, and later states run the countdown, the play with its clock and
 * goals, the pause and the end. Static counters in Human2 and coin are shared with the game's
 * objects: they are cleared on the way in and stored as tallies on the way out. Fades and the
 * engine hum run beside the states as sequences, and the last one waits for the None state before
 * it loads the next scene.
 */
#include "level/engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/language.hpp"
#include "common/layers.hpp"
#include "data/catalogue_names.hpp"
#include "data/keys.hpp"
#include "fluid/useFluid.hpp"
#include "host/audio/clip.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/camera.hpp"
#include "host/render/light.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/group.hpp"
#include "host/ui/text.hpp"
#include "host/ui/world_text.hpp"
#include "level/FadeInGame.hpp"
#include "level/FollowCamera.hpp"
#include "level/FullscreenSprite.hpp"
#include "population/Human2.hpp"
#include "population/Rock.hpp"
#include "population/coin.hpp"
#include "population/visualFeedBackPoints.hpp"
#include "ship/newPlayer.hpp"

namespace {

constexpr const char* debriefScene = "Skyvale_Debriefing_2.0";
constexpr const char* musicParam = "volumeMusicParam";
constexpr const char* fxParam = "volumeFXParam";

constexpr float READY_SECONDS = 2;
constexpr float END_SECONDS = 6;
constexpr float DEFAULT_TIME_IN_SEC = 22.22f;
constexpr float PENALTY_FLASH_SECONDS = 1.5f;
constexpr float END_SHIP_SCALE = 1.5f;
constexpr int SHIP_LAYER_AFTER_END = layers::SHIP_AFTER_END;
constexpr std::int32_t MAX_SCORE_MARK = 3000;
constexpr float START_FADE_SPEED = 0.5f, END_FADE_SPEED = 0.25f;
// Volume change per second: a rise from 0 to 1 takes a tenth of a second.
constexpr float ENGINE_HUM_RATE = 10;
constexpr float ENGINE_HUM_FX_LEVEL = 4;

const host::Color TIMER_YELLOW{1, 0.9176f, 0, 1};
const host::Color TIMER_RED{1, 0, 0, 1};
// Each colour channel of the fluid, by the drawing's parameter: a near-white smoke.
const common::KeyedCurve FLUID_CHANNEL{{0, 1}, {0.25f, 0.96f}, {0.75f, 1}, {1, 0.95f}};

// Camera ceiling by level number; every other level reaches the top of the map.
constexpr float CAM_TOP_TUTORIAL = 0, CAM_TOP_LEVEL1 = -195, CAM_TOP_OTHERS = 335;

const common::Localized READY{"ready !", "Pret !", "Fertig !", "Listo !", "Pronto !"};
const common::Localized TIME_UP{"\nTime's\nup!", "\nTemps\nEcoule!", "\nDie Zeit\nist um!", "\nSe acabo\nel tiempo",
                                "\nAcabou\no tempo!"};
// The count reaching "0" shows this one; only the Spanish text differs (it keeps its "!").
const common::Localized TIME_UP_AT_ZERO{"\nTime's\nup!", "\nTemps\nEcoule!", "\nDie Zeit\nist um!",
                                        "\nSe acabo\nel tiempo!", "\nAcabou\no tempo!"};
const common::Localized STAGE_CLEAR{"\nStage\nClear!", "\nMission\nAccomplie!", "\nBuhne\nfrei!", "\nEscenario\ndespejado!",
                                    "\nFase\nconcluida!"};

// Ties a text field of the engine to its wording; the member pointer lets start fill the fields in
// one loop.
struct PauseText {
    host::Text* engine::*field;
    common::Localized text;
};
const PauseText PAUSE_TEXTS[] = {
    {&engine::tDynMissionPause, {"GAME PAUSED", "JEU EN PAUSE", "DAS SPIEL PAUSIERT", "JUEGO PAUSADO", "JOGO PAUSADO"}},
    {&engine::tPleaseWaitLoading,
     {"Please Wait Loading...", "Chargement...", "Bitte warte auf das Laden", "Por favor, espere mientras carga",
      "Aguarde carregamento"}},
    {&engine::tMsgQuitGame,
     {"ARE YOU GOING TO LEAVE THESE HUMANS TO A CERTAIN DEATH ??", "VAS-TU ABANDONNER CES HUMAINS A UNE MORT CERTAINE ??",
      "WOLLEN SIE DIESE MENSCHEN EINEM BESTIMMTEN TOD VERLASSEN?", "Vas a dejar a estos humanos a una cierta muerte?",
      "VOCE VAI DEIXAR ESTES HUMANOS PARA UMA DETERMINADA MORTE?"}},
    {&engine::tQuitGame, {"Quit Game", "Quitter la partie", "Spiel verlassen", "Salir del juego", "Desistir do jogo"}},
    {&engine::tMsgRestartGame,
     {"RESTART THIS MISSION?", "VEUX-TU VRAIMENT RECOMMENCER CETTE MISSION?", "DIESE MISSION NEU STARTEN?",
      "REINICIAR ESTA MISION?", "REINICIAR ESTA MISSAO?"}},
    {&engine::tRestartGame, {"Restart", "Recommencer", "Neustart", "Reiniciar", "Reiniciar"}},
};

common::Language language() { return common::chooseLanguage(host::Input::deviceLanguage()); }

void setText(host::Text* t, std::string_view text)
{
    if (t) t->text = std::string(text);
}

void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

// Scales x and y alike and keeps z at 1; a missing component is skipped.
void setScale(host::Component* c, float s)
{
    if (c) c->transform().setLocalScale({s, s, 1});
}

// Rounds up, so a clock with 0.2 seconds left still reads 1, and 0 appears once nothing is left:
// -0.5 gives 0.
int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// "%" in the ready word wraps what came before it between line breaks.
std::string typedReadyWord(std::string_view word)
{
    std::string out;
    for (char c : word) {
        // "ab%c" becomes a line break, "ab", a line break, then "c". A word without the sign
        // passes through unchanged.
        if (c == '%') out = "\n" + out + "\n";
        else out += c;
    }
    return out;
}

std::string minutesSeconds(int s)
{
    char text[16];
    // 75 seconds give "01:15".
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

level::PixelMap pixelMapOf(const host::Texture& t)
{
    level::PixelMap m;
    m.width = t.width();
    m.height = t.height();
    m.pixels.reserve(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
    // Row by row, so the pixel at column c and row r lands at index r * width + c.
    for (int r = 0; r < m.height; ++r) {
        for (int c = 0; c < m.width; ++c) {
            const host::Rgba8& p = t.at(c, r);
            m.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    return m;
}

host::Transform* transformOf(const char* name)
{
    host::GameObject* o = host::world().find(name);
    return o ? &o->transform() : nullptr;
}

} // namespace

// Looked up by the enum's number, so the table must keep the enum's order; a state added in the
// middle of one must be added at the same place in the other.
std::string_view stateName(_GameSateFSM s)
{
    static constexpr std::string_view names[] = {
        "None",    "InitLevel", "waitStart",        "Pause",   "Pausing", "UnPause", "Playing", "waitDebriefStart",
        "HUDDebriefStartReadyToShow", "HUDDebriefStartWaitUntilShown", "DeBrief", "HUDDebriefStartHide", "waitEndFade",
    };
    const auto i = static_cast<std::size_t>(s);
    // A number past the end of the table gives "?" instead of reading beyond it.
    return i < std::size(names) ? names[i] : "?";
}

// The state changes in this code go through here. The callback runs after the state is set, so a
// listener that reads it sees the new one.
void engine::enterState(_GameSateFSM state)
{
    _GameState = state;
    if (onStateChange) onStateChange(state);
}

// The levels chosen in the preferences act as ceilings. With music off its ceiling is -80, so a
// request for 0 stays at -80; with music on a request for -20 passes as it is.
void engine::setMixer(float musicLevel, float fxLevel)
{
    auto& mixer = host::audio::Mixer::instance();
    mixer.setFloat(musicParam, std::min(audioMixerVolumeFromPauseMUSIC, musicLevel));
    mixer.setFloat(fxParam, std::min(audioMixerVolumeFromPauseFX, fxLevel));
}

void engine::setSoundAndMusic()
{
    auto& prefs = host::prefs();
    for (std::string_view key : {data::keys::SF_SOUND, data::keys::SF_MUSIC}) {
        // On a first run neither key exists, and both sound and music start switched on.
        if (!prefs.hasKey(key)) prefs.setInt(key, 1);
    }
    audioMixerVolumeFromPauseFX = prefs.getInt(data::keys::SF_SOUND) == 1 ? 0.0f : -80.0f;
    audioMixerVolumeFromPauseMUSIC = prefs.getInt(data::keys::SF_MUSIC) == 1 ? 0.0f : -80.0f;
}

void engine::start()
{
    // Comes before the hum sequence and the level setup, which both take their ceilings from it.
    setSoundAndMusic();
    host::Input::setKeepAwake(true);
    // A pause sets the scale to 0. A level begun at that scale would never finish its countdown,
    // which runs on game time.
    host::Time::setTimeScale(1);
    if (grPleaseWaitLoading) grPleaseWaitLoading->gameObject().setActive(false);
    enterState(_GameSateFSM::InitLevel);
    setActive(UIs, true);
    setActive(hudPause, false);

    if (host::GameObject* light = host::world().find("LevelDirectionalLight")) lightLevel = light->getComponent<host::Light>();
    // The renderers are looked up here because setupLevelFromProfile later puts the level's
    // background images on them.
    auto rendererOf = [](host::GameObject* o) { return o ? o->getComponent<host::SpriteRenderer>() : nullptr; };
    sprBkgFAR = rendererOf(tBkgFAR);
    sprBkgNEAR = rendererOf(tBkgNEAR);
    sprBkgCLOSE = rendererOf(tBkgCLOSE);

    auto& prefs = host::prefs();
    // Without a stored choice the first pilot flies.
    if (!prefs.hasKey(data::keys::currentPERSO)) prefs.setInt(data::keys::currentPERSO, 1);
    _Personnality = static_cast<_OrvelPERSO>(prefs.getInt(data::keys::currentPERSO));

    const common::Language lang = language();
    if (auto ships = data::ContainerShip::Load(data::shipCatalogueName(lang))) psc = std::move(*ships);
    currentLevel = prefs.getInt(data::keys::currentLevel);
    if (auto levels = data::Container::Load(data::levelCatalogueName(lang))) pc = std::move(*levels);
    usef = fluid ? fluid->getComponent<useFluid>() : nullptr;
    if (usef) usef->interval = 1;

    for (const PauseText& t : PAUSE_TEXTS) setText(this->*t.field, t.text.in(lang));
    startSequence(playEngineSound());
}

// One step runs per update, picked by the state on entry. A state entered during a step has its
// own step run from the next update on.
void engine::update()
{
    switch (_GameState) {
    case _GameSateFSM::InitLevel: initLevel(); break;
    case _GameSateFSM::waitStart: stepWaitStart(); break;
    case _GameSateFSM::Playing: stepPlaying(); break;
    case _GameSateFSM::Pause: stepPause(); break;
    case _GameSateFSM::Pausing: stepPausing(); break;
    case _GameSateFSM::UnPause: stepUnPause(); break;
    case _GameSateFSM::waitDebriefStart: stepWaitDebriefStart(); break;
    default: break; // None and the declared states: the scene is being left
    }
}

void engine::onApplicationPause(bool pauseStatus)
{
    // The check for Playing matters because btPause is a toggle: called while the game is already
    // paused, it would resume it.
    if (pauseStatus && _GameState == _GameSateFSM::Playing) btPause();
}

// The order counts here. Counters are cleared before objects are placed, the ship exists before
// its profile is applied, and both profiles come before the map, since placing characters needs
// percentPara from the ship's and animalType from the level's. The goals are taken last, from what
// was placed.
void engine::initLevel()
{
    startSequence(showCanvasGeneral());
    percentCanvasGeneralAlpha = 0;
    waitGameState = waitGameLapsRef = READY_SECONDS;
    lvlNbHomme = lvlNbHommeZombie = lvlNbAnimPas = 0;
    tempoPlatformListOld.clear();
    closedRuns.clear();
    Human2::_nbHuman2CatchUp = Human2::_nbHuman2AloneInLevel = Human2::_nbHuman2Zombified = 0;
    Human2::_nbHuman2Sprotch = Human2::_nbHuman2ZC = Human2::_nbHuman2ZSprotch = 0;
    Human2::_nbAnimal2AloneInLevel = Human2::_nbAnimal2CatchUp = 0;
    Human2::_malusTimeInSec = 0;
    visualFeedBackPoints::_waitNext = 0;

    const int pilot = static_cast<int>(_Personnality);
    if (!prefabPlayer.empty()) {
        // Pilots count from 1 and the templates from 0: pilot 1 takes template 0. Out-of-range
        // pilots are clamped, so pilot 5 with three templates takes template 2, and pilot 0 takes
        // template 0.
        std::size_t index = static_cast<std::size_t>(std::min<int>(static_cast<int>(prefabPlayer.size()) - 1, std::max(0, pilot - 1)));
        pl = &host::world().instantiate(*prefabPlayer[index]);
    }
    // A missing ship or profile is logged and the level goes on to its countdown; the later steps
    // check the ship before using it.
    if (!pl || !setupLevelFromProfileShip(pilot, *pl)) host::log("PB INITIALIZATION SHIP IN XML LOAD !");
    if (!setupLevelFromProfile(currentLevel)) host::log("PB INITIALIZATION LEVEL IN XML LOAD !");

    host::Transform* tLimitDownLeft = transformOf("LimitDownLeft");
    host::Transform* tLimitUpRight = transformOf("LimitTopRight");
    if (piskel) {
        auto events = level::scanMap(*piskel, [] { return host::Random::range(0, 3); }, _Personnality == _OrvelPERSO::Ysolde);
        // Placed in the order of the scan, because a closing event joins the ground pieces
        // collected since the previous one.
        for (const level::MapEvent& e : events) placeFromMap(e, tLimitDownLeft, tLimitUpRight);
    }
    host::prefs().setInt(data::keys::MAX(currentLevel), MAX_SCORE_MARK);

    if (host::Camera* cam = host::Camera::main())
        if (auto* follow = cam->gameObject().getComponent<FollowCamera>())
            follow->maxCamY = currentLevel == 0 ? CAM_TOP_TUTORIAL : currentLevel == 1 ? CAM_TOP_LEVEL1 : CAM_TOP_OTHERS;
    setActive(tTuto, currentLevel == 0);

    // Replaces the zeros set by setupLevelFromProfile, so it has to follow the placing. A kind
    // that the map lacks gets a goal of 0, which counts as met from the start.
    _ObjNbZombies = lvlNbHommeZombie;
    _ObjNbGoldCoins = lvlNbCoinGold;
    _ObjNbSilverCoins = lvlNbCoinSilver;
    // One slot for each human and zombie placed, which is known only now. Animals have no slot.
    if (pl)
        if (auto* ship = pl->getComponent<newPlayer>())
            ship->human2Picked.assign(static_cast<std::size_t>(lvlNbHomme + lvlNbHommeZombie), {});
    enterState(_GameSateFSM::waitStart);
}

// Returns null for a template that is not set as well as for an unknown piece; placeFromMap then
// leaves that place empty.
const host::Template* engine::pieceTemplate(level::Piece piece) const
{
    using level::Piece;
    switch (piece) {
    case Piece::Ending1Up: return prefabGroundEnding1Up;
    case Piece::Ending2Up: return prefabGroundEnding2Up;
    case Piece::Ending3Up: return prefabGroundEnding3Up;
    case Piece::Ending1UL: return prefabGroundEnding1UL;
    case Piece::Ending1UR: return prefabGroundEnding1UR;
    case Piece::Ending1DL: return prefabGroundEnding1DL;
    case Piece::Ending1DR: return prefabGroundEnding1DR;
    case Piece::Full1: return prefabGroundFull1;
    case Piece::Full2: return prefabGroundFull2;
    case Piece::Full3: return prefabGroundFull3;
    case Piece::Middle1: return prefabGroundMiddle1;
    case Piece::Middle2: return prefabGroundMiddle2;
    case Piece::Middle3: return prefabGroundMiddle3;
    }
    return nullptr;
}

namespace {

// Three kinds of rock share the first rock template and differ by the movement given to them after
// creation.
struct RockPlacement {
    level::Placed what;
    rockMove move;
};
constexpr RockPlacement FIRST_ROCK_KINDS[] = {
    {level::Placed::RockImmobile, rockMove::IMMOBILE},
    {level::Placed::RockLeft, rockMove::LEFT},
    {level::Placed::RockRight, rockMove::RIGHT},
};

} // namespace

void engine::placeCoin(const host::Template* t, host::Vec3 at, std::int32_t& count, host::Transform* tLimitDownLeft,
                       host::Transform* tLimitUpRight)
{
    // Without a template nothing is made and nothing is counted, so the goal does not ask for a
    // coin that is not there.
    if (!t) return;
    if (coin* c = host::world().instantiate(*t, at).getComponent<coin>()) {
        c->bAI = false;
        c->tLimitDownLeft = tLimitDownLeft;
        c->tLimitUpRight = tLimitUpRight;
        c->fluid = usef;
    }
    ++count;
}

void engine::placeRock(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    for (const RockPlacement& k : FIRST_ROCK_KINDS) {
        if (k.what != e.what) continue;
        // Returns here, since falling out of the loop would put one of the other rocks in its
        // place.
        if (!prefabRock1) return;
        if (Rock* r = host::world().instantiate(*prefabRock1, e.at).getComponent<Rock>()) {
            r->typeRock = k.move;
            r->tLimitDownLeft = tLimitDownLeft;
            r->tLimitUpRight = tLimitUpRight;
        }
        return;
    }
    // The three kinds in the table have returned by now, so what is left is Rock2 or Rock3.
    const host::Template* other = e.what == level::Placed::Rock2 ? prefabRock2 : prefabRock3;
    if (other) host::world().instantiate(*other, e.at);
}

void engine::placeCharacter(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    const bool animal = e.what == level::Placed::Animal, zombie = e.what == level::Placed::Zombie;
    // Humans and zombies come from the same template; bZ tells them apart.
    const host::Template* t = animal ? prefabAnimal2 : prefabHuman2;
    if (!t) return;
    if (Human2* h = host::world().instantiate(*t, e.at).getComponent<Human2>()) {
        h->bAnimal = animal;
        h->bZ = zombie;
        h->animal2Type = animalType;
        // A zombie gets 0 whatever the ship's profile says; humans and animals get the ship's
        // value.
        h->percentPara = zombie ? 0 : percentPara;
        h->fluid = usef;
        h->tPlayer = pl ? &pl->transform() : nullptr;
        h->tLimitDownLeft = tLimitDownLeft;
        h->tLimitUpRight = tLimitUpRight;
    }
    // The conditional picks the counter itself, and the increment applies to it. Animals are
    // tested first, then zombies, and the rest are humans.
    ++(animal ? lvlNbAnimPas : zombie ? lvlNbHommeZombie : lvlNbHomme);
}

void engine::placeFromMap(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    using Kind = level::MapEvent::Kind;
    // This event places nothing: it ends the row of ground pieces gathered so far.
    if (e.kind == Kind::CloseRun) return generatePlatformOld();
    if (e.kind == Kind::Unknown) return host::log("found UNKNOWN piskel: " + e.key);
    switch (e.what) {
    case level::Placed::Ground:
        if (const host::Template* t = pieceTemplate(e.piece)) {
            host::GameObject& piece = host::world().instantiate(*t, e.at);
            // Kept until the closing event, because the two ends of a row are known only when it
            // is complete.
            if (e.joinsRun) tempoPlatformListOld.emplace_back(&piece);
        }
        break;
    case level::Placed::Ship:
        if (pl) {
            pl->transform().setPosition(e.at);
            // The body is moved along with the transform, so both agree on the starting place.
            if (auto* body = pl->getComponent<host::physics::Rigidbody2D>()) body->setPosition(e.at.xy());
            if (usef) {
                // The ship takes slot 0, which must exist before it is written. Sources already in
                // the list keep their slots.
                if (usef->tEnergySources.empty()) usef->tEnergySources.resize(1);
                usef->tEnergySources[0] = &pl->transform();
                // Switched on once the source is in place, so the fluid does not start without the
                // ship.
                usef->setEnabled(true);
            }
            if (host::Camera* cam = host::Camera::main())
                if (auto* follow = cam->gameObject().getComponent<FollowCamera>()) follow->target = pl;
        }
        break;
    case level::Placed::CoinGold: placeCoin(prefabCoinGold, e.at, lvlNbCoinGold, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::CoinSilver: placeCoin(prefabCoinSilver, e.at, lvlNbCoinSilver, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::RockImmobile:
    case level::Placed::RockLeft:
    case level::Placed::RockRight:
    case level::Placed::Rock2:
    case level::Placed::Rock3: placeRock(e, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::Human:
    case level::Placed::Zombie:
    case level::Placed::Animal: placeCharacter(e, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::Hook:
        if (prefabHookInLevel) tHookInLevel = &host::world().instantiate(*prefabHookInLevel, e.at);
        break;
    }
}

namespace {

// Tells the piece's wall how far its platform reaches. Pieces without that child, or whose child
// has no Rock, are left alone.
void setPlatformRange(host::GameObject& piece, float xMin, float xMax)
{
    host::GameObject* wall = piece.findChild("collWallHuman");
    Rock* rock = wall ? wall->getComponent<Rock>() : nullptr;
    if (!rock) return;
    rock->platformXMin = xMin;
    rock->platformXMax = xMax;
}

// The end piece is made at the replaced piece's place, as its child, then set free keeping
// its world placement before the replaced one goes.
void replacePiece(host::GameObject*& piece, const host::Template* by)
{
    // With no end template the original piece stays in the row.
    if (!by) return;
    host::GameObject& fresh = host::world().instantiate(*by, piece->transform().position(), 0, piece);
    fresh.setParent(nullptr, true);
    host::world().destroy(*piece);
    // The reference points into the caller's row, so the range set afterwards reaches the new
    // piece and not the destroyed one.
    piece = &fresh;
}

} // namespace

// Turns the collected pieces into one platform. With pieces at x = 10, 12 and 14, the first and
// last are swapped for end pieces, the three get the range 10 to 14, and the row is recorded as
// 10, 14 and 3 pieces.
void engine::generatePlatformOld()
{
    std::vector<host::GameObject*> run;
    for (auto& r : tempoPlatformListOld)
        if (r) run.push_back(r.get());
    // Cleared before the early return, so the next row starts empty in either case.
    tempoPlatformListOld.clear();
    if (run.empty()) return;
    // Measured before the swap, while the original pieces are still there.
    const float xFirst = run.front()->transform().position().x, xLast = run.back()->transform().position().x;
    // A lone piece keeps its look, as it cannot be both a left and a right end.
    if (run.size() > 1) {
        replacePiece(run.front(), prefabGroundLeft);
        replacePiece(run.back(), prefabGroundRight);
    }
    for (host::GameObject* piece : run) setPlatformRange(*piece, xFirst, xLast);
    closedRuns.push_back({xFirst, xLast, static_cast<int>(run.size())});
}

// Pairs each template with its field name. Unset templates are listed too, with a null pointer, so
// a caller must check before use.
std::vector<std::pair<std::string_view, const host::Template*>> engine::templateFields() const
{
    std::vector<std::pair<std::string_view, const host::Template*>> fields{
        {"prefabGroundEnding1Up", prefabGroundEnding1Up}, {"prefabGroundEnding2Up", prefabGroundEnding2Up},
        {"prefabGroundEnding3Up", prefabGroundEnding3Up}, {"prefabGroundEnding1UL", prefabGroundEnding1UL},
        {"prefabGroundEnding1UR", prefabGroundEnding1UR}, {"prefabGroundEnding1DL", prefabGroundEnding1DL},
        {"prefabGroundEnding1DR", prefabGroundEnding1DR}, {"prefabGroundFull1", prefabGroundFull1},
        {"prefabGroundFull2", prefabGroundFull2},         {"prefabGroundFull3", prefabGroundFull3},
        {"prefabGroundMiddle1", prefabGroundMiddle1},     {"prefabGroundMiddle2", prefabGroundMiddle2},
        {"prefabGroundMiddle3", prefabGroundMiddle3},     {"prefabGroundLeft", prefabGroundLeft},
        {"prefabGroundRight", prefabGroundRight},         {"prefabCoinGold", prefabCoinGold},
        {"prefabCoinSilver", prefabCoinSilver},           {"prefabHuman2", prefabHuman2},
        {"prefabAnimal2", prefabAnimal2},                 {"prefabRock1", prefabRock1},
        {"prefabRock2", prefabRock2},                     {"prefabRock3", prefabRock3},
        {"prefabHookInLevel", prefabHookInLevel},
    };
    // The ships share one name, in the order of prefabPlayer.
    for (const host::Template* ship : prefabPlayer) fields.emplace_back("prefabPlayer", ship);
    return fields;
}

bool engine::setupLevelFromProfileShip(std::int32_t perso, host::GameObject& newplayer)
{
    // Checked before the ship is touched: on false it keeps the values it was made with.
    if (!psc || !psc->ProfilShips || perso < 0 || perso >= static_cast<std::int32_t>(psc->ProfilShips->size())) return false;
    // The pilot number is used as it is, without the minus 1 that picks the ship's template, so
    // record 0 is not the first pilot's.
    const data::ProfilShip& R = (*psc->ProfilShips)[static_cast<std::size_t>(perso)];
    if (auto* S = newplayer.getComponent<newPlayer>()) {
        S->eng = this;
        S->centerZone = R.centerZone;
        S->attackAngle = R.AngleAttaque;
        S->power = R.power;
        S->percentChoc = R.percentChoc;
        // Runs from 65 to 150: 0.4 gives 65 + 34 = 99, anything above 1 counts as 1, and a
        // negative value gives 65.
        S->valueLimitFromPercentChoc = R.percentChoc >= 0 ? 65 + 85 * std::min(R.percentChoc, 1.0f) : 65;
    }
    // Kept for placeCharacter, which runs later and hands it to humans and animals.
    percentPara = R.percentPara;
    if (auto* body = newplayer.getComponent<host::physics::Rigidbody2D>()) {
        body->setMass(R.RgB2D_Mass);
        body->setLinearDrag(R.RgB2D_Drag);
        body->setGravityScale(R.RgB2D_GravityScale);
    }
    targetScaleNP = 1;
    return true;
}

// Applies the level's record to the texts, backgrounds, music, light, map and clock. A number
// outside the catalogue returns false before anything is changed.
bool engine::setupLevelFromProfile(std::int32_t curlev)
{
    if (!pc || !pc->Profils || curlev < 0 || curlev >= static_cast<std::int32_t>(pc->Profils->size())) return false;
    const data::Profil& P = (*pc->Profils)[static_cast<std::size_t>(curlev)];
    const std::string name = P.name.value_or("");
    for (host::Text* t : {txtTextDynMissionConfirmMainMenu, txtTextDynMissionConfirmReplay, txtTextDynMission}) setText(t, name);
    setText(txtPauseMonologue, P.Objective2);
    const auto pilot = static_cast<std::size_t>(_Personnality);
    // The opening dialog belongs to the pilot, so it comes from the ship catalogue and is left
    // alone when that has no such record.
    if (psc && psc->ProfilShips && pilot < psc->ProfilShips->size())
        setText(textDialog, (*psc->ProfilShips)[pilot].dialog.value_or(""));

    struct Layer {
        host::SpriteRenderer* renderer;
        const std::string& image;
    };
    // An unset renderer is skipped without loading its image.
    for (const Layer& l : {Layer{sprBkgFAR, P.BkgFAR}, Layer{sprBkgNEAR, P.BkgNEAR}, Layer{sprBkgCLOSE, P.BkgCLOSE}})
        if (l.renderer) l.renderer->sprite = host::loadSprite("BackgroundsPNG/" + l.image);

    if (audioMusic) {
        audioMusic->setClip(host::audio::Clip::fromResource("BackgroundMusics/" + P.BkgMusic, host::audio::Clip::Loading::Streamed));
        audioMusic->setLoop(true);
    }
    // The music starts silent and mix raises it from -80 towards 0 over the following frames. The
    // mixer is set before the clip plays, or its first moments would sound at the old level.
    audioMixerVolumeTargetSpeed = START_FADE_SPEED;
    audioMixerVolume = -80;
    audioMixerVolumeTarget = 0;
    setMixer(-80, -80);
    if (audioMusic) audioMusic->play();

    auto fitterOf = [](host::GameObject* o) { return o ? o->getComponent<FullscreenSprite>() : nullptr; };
    fullSSFAR = fitterOf(tBkgFAR);
    fullSSNEAR = fitterOf(tBkgNEAR);
    fullSSCLOSE = fitterOf(tBkgCLOSE);
    // Recalculated after the new sprites are in place, not before.
    for (FullscreenSprite* f : {fullSSFAR, fullSSNEAR, fullSSCLOSE})
        if (f) f->RecalcBkg();

    if (lightLevel) lightLevel->color = {P.LightR, P.LightG, P.LightB, 1};
    if (usef) {
        usef->lightR = usef->lightG = usef->lightB = 1;
        usef->animR = usef->animG = usef->animB = FLUID_CHANNEL;
    }

    // Emptied first, so a map that fails to load leaves none behind and initLevel places nothing
    // from an earlier one.
    piskel.reset();
    if (auto image = host::loadTexture("piskelLevelsPNG/" + P.Piskel)) piskel = pixelMapOf(*image);

    lapsInRed = 0;
    _ObjNbGoldCoins = _ObjNbSilverCoins = _ObjNbZombies = 0;
    Human2::_malusTimeInSec = 0;
    scoreTimeInSecOld = 0;
    if (textTime2) {
        textTime2->color = TIMER_YELLOW;
        textTime2->text = typedReadyWord(READY.in(language()));
        textTime2->transform().setLocalScale({1.25f, 1.25f, 1});
    }
    // A time of zero or less in the record means the default, as the clock would otherwise run out
    // at once.
    scoreTimeInSec = P.TimeInSec > 0 ? P.TimeInSec : DEFAULT_TIME_IN_SEC;
    animalType = P.AnimalType;
    coin::_nbSilverCatch = coin::_nbGoldCatch = 0;
    _CptNbLandings = _CptNbHits = 0;
    return true;
}

// Moves the level by a share of the distance left, so it changes fast at first and then ever more
// slowly. From -80 to 0 at speed 0.5, a frame of 0.02 seconds covers 1 percent and gives -79.2.
void engine::mix()
{
    if (audioMixerVolumeTarget == audioMixerVolume) return;
    // Held at 1 at most, so one long frame lands on the target and does not shoot past it.
    float t = std::clamp(host::Time::deltaTime() * audioMixerVolumeTargetSpeed, 0.0f, 1.0f);
    audioMixerVolume += (audioMixerVolumeTarget - audioMixerVolume) * t;
    setMixer(audioMixerVolume, audioMixerVolume);
}

void engine::stepWaitStart()
{
    mix();
    if (waitGameState > 0) {
        waitGameState -= host::Time::deltaTime();
        // The word swells and settles. With 2 seconds left the sine gives 1.14, the peak of 1.25
        // comes at about 1.57, and below about 0.93 the result would drop under 1 and is held
        // there.
        setScale(textTime2, std::max(1.25f * std::sin(waitGameState), 1.0f));
    }
    // A test of its own and not an else, so the frame that uses up the wait also starts the play.
    if (waitGameState <= 0) {
        waitGameState = 0;
        setScale(textTime2, 1);
        setActive(UIs, true);
        // The ship settling onto its start during the countdown is neither a landing nor a hit.
        _CptNbLandings = _CptNbHits = 0;
        enterState(_GameSateFSM::Playing);
    }
}

void engine::stepPlaying()
{
    mix();
    // Returns before the clock is touched, so the frame that pauses costs no time.
    if (host::Input::backReleased()) return btPause();
    const float dt = host::Time::deltaTime();
    // Kept for showTime, which compares the two values to notice a new second.
    scoreTimeInSecOld = scoreTimeInSec;
    // Penalties collected since the last frame come off together with the frame's time: 30 seconds
    // with a penalty of 5 and a frame of 0.02 leave 24.98. The sum is then cleared, so it is
    // charged once.
    scoreTimeInSec -= dt + Human2::_malusTimeInSec;
    if (Human2::_malusTimeInSec > 0) lapsInRed = PENALTY_FLASH_SECONDS;
    Human2::_malusTimeInSec = 0;
    // The level ends at -1, not at 0, which leaves the time-up message on screen for about a
    // second. The clock is then set to 0, so the stored extra time is not negative.
    if (scoreTimeInSec <= -1) {
        scoreTimeInSec = 0;
        if (textTime2) textTime2->text = std::string(TIME_UP.in(language()));
        // Leaves before the goal check, which could otherwise end the same level a second time.
        return EndOfLevel();
    }
    showTime(dt);
    flashPenalty(dt);
    if (stageClear()) {
        if (textTime2) textTime2->text = std::string(STAGE_CLEAR.in(language()));
        EndOfLevel();
    }
}

void engine::showTime(float dt)
{
    if (!textTime2) return;
    const int S = ceilToInt(scoreTimeInSec), S0 = ceilToInt(scoreTimeInSecOld);
    // True in the frame where the rounded-up time drops by one: from 20.01 to 19.99 it goes from
    // 21 to 20. The text is rewritten then and not in each frame.
    const bool newSecond = S0 == S + 1;
    constexpr int lastSeconds = 11;
    // From 10 down the clock shows a bare number that jumps to double size with each second; from
    // 11 up it shows minutes and seconds.
    if (S < lastSeconds) {
        if (newSecond) {
            textTime2->transform().setLocalScale({2, 2, 1});
            textTime2->text = std::to_string(S);
        } else {
            float s = textTime2->transform().localScale().x;
            // Shrinks back towards 1 between seconds: at 0.02 seconds a frame, a scale of 2
            // becomes 1.96. The share is capped at 1, so a long frame stops at normal size.
            setScale(textTime2, s + (1 - s) * std::min(2 * dt, 1.0f));
        }
        if (textTime2->text == "0") textTime2->text = std::string(TIME_UP_AT_ZERO.in(language()));
    } else if (newSecond) {
        textTime2->text = minutesSeconds(S);
    }
}

// Blinks the clock after a penalty, changing colour each tenth of a second. With 1.45 left, the
// rounded-up 15 is odd and gives red; with 1.35 left, 14 gives yellow.
void engine::flashPenalty(float dt)
{
    if (lapsInRed <= 0) return;
    lapsInRed -= dt;
    host::Color c = TIMER_YELLOW;
    // The last step takes yellow, so the clock is not left red.
    if (lapsInRed < 0) lapsInRed = 0;
    else if (ceilToInt(10 * lapsInRed) % 2 == 1) c = TIMER_RED;
    if (textTime2) textTime2->color = c;
}

// Needs no human or animal still alone, the placed coins caught and the zombies dealt with.
// Subtracting the humans who were turned raises the number needed: with two zombies placed and one
// human turned, the two zombie counters must add up to 3.
bool engine::stageClear() const
{
    return Human2::_nbHuman2AloneInLevel == 0 && Human2::_nbAnimal2AloneInLevel == 0 && coin::_nbGoldCatch >= _ObjNbGoldCoins &&
           coin::_nbSilverCatch >= _ObjNbSilverCoins &&
           Human2::_nbHuman2ZC + Human2::_nbHuman2ZSprotch - Human2::_nbHuman2Zombified >= _ObjNbZombies;
}

// Runs over one or more frames. The first opens the overlay and stops time, and the following ones
// wait for _bShown. The overlay being active marks the opening as done, so the voice and the setup
// are not repeated.
void engine::stepPause()
{
    if (!hudPause || !hudPause->activeSelf()) {
        host::Time::setTimeScale(0);
        // A scene without the overlay pauses at once.
        if (hudPause) hudPause->setActive(true);
        else _bShown = true;
        if (grBtPause) grBtPause->gameObject().setActive(true);
        for (host::CanvasGroup* g : {grBtConfirmReplay, grBtConfirmMainMenu})
            if (g) g->gameObject().setActive(false);
        // Pilot 1 speaks with voice 0. Pilot 0 would give -1, which turns into a huge index and
        // fails the size check.
        const auto voice = static_cast<std::size_t>(static_cast<int>(_Personnality) - 1);
        if (voice < audioSelectPerso.size() && audioSelectPerso[voice]) audioSelectPerso[voice]->play();
    }
    if (!_bShown) return;
    auto& mixer = host::audio::Mixer::instance();
    // Read before the levels are lowered, because stepUnPause restores these values.
    oldVolumeMusic = mixer.getFloat(musicParam).value_or(0);
    oldVolumeFX = mixer.getFloat(fxParam).value_or(0);
    // After the pause, mix goes on from this value towards its target.
    audioMixerVolume = -20;
    setMixer(-20, -80); // music ducked, effects silenced
    enterState(_GameSateFSM::Pausing);
}

void engine::stepPausing()
{
    if (host::Input::backReleased()) btPause();
}

void engine::stepUnPause()
{
    // Without an overlay the flag is dropped here; with one, the step waits until it is dropped
    // elsewhere.
    if (!hudPause) _bShown = false;
    if (_bShown) return;
    // Time restarts only once the overlay is gone, so the game does not move behind it.
    host::Time::setTimeScale(1);
    setActive(hudPause, false);
    setMixer(oldVolumeMusic, oldVolumeFX);
    enterState(_GameSateFSM::Playing);
}

// A toggle for the button, the back key and the system's pause. In the states between, Pause and
// UnPause, it does nothing, so a second press cannot cut a change short.
void engine::btPause()
{
    if (_GameState == _GameSateFSM::Playing) {
        enterState(_GameSateFSM::Pause);
        if (audioBtSelect) audioBtSelect->play();
    } else if (_GameState == _GameSateFSM::Pausing) {
        enterState(_GameSateFSM::UnPause);
        if (audioBtCancel) audioBtCancel->play();
    }
}

// Called from stepPlaying when the time is up or the goals are met. Leaving Playing stops the
// clock and keeps it from being called again. The ship's growth, the music fade and the wait are
// set up here and carried out by stepWaitDebriefStart.
void engine::EndOfLevel()
{
    startSequence(hideCanvasGeneral());
    enterState(_GameSateFSM::waitDebriefStart);
    waitGameState = END_SECONDS;
    if (pl) pl->setLayer(SHIP_LAYER_AFTER_END);
    hookLeavesWithShip();
    targetScaleNP = END_SHIP_SCALE;
    audioMixerVolumeTarget = -80;
    audioMixerVolumeTargetSpeed = END_FADE_SPEED;
    if (audioBronzeMedalForEndLevel) audioBronzeMedalForEndLevel->play();
}

// The ship leaving the level takes nothing more with its hook, and the hook goes along
// meeting nothing: a chain caught under a ledge would hold the ship down.
void engine::hookLeavesWithShip()
{
    const newPlayer* ship = pl ? pl->getComponent<newPlayer>() : nullptr;
    // A ship without a complete hook has nothing to release.
    if (!ship || !ship->GOHooker || !ship->GOWholeHook) return;
    if (auto* circle = ship->GOHooker->getComponent<host::physics::CircleCollider2D>()) circle->setEnabled(false);
    for (host::Transform* piece : ship->GOWholeHook->transform().children()) piece->gameObject().setLayer(SHIP_LAYER_AFTER_END);
}

void engine::stepWaitDebriefStart()
{
    const float dt = host::Time::deltaTime();
    if (pl) {
        float s = pl->transform().localScale().x;
        // Closes a share of the gap to 1.5 in each frame, so the growth slows as it nears the end
        // size.
        s += (targetScaleNP - s) * std::min(dt, 1.0f);
        pl->transform().setLocalScale({s, s, 1});
    }
    mix();
    if (waitGameState > 0) {
        waitGameState -= dt;
        // The hum sequence keeps running and brings its volume down to this.
        _targetEngineCurve = 0;
        return;
    }
    // Stored before the state becomes None, because hideCanvasGeneral takes that state as the sign
    // to load the debriefing scene.
    storeTallies();
    enterState(_GameSateFSM::None);
}

// Saves the results under keys of the current level. The time left is rounded up, so 12.3 is
// stored as 13. The damage and landing tallies hold plain counts, where 0 means that none
// happened.
void engine::storeTallies()
{
    using data::keys::Tally;
    const std::pair<Tally, std::int32_t> tallies[] = {
        {Tally::Human, Human2::_nbHuman2CatchUp},   {Tally::Animal, Human2::_nbAnimal2CatchUp},
        {Tally::ZSprotch, Human2::_nbHuman2ZSprotch}, {Tally::ZCatch, Human2::_nbHuman2ZC},
        {Tally::GoldCoin, coin::_nbGoldCatch},      {Tally::ExtraTime, ceilToInt(scoreTimeInSec)},
        {Tally::NoDamage, _CptNbHits},              {Tally::NoLanding, _CptNbLandings},
    };
    for (const auto& [tally, value] : tallies) host::prefs().setInt(data::keys::tally(tally, currentLevel), value);
}

host::Sequence engine::playEngineSound()
{
    // The ceiling of 0 or -80 from the preferences is below 4, so the ceiling is what gets set.
    host::audio::Mixer::instance().setFloat(fxParam, std::min(audioMixerVolumeFromPauseFX, ENGINE_HUM_FX_LEVEL));
    float h = 0;
    // Has no end of its own: it follows _targetEngineCurve for as long as the sequence is kept
    // running.
    for (;;) {
        float step = ENGINE_HUM_RATE * host::Time::deltaTime();
        // Steps towards the target from either side and stops on it: from 0.95 with a step of 0.2
        // and a target of 1 it gives 1, not 1.15. While time is stopped the step is 0 and the
        // volume holds.
        h = h < _targetEngineCurve ? std::min(h + step, _targetEngineCurve) : std::max(h - step, _targetEngineCurve);
        if (audioEngine) audioEngine->setVolume(h);
        co_await host::nextFrame();
    }
}

host::Sequence engine::showCanvasGeneral()
{
    if (GOFadeIn) {
        // The parent is switched on first, since a child of an inactive object does not run.
        if (host::GameObject* fader = GOFadeIn->parent()) fader->setActive(true);
        if (auto* fade = GOFadeIn->getComponent<FadeInGame>()) {
            fade->bPong = true;
            fade->laps = fade->lapsRef;
        }
    }
    percentCanvasGeneralAlpha = 0;
    // Brings the canvas in over one second of game time; the cap makes it end at exactly 1.
    while (percentCanvasGeneralAlpha < 1) {
        percentCanvasGeneralAlpha = std::min(percentCanvasGeneralAlpha + host::Time::deltaTime(), 1.0f);
        if (grCanvasGeneral) grCanvasGeneral->alpha = percentCanvasGeneralAlpha;
        co_await host::nextFrame();
    }
}

// Takes about as long as the six seconds of stepWaitDebriefStart: four of waiting, one fading the
// canvas and one fading the sound. It then waits for that step to finish, whichever of the two is
// done first.
host::Sequence engine::hideCanvasGeneral()
{
    co_await host::seconds(2.5);
    co_await host::seconds(1.5);
    if (GOFadeIn) {
        if (host::GameObject* fader = GOFadeIn->parent()) fader->setActive(true);
        if (auto* fade = GOFadeIn->getComponent<FadeInGame>()) {
            fade->bPong = false;
            fade->laps = fade->lapsRef;
        }
    }
    percentCanvasGeneralAlpha = 1;
    // Stops early if the state is already None.
    while (percentCanvasGeneralAlpha != 0 && _GameState != _GameSateFSM::None) {
        percentCanvasGeneralAlpha = std::max(percentCanvasGeneralAlpha - host::Time::deltaTime(), 0.0f);
        if (grCanvasGeneral) grCanvasGeneral->alpha = percentCanvasGeneralAlpha;
        co_await host::nextFrame();
    }
    const float V = audioMixerVolume;
    // Used again as a plain countdown from 1 to 0 for the sound; the canvas is not touched here.
    percentCanvasGeneralAlpha = 1;
    audioMixerVolumeTarget = -80;
    while (percentCanvasGeneralAlpha != 0) {
        percentCanvasGeneralAlpha = std::max(percentCanvasGeneralAlpha - host::Time::unscaledDeltaTime(), 0.0f);
        // Worked out from V each time, so what mix does meanwhile does not add up. From -40,
        // halfway through gives -60.
        audioMixerVolume = V + (audioMixerVolumeTarget - V) * (1 - percentCanvasGeneralAlpha);
        setMixer(audioMixerVolume, audioMixerVolume);
        co_await host::nextFrame();
    }
    // The debrief reads the tallies when it starts: they are stored first.
    co_await host::until([] { return _GameState == _GameSateFSM::None; });
    auto op = host::scenes().loadAsync(debriefScene);
    // If no load could be started, the sequence ends here.
    if (!op) co_return;
    auto loaded = [op] { return op->isDone; };
    co_await host::until(loaded);
}
