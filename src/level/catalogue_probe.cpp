/*
 * Loads the catalogue once at start, then logs the size and one record of it; a failed load still
 * gives a report, with a count of 0.
 */
#include "level/catalogue_probe.hpp"

#include "host/core/log.hpp"
#include "host/ui/text.hpp"
#include "level/level_controller.hpp"

namespace {
// The record the report shows, and the scene it names.
constexpr std::size_t REPORTED_RECORD = 1;
constexpr int SCENE_TO_PLAY = 1;
} // namespace

void CatalogueProbe::start()
{
    if (auto loaded = data::LevelCatalogue::load("Profil")) pc = std::move(*loaded);
    setup();
}

void CatalogueProbe::setup()
{
    // A catalogue that did not load and one without a record list both count as 0.
    const std::size_t count = pc && pc->Profils ? pc->Profils->size() : 0;
    host::log("Profil Container open! Nb Profils:" + std::to_string(count));
    host::log("scene to play:" + std::to_string(SCENE_TO_PLAY));
    // Record 1 is the second one, so at least two are needed.
    if (count > REPORTED_RECORD) {
        const data::LevelRecord& p = (*pc->Profils)[REPORTED_RECORD];
        host::log("Profil Name: " + p.name.value_or(""));
        host::log("Profil Objective1:" + p.Objective1);
        host::log("Profil Objective2:" + p.Objective2);
        host::log("Profil Objective3:" + p.Objective3);
        host::log("Profil Dialog1:" + p.DialogTEXTPerso01);
    }
    if (e && e->textDialog) e->textDialog->text.clear();
}
