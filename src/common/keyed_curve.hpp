#pragma once
#include <initializer_list>
#include <vector>

namespace common {

// A curve through (time, value) keys with zero slope at every key: smoothstep between two keys,
// the end values held outside them. An empty curve reads 0.
class KeyedCurve {
public:
    struct Key {
        float time;
        float value;
    };

    KeyedCurve() = default;
    KeyedCurve(std::initializer_list<Key> keys);
    explicit KeyedCurve(std::vector<Key> keys);

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace common
