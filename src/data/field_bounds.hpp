#pragma once
#include "host/core/log.hpp"
#include "host/store/xml_record.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The values of a catalogue's real field that the game can play. A value outside them (no
// number at all, an infinity, a ship that falls upwards) would reach the physics or the clock
// unchecked: it is refused as the catalogue is read, with a line, and the field takes `fallback`.
template <class R>
struct FieldBounds {
    std::string_view field; // as the catalogue names it
    float R::*member;
    float low;
    float high;
    float fallback;
    std::string_view effect; // what the fallback means to the player
};

// Applies `bounds` to every record; `source` names the catalogue and `record` a record of it
// ("level", "ship"), numbered by its position.
template <class R>
void refuseOutOfBounds(std::vector<R>& records, std::span<const FieldBounds<R>> bounds, std::string_view source,
                       std::string_view record)
{
    for (std::size_t n = 0; n < records.size(); ++n) {
        for (const FieldBounds<R>& b : bounds) {
            float& value = records[n].*b.member;
            if (value >= b.low && value <= b.high) continue; // NaN fails this too
            host::logError(std::string(source) + ": " + std::string(record) + " " + std::to_string(n) + " has " +
                           std::string(b.field) + " " + host::xmltext::format(value).value_or("?") +
                           ", not a number from " + host::xmltext::format(b.low).value_or("?") + " to " +
                           host::xmltext::format(b.high).value_or("?") + ": refused, " + std::string(b.effect));
            value = b.fallback;
        }
    }
}

} // namespace data
