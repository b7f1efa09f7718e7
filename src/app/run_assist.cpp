/*
 * Settles which assist a run plays with, the first source that applies winning, and reads a
 * replay's from the comment lines that open its script.
 */
#include "app/run_assist.hpp"

#include <fstream>

#include "host/core/log.hpp"

namespace app {

data::Assist recordedAssist(const std::string& script)
{
    std::ifstream in(script);
    const std::string header = "# " + std::string(ASSIST_HEADER);
    for (std::string line; std::getline(in, line);) {
        // An empty line ends it too.
        if (!line.starts_with("#")) break; // the header ends at the first event
        if (!line.starts_with(header)) continue;
        // From "# assist speed=70,time" the parser gets "speed=70,time".
        if (auto a = data::Assist::parse(line.substr(header.size()))) return *a;
        host::logError("The input script " + script + " names assist settings that are not any: \"" + line + "\"; it is replayed without assist");
        break;
    }
    return {};
}

std::optional<data::Assist> runAssist(const Options& o)
{
    if (o.assist) return o.assist;
    if (!o.inputFile.empty()) return recordedAssist(o.inputFile);
    // A default value, not an empty optional, which would mean the stored settings.
    if (o.autopilot || o.demo) return data::Assist{};
    return std::nullopt;
}

} // namespace app
