#pragma once
#include <string>

#include "host/core/component.hpp"
#include "host/core/sequence.hpp"

namespace host {
class Text;
}

// Types its label letter by letter when the scene starts.
class TextTyper : public host::Component {
public:
    float letterPause = 0.2f;
    std::string message;
    host::Text* textComp = nullptr;
    int cpt = 0;

    void start() override;

private:
    host::Sequence typeText();
};
