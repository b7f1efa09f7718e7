/*
 * Holds the level's translated strings and copies those of the pause overlay into the engine's
 * text fields. Each entry lists its languages in the same order: English, French, German, Spanish,
 * Portuguese. setPauseTexts() walks a table, so another fixed text needs only a new row.
 */
#include "level/engine_texts.hpp"

#include "level/engine.hpp"
#include "level/engine_parts.hpp"

namespace level::texts {

const common::Localized READY{"ready !", "Pret !", "Fertig !", "Listo !", "Pronto !"};
// The leading line break leaves the first line empty, which pushes the message down by one line.
const common::Localized TIME_UP{"\nTime's\nup!", "\nTemps\nEcoule!", "\nDie Zeit\nist um!", "\nSe acabo\nel tiempo",
                                "\nAcabou\no tempo!"};
const common::Localized TIME_UP_AT_ZERO{"\nTime's\nup!", "\nTemps\nEcoule!", "\nDie Zeit\nist um!", "\nSe acabo\nel tiempo!",
                                        "\nAcabou\no tempo!"};
const common::Localized STAGE_CLEAR{"\nStage\nClear!", "\nMission\nAccomplie!", "\nBuhne\nfrei!", "\nEscenario\ndespejado!",
                                    "\nFase\nconcluida!"};

namespace {

// Pairs a text with a pointer to member: it names a field of the class, not of one object, so the
// table can be built before any engine exists.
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

} // namespace

void setPauseTexts(engine& e, common::Language language)
{
    // `e.*t.field` picks that field out of the given engine; a field left null is passed over by
    // setText().
    for (const PauseText& t : PAUSE_TEXTS) setText(e.*t.field, t.text.in(language));
}

} // namespace level::texts
