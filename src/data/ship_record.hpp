#pragma once
#include "data/field_bounds.hpp"
#include "host/store/xml_record.hpp"

#include <optional>
#include <span>
#include <string>

namespace data {

// One pilot's ship tuning, by pilot value in the ship catalogue. Nothing is set by default:
// a missing element leaves 0 for numbers and no text.
class ShipRecord {
public:
    std::optional<std::string> name;
    float power = 0.0f;
    float percentPara = 0.0f;
    float percentChoc = 0.0f;
    float centerZone = 0.0f;
    float AngleAttaque = 0.0f;
    float bodyMass = 0.0f;
    float bodyDrag = 0.0f;
    float bodyGravityScale = 0.0f;
    std::optional<std::string> NameShip;
    std::optional<std::string> dialog;

    bool operator==(const ShipRecord&) const = default;

    static const host::XmlFields<ShipRecord>& fields();
    // What each real field may hold: a refused value is taken as missing (0).
    static std::span<const FieldBounds<ShipRecord>> bounds();
};

} // namespace data
