#pragma once
#include "common/language.hpp"
#include "host/core/object.hpp"
#include "host/core/world.hpp"

class AssistPanel;

namespace scenes {

// The assist panel over the whole of `screen` (hidden until its opener calls showButton):
// a dimmed screen that keeps touches off what lies under it, a card with the explanation,
// one button per setting ("btAssistSpeed", "btAssistTime", "btAssistGentle") and
// "btAssistClose".
AssistPanel& buildAssistPanel(host::World& w, host::GameObject& screen, common::Language language);

} // namespace scenes
