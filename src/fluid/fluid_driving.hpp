#pragma once

// How the fluid's cycle is spread over frames, and the engine-hum target it drives.

// Over how many frames one cycle is spread: 3 below 25 frames per second, 2 below 30, else 1.
int fluidInterval(float avgFrameRate);

struct FluidPasses {
    bool velocity = false; // getFromInput, then velStep
    bool density = false;  // densStep
    bool drawing = false;  // drawDensity or drawDensityNoDamp
    bool operator==(const FluidPasses&) const = default;
};

// The passes of one frame, from the fluid's own frame counter (paused frames excepted) and
// the host's frame count.
FluidPasses fluidPasses(int interval, int myTimeFrameCount, int frameCount);

// `targetEngineCurve` after a pass over the ship's cell inside the grid: full while the
// ship emits (play over or a touch held), else falling by the frame time to 0.
float fluidTargetEngineCurve(float current, bool emitting, float frameTime);
