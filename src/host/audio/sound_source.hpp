#pragma once
#include "host/audio/source.hpp"
#include "host/core/component.hpp"

namespace host::audio {

// A sound source placed on a scene object, as scenes author them; it goes silent with the object.
class SoundSource : public Component {
public:
    explicit SoundSource(Group group = Group::Effects) : source(group) {}
    Source source;
    void onDisable() override { source.stop(); }
};

} // namespace host::audio
