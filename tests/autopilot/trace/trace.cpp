// The autopilot's run of one level, task by task: when it took each one, where to, how long it
// lasted, and what was left in the level then. For finding where a level's time goes:
// build/tests/autopilot/autopilot_trace LEVEL [PILOT]   (EVERY=N also prints every N frames)
#include <cstdio>
#include <cstdlib>

#include "autopilot/autopilot_play.hpp"
#include "host/core/log.hpp"

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::atoi(argv[1]) : 0;
    const int pilot = argc > 2 ? std::atoi(argv[2]) : std::min(5, 1 + level / 5);
    const int every = std::getenv("EVERY") ? std::atoi(std::getenv("EVERY")) : 0;
    host::LogCapture quiet;
    AutopilotPlay run(level, pilot);
    auto last = autopilot::Autopilot::Goal::None;
    host::Vec2 lastTarget{};
    int frame = 0, since = 0;
    auto inner = run.runtime.hooks().pollInput;
    run.runtime.hooks().pollInput = [&] {
        inner();
        ++frame;
        const auto v = level::see(run.runtime.world());
        const bool changed = run.pilot.goal() != last || (run.pilot.target() - lastTarget).length() > 45;
        if (changed || (every && frame % every == 0)) {
            if (changed) {
                std::printf("   (%.1f s)\n", (frame - since) / 60.0);
                since = frame;
            }
            last = run.pilot.goal();
            lastTarget = run.pilot.target();
            int walkA = 0, walkZ = 0, walkH = 0;
            for (auto& p : v.people) {
                if (p.pose != level::PlayerView::Pose::Walking) continue;
                walkA += p.kind == level::PlayerView::Kind::Animal;
                walkZ += p.kind == level::PlayerView::Kind::Zombie;
                walkH += p.kind == level::PlayerView::Kind::Human;
            }
            std::printf("%6.1f %-6s to %6.1f %6.1f ship %6.1f %6.1f head %6.1f %6.1f left %5.1f H%d A%d Z%d c%zu zl %d", frame / 60.0,
                        autopilot::Autopilot::name(last), lastTarget.x, lastTarget.y, v.ship.position.x, v.ship.position.y,
                        v.ship.hookHead.x, v.ship.hookHead.y, v.timeLeft, walkH, walkA, walkZ, v.coins.size(), v.zombiesLeft);
            if (!changed) std::printf("\n");
        }
    };
    const Outcome o = run.play(400);
    std::printf("\ncleared %d medals %d time left %d animals %d in %.1f\n", o.cleared, o.medals, o.extraTime, o.animals, o.seconds);
}
