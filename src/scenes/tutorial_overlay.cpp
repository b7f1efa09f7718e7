/*
 * Builds the tutorial overlay as an inactive canvas whose pictures all start fully transparent.
 * The two frames of each animated picture are loaded first and stored on the Tutorial component,
 * then the pictures are created and given their starting frame. From there the component holds all
 * it needs to show, hide and animate them, and activating the returned root alone makes nothing
 * visible.
 */
#include "scenes/tutorial_overlay.hpp"

#include <string>
#include <vector>

#include "host/audio/sound_source.hpp"
#include "host/core/object.hpp"
#include "host/core/world.hpp"
#include "host/render/sprite.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "level/tutorial.hpp"

namespace scenes {

namespace {

// Among the camera's renderers: over the point pop-ups, under the timer (and so under the
// ready word); the interface's canvases, pause panels and captions all draw after it.
constexpr int TUTORIAL_ORDER = 95;
// Canvas units per art pixel: a whole number of screen pixels at 540 and at 1080 wide.
constexpr float UNITS_PER_ART_PIXEL = 8;

// The size serves twice: to cut the sheet into frames and, multiplied by UNITS_PER_ART_PIXEL, to
// size the picture on the canvas.
struct Art {
    const char* name;
    int width, height; // one frame, art pixels
};
constexpr Art LINE{"Line", 4, 320};
constexpr Art THUMB_LEFT{"LeftThumb", 26, 34}, THUMB_RIGHT{"RightThumb", 26, 34};
constexpr Art ARROW_LEFT{"LeftArrow", 32, 32}, ARROW_RIGHT{"RightArrow", 32, 32};
constexpr Art ARROW_STRAIGHT{"StraightArrow", 20, 32};

// Where each picture's centre sits, as fractions of the screen from its lower-left corner.
constexpr float LEFT_X = 0.25f, RIGHT_X = 0.75f;
constexpr float THUMB_Y = 0.2f, ARROW_Y = 0.33f;

// Alpha 0 keeps a picture active but unseen; its white leaves the sprite's colours unchanged once
// alpha is raised.
const host::Color HIDDEN{1, 1, 1, 0};

struct Frames {
    host::Sprite first, second;
};
// Gives both frames or neither: a sheet with fewer than two yields two empty sprites, so an
// animation never alternates between a picture and nothing.
Frames framesOf(const Art& art)
{
    std::vector<host::Sprite> cut = host::loadSheet(std::string("Sprites/Tutorial/") + art.name, art.width, art.height);
    if (cut.size() < 2) return {};
    return {cut[0], cut[1]};
}

// Both anchors are the same point, so the picture keeps a fixed size while its place follows the
// screen's proportions. A 26 x 34 thumb becomes 208 x 272 units. The sprite is left for the caller
// to set.
host::Image& picture(host::World& w, host::GameObject& parent, const char* name, const Art& art, host::Vec2 at)
{
    host::GameObject& o = w.create(name, &parent);
    auto& r = host::rectOf(o);
    r.setAnchorMin(at);
    r.setAnchorMax(at);
    r.setSizeDelta({art.width * UNITS_PER_ART_PIXEL, art.height * UNITS_PER_ART_PIXEL});
    auto& image = o.addComponent<host::Image>();
    image.color = HIDDEN;
    image.raycastTarget = false; // the overlay only watches; touches go through to the game
    return image;
}

// Starts as an ordinary picture and is then re-anchored from the bottom edge to the top. With
// stretched anchors the size is added to the anchored span, so a height of 0 means exactly the
// parent's height, and only the width, 4 x 8 = 32 units, is fixed.
host::Image& line(host::World& w, host::GameObject& parent)
{
    host::Image& image = picture(w, parent, "imgLine", LINE, {0.5f, 0.5f});
    auto& r = host::rectOf(image.gameObject());
    r.setAnchorMin({0.5f, 0});
    r.setAnchorMax({0.5f, 1});
    r.setSizeDelta({LINE.width * UNITS_PER_ART_PIXEL, 0});
    // The line has a single image, so it is loaded whole and not through framesOf, which would
    // reject it.
    image.sprite = host::loadSprite(std::string("Sprites/Tutorial/") + LINE.name);
    return image;
}

} // namespace

host::GameObject& buildTutorialOverlay(host::World& w, host::Camera* camera)
{
    w.beginBuild();
    host::GameObject& root = w.create("Tutorial");
    auto& canvas = root.addComponent<host::Canvas>();
    canvas.sortingOrder = TUTORIAL_ORDER;
    canvas.worldCamera = camera;
    auto& t = root.addComponent<Tutorial>();

    const Frames leftThumb = framesOf(THUMB_LEFT), rightThumb = framesOf(THUMB_RIGHT);
    const Frames leftArrow = framesOf(ARROW_LEFT), rightArrow = framesOf(ARROW_RIGHT);
    const Frames straight = framesOf(ARROW_STRAIGHT);
    t.leftThumbSprite0 = leftThumb.first;
    t.leftThumbSprite1 = leftThumb.second;
    t.rightThumbSprite0 = rightThumb.first;
    t.rightThumbSprite1 = rightThumb.second;
    t.leftArrowSprite0 = leftArrow.first;
    t.leftArrowSprite1 = leftArrow.second;
    t.rightArrowSprite0 = rightArrow.first;
    t.rightArrowSprite1 = rightArrow.second;
    t.straightArrowSprite0 = straight.first;
    t.straightArrowSprite1 = straight.second;

    t.lineImage = &line(w, root);
    t.leftThumbImage = &picture(w, root, "imgLeftThumb", THUMB_LEFT, {LEFT_X, THUMB_Y});
    t.leftArrowImage = &picture(w, root, "imgLeftArrow", ARROW_LEFT, {LEFT_X, ARROW_Y});
    t.rightThumbImage = &picture(w, root, "imgRightThumb", THUMB_RIGHT, {RIGHT_X, THUMB_Y});
    t.rightArrowImage = &picture(w, root, "imgRightArrow", ARROW_RIGHT, {RIGHT_X, ARROW_Y});
    // Each straight arrow shares the exact spot of a side arrow, so showing both at once would
    // draw one over the other.
    t.straightArrowImage1 = &picture(w, root, "img1StraightArrow", ARROW_STRAIGHT, {LEFT_X, ARROW_Y});
    t.straightArrowImage2 = &picture(w, root, "img2StraightArrow", ARROW_STRAIGHT, {RIGHT_X, ARROW_Y});
    // Reads the sprite fields filled above, so it has to come after them. The thumbs start on
    // their second frame and the arrows on their first.
    t.leftThumbImage->sprite = t.leftThumbSprite1;
    t.rightThumbImage->sprite = t.rightThumbSprite1;
    t.leftArrowImage->sprite = t.leftArrowSprite0;
    t.rightArrowImage->sprite = t.rightArrowSprite0;
    t.straightArrowImage1->sprite = t.straightArrowImage2->sprite = t.straightArrowSprite0;

    // The sound is a child of the root, so it is switched on and off together with the overlay.
    t.audioBlip = &w.create("audioBlip", &root).addComponent<host::audio::SoundSource>("Sounds/TutoBlip").source;
    root.setActive(false);
    w.endBuild();
    return root;
}

} // namespace scenes
