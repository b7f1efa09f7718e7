/*
 * Turns button presses into edits of the assist settings: a handler copies the current ones,
 * alters one field and passes the copy to change(), which stores it and rewrites the lines.
 */
#include "ui/assist_panel.hpp"

#include "host/core/object.hpp"
#include "host/ui/text.hpp"
#include "ui/assist_texts.hpp"

void AssistPanel::showButton()
{
    gameObject().setActive(true);
    cover.hide();
}

void AssistPanel::closeButton() { gameObject().setActive(false); }

void AssistPanel::speedButton()
{
    data::Assist a = data::Assist::current();
    a.speedPercent = a.nextSpeed();
    change(a);
}

void AssistPanel::moreTimeButton()
{
    data::Assist a = data::Assist::current();
    a.moreTime = !a.moreTime;
    change(a);
}

void AssistPanel::gentleButton()
{
    data::Assist a = data::Assist::current();
    a.gentle = !a.gentle;
    change(a);
}

void AssistPanel::onDisable()
{
    // Closing by button and losing the parent screen both end here, so the covered objects come
    // back either way.
    cover.restore();
    // When a parent was switched off, the panel's own flag is still set and would reopen it with
    // the parent.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void AssistPanel::change(const data::Assist& settings)
{
    data::Assist::change(settings);
    showSettings();
}

void AssistPanel::showSettings()
{
    const data::Assist a = data::Assist::current();
    if (speedText) speedText->text = assist_texts::speedLine(a.speedPercent, language);
    if (moreTimeText) moreTimeText->text = assist_texts::moreTimeLine(a.moreTime, language);
    if (gentleText) gentleText->text = assist_texts::gentleLine(a.gentle, language);
}
