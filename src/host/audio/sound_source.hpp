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
    // With the clip of that resource name; music is read from its file as it plays, not
    // decoded whole when the scene is built.
    explicit SoundSource(std::string_view clip, Group group = Group::Effects) : source(group)
    {
        source.setClip(Clip::fromResource(clip, group == Group::Music ? Clip::Loading::Streamed : Clip::Loading::Decoded));
    }
    Source source;
    void onDisable() override { source.stop(); }
};

} // namespace host::audio
