// Each pilot value is one character wherever the game shows or plays it: the dialog's name and
// face, the voice it plays, the pause portrait, the pause voice and the ship flown.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "host/audio/clip.hpp"
#include "host/audio/source.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/render/texture.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "level/pause_overlay.hpp"
#include "level_fixture.hpp"
#include "menu/pilot_dialog.hpp"
#include "menu/intro_video.hpp"
#include "menu/menu_controller.hpp"
#include "population/character.hpp"
#include "ship/ship.hpp"
#include "ui/pilot_portrait_animator.hpp"

namespace {

const std::vector<std::string> MAP{
    ".........",
    "....S....",
    "ggggggggg",
};

// "BRISCO TOLVANE" names the character whose files are called "Brisco".
std::string characterOf(const std::string& shownName)
{
    std::string first = shownName.substr(0, shownName.find(' '));
    for (std::size_t i = 1; i < first.size(); ++i) first[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(first[i])));
    return first;
}

std::string voiceOf(const host::audio::Source* s) { return s && s->clip() ? s->clip()->file().stem().string() : ""; }

std::shared_ptr<host::Texture> textureOf(const host::GameObject* o)
{
    if (!o) return nullptr;
    if (auto* image = o->getComponent<host::Image>()) return image->sprite.texture;
    if (auto* sr = o->getComponent<host::SpriteRenderer>()) return sr->sprite.texture;
    return nullptr;
}

TEST(PilotTable, EachPilotIsTheSameCharacterInTheDialogThePauseAndTheShip)
{
    for (int pilot = 1; pilot <= 5; ++pilot) {
        SCOPED_TRACE("pilot " + std::to_string(pilot));
        LevelScene scene(MAP, LevelScene::LEVEL, pilot);
        for (int button : {1, 5, 10, 15, 20}) host::prefs().setInt(data::keys::levelUnlockKey(button), 1);

        // The dialog, as the menu opens it: the name it shows says who the pilot is.
        IntroVideo::introVideoPlayed = true;
        scene.runtime.scenes().load("Skyvale_Menu_2.0");
        scene.frames(1);
        auto* menu = scene.runtime.world().findComponent<MenuController>();
        ASSERT_TRUE(menu);
        menu->selectLevelButton(1);
        scene.frames(1);
        auto* dialog = scene.runtime.world().findComponent<PilotDialog>();
        ASSERT_TRUE(dialog);
        dialog->selectShipButton(pilot);
        const std::string character = characterOf(dialog->textPilot->text);
        const auto face = host::loadTexture("Sprites/Menu/Pilot" + character);
        ASSERT_TRUE(face) << character;
        const auto at = static_cast<std::size_t>(pilot - 1);
        EXPECT_EQ(textureOf(dialog->pilotIdleImages.at(at)), face) << character;
        EXPECT_EQ(textureOf(dialog->pilotTalkImages.at(at)), face) << character;
        EXPECT_EQ(voiceOf(dialog->audioSelectPilot.at(at)), "Voice" + character);
        EXPECT_EQ(dialog->shipText.at(at)->text + " TOLVANE", dialog->textPilot->text);

        // The level flown by that pilot: its ship, and the pause's portrait and voice.
        scene.runtime.scenes().load("Skyvale2.0");
        scene.frames(1);
        Character::humanAloneInLevelCount = 1;
        scene.seconds(2.1);
        LevelController& e = scene.controller();
        ASSERT_TRUE(e.pl.get());
        auto* ship = e.pl->getComponent<Ship>();
        ASSERT_TRUE(ship);
        EXPECT_EQ(textureOf(ship->shipImages[0]), host::loadTexture("Sprites/Ships/" + character)) << character;
        EXPECT_EQ(voiceOf(e.audioSelectPilot.at(at)), "Voice" + character);
        scene.backKey();
        scene.seconds(0.6);
        ASSERT_EQ(LevelController::gameState, GameState::Pausing);
        auto* portrait = scene.runtime.world().findComponent<PilotPortraitAnimator>();
        ASSERT_TRUE(portrait);
        EXPECT_EQ(textureOf(&portrait->gameObject()), face) << character;
        Character::humanAloneInLevelCount = 0;
    }
}

} // namespace
