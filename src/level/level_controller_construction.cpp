/*
 * Turns a level record, a ship record and a pixel map into a populated scene. start() loads both
 * catalogues and settles which pilot flies; initLevel() then makes the ship, applies the ship
 * record, applies the level record and builds the map, in that order, because each step reads
 * fields the earlier ones set. The map becomes a list of events which placeFromMap() hands to the
 * placing methods, and these raise the counts that later become the level's targets. Ground pieces
 * gather in tempoPlatformListOld until a closing event turns them into one platform. Several
 * counters are statics of Character and Coin, so they are reset here by hand for each level.
 */
#include "level/level_controller.hpp"

#include "common/scene_names.hpp"

#include <algorithm>
#include <cmath>

#include "common/layers.hpp"
#include "data/catalogue_names.hpp"
#include "data/keys.hpp"
#include "fluid/fluid_field.hpp"
#include "host/audio/clip.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/physics/body.hpp"
#include "host/render/camera.hpp"
#include "host/render/light.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/group.hpp"
#include "host/ui/world_text.hpp"
#include "level/follow_camera.hpp"
#include "level/fullscreen_sprite.hpp"
#include "level/level_controller_parts.hpp"
#include "level/level_controller_texts.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"
#include "population/points_popup.hpp"
#include "ship/ship.hpp"

using namespace level;

