/*
 * Animates a cell count, start, and writes it to the material that the post-processing pass draws
 * with. The static playIn and playOut act on the instance registered in awake, switch the pass on
 * and start a sequence. Both sequences change the count by a growing or shrinking fraction, write
 * it, and wait timeBetweenFrame.
 */
#include "ui/pixelation.hpp"

#include <algorithm>

#include "host/core/log.hpp"
#include "host/render/material.hpp"
#include "host/render/post.hpp"

void Pixelation::awake()
{
    instance = this;
    post = gameObject().getComponent<host::PostProcess>();
    if (!post) host::logError("Pixeliser: no post-processing pass on " + gameObject().name());
    // Missing parts are just logged; setEffect and writeCells test for them again and do nothing.
    if (!shaderMat) host::logError("Pixeliser: no shaderMat on " + gameObject().name());
    // Off until the level asks for a transition.
    setEffect(false);
}

void Pixelation::playIn()
{
    if (!instance) return host::logError("Pixeliser: In with no Pixeliser in the scene");
    instance->setEffect(true);
    instance->startSequence(instance->pixelIn());
}

void Pixelation::playOut()
{
    if (!instance) return host::logError("Pixeliser: Out with no Pixeliser in the scene");
    instance->setEffect(true);
    instance->startSequence(instance->pixelOut());
}

bool Pixelation::effectOn() const { return post && post->enabled(); }

void Pixelation::setEffect(bool on)
{
    if (!post) return;
    post->material = shaderMat;
    post->setEnabled(on);
}

void Pixelation::writeCells()
{
    if (!shaderMat) return;
    shaderMat->setFloat("_Colonne", static_cast<float>(start));
    shaderMat->setFloat("_Ligne", static_cast<float>(start));
}

host::Sequence Pixelation::pixelIn()
{
    co_await host::seconds(delayStart);
    start = minSize;
    startHeuristic = 0;
    for (bool running = true; running;) {
        if (start < maxSize - 1) {
            // Closes a growing share of the gap to maxSize. With the defaults the first pass adds
            // 0, and the second takes 0.02 of 511, cut to 10, giving 11. The cast drops fractions,
            // so small gaps may wait a few passes until the share has grown.
            start += static_cast<int>(static_cast<float>(maxSize - start) * std::clamp(startHeuristic, 0.0f, 1.0f));
            startHeuristic += timeBetweenFrame / 5;
        } else {
            running = false;
            if (debug) playOut();
            else setEffect(false);
        }
        writeCells();
        if (running) co_await host::seconds(timeBetweenFrame);
    }
}

host::Sequence Pixelation::pixelOut()
{
    co_await host::nextFrame();
    co_await host::seconds(delayStart);
    start = maxSize;
    startHeuristic = 1;
    for (bool running = true; running;) {
        if (minSize < start) {
            // The mirror of pixelIn: the share of the distance above minSize that is kept starts
            // at 1 and shrinks. With the defaults the first pass leaves 512, the second keeps 0.98
            // of 511, cut to 500, plus 1, giving 501.
            start = static_cast<int>(static_cast<float>(start - minSize) * std::clamp(startHeuristic, 0.0f, 1.0f)) + minSize;
            startHeuristic -= timeBetweenFrame / 5;
        } else {
            running = false;
            // Without debug the pass stays on, so the coarse picture remains until something
            // switches it off.
            if (debug) playIn();
        }
        writeCells();
        if (running) co_await host::seconds(timeBetweenFrame);
    }
}
