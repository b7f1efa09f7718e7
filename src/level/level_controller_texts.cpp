/*
 * Holds the level's wording in five languages and fills the pause overlay with it. PAUSE_TEXTS
 * pairs a text field of the controller with its translations, and setPauseTexts walks that table
 * once for the language it is given.
 */
#include "level/level_controller_texts.hpp"

#include "level/level_controller.hpp"
#include "level/level_controller_parts.hpp"

namespace level::texts {

// The order of the languages is English, French, German, Spanish, Portuguese, and the other
// entries here keep to it.
const common::Localized READY{"Ready!", "Prêt !", "Bereit?", "¡Prepárate!", "Prepare-se!"};
const common::Localized TIME_UP{"\nTime's\nup!", "\nTemps\nécoulé !", "\nDie Zeit\nist um!", "\n¡Se acabó\nel tiempo!",
                                "\nAcabou\no tempo!"};
const common::Localized STAGE_CLEAR{"\nStage\nClear!", "\nMission\naccomplie !", "\nLevel\ngeschafft!", "\n¡Nivel\nsuperado!",
                                    "\nFase\nconcluída!"};

namespace {

struct PauseText {
    // A pointer to member names the field without a controller at hand, so the table can be
    // constant and serve whichever controller is passed in.
    host::Text* LevelController::*field;
    common::Localized text;
};
const PauseText PAUSE_TEXTS[] = {
    {&LevelController::tDynMissionPause, {"GAME PAUSED", "JEU EN PAUSE", "SPIEL ANGEHALTEN", "JUEGO EN PAUSA", "JOGO PAUSADO"}},
    {&LevelController::tPleaseWaitLoading,
     {"Please wait, loading…", "Chargement…", "Wird geladen…", "Un momento, cargando…",
      "Aguarde, carregando…"}},
    {&LevelController::tMsgQuitGame,
     {"WILL YOU LEAVE THESE HUMANS TO CERTAIN DEATH?", "VAS-TU ABANDONNER CES HUMAINS À UNE MORT CERTAINE ?",
      "WILLST DU DIESE MENSCHEN DEM SICHEREN TOD ÜBERLASSEN?", "¿VAS A ABANDONAR A ESTOS HUMANOS A UNA MUERTE SEGURA?",
      "VOCÊ VAI ABANDONAR ESTES HUMANOS À MORTE CERTA?"}},
    {&LevelController::tQuitGame, {"Quit Game", "Quitter la partie", "Spiel verlassen", "Salir del juego", "Sair do jogo"}},
    {&LevelController::tMsgRestartGame,
     {"RESTART THIS MISSION?", "VEUX-TU VRAIMENT RECOMMENCER CETTE MISSION ?", "DIESE MISSION NEU STARTEN?",
      "¿REINICIAR ESTA MISIÓN?", "REINICIAR ESTA MISSÃO?"}},
    {&LevelController::tRestartGame, {"Restart", "Recommencer", "Neustart", "Reiniciar", "Reiniciar"}},
};

} // namespace

// A field that is null is skipped by setText. A new fixed text needs just another row in the
// table.
void setPauseTexts(LevelController& e, common::Language language)
{
    for (const PauseText& t : PAUSE_TEXTS) setText(e.*t.field, t.text.in(language));
}

} // namespace level::texts
