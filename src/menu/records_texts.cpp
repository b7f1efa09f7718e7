/*
 * Holds the wording of the records page and turns its figures into text. `totalsText` picks each
 * pattern for the language and lets `filled` put the numbers in, while the two small formatters
 * show a dash in place of a missing value.
 */
#include "menu/records_texts.hpp"

#include <cstdio>

#include "menu/level_progress.hpp"

namespace records_texts {

namespace {

using common::Localized;

constexpr const char* NOTHING_YET = "\u2013";

const Localized MEDALS{"Medals: {} bronze, {} silver, {} gold", "Médailles\u00a0: {} bronze, {} argent, {} or",
                       "Medaillen: {} Bronze, {} Silber, {} Gold", "Medallas: {} de bronce, {} de plata, {} de oro",
                       "Medalhas: {} de bronze, {} de prata, {} de ouro"};
const Localized LEVELS_CLEARED{"Levels cleared: {} of {}", "Missions réussies\u00a0: {} sur {}", "Level geschafft: {} von {}",
                               "Niveles superados: {} de {}", "Fases concluídas: {} de {}"};
const Localized BEST_TOTAL{"Best scores together: {}", "Meilleurs scores cumulés\u00a0: {}", "Bestwerte zusammen: {}",
                           "Mejores puntuaciones sumadas: {}", "Melhores pontuações somadas: {}"};

// Each "{}" of `pattern` in turn replaced by the next figure.
std::string filled(std::string_view pattern, std::initializer_list<long long> figures)
{
    std::string out;
    auto next = figures.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character the two-character slice is one long and cannot match. Once the
        // figures run out, a remaining "{}" is copied as it is; surplus figures are dropped.
        if (pattern.substr(i, 2) == "{}" && next != figures.end()) {
            out += std::to_string(*next++);
            // Steps over the closing brace, the loop's own step having covered only one of the
            // two.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

const Localized OPEN{"Records", "Records", "Rekorde", "Récords", "Recordes"};
const Localized TITLE{"Records", "Records", "Rekorde", "Récords", "Recordes"};
const Localized BEST{"Best", "Meilleur", "Bestwert", "Mejor", "Melhor"};
const Localized TIME_LEFT{"Time left", "Temps restant", "Restzeit", "Tiempo restante", "Tempo restante"};
const Localized PLAYED{"Played", "Parties", "Gespielt", "Partidas", "Partidas"};
const Localized CLEARED{"Cleared", "Réussies", "Geschafft", "Superados", "Concluídas"};
const Localized LEGEND{"In blue: won with assist", "En bleu\u00a0: obtenu avec assistance", "Blau: mit Assistenz erreicht",
                       "En azul: logrado con asistencia", "Em azul: conquistado com assistência"};

// The dash depends on `hasBest`, not on the number, so a stored best of 0 reads "0".
std::string bestText(const menu::RecordsTable::Row& row) { return row.hasBest ? std::to_string(row.best) : NOTHING_YET; }

std::string timeLeftText(int seconds)
{
    if (seconds <= 0) return NOTHING_YET;
    char text[24];
    // Minutes are not carried into hours: 3725 seconds gives "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string totalsText(const menu::RecordsTable::Totals& t, common::Language language)
{
    // The figures are placed by position, so every translation must keep the order bronze, silver,
    // gold, and cleared before total.
    return filled(MEDALS.in(language), {t.medals[0], t.medals[1], t.medals[2]}) + "\n" +
           filled(LEVELS_CLEARED.in(language), {t.levelsCleared, menu::LEVEL_BUTTONS}) + "\n" + filled(BEST_TOTAL.in(language), {t.bestScores});
}

} // namespace records_texts
