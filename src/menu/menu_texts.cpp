/*
 * Holds the menu's fixed wording in five languages and fetches the level and ship catalogues for
 * the device's language. The catalogue names are built from deviceLanguage, the same choice
 * callers can pass to a text's in(). A catalogue that fails to load comes back empty and a record
 * that isn't there comes back as null, each with a log entry, so callers test pointers rather than
 * handle errors. Load a catalogue first and keep it, then ask for records, which are pointers into
 * it.
 */
#include "menu/menu_texts.hpp"

#include "data/catalogue_names.hpp"
#include "host/core/log.hpp"
#include "host/input/input.hpp"

namespace menu {

namespace {

// Skill titles and descriptions: English, French, German, Spanish, Portuguese. The three
// colours mark what the skill gives, what it helps and what it costs.
const std::array<SkillText, SKILL_COUNT> SKILLS{{
    {// Power
     {"Power", "Puissance", "Kraft", "Potencia", "Potência"},
     {"The more <color=#00ffffff>powerful</color> your ship, the easier it reaches all your <color=#00ff00ff>goals</color>",
      "Plus de <color=#00ffffff>puissance</color> pour atteindre plus facilement tous tes <color=#00ff00ff>objectifs</color>",
      "Je <color=#00ffffff>kräftiger</color> dein Schiff, desto leichter <color=#00ff00ff>erreichst</color> du all deine Ziele",
      "Cuanta más <color=#00ffffff>potencia</color>, más fácil es alcanzar todos tus <color=#00ff00ff>objetivos</color>",
      "Quanto mais <color=#00ffffff>potente</color> a nave, mais fácil alcançar todas as suas <color=#00ff00ff>metas</color>"}},
    {// Weight
     {"Weight", "Poids", "Gewicht", "Peso", "Peso"},
     {"The <color=#00ffffff>heaviest</color> ship can be the <color=#00ff00ff>fastest</color> to land, but also the <color=#ffa500ff>hardest</color> to manoeuvre",
      "Le vaisseau le plus <color=#00ffffff>lourd</color> peut être le plus <color=#00ff00ff>rapide</color> à atterrir, mais aussi le plus <color=#ffa500ff>difficile</color> à manœuvrer",
      "Das <color=#00ffffff>schwerste</color> Schiff landet oft am <color=#00ff00ff>schnellsten</color>, ist aber auch am <color=#ffa500ff>schwierigsten</color> zu steuern",
      "La nave más <color=#00ffffff>pesada</color> puede ser la <color=#00ff00ff>más rápida</color> en aterrizar, pero también la <color=#ffa500ff>más difícil</color> de maniobrar",
      "A nave <color=#00ffffff>mais pesada</color> pode até pousar <color=#00ff00ff>mais rápido</color>, mas é bem <color=#ffa500ff>mais difícil</color> de manobrar"}},
    {// Gravity
     {"Gravity", "Gravité", "Schwerkraft", "Gravedad", "Gravidade"},
     {"<color=#00ffffff>Quantum tuning</color> helps your ship <color=#00ff00ff>fight</color> the Earth's <color=#ffa500ff>gravity</color>",
      "Des <color=#00ffffff>réglages quantiques</color> aident le vaisseau à <color=#00ff00ff>lutter</color> contre la <color=#ffa500ff>gravité</color> terrestre",
      "<color=#00ffffff>Quantentechnik</color> hilft deinem Schiff im <color=#00ff00ff>Kampf</color> gegen die <color=#ffa500ff>Schwerkraft</color> der Erde",
      "Un <color=#00ffffff>ajuste cuántico</color> ayuda a tu nave a <color=#00ff00ff>vencer</color> la <color=#ffa500ff>gravedad</color> de la Tierra",
      "Um <color=#00ffffff>ajuste quântico</color> ajuda sua nave a <color=#00ff00ff>vencer</color> a <color=#ffa500ff>gravidade</color> da Terra"}},
    {// Resistance
     {"Resistance", "Résistance", "Widerstand", "Resistencia", "Resistência"},
     {"How well your ship can <color=#00ff00ff>take</color> a <color=#ffa500ff>hit</color> when it meets <color=#ffa500ff>obstacles</color>",
      "La <color=#00ffffff>capacité</color> du vaisseau à <color=#00ff00ff>encaisser</color> un <color=#ffa500ff>choc</color> contre <color=#ffa500ff>les obstacles</color>",
      "Wie gut dein Schiff einen <color=#ffa500ff>Aufprall</color> <color=#00ff00ff>übersteht</color>, wenn es auf <color=#ffa500ff>Hindernisse</color> trifft",
      "<color=#00ffffff>Capacidad</color> de tu nave para <color=#00ff00ff>aguantar</color> un <color=#ffa500ff>golpe</color> contra <color=#ffa500ff>obstáculos</color>",
      "<color=#00ffffff>Capacidade</color> da sua nave de <color=#00ff00ff>resistir</color> a <color=#ffa500ff>impactos</color> contra <color=#ffa500ff>obstáculos</color>"}},
    {// Parachute
     {"Parachute", "Parachute", "Fallschirm", "Paracaídas", "Paraquedas"},
     {"The <color=#00ffffff>chance</color> that a <color=#00ff00ff>parachute</color> opens when a human is <color=#ffa500ff>ejected</color>",
      "La <color=#00ffffff>probabilité</color> qu'un <color=#00ff00ff>parachute</color> s'ouvre quand un humain est <color=#ffa500ff>éjecté</color>",
      "Die <color=#00ffffff>Chance</color>, dass sich ein <color=#00ff00ff>Fallschirm</color> öffnet, wenn ein Mensch <color=#ffa500ff>hinausgeschleudert</color> wird",
      "La <color=#00ffffff>probabilidad</color> de que se abra un <color=#00ff00ff>paracaídas</color> cuando un humano sale <color=#ffa500ff>despedido</color>",
      "A <color=#00ffffff>chance</color> de um <color=#00ff00ff>paraquedas</color> se abrir quando um humano é <color=#ffa500ff>ejetado</color>"}},
    {// Handling
     {"Handling", "Maniabilité", "Wendigkeit", "Manejo", "Manobrabilidade"},
     {"How easily you <color=#00ffffff>steer</color> the ship to reach <color=#00ff00ff>your targets</color>",
      "La <color=#00ffffff>facilité</color> avec laquelle tu orientes le vaisseau vers <color=#00ff00ff>tes cibles</color>",
      "Wie leicht du dein Schiff zu <color=#00ff00ff>deinen Zielen</color> <color=#00ffffff>lenkst</color>",
      "La <color=#00ffffff>facilidad</color> con que diriges la nave hacia <color=#00ff00ff>tus objetivos</color>",
      "A <color=#00ffffff>facilidade</color> de direcionar a nave até <color=#00ff00ff>seus alvos</color>"}},
}};

// One look-up serves both catalogues; `what` only names the kind of record in the log. The pointer
// returned aims into the caller's vector and owns nothing, so it is good only while that catalogue
// lives and its list is unchanged.
template <class Record>
const Record* recordAt(const std::optional<std::vector<Record>>& records, int index, const char* what)
{
    // The optional is tested before its size is read, and the index is tested as a signed int
    // before the cast, which would turn -1 into a huge position. With 5 records, 0 to 4 give a
    // pointer; -1 and 5 go on to the log.
    if (records && index >= 0 && index < static_cast<int>(records->size())) return &(*records)[static_cast<std::size_t>(index)];
    // Level index 30 logs "No level record 30 in the catalogue", and a catalogue with no list at
    // all gives the same message. The leading std::string is needed, since two character pointers
    // cannot be added.
    host::logError(std::string("No ") + what + " record " + std::to_string(index) + " in the catalogue");
    return nullptr;
}

} // namespace

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope stays private to this file and its users would not link. The strings go
// by position, in the language order of SKILLS, so two swapped strings compile and show the wrong
// language.
const common::Localized PLEASE_WAIT{"Please wait, loading…", "Chargement…", "Wird geladen…",
                                    "Un momento, cargando…", "Aguarde, carregando…"};
const common::Localized SELECT_A_LEVEL{"Choose a Level", "Choisis une mission", "Wähle ein Level", "Selecciona un nivel",
                                       "Selecione uma fase"};
const common::Localized TOUCH_TO_PLAY{"Touch to Play", "Appuie pour jouer", "Zum Spielen tippen", "Toca para jugar",
                                      "Toque para jogar"};
// The answers below name the act instead of saying yes or no, so a question and its two answers
// must be reworded together.
const common::Localized QUIT_QUESTION{"Leave Skyvale?", "Quitter Skyvale ?", "Skyvale verlassen?", "¿Salir de Skyvale?",
                                      "Sair de Skyvale?"};
const common::Localized QUIT_YES{"Quit", "Quitter", "Beenden", "Salir", "Sair"};
const common::Localized QUIT_NO{"Stay", "Rester", "Bleiben", "Quedarse", "Ficar"};
const common::Localized RESET_QUESTION{"Wipe all progress?", "Effacer toute la progression ?", "Gesamten Fortschritt löschen?",
                                       "¿Borrar todo el progreso?", "Apagar todo o progresso?"};
const common::Localized RESET_YES{"Wipe", "Effacer", "Löschen", "Borrar", "Apagar"};
const common::Localized RESET_NO{"Keep", "Garder", "Behalten", "Conservar", "Manter"};
const common::Localized PLAY{"Fly!", "Décollage !", "Los!", "¡A volar!", "Decolar!"};
const common::Localized BACK{"Back", "Retour", "Zurück", "Volver", "Voltar"};
const common::Localized MAIN_MENU{"Menu", "Menu", "Menü", "Menú", "Menu"};
// The arch buttons' label before their number.
const common::Localized BONUS_VIDEO{"Bonus", "Bonus", "Bonus", "Extra", "Bônus"};

// The position in the array is the skill's number: the pilot dialog pairs it with its own lists of
// text fields and gauges, so a reordering here must be made there too.
const std::array<SkillText, SKILL_COUNT>& skillTexts() { return SKILLS; }

// Nothing is cached: the host is asked at each call. The host:: qualifier matters, as the plain
// name would be this function itself.
common::Language deviceLanguage() { return common::chooseLanguage(host::Input::deviceLanguage()); }

// Each call loads the catalogue again, so callers that need several records keep the result.
data::LevelCatalogue loadLevels()
{
    auto loaded = data::LevelCatalogue::load(data::levelCatalogueName(deviceLanguage()));
    if (!loaded) host::logError(loaded.error());
    // The caller gets its own copy, independent of the local result. The empty catalogue of a
    // failed load makes every later levelRecord call log and return null.
    return loaded ? *loaded : data::LevelCatalogue{};
}

data::ShipCatalogue loadShips()
{
    auto loaded = data::ShipCatalogue::load(data::shipCatalogueName(deviceLanguage()));
    if (!loaded) host::logError(loaded.error());
    return loaded ? *loaded : data::ShipCatalogue{};
}

// The level is used as the index unshifted: level 0 is the first record.
const data::LevelRecord* levelRecord(const data::LevelCatalogue& c, int level) { return recordAt(c.Profils, level, "level"); }

// The pilot is not shifted either: pilots 1 to 5 read records 1 to 5, so the list needs at least
// six records to serve pilot 5, and record 0 belongs to no pilot.
const data::ShipRecord* shipRecord(const data::ShipCatalogue& c, int pilot) { return recordAt(c.ProfilShips, pilot, "ship"); }

} // namespace menu
