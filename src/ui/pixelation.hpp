#pragma once
#include <memory>

#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"

namespace host {
class Material;
class PostProcess;
} // namespace host

// Pixelates the camera image out (coarser and coarser) or in (finer and finer) through the
// post-processing pass beside it on the camera. The pass is the effect: on while an
// animation runs, off once In has finished, left on after Out.
class Pixelation : public host::Component {
public:
    // The active one, that playIn and playOut drive.
    static inline host::Ref<Pixelation> instance;

    std::shared_ptr<host::Material> shaderMat; // reads "_Colonne" and "_Ligne", the cells across and down
    int maxSize = 512;
    int minSize = 1;
    int start = 0;               // current cell count
    float delayStart = 0;        // seconds before an animation begins
    float timeBetweenFrame = 0.1f;
    bool debug = false;          // each animation starts the opposite one when it ends, to watch it loop

    // Switch the effect on and start the animation; neither waits for it.
    static void playIn();
    static void playOut();

    bool effectOn() const;

    // Becomes `instance`. (The field `start` takes the name of the start call, which needs
    // nothing here.)
    void awake() override;

private:
    host::Sequence pixelIn();
    host::Sequence pixelOut();
    void setEffect(bool on);
    void writeCells();

    float startHeuristic = 0; // progress, 0 to 1
    host::PostProcess* post = nullptr;
};
