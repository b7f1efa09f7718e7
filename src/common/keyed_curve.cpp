/*
 * Sorts the keys once, at construction, so that evaluating can binary-search for the pair around a
 * time and blend between them.
 */
#include "common/keyed_curve.hpp"

#include <algorithm>
#include <utility>

namespace common {

KeyedCurve::KeyedCurve(std::initializer_list<Key> keys) : KeyedCurve(std::vector<Key>(keys)) {}

KeyedCurve::KeyedCurve(std::vector<Key> keys) : keys_(std::move(keys))
{
    // Keys of equal time keep their given order, so the curve jumps there to the value of the last
    // one.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float KeyedCurve::evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Key& k) { return t < k.time; });
    if (after == keys_.begin()) return keys_.front().value;
    if (after == keys_.end()) return keys_.back().value;
    // a.time <= time < b.time, so the span is never zero.
    const Key& a = *(after - 1);
    const Key& b = *after;
    const float u = (time - a.time) / (b.time - a.time);
    // A quarter of the way along, the weight is 0.0625 * 2.5, about 0.16.
    return a.value + (b.value - a.value) * (u * u * (3.0f - 2.0f * u));
}

} // namespace common
