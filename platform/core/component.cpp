#include "platform/core/component.hpp"

#include <typeinfo>

#include "platform/core/scene.hpp"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
Scene& Component::GetScene() const {
    return owner_->GetScene();
}
const std::vector<std::unique_ptr<Component>>& Component::SiblingComponents() const {
    return owner_->Components();
}

void Component::OnFirstActive() {
    Lacks(kFirstActiveHook);
}
void Component::OnFrame() {
    Lacks(kFrameHook);
}
void Component::OnPhysicsStep() {
    Lacks(kPhysicsHook);
}
void Component::OnInterfaceDraw() {
    Lacks(kDrawHook);
}

// A type either has a hook of its own or it has not, so what one instance shows holds for every
// other of its scene, hidden ones included (which never run a hook and so would never show it
// themselves).
void Component::LearnLacks() {
    const auto& known = owner_->GetScene().typeLacks_;
    if (auto it = known.find(&typeid(*this)); it != known.end()) lacks_ |= it->second;
}

void Component::Lacks(Hook hook) {
    lacks_ |= hook;
    if (!owner_) return;
    Scene& scene = owner_->GetScene();
    scene.typeLacks_[&typeid(*this)] |= hook;
    if (hook != kFirstActiveHook) scene.HookListsStale();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActive()) return {};
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAllOf(Id());
}

}  // namespace engine
