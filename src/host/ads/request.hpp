#pragma once
#include <optional>

namespace host::ads {

// An advert request, made by its builder as a mobile SDK does. The local service needs no
// options; the builder may give no request, and callers must handle that.
class AdRequest {
public:
    class Builder {
    public:
        std::optional<AdRequest> build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

} // namespace host::ads
