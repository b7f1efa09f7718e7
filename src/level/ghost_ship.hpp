#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/language.hpp"
#include "data/ghost_path.hpp"
#include "host/core/component.hpp"
#include "host/render/sprite.hpp"

namespace host {
class SpriteRenderer;
class Text;
} // namespace host

class LevelController;

// The ghost of the best clear of this level with this pilot: a translucent ship flying the kept
// path in time with the play, drawn behind the characters and touching nothing (it has no
// body). The pause panel's switch hides it, and the store keeps the choice.
class GhostShip : public host::Component {
public:
    // A ghost shared as a file (--ghost-from), flown instead of the stored one on its level.
    static inline std::optional<data::GhostPath> fromFile;

    LevelController* level = nullptr;
    host::SpriteRenderer* image = nullptr;
    std::vector<std::vector<host::Sprite>> pilotImages; // per pilot, from the first: the ship's nine images
    host::Text* switchText = nullptr;                   // the pause panel's switch, saying what it does
    common::Language language = common::Language::English;

    void switchButton();
    bool shown() const;
    const std::optional<data::GhostPath>& path() const { return path_; }

    void start() override;
    void update() override;

private:
    void findPath();
    void showSwitch();

    bool looked_ = false;
    bool hidden_ = false;
    std::optional<data::GhostPath> path_;
};
