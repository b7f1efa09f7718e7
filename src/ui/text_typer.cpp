/*
 * Empties the label at start, then a sequence gives the text back one UTF-8 character at a time.
 */
#include "ui/text_typer.hpp"

#include "host/core/log.hpp"
#include "host/ui/text.hpp"
#include "ui/text_units.hpp"

void TextTyper::start()
{
    if (!textComp) {
        host::logError("textTyper: no label to type on");
        return;
    }
    // Kept before the clear: typeText reads its units from here.
    message = textComp->text;
    textComp->text.clear();
    startSequence(typeText());
}

host::Sequence TextTyper::typeText()
{
    host::log("TypeText:" + std::to_string(cpt));
    ++cpt;
    for (const std::string& unit : ui::textUnits(message)) {
        textComp->text += unit;
        co_await host::seconds(letterPause);
    }
}
