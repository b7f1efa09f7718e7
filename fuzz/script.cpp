// The input script (--input FILE): parsed, then fed to an input state over its whole length.
#include <string>

#include "fuzz.hpp"
#include "host/input/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    host::InputScript script = host::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    host::Input::State state;
    for (double now = 0; !script.finished() && now < 1e9; now = now * 2 + 1) script.feed(state, now);
    script.feed(state, 1e300);
    return 0;
}
