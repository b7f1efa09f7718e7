/*
 * Builds the panel's setting lines by joining a translated label, a value and, for the speed, a
 * percent sign. The entries of a Localized stand in the order English, French, German, Spanish,
 * Portuguese, and in() picks one by language. The two on/off lines share switchLine, while the
 * speed line is joined on its own.
 */
#include "ui/assist_texts.hpp"

namespace assist_texts {

namespace {

using common::Localized;

const Localized SPEED{"Game speed: ", "Vitesse du jeu\u00a0: ", "Spieltempo: ", "Velocidad del juego: ", "Velocidade do jogo: "};
const Localized PERCENT{"%", "\u00a0%", "\u00a0%", "\u00a0%", "%"};
const Localized MORE_TIME{"More time: ", "Plus de temps\u00a0: ", "Mehr Zeit: ", "Más tiempo: ", "Mais tempo: "};
const Localized GENTLE{"Gentle landings: ", "Atterrissages en douceur\u00a0: ", "Sanfte Landungen: ", "Aterrizajes suaves: ",
                       "Pousos suaves: "};
// French, Spanish and Portuguese answer with yes and no, so a new label must read well before
// those words too.
const Localized ON{"on", "oui", "an", "sí", "sim"};
const Localized OFF{"off", "non", "aus", "no", "não"};

std::string switchLine(const Localized& name, bool on, common::Language language)
{
    return std::string(name.in(language)) + std::string((on ? ON : OFF).in(language));
}

} // namespace

// A namespace-scope const is internal to its source file by default; the extern declarations in
// the included header are what let other files link to these.
const Localized OPEN{"Assist", "Assistance", "Assistenz", "Asistencia", "Assistência"};
const Localized TITLE{"Assist mode", "Mode assistance", "Assistenzmodus", "Modo asistencia", "Modo assistência"};
// Adjacent literals join into one string, so the commas alone separate the five languages. A
// dropped comma would merge two translations and shift the later ones, and a piece needs its
// trailing space to keep words apart.
const Localized EXPLANATION{
    "Skyvale is made to be played as it is. If you need a little help to enjoy it, that is what assist is for: slow "
    "the game down, take more time, or keep your passengers when you crash. Levels played with assist are marked. "
    "Their medals still open levels and pilots; the bonus videos wait for medals won without assist.",
    "Skyvale est pensé pour être joué tel quel. Si tu as besoin d'un coup de main pour l'apprécier, l'assistance "
    "est là pour ça\u00a0: ralentir le jeu, prendre plus de temps ou garder tes passagers après un choc. Les missions "
    "jouées avec assistance sont signalées. Leurs médailles ouvrent toujours missions et pilotes\u00a0; les vidéos "
    "bonus attendent des médailles gagnées sans assistance.",
    "Skyvale ist dafür gemacht, so gespielt zu werden, wie es ist. Brauchst du ein wenig Hilfe, um Freude daran zu "
    "haben, ist die Assistenz genau dafür da: Verlangsame das Spiel, nimm dir mehr Zeit oder behalte deine Passagiere "
    "bei einem Aufprall. Mit Assistenz gespielte Level werden markiert. Ihre Medaillen öffnen weiterhin Level und "
    "Piloten; die Bonusvideos warten auf Medaillen ohne Assistenz.",
    "Skyvale está pensado para jugarse tal como es. Si necesitas una mano para disfrutarlo, para eso está la "
    "asistencia: ralentiza el juego, date más tiempo o conserva a tus pasajeros al chocar. Los niveles jugados con "
    "asistencia quedan marcados. Sus medallas siguen abriendo niveles y pilotos; los vídeos extra esperan medallas "
    "ganadas sin asistencia.",
    "Skyvale foi feito para ser jogado do jeito que é. Se você precisar de uma ajuda para aproveitar, a assistência "
    "existe para isso: deixe o jogo mais lento, ganhe mais tempo ou mantenha seus passageiros ao bater. As fases "
    "jogadas com assistência ficam marcadas. Suas medalhas continuam abrindo fases e pilotos; os vídeos bônus "
    "esperam medalhas conquistadas sem assistência.",
};
const Localized DONE{"Done", "Terminé", "Fertig", "Listo", "Pronto"};

std::string speedLine(int percent, common::Language language)
{
    return std::string(SPEED.in(language)) + std::to_string(percent) + std::string(PERCENT.in(language));
}

std::string moreTimeLine(bool on, common::Language language) { return switchLine(MORE_TIME, on, language); }
std::string gentleLine(bool on, common::Language language) { return switchLine(GENTLE, on, language); }

} // namespace assist_texts
