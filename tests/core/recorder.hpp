/*
 * Provides a component that turns life calls and messages into "label:call" strings, so tests can
 * compare the order of calls across several objects sharing one journal.
 */
#pragma once
#include <string>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/object.hpp"

// A component that writes every life call it gets into a shared journal.
class Recorder : public host::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onMessage(std::string_view name) override { note("message " + std::string(name)); }

private:
    void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }
    // Not owned: the vector must outlive the component, whose disable and destroy calls can still
    // write to it during teardown.
    std::vector<std::string>& journal_;
    std::string label_;
};
