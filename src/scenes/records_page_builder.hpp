#pragma once
#include "common/language.hpp"
#include "host/core/object.hpp"
#include "host/core/world.hpp"

class RecordsPage;

namespace scenes {

// The records page over the whole of `screen` (hidden until its opener calls showButton), with
// "btRecordsUp", "btRecordsDown" and "btRecordsClose".
RecordsPage& buildRecordsPage(host::World& w, host::GameObject& screen, common::Language language);

} // namespace scenes
