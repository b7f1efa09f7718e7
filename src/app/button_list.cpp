#include "app/button_list.hpp"

#include <set>

#include "host/core/runtime.hpp"
#include "host/ui/button.hpp"

namespace app {

namespace {
// A level builds in its first frame, a panel or two in the next.
constexpr int BUILD_FRAMES = 3;
constexpr double FRAME_TIME = 1.0 / 60;
} // namespace

std::string buttonList(host::Runtime& runtime, const std::vector<std::string>& scenes)
{
    std::string out;
    for (const std::string& scene : scenes) {
        runtime.scenes().load(scene);
        for (int i = 0; i < BUILD_FRAMES; ++i) runtime.frame(FRAME_TIME);
        std::set<std::string> names;
        for (const auto& object : runtime.world().objects())
            if (!object->destroyed() && object->getComponent<host::Button>()) names.insert(object->name());
        out += scene + ":";
        for (const std::string& name : names) out += " " + name;
        out += "\n";
    }
    return out;
}

} // namespace app
