#pragma once
#include <string_view>

#include "host/audio/clip.hpp"
#include "host/audio/source.hpp"
#include "host/core/component.hpp"

namespace host::audio {

// A sound source placed on a scene object, as scenes author them; it goes silent with the object.
class SoundSource : public Component {
public:
    explicit SoundSource(Group group = Group::Effects) : source(group) {}
    // With the clip of that resource name.
    explicit SoundSource(std::string_view clip, Group group = Group::Effects) : source(group)
    {
        source.setClip(Clip::fromResource(clip));
    }
    Source source;
    void onDisable() override { source.stop(); }
};

} // namespace host::audio
