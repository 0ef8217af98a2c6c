#pragma once
// Probe components shared by the engine tests: they record their hooks into one log so an order
// can be checked as one sequence.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace test {

using Log = std::vector<std::string>;

class Probe : public engine::ComponentOf<Probe> {
public:
    Probe(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnCreate() override { Add("create"); }
    void OnShown() override { Add("shown"); }
    void OnFirstActive() override { Add("first"); }
    void OnFrame() override { Add("frame"); }
    void OnPhysicsStep() override { Add("physics"); }
    void OnHidden() override { Add("hidden"); }
    void OnDestroyed() override { Add("destroyed"); }

    engine::Ref<engine::SceneObject> target;  // remapped when cloned
    void RemapRefs(const engine::CloneMap& map) override { target.Remap(map); }

private:
    void Add(const char* what) { log_->push_back(tag_ + ":" + what); }
    Log* log_;
    std::string tag_;
};

}  // namespace test