namespace {

// Seeds both waitGameState and waitGameLapsRef in initLevel().
constexpr float READY_SECONDS = 2;
// Stands in when the level record gives a time of zero or less.
constexpr float DEFAULT_TIME_IN_SEC = 22.22f;
constexpr std::int32_t MAX_SCORE_MARK = 3000;
constexpr float START_FADE_SPEED = 0.5f;
// Its record is not checked again after the switch, so setupLevelFromProfileShip() still has to
// test its own index.
constexpr PilotId FALLBACK_PILOT = PilotId::Orvel;

// Each colour channel of the fluid, by the drawing's parameter: a near-white smoke.
const common::KeyedCurve FLUID_CHANNEL{{0, 1}, {0.25f, 0.96f}, {0.75f, 1}, {1, 0.95f}};

// A far backdrop darker than this (mean linear luminance) is a night sky: zombies, dark green
// by day, are drawn a lighter shade over it so they stand out as well as by day.
constexpr float NIGHT_SKY_LUMINANCE = 0.15f;
constexpr float ZOMBIE_NIGHT_INTENSITY = 2.2f;
// Kept green: the lift leans away from red and blue.
const host::Color ZOMBIE_NIGHT_TINT{0.75f, 1, 0.7f, 1};
// One pixel in four is read along each axis, so a sixteenth of the image: 1920 by 1080 gives 480 ×
// 270 = 129,600 samples.
constexpr int SKY_SAMPLE_STEP = 4;

// Mean of the sampled pixels' luminance, from 0 to 1, with alpha ignored. A uniform grey of 100
// gives about 0.13 and counts as night, while a grey of 128 gives about 0.22 and counts as day.
float meanLuminance(const host::Texture& t)
{
    // Undoes the sRGB encoding, linear near black and a power curve above, since the luminance
    // weights below apply to linear light.
    const auto linear = [](std::uint8_t c) {
        const float v = static_cast<float>(c) / 255;
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    double sum = 0;
    int n = 0;
    for (int y = 0; y < t.height(); y += SKY_SAMPLE_STEP)
        for (int x = 0; x < t.width(); x += SKY_SAMPLE_STEP, ++n) {
            const host::Rgba8 p = t.at(x, y);
            sum += 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
        }
    // An empty texture yields 1, which reads as a bright sky and leaves the zombies' look alone.
    return n ? static_cast<float>(sum / n) : 1;
}

// Returns the lighter material for a night sky, or null for a bright or missing backdrop. The
// caller stores the result either way, so a day level also clears the look a night level set
// before it.
std::shared_ptr<host::Material> zombieLookUnder(const host::SpriteRenderer* far)
{
    if (!far || !far->sprite.texture || meanLuminance(*far->sprite.texture) >= NIGHT_SKY_LUMINANCE) return nullptr;
    auto look = std::make_shared<host::Material>();
    look->setFloat("_Intensity", ZOMBIE_NIGHT_INTENSITY);
    look->setColor("_Color", ZOMBIE_NIGHT_TINT);
    return look;
}

// Camera ceiling by level number; every other level reaches the top of the map.
constexpr float CAM_TOP_TUTORIAL = 0, CAM_TOP_LEVEL1 = -195, CAM_TOP_OTHERS = 335;

// "%" in the ready word wraps what came before it between line breaks.
std::string typedReadyWord(std::string_view word)
{
    // Each "%" wraps all the text gathered so far, not just the last part: "A%B" becomes a line
    // break, "A", a line break, "B".
    std::string out;
    for (char c : word) {
        if (c == '%') out = "\n" + out + "\n";
        else out += c;
    }
    return out;
}

// Copies the texture row by row, so the pixel at column c of row r ends up at index r × width + c.
level::PixelMap pixelMapOf(const host::Texture& t)
{
    level::PixelMap m;
    m.width = t.width();
    m.height = t.height();
    // Both factors are widened before the product, so a large image does not overflow int.
    m.pixels.reserve(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
    for (int r = 0; r < m.height; ++r) {
        for (int c = 0; c < m.width; ++c) {
            const host::Rgba8& p = t.at(c, r);
            m.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    return m;
}

// Null when the scene has no object of that name; the placing methods pass such a null limit on
// unchanged.
host::Transform* transformOf(const char* name)
{
    host::GameObject* o = host::world().find(name);
    return o ? &o->transform() : nullptr;
}

} // namespace

// Prepares what does not depend on the level record: settings, scene lookups, pilot and
// catalogues. Placing objects is left to initLevel().
void LevelController::start()
{
    // A level left from its pause (replay, menu) left the overlay shown: this one starts hidden.
    isShown = false;
    setSoundAndMusic();
    host::Input::setKeepAwake(true);
    // Taken before the level record is applied, because setupLevelFromProfile() scales the clock
    // by this assist.
    assist = data::Assist::current();
    assisted = assist.any();
    host::Time::setTimeScale(assist.timeScale());
    if (grPleaseWaitLoading) grPleaseWaitLoading->gameObject().setActive(false);
    enterState(GameState::InitLevel);
    setActive(UIs, true);
    setActive(hudPause, false);

    // The light and the backdrop renderers are looked up once here; setupLevelFromProfile()
    // recolours the light and swaps the sprites through these pointers, skipping those that are
    // null.
    if (host::GameObject* light = host::world().find("LevelDirectionalLight")) lightLevel = light->getComponent<host::Light>();
    auto rendererOf = [](host::GameObject* o) { return o ? o->getComponent<host::SpriteRenderer>() : nullptr; };
    farBackdropSprite = rendererOf(farBackdrop);
    nearBackdropSprite = rendererOf(nearBackdrop);
    closeBackdropSprite = rendererOf(closeBackdrop);

    auto& prefs = host::prefs();
    // With no stored choice, pilot 1 is written back to the preferences, so later reads find a
    // key.
    if (!prefs.hasKey(data::keys::currentPERSO)) prefs.setInt(data::keys::currentPERSO, 1);
    currentPilot = static_cast<PilotId>(prefs.getInt(data::keys::currentPERSO));

    const common::Language lang = language();
    // A failed load leaves psc empty, which flyable() and the setup methods test for.
    if (auto ships = data::ShipCatalogue::load(data::shipCatalogueName(lang))) psc = std::move(*ships);
    // Must follow the catalogue load, since the stored number is checked against its records. The
    // fallback changes currentPilot for this level but not the stored preference.
    if (!flyable(currentPilot)) {
        host::logError("No ship for the stored pilot " + std::to_string(static_cast<int>(currentPilot)) + ": pilot " +
                       std::to_string(static_cast<int>(FALLBACK_PILOT)) + " flies instead");
        currentPilot = FALLBACK_PILOT;
    }
    currentLevel = prefs.getInt(data::keys::currentLevel);
    if (auto levels = data::LevelCatalogue::load(data::levelCatalogueName(lang))) pc = std::move(*levels);
    usef = fluid ? fluid->getComponent<FluidField>() : nullptr;
    if (usef) usef->interval = 1;

    texts::setPauseTexts(*this, lang);
    startSequence(playEngineSound());
}

// A pilot whose ship record the catalogue holds (a missing catalogue is reported on its own).
bool LevelController::flyable(PilotId pilot) const
{
    // Records are indexed directly by pilot number and 0 means no pilot, so a catalogue of 8
    // records accepts 1 to 7. Without a catalogue, any number from 1 up passes.
    const int p = static_cast<int>(pilot);
    return p >= 1 && (!psc || !psc->ProfilShips || p < static_cast<int>(psc->ProfilShips->size()));
}

// Builds the level and ends in one of two ways: waitStart when the map was built, or the return to
// the menu when it was refused.
void LevelController::initLevel()
{
    startSequence(showCanvasGeneral());
    percentCanvasGeneralAlpha = 0;
    waitGameState = waitGameLapsRef = READY_SECONDS;
    humanCount = zombieCount = animalCount = 0;
    tempoPlatformListOld.clear();
    closedRuns.clear();
    // These are static and outlive the scene, so without the reset a replay would start with the
    // last play's tallies.
    Character::humanCatchUpCount = Character::humanAloneInLevelCount = Character::humanZombifiedCount = 0;
    Character::humanSquashCount = Character::humanZombieCatchCount = Character::humanZombieSquashCount = 0;
    Character::animalAloneInLevelCount = Character::animalCatchUpCount = 0;
    Character::malusTimeInSec = 0;
    PointsPopup::waitNext = 0;

    const int pilot = static_cast<int>(currentPilot);
    if (!playerTemplate.empty()) {
        // Pilot 1 takes template 0, and the index is clamped at both ends: with 5 templates, pilot
        // 7 gets index 4 and pilot 0 gets index 0.
        std::size_t index = static_cast<std::size_t>(std::min<int>(static_cast<int>(playerTemplate.size()) - 1, std::max(0, pilot - 1)));
        pl = &host::world().instantiate(*playerTemplate[index]);
    }
    // Comes before the map is built because it sets percentPara, which placeCharacter() copies
    // into the characters. A failure is logged and construction goes on.
    if (!pl || !setupLevelFromProfileShip(pilot, *pl)) host::log("PB INITIALIZATION SHIP IN XML LOAD !");
    // Loads piskel and animalType, both needed by buildMap(). If the level is not in the catalogue
    // nothing is loaded, and a controller that has no map yet then refuses to build.
    const bool inCatalogue = setupLevelFromProfile(currentLevel);
    if (!inCatalogue) host::log("PB INITIALIZATION LEVEL IN XML LOAD !");

    host::Transform* tLimitDownLeft = transformOf("LimitDownLeft");
    host::Transform* tLimitUpRight = transformOf("LimitTopRight");
    const std::optional<std::string> refusal = buildMap(tLimitDownLeft, tLimitUpRight);
    // Only a level the catalogue holds has a key: a hand-edited "currentLevel" writes no junk.
    if (inCatalogue) host::prefs().setInt(data::keys::MAX(currentLevel), MAX_SCORE_MARK);

    if (host::Camera* cam = host::Camera::main())
        if (auto* follow = cam->gameObject().getComponent<FollowCamera>())
            follow->maxCamY = currentLevel == 0 ? CAM_TOP_TUTORIAL : currentLevel == 1 ? CAM_TOP_LEVEL1 : CAM_TOP_OTHERS;
    setActive(tTuto, currentLevel == 0);

    // Copied after the build, when the counts are complete; setupLevelFromProfile() zeroed these
    // targets earlier.
    targetZombies = zombieCount;
    targetGoldCoins = goldCoinCount;
    targetSilverCoins = silverCoinCount;
    // One empty slot per human and zombie on the map; animals get none. It has to wait for the
    // build, which supplies the counts.
    if (pl)
        if (auto* ship = pl->getComponent<Ship>())
            ship->passengerSlots.assign(static_cast<std::size_t>(humanCount + zombieCount), {});
    // Leaves before the counters are shown and before waitStart is entered, so a refused level
    // does not begin.
    if (refusal) return leaveUnbuilt(*refusal);
    // The characters count themselves in when they start; the map says what the level holds.
    if (counts) counts->begin({humanCount, 0, humanCount + zombieCount, animalCount, goldCoinCount + silverCoinCount, zombieCount});
    enterState(GameState::waitStart);
}

// Builds the level from its map, or places nothing and says why the map is refused.
std::optional<std::string> LevelController::buildMap(host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    // The whole event list is made and checked before the first object is placed, so a refusal
    // leaves no half-built level. The size is tested ahead of the scan, which walks the map.
    const std::string level = "Level " + std::to_string(currentLevel);
    if (!piskel) return level + " has no map to build";
    if (auto tooBig = level::sizeRefusal(*piskel)) return level + ": " + *tooBig;
    auto events = level::scanMap(*piskel, [] { return host::Random::range(0, 3); }, currentPilot == PilotId::Ysolde);
    if (auto refused = level::contentRefusal(events)) return level + ": " + *refused;
    // Events are applied in list order, which matters for platforms: a closing event acts on the
    // ground pieces placed before it.
    for (const level::MapEvent& e : events) placeFromMap(e, tLimitDownLeft, tLimitUpRight);
    return std::nullopt;
}

// A level without a map it can build would be empty, and an empty level is clear at once: it
// would be won, and open the next one, without being played.
void LevelController::leaveUnbuilt(const std::string& why)
{
    host::logError(why + ": back to the menu");
    // None ranks below Playing, so levelEnded() does not take this exit for a finished level.
    enterState(GameState::None);
    startSequence(loadInGameScene(common::MENU_SCENE));
}

const host::Template* LevelController::pieceTemplate(level::Piece piece) const
{
    // Entries without a piece hold an empty optional, which equals no Piece, so templates such as
    // coins cannot match here. The result is also null when the matching field was not set, and
    // the caller then places nothing.
    for (const TemplateField& f : templateTable())
        if (f.piece == piece) return this->*f.field;
    return nullptr;
}

namespace {

// Pairs a map symbol with the motion its rock gets.
struct RockPlacement {
    level::Placed what;
    RockMotion move;
};
// These three kinds share rockTemplate1 and differ in motion alone; placeRock() treats a kind
// missing from this table as one of the other two templates.
constexpr RockPlacement FIRST_ROCK_KINDS[] = {
    {level::Placed::RockImmobile, RockMotion::IMMOBILE},
    {level::Placed::RockLeft, RockMotion::LEFT},
    {level::Placed::RockRight, RockMotion::RIGHT},
};

} // namespace

void LevelController::placeCoin(const host::Template* t, host::Vec3 at, std::int32_t& count, host::Transform* tLimitDownLeft,
                       host::Transform* tLimitUpRight)
{
    // A coin without a template is neither made nor counted, so it does not raise the target taken
    // from the count.
    if (!t) return;
    if (Coin* c = host::world().instantiate(*t, at).getComponent<Coin>()) {
        c->isAi = false;
        c->tLimitDownLeft = tLimitDownLeft;
        c->tLimitUpRight = tLimitUpRight;
        c->fluid = usef;
    }
    // count refers to the gold or the silver tally, as the caller chose. It rises even if the new
    // object has no Coin component.
    ++count;
}

void LevelController::placeRock(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    // A match ends the method whether or not a rock could be made, so the first three kinds never
    // fall through to the templates below.
    for (const RockPlacement& k : FIRST_ROCK_KINDS) {
        if (k.what != e.what) continue;
        if (!rockTemplate1) return;
        if (Rock* r = host::world().instantiate(*rockTemplate1, e.at).getComponent<Rock>()) {
            r->typeRock = k.move;
            r->tLimitDownLeft = tLimitDownLeft;
            r->tLimitUpRight = tLimitUpRight;
        }
        return;
    }
    // Whatever is neither in the table nor Rock2 becomes rockTemplate3, so callers must pass rock
    // events only. These rocks keep their template's own settings and get no motion or limits from
    // here.
    const host::Template* other = e.what == level::Placed::Rock2 ? rockTemplate2 : rockTemplate3;
    if (other) host::world().instantiate(*other, e.at);
}

// Makes a human, zombie or animal. Humans and zombies share one template and are told apart by
// isZ.
void LevelController::placeCharacter(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    const bool animal = e.what == level::Placed::Animal, zombie = e.what == level::Placed::Zombie;
    const host::Template* t = animal ? animalTemplate : characterTemplate;
    if (!t) return;
    if (Character* h = host::world().instantiate(*t, e.at).getComponent<Character>()) {
        h->isAnimal = animal;
        h->isZ = zombie;
        h->animalKind = animalType;
        // Zombies get 0; humans and animals get the value from the current ship's record.
        h->percentPara = zombie ? 0 : percentPara;
        h->fluid = usef;
        // The ship already exists at this point, even if its own map event comes later, so the
        // order of events in the map does not matter here.
        h->tPlayer = pl ? &pl->transform() : nullptr;
        h->tLimitDownLeft = tLimitDownLeft;
        h->tLimitUpRight = tLimitUpRight;
    }
    // The conditional picks the counter itself, so exactly one of the three goes up, even when the
    // object has no Character component.
    ++(animal ? animalCount : zombie ? zombieCount : humanCount);
}

void LevelController::placeFromMap(const level::MapEvent& e, host::Transform* tLimitDownLeft, host::Transform* tLimitUpRight)
{
    using Kind = level::MapEvent::Kind;
    // Ends the platform being gathered, so the next ground piece that joins a run starts a new
    // one.
    if (e.kind == Kind::CloseRun) return generatePlatformOld();
    if (e.kind == Kind::Unknown) return host::log("found UNKNOWN piskel: " + e.key);
    switch (e.what) {
    case level::Placed::Ground:
        if (const host::Template* t = pieceTemplate(e.piece)) {
            host::GameObject& piece = host::world().instantiate(*t, e.at);
            // Pieces that do not join a run stay as placed: they get no end pieces and no platform
            // range.
            if (e.joinsRun) tempoPlatformListOld.emplace_back(&piece);
        }
        break;
    case level::Placed::Ship:
        // The ship was made in initLevel() and is moved here rather than created. Transform and
        // rigid body are both set so that they agree on the start place.
        if (pl) {
            pl->transform().setPosition(e.at);
            if (auto* body = pl->getComponent<host::physics::Rigidbody2D>()) body->setPosition(e.at.xy());
            if (usef) {
                // Slot 0 belongs to the ship; the list grows only when empty, so sources already
                // in the other slots are kept.
                if (usef->tEnergySources.empty()) usef->tEnergySources.resize(1);
                usef->tEnergySources[0] = &pl->transform();
                usef->setEnabled(true);
            }
            if (host::Camera* cam = host::Camera::main())
                if (auto* follow = cam->gameObject().getComponent<FollowCamera>()) follow->target = pl;
        }
        break;
    case level::Placed::CoinGold: placeCoin(coinGoldTemplate, e.at, goldCoinCount, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::CoinSilver: placeCoin(coinSilverTemplate, e.at, silverCoinCount, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::RockImmobile:
    case level::Placed::RockLeft:
    case level::Placed::RockRight:
    case level::Placed::Rock2:
    case level::Placed::Rock3: placeRock(e, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::Human:
    case level::Placed::Zombie:
    case level::Placed::Animal: placeCharacter(e, tLimitDownLeft, tLimitUpRight); break;
    case level::Placed::Hook:
        // Every hook in the map is made, but tHookInLevel refers to the last one.
        if (lyingHookTemplate) tHookInLevel = &host::world().instantiate(*lyingHookTemplate, e.at);
        break;
    }
}

namespace {

// Tells the rock on the piece's "collWallHuman" child how far its platform reaches. Pieces without
// that child or component are passed over.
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
    // Without an end template the original piece stays in the run.
    if (!by) return;
    host::GameObject& fresh = host::world().instantiate(*by, piece->transform().position(), 0, piece);
    fresh.setParent(nullptr, true);
    host::world().destroy(*piece);
    // piece refers to the caller's list entry, so the range set afterwards reaches the new piece
    // and not the destroyed one.
    piece = &fresh;
}

} // namespace

// Closes the gathered run: swaps its ends, gives each piece the platform's range and records the
// run. Pieces at x 10, 20 and 30 get a left end and a right end, all three receive the range 10 to
// 30, and the entry is {10, 30, 3}. Arrival order is taken as left to right.
void LevelController::generatePlatformOld()
{
    std::vector<host::GameObject*> run;
    // References whose object is gone are dropped, so the raw pointers used below are to existing
    // pieces.
    for (auto& r : tempoPlatformListOld)
        if (r) run.push_back(r.get());
    // Cleared before the early return, so the next run starts empty in either case.
    tempoPlatformListOld.clear();
    if (run.empty()) return;
    // Read before the ends are replaced. The range runs between the positions of the end pieces,
    // not their outer edges.
    const float xFirst = run.front()->transform().position().x, xLast = run.back()->transform().position().x;
    // A single piece cannot be both ends, so it keeps its look; its range has zero width, with
    // both limits at its own x.
    if (run.size() > 1) {
        replacePiece(run.front(), groundLeftTemplate);
        replacePiece(run.back(), groundRightTemplate);
    }
    for (host::GameObject* piece : run) setPlatformRange(*piece, xFirst, xLast);
    closedRuns.push_back({xFirst, xLast, static_cast<int>(run.size())});
}

std::span<const LevelController::TemplateField> LevelController::templateTable()
{
    using level::Piece;
    // Static storage keeps the returned span valid after the call. The entries are pointers to
    // members, so one table serves any controller; a new template field needs a row here to be
    // found by pieceTemplate() or listed by templateFields().
    static const TemplateField table[] = {
        {&LevelController::groundEnding1UpTemplate, "prefabGroundEnding1Up", Piece::Ending1Up},
        {&LevelController::groundEnding2UpTemplate, "prefabGroundEnding2Up", Piece::Ending2Up},
        {&LevelController::groundEnding3UpTemplate, "prefabGroundEnding3Up", Piece::Ending3Up},
        {&LevelController::groundEnding1ULTemplate, "prefabGroundEnding1UL", Piece::Ending1UL},
        {&LevelController::groundEnding1URTemplate, "prefabGroundEnding1UR", Piece::Ending1UR},
        {&LevelController::groundEnding1DLTemplate, "prefabGroundEnding1DL", Piece::Ending1DL},
        {&LevelController::groundEnding1DRTemplate, "prefabGroundEnding1DR", Piece::Ending1DR},
        {&LevelController::groundFullTemplate1, "prefabGroundFull1", Piece::Full1},
        {&LevelController::groundFullTemplate2, "prefabGroundFull2", Piece::Full2},
        {&LevelController::groundFullTemplate3, "prefabGroundFull3", Piece::Full3},
        {&LevelController::groundMiddleTemplate1, "prefabGroundMiddle1", Piece::Middle1},
        {&LevelController::groundMiddleTemplate2, "prefabGroundMiddle2", Piece::Middle2},
        {&LevelController::groundMiddleTemplate3, "prefabGroundMiddle3", Piece::Middle3},
        {&LevelController::groundLeftTemplate, "prefabGroundLeft"},
        {&LevelController::groundRightTemplate, "prefabGroundRight"},
        {&LevelController::coinGoldTemplate, "prefabCoinGold"},
        {&LevelController::coinSilverTemplate, "prefabCoinSilver"},
        {&LevelController::characterTemplate, "prefabHuman2"},
        {&LevelController::animalTemplate, "prefabAnimal2"},
        {&LevelController::rockTemplate1, "prefabRock1"},
        {&LevelController::rockTemplate2, "prefabRock2"},
        {&LevelController::rockTemplate3, "prefabRock3"},
        {&LevelController::lyingHookTemplate, "prefabHookInLevel"},
    };
    return table;
}

std::vector<std::pair<std::string_view, const host::Template*>> LevelController::templateFields() const
{
    std::vector<std::pair<std::string_view, const host::Template*>> fields;
    for (const TemplateField& f : templateTable()) fields.emplace_back(f.name, this->*f.field);
    // The ships are a list rather than single fields, so they cannot be rows of the table and are
    // added after it under one shared name.
    for (const host::Template* ship : playerTemplate) fields.emplace_back("prefabPlayer", ship);
    return fields;
}

// Applies one ship record to a new ship. Returns false, with nothing changed, when there is no
// catalogue or the number is outside it.
bool LevelController::setupLevelFromProfileShip(std::int32_t perso, host::GameObject& newplayer)
{
    if (!psc || !psc->ProfilShips || perso < 0 || perso >= static_cast<std::int32_t>(psc->ProfilShips->size())) return false;
    const data::ShipRecord& R = (*psc->ProfilShips)[static_cast<std::size_t>(perso)];
    if (auto* S = newplayer.getComponent<Ship>()) {
        S->eng = this;
        S->centerZone = R.centerZone;
        S->attackAngle = R.AngleAttaque;
        S->power = R.power;
        S->percentChoc = R.percentChoc;
        // Maps 0 to 1 onto 65 to 150: 0.5 gives 65 + 42.5 = 107.5. Values above 1 are held at 150
        // and negative ones at 65.
        S->valueLimitFromPercentChoc = R.percentChoc >= 0 ? 65 + 85 * std::min(R.percentChoc, 1.0f) : 65;
    }
    // Kept on the controller because the characters that use it are made later, while the map is
    // being built.
    percentPara = R.percentPara;
    if (auto* body = newplayer.getComponent<host::physics::Rigidbody2D>()) {
        body->setMass(R.bodyMass);
        body->setLinearDrag(R.bodyDrag);
        body->setGravityScale(R.bodyGravityScale);
    }
    targetScaleNP = 1;
    return true;
}

// Applies one level record: texts, backdrops, music, light, map and clock. Returns false before
// touching anything when the number is outside the catalogue.
bool LevelController::setupLevelFromProfile(std::int32_t curlev)
{
    if (!pc || !pc->Profils || curlev < 0 || curlev >= static_cast<std::int32_t>(pc->Profils->size())) return false;
    const data::LevelRecord& P = (*pc->Profils)[static_cast<std::size_t>(curlev)];
    const std::string name = P.name.value_or("");
    for (host::Text* t : {textDynamicMissionConfirmMainMenuText, textDynamicMissionConfirmReplayText, textDynamicMissionText}) setText(t, name);
    setText(pauseMonologueText, P.Objective2);
    setText(txtStartMission, P.Objective1);
    setText(txtPauseMission, P.Objective1);
    setText(txtPauseBonus, P.Objective3);
    // The unsigned conversion turns a negative number into a huge one, so the single upper bound
    // test below rejects it too.
    const auto pilot = static_cast<std::size_t>(currentPilot);
    if (psc && psc->ProfilShips && pilot < psc->ProfilShips->size())
        setText(textDialog, (*psc->ProfilShips)[pilot].dialog.value_or(""));

    // Holds a reference to the record's string, which is valid because the catalogue outlives the
    // loop.
    struct Layer {
        host::SpriteRenderer* renderer;
        const std::string& image;
    };
    for (const Layer& l : {Layer{farBackdropSprite, P.BkgFAR}, Layer{nearBackdropSprite, P.BkgNEAR}, Layer{closeBackdropSprite, P.BkgCLOSE}})
        if (l.renderer) l.renderer->sprite = host::loadSprite("BackgroundsPNG/" + l.image);
    // Has to follow the sprite swap, since it measures the new far backdrop.
    Character::zombieLook = zombieLookUnder(farBackdropSprite);

    if (audioMusic) {
        audioMusic->setClip(host::audio::Clip::fromResource("BackgroundMusics/" + P.BkgMusic, host::audio::Clip::Loading::Streamed));
        audioMusic->setLoop(true);
    }
    // The fade starts at -80 decibels and heads for 0. The mixer is set to -80 before play(), so
    // the music does not sound at the previous level first.
    audioMixerVolumeTargetSpeed = START_FADE_SPEED;
    audioMixerVolume = -80;
    audioMixerVolumeTarget = 0;
    setMixer(-80, -80);
    if (audioMusic) audioMusic->play();

    auto fitterOf = [](host::GameObject* o) { return o ? o->getComponent<FullscreenSprite>() : nullptr; };
    fullSSFAR = fitterOf(farBackdrop);
    fullSSNEAR = fitterOf(nearBackdrop);
    fullSSCLOSE = fitterOf(closeBackdrop);
    // Refitted once the new sprites are in place, as their sizes may differ from the old ones.
    for (FullscreenSprite* f : {fullSSFAR, fullSSNEAR, fullSSCLOSE})
        if (f) f->recalcBackground();

    if (lightLevel) lightLevel->color = {P.LightR, P.LightG, P.LightB, 1};
    if (usef) {
        usef->lightR = usef->lightG = usef->lightB = 1;
        usef->animR = usef->animG = usef->animB = FLUID_CHANNEL;
    }

    // Emptied first, so if the image fails to load no earlier map remains and buildMap() refuses
    // the level.
    piskel.reset();
    if (auto image = host::loadTexture("piskelLevelsPNG/" + P.Piskel)) piskel = pixelMapOf(*image);

    lapsInRed = 0;
    targetGoldCoins = targetSilverCoins = targetZombies = 0;
    Character::malusTimeInSec = 0;
    scoreTimeInSecOld = 0;
    // The timer's text shows the ready word, larger and at its own place, until the flight begins.
    if (textTime2) {
        textTime2->color = TIMER_YELLOW;
        textTime2->text = typedReadyWord(texts::READY.in(language()));
        textTime2->transform().setLocalScale({1.25f, 1.25f, 1});
        placeTimer(timerReadyPlace);
    }
    // Kept without the assist, because applyAssist() works out the extra time from it when the
    // setting changes during play. A record time of 0 gives 22.22.
    levelClock = P.TimeInSec > 0 ? P.TimeInSec : DEFAULT_TIME_IN_SEC;
    scoreTimeInSec = levelClock * assist.clockFactor();
    animalType = P.AnimalType;
    // Static like the Character counters, so they would otherwise carry over from the last play.
    Coin::silverCatchCount = Coin::goldCatchCount = 0;
    landingCount = hitCount = 0;
    return true;
}

