/*
 * Maps one progress to two clamped alphas: 0.75 gives leaving 0.5 and coming 0, 0.25 the reverse,
 * and 0.5 zero for both.
 */
#include "ui/panel_handover.hpp"

#include <algorithm>

PanelHandover PanelHandover::at(float progress)
{
    return {std::clamp(2 * progress - 1, 0.0f, 1.0f), std::clamp(1 - 2 * progress, 0.0f, 1.0f)};
}
