// The level and ship catalogue readers, on any text: read as the catalogue loader reads them,
// and what was read must write and read back.
#include <cstdlib>

#include "data/catalogue.hpp"
#include "data/level_catalogue.hpp"
#include "data/ship_catalogue.hpp"
#include "fuzz.hpp"

namespace {

template <class C>
void readWriteRead(std::string_view text)
{
    auto read = host::readXml(text, data::catalogue::ROOT, C::fields(), "XMLs/fuzz");
    if (!read) return;
    const std::string written = host::writeXml(read.value(), data::catalogue::ROOT, C::fields());
    if (!host::readXml(written, data::catalogue::ROOT, C::fields(), "XMLs/rewritten")) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readWriteRead<data::LevelCatalogue>(text);
    readWriteRead<data::ShipCatalogue>(text);
    return 0;
}
