#pragma once
#include "common/language.hpp"

#include <string_view>

namespace data {

// The catalogue resource names for a language; callers look them up each time they load.
std::string_view levelCatalogueName(common::Language language);
std::string_view shipCatalogueName(common::Language language);

} // namespace data
