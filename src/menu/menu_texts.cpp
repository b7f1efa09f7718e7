#include "menu/menu_texts.hpp"

#include "data/catalogue_names.hpp"
#include "host/core/log.hpp"
#include "host/input/input.hpp"

namespace menu {

namespace {

// Skill titles and descriptions: English, French, German, Spanish, Portuguese. Repeated
// blanks belong to the texts.
const std::array<SkillText, SKILL_COUNT> SKILLS{{
    {// Power
     {"Power", "Puissance", "Kraft", "Potencia", "Potência"},
     {"The more <color=#00ffffff>powerful</color> the better to reach all your <color=#00ff00ff>goals</color>",
      "Plus de <color=#00ffffff>puissance</color> pour mieux atteindre tous tes <color=#00ff00ff>buts</color>",
      "Je <color=#00ffffff>kräftiger</color>, desto besser kannst du all deine Ziele <color=#00ff00ff>erreichen</color>",
      "Cuanto más <color=#00ffffff>poderoso</color>, mejor para alcanzar todas tus <color=#00ff00ff>metas</color>",
      "Quanto mais <color=#00ffffff>poderoso</color>, melhor para alcançar todas as suas <color=#00ff00ff>metas</color>"}},
    {// Weight
     {"Weight", "Poids", "Gewicht", "Peso", "Peso"},
     {"The <color=#00ffffff>Heaviest</color> ship can be the   <color=#00ff00ff>fastest</color> to land but also the most  <color=#ffa500ff>challenging</color> to manoeuver",
      "Le vaisseau le plus <color=#00ffffff>Lourd</color> peut être le plus  <color=#00ff00ff>rapide</color> à atterrir mais aussi le plus  <color=#ffa500ff>difficile</color> à manœuvrer",
      "Das schwerste Schiff kann zwar am schnellsten landen, aber auch am schwierigsten zu steuern sein",
      "La nave más <color=#00ffffff>pesada</color> puede ser la <color=#00ff00ff>más rápida</color> en aterrizar, pero también la <color=#ffa500ff>más difícil</color> de maniobrar",
      "A nave <color=#00ffffff>mais pesada</color> pode até pousar <color=#00ff00ff>mais rápido</color>, mas é muito <color=#ffa500ff>mais difícil</color> de manobrar"}},
    {// Gravity
     {"Gravity", "Gravité", "Schwerkraft", "Gravedad", "Gravidade"},
     {"<color=#00ffffff>Quantum adjustment</color> of your ship to <color=#00ff00ff>fight</color> earth's <color=#ffa500ff>gravity</color>",
      "<color=#00ffffff>Ajustements Quantiques</color> du vaisseau pour <color=#00ff00ff>lutter</color> contre la <color=#ffa500ff>gravité</color> terrestre",
      "<color=#00ffffff>Quantenanpassung</color> deines Schiffs im Kampf gegen die Schwerkraft der Erde",
      "<color=#00ffffff>Ajuste cuántico</color> de tu nave para <color=#00ff00ff>combatir la gravedad</color> de la tierra",
      "<color=#00ffffff>Ajuste quântico</color> de sua nave para <color=#00ff00ff>vencer a gravidade</color> da Terra"}},
    {// Resistance
     {"Resistance", "Résistance", "Widerstand", "Resistencia", "Resistência"},
     {"<color=#00ffffff>Chances</color> to  <color=#00ff00ff>endure</color> a <color=#ffa500ff>hit</color> when your ship meets <color=#ffa500ff>obstacles</color>",
      "<color=#00ffffff>Capacité</color> à <color=#00ff00ff>endurer</color> un <color=#ffa500ff>choc</color> quand le vaisseau rencontre <color=#ffa500ff>des obstacles</color>",
      "<color=#00ffffff>Chancen</color>, einen Aufprall zu überstehen, wenn dein Schiff auf Hindernisse trifft",
      "<color=#00ffffff>Posibilidades</color> de <color=#00ffffff>soportar</color> un golpe cuando tu nave encuentra <color=#00ffffff>obstáculos</color>",
      "<color=#00ffffff>Chances</color> de <color=#00ff00ff>resistir</color> a impactos quando sua nave se chocar com <color=#ffa500ff>obstáculos</color>"}},
    {// Parachute
     {"Parachute", "Parachute", "Fallschirm", "Paracaídas", "Paraquedas"},
     {"<color=#00ffffff>Chances</color> to get a <color=#00ff00ff>parachute</color> when a human is <color=#ffa500ff>ejected</color>",
      "<color=#00ffffff>Chances</color> d'avoir un <color=#00ff00ff>parachute</color> quand un humain est <color=#ffa500ff>éjecté</color>",
      "Chancen, einen Fallschirm zu bekommen, wenn ein Mensch abgeworfen wird",
      "<color=#00ffffff>Posibilidades</color> de obtener un <color=#00ffffff>paracaídas</color> cuando un humano es <color=#ffa500ff>expulsado</color>",
      "<color=#00ffffff>Chances</color> de pegar um <color=#00ff00ff>paraquedas</color> quando um humano é <color=#ffa500ff>ejetado</color>"}},
    {// Handling
     {"Handling", "Maniabilité", "Wendigkeit", "Manejo", "Manobrabilidade"},
     {"<color=#00ffffff>Steering</color> capability to reach <color=#00ff00ff> your targets</color>",
      "Facilité à <color=#00ffffff>orienter</color> le vaisseau pour parvenir à atteindre <color=#00ff00ff> tes cibles</color>",
      "Steuerfähigkeit zum Erreichen deiner Ziele",
      "Capacidad de <color=#00ffffff>dirección</color> para alcanzar <color=#00ff00ff>tus objetivos</color>",
      "Capacidade de <color=#00ffffff>direcionar</color> para atingir <color=#00ff00ff>seus alvos</color>"}},}};

template <class Record>
const Record* recordAt(const std::optional<std::vector<Record>>& records, int index, const char* what)
{
    if (records && index >= 0 && index < static_cast<int>(records->size())) return &(*records)[static_cast<std::size_t>(index)];
    host::logError(std::string("No ") + what + " record " + std::to_string(index) + " in the catalogue");
    return nullptr;
}

} // namespace

const common::Localized PLEASE_WAIT{"Please wait, loading…", "Chargement…", "Bitte warten, es lädt…",
                                    "Espera, cargando…", "Aguarde, carregando…"};
const common::Localized SELECT_A_LEVEL{"Select a Level", "Choisis une mission", "Wähle ein Level", "Selecciona un nivel",
                                       "Selecione uma fase"};
const common::Localized TOUCH_TO_PLAY{"Touch to Play", "Appuie pour jouer", "Berühren zum Spielen", "Toca para jugar",
                                      "Toque para jogar"};
const common::Localized QUIT_QUESTION{"Leave Skyvale?", "Quitter Skyvale ?", "Skyvale verlassen?", "¿Salir de Skyvale?",
                                      "Sair de Skyvale?"};
const common::Localized QUIT_YES{"Quit", "Quitter", "Beenden", "Salir", "Sair"};
const common::Localized QUIT_NO{"Stay", "Rester", "Bleiben", "Quedarse", "Ficar"};
const common::Localized RESET_QUESTION{"Wipe all progress?", "Effacer toute la progression ?", "Gesamten Fortschritt löschen?",
                                       "¿Borrar todo el progreso?", "Apagar todo o progresso?"};
const common::Localized RESET_YES{"Wipe", "Effacer", "Löschen", "Borrar", "Apagar"};
const common::Localized RESET_NO{"Keep", "Garder", "Behalten", "Conservar", "Manter"};
const common::Localized PLAY{"Fly!", "En vol !", "Los!", "¡A volar!", "Voar!"};
const common::Localized BACK{"Back", "Retour", "Zurück", "Volver", "Voltar"};
const common::Localized MAIN_MENU{"Menu", "Menu", "Menu", "Menu", "Menu"};

const std::array<SkillText, SKILL_COUNT>& skillTexts() { return SKILLS; }

common::Language deviceLanguage() { return common::chooseLanguage(host::Input::deviceLanguage()); }

data::LevelCatalogue loadLevels()
{
    auto loaded = data::LevelCatalogue::load(data::levelCatalogueName(deviceLanguage()));
    if (!loaded) host::logError(loaded.error());
    return loaded ? *loaded : data::LevelCatalogue{};
}

data::ShipCatalogue loadShips()
{
    auto loaded = data::ShipCatalogue::load(data::shipCatalogueName(deviceLanguage()));
    if (!loaded) host::logError(loaded.error());
    return loaded ? *loaded : data::ShipCatalogue{};
}

const data::LevelRecord* levelRecord(const data::LevelCatalogue& c, int level) { return recordAt(c.Profils, level, "level"); }

const data::ShipRecord* shipRecord(const data::ShipCatalogue& c, int pilot) { return recordAt(c.ProfilShips, pilot, "ship"); }

} // namespace menu
