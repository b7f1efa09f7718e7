#pragma once
#include "common/keyed_curve.hpp"
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/sequence.hpp"

namespace host {
class Text;
}

// A button's label that breathes once a second: a little larger and brighter, then back.
class TextPulse : public host::Component {
public:
    void awake() override;
    void onEnable() override;

private:
    host::Sequence pulse();

    host::Text* toPulseText = nullptr;
    common::KeyedCurve animPulse;
    common::KeyedCurve animAlpha;
    host::Vec3 oldScale{1, 1, 1};
};
