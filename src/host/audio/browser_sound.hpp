#pragma once

namespace host::audio {

// A browser lets a page make sound only once it has been touched (or clicked, or a key
// pressed): until then the mix keeps its time silently. Called every frame, this moves it to
// the sound device at the first frame after that.
void openSoundOnceTouched();

} // namespace host::audio
