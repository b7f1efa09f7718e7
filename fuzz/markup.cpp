// The colour and size markup of interface texts: every run it gives keeps text from the input.
#include <cstdlib>

#include "fuzz.hpp"
#include "host/ui/markup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t shown = 0;
    for (const host::TextRun& run : host::parseMarkup(text)) shown += run.text.size();
    if (shown > size) std::abort(); // tags are taken out, never added
    return 0;
}
