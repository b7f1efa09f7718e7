/*
 * Prepares the human and animal templates from which characters are made. Sheets are cut into
 * sprites, their rows become clips, and the STATES table turns the clips into an animator graph.
 * This happens once, on the first call to characterTemplates; the stored builders then share the
 * graphs and call buildCharacter for each new object. Animals use one graph, with a set of
 * replacement clips per species.
 */
#include "scenes/character_templates.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/layers.hpp"
#include "data/animal_kind.hpp"
#include "host/audio/sound_source.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/animator.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "population/character.hpp"
#include "scenes/population_templates.hpp"

namespace scenes {

namespace {

// A human frame of 16 by 24 pixels is thus 8 by 12 units.
constexpr float ART_PIXELS_PER_UNIT = 2;
// The pivot is at the bottom centre, so an object's position is where its feet stand.
constexpr host::Vec2 FEET{0.5f, 0};
constexpr int SHEET_COLUMNS = 4;
constexpr float FRAME_RATE = 8;
constexpr host::Vec2 BODY_BOX{6, 10};
constexpr int CHARACTER_ORDER = 10;

// A row of a character sheet: its first cell and how many frames it holds.
struct Row {
    int row, frames;
};
using Rows = std::map<std::string, Row, std::less<>>;

// Rows of the sheets, top first.
const Rows HUMAN_ROWS{{"idle", {0, 2}},  {"help", {1, 4}},  {"run", {2, 4}},   {"scream", {3, 4}}, {"fall", {4, 2}},
                      {"land", {5, 3}},  {"death", {6, 4}}, {"eject", {7, 4}}};
// Needs each row that STATES names for the zombie sheet; a missing one would give a clip without
// frames.
const Rows ZOMBIE_ROWS{{"fall", {0, 2}}, {"death", {1, 4}}, {"revival", {2, 4}}, {"walk", {3, 4}},
                       {"run", {4, 4}},  {"help", {5, 4}},  {"eject", {6, 4}}};
const Rows ANIMAL_ROWS{{"idle", {0, 2}}, {"help", {1, 4}},  {"run", {2, 4}},  {"fall", {3, 2}},
                       {"land", {4, 3}}, {"death", {5, 4}}, {"eject", {6, 4}}};

// The parachute sheet is not split into rows: all its frames form one clip.
enum class Sheet { Main, Zombie, Parachute };

// Each animator state: the sheet and row it shows, whether it loops, its playback speed and
// the trigger that leads to it from any state (the first state is where a character starts).
struct StateArt {
    // Also the name of the clip and the key by which a species replaces it.
    const char* state;
    // Null for a state that no trigger leads to.
    const char* trigger;
    Sheet sheet;
    const char* row; // unused for the parachute sheet
    bool loop;
    // Affects movement too, as Character::walk multiplies by the current state's speed: ZWalk
    // advances at 1.5 * 0.5 = 0.75 times the character's speed.
    float speed;
};
constexpr StateArt STATES[] = {
    {"Init", nullptr, Sheet::Main, "idle", true, 1},
    {"Run", "TriggerRun", Sheet::Main, "run", true, 1},
    {"RunScream", "TriggerRunScream", Sheet::Main, "run", true, 1},
    {"Help", "TriggerHelp", Sheet::Main, "help", true, 1},
    {"Eject", "TriggerEject", Sheet::Main, "eject", true, 1},
    {"FallFree", "TriggerFallFree", Sheet::Main, "fall", true, 1},
    {"LandFree", "TriggerLandFree", Sheet::Main, "land", false, 1},
    {"Parachute", "TriggerFallParachute", Sheet::Parachute, nullptr, true, 1},
    {"LandParachute", "TriggerLandParachute", Sheet::Main, "land", false, 1},
    {"Death", "TriggerDeath", Sheet::Main, "death", false, 1},
    {"AGrab", "TriggerAGrab", Sheet::Main, "help", true, 1},
    {"ZRevival", "TriggerZRevival", Sheet::Zombie, "revival", false, 1},
    {"ZDeath", "TriggerZDeath", Sheet::Zombie, "death", false, 1},
    {"ZEject", "TriggerZEject", Sheet::Zombie, "eject", true, 1},
    {"ZFallFree", "TriggerZFallFree", Sheet::Zombie, "fall", true, 1},
    {"ZHelp", "TriggerZHelp", Sheet::Zombie, "help", true, 1},
    {"ZRun", "TriggerZRun", Sheet::Zombie, "run", true, 1},
    {"ZWalk", "TriggerZWalk", Sheet::Zombie, "walk", true, 0.5f},
};

// The pictures of one kind of character.
struct Art {
    std::vector<host::Sprite> main, zombie, parachute;
    // Not owned; it points to one of the constant tables above.
    const Rows* rows;
};

// A scream runs with the arms up: humans have their own row for it.
const char* rowFor(const StateArt& s, const Art& art)
{
    // Animals have no such row and fall back to "run". The string_view compares the characters,
    // where two plain pointers would compare addresses.
    if (std::string_view(s.state) == "RunScream" && art.rows->contains("scream")) return "scream";
    return s.row;
}

// Missing art does not fail: an unknown row or an absent cell leaves the clip shorter or empty.
// Animals, which have no zombie sprites, therefore get empty clips for the zombie states.
std::shared_ptr<host::AnimationClip> clipOf(const StateArt& s, const Art& art)
{
    auto clip = std::make_shared<host::AnimationClip>();
    clip->name = s.state;
    clip->frameRate = FRAME_RATE;
    clip->loop = s.loop;
    if (s.sheet == Sheet::Parachute) {
        clip->frames = art.parachute;
        return clip;
    }
    const std::vector<host::Sprite>& cells = s.sheet == Sheet::Zombie ? art.zombie : art.main;
    const Rows& rows = s.sheet == Sheet::Zombie ? ZOMBIE_ROWS : *art.rows;
    auto row = rows.find(rowFor(s, art));
    if (row == rows.end()) return clip;
    for (int i = 0; i < row->second.frames; ++i) {
        // Cells are numbered along the rows: frame 2 of row 3 is cell 3 * 4 + 2 = 14.
        const auto cell = static_cast<std::size_t>(row->second.row * SHEET_COLUMNS + i);
        if (cell < cells.size()) clip->frames.push_back(cells[cell]);
    }
    return clip;
}

// Adds the states in table order, which matters because the first is the starting state. A
// transition from any state lets a single trigger change status wherever the animator is.
std::shared_ptr<const host::AnimationGraph> graphOf(const Art& art)
{
    auto g = std::make_shared<host::AnimationGraph>();
    for (const StateArt& s : STATES) {
        g->addState(s.state, clipOf(s, art), s.speed);
        if (s.trigger) g->addAnyStateTransition(s.trigger, s.state);
    }
    return g;
}

std::vector<host::Sprite> sheet(const std::string& name, int w, int h)
{
    return host::loadSheet("Sprites/Characters/" + name, w, h, ART_PIXELS_PER_UNIT, FEET);
}

struct AnimalArt {
    data::AnimalKind type;
    const char* name;
    // Set per species because the giraffe's frames are taller than the others.
    int frameHeight, parachuteHeight;
};
constexpr int ANIMAL_FRAME_W = 24, PARACHUTE_W = 24;
constexpr AnimalArt ANIMALS[] = {
    {data::AnimalKind::OursBlanc, "OursBlanc", 24, 40}, {data::AnimalKind::Girafe, "Girafe", 32, 48},
    {data::AnimalKind::Cow, "Cow", 24, 40},             {data::AnimalKind::Panda, "Panda", 24, 40},
    {data::AnimalKind::Deer, "Deer", 24, 40},           {data::AnimalKind::Kangaroo, "Kangaroo", 24, 40},
};

// The second list, for zombie sprites, stays empty.
Art animalArt(const AnimalArt& a)
{
    const std::string base = std::string("Animals/") + a.name;
    return {sheet(base, ANIMAL_FRAME_W, a.frameHeight), {}, sheet(base + "Parachute", PARACHUTE_W, a.parachuteHeight),
            &ANIMAL_ROWS};
}

// Adds a separate source for each sound, so changing the pitch of one leaves the others as they
// are. The source belongs to the component on root, and the pointer is good as long as that
// component exists.
host::audio::Source* sound(host::GameObject& root, const char* clip)
{
    return &root.addComponent<host::audio::SoundSource>(clip).source;
}

CharacterTemplates makeTemplates()
{
    constexpr int HUMAN_W = 16, HUMAN_H = 24, HUMAN_PARACHUTE_H = 40;
    const Art human{sheet("Human", HUMAN_W, HUMAN_H), sheet("Zombie", HUMAN_W, HUMAN_H),
                    sheet("HumanParachute", PARACHUTE_W, HUMAN_PARACHUTE_H), &HUMAN_ROWS};
    auto humanGraph = graphOf(human);

    // One graph for the animals, its clips swapped per species by name.
    auto animalGraph = graphOf(animalArt(ANIMALS[0]));
    auto animals = std::make_shared<AnimalOverrides>();
    for (const AnimalArt& a : ANIMALS) {
        auto set = std::make_shared<host::OverrideSet>(animalGraph);
        const Art art = animalArt(a);
        // Replaces the clip of each state, so no picture of the species the graph was built from
        // shows through on another.
        for (const StateArt& s : STATES) set->set(s.state, clipOf(s, art));
        (*animals)[static_cast<std::size_t>(a.type)] = set;
    }
    // The builders hold the shared pointers by value, which keeps graphs and replacement sets
    // alive after this function returns and makes the plain pointer from animals.get() valid
    // during the call.
    return {{"prefabHuman2", [humanGraph](host::GameObject& root) { buildCharacter(root, humanGraph, nullptr); }},
            {"prefabAnimal2", [animalGraph, animals](host::GameObject& root) { buildCharacter(root, animalGraph, animals.get()); }}};
}

} // namespace

// Assembles one character on an empty root. Humans pass null for animals and leave the replacement
// sets of Character unset.
void buildCharacter(host::GameObject& root, const std::shared_ptr<const host::AnimationGraph>& graph,
                    const AnimalOverrides* animals)
{
    root.setLayer(layers::CHARACTERS);
    root.addComponent<host::physics::Rigidbody2D>();
    auto& box = root.addComponent<host::physics::BoxCollider2D>();
    box.setSize(BODY_BOX);
    // Lifts the box by half its height, so it spans 0 to 10 units above the feet.
    box.setOffset({0, BODY_BOX.y / 2});
    // Contacts must arrive as trigger events, since Character reacts to them in its onTrigger
    // methods.
    box.setTrigger(true);
    root.addComponent<host::SpriteRenderer>().sortingOrder = CHARACTER_ORDER;
    root.addComponent<host::Animator>().setController(graph);
    auto& h = root.addComponent<Character>();
    if (animals) {
        // The order has to follow the values of data::AnimalKind, because the sets were stored
        // under those values and are copied here by index.
        std::shared_ptr<const host::OverrideSet>* sets[] = {&h.aocOursBlanc, &h.aocGirafe, &h.aocCow,
                                                            &h.aocPanda,     &h.aocDeer,   &h.aocKangaroo};
        for (std::size_t i = 0; i < animals->size(); ++i) *sets[i] = (*animals)[i];
    }
    h.valueFeedbackTemplate = &populationTemplates().ValueFeedback;
    h.audioBlip = sound(root, "Sounds/PickUp");
    h.audioSquashHuman = sound(root, "Sounds/SplatHuman");
    h.audioSquashZombie = sound(root, "Sounds/SplatZombie");
    h.audioRaoulZombie = sound(root, "Sounds/ZombieGrowl");
    h.audioBiteZombie = sound(root, "Sounds/Bite");
    h.audioYeah = sound(root, "Sounds/Yeah");
    h.audioYeahZombified = sound(root, "Sounds/ZombieAboard");
}

const CharacterTemplates& characterTemplates()
{
    // Built on the first call and kept for the rest of the run, so the sheets are loaded once and
    // the returned reference stays valid.
    static const CharacterTemplates t = makeTemplates();
    return t;
}

} // namespace scenes
