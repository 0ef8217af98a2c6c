/*
 * Passes a component's requests on to its owner and scene, and notes which hooks its class lacks:
 * a base hook that gets called sets its bit and has the scene told.
 */
#include "platform/component.hpp"

#include "platform/scene.hpp"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
Scene& Component::GetScene() const {
    return owner_->GetScene();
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

void Component::Lacks(Hook hook) {
    lacks_ |= hook;
    // With no owner yet, just the bit is kept.
    if (owner_) owner_->GetScene().HookListsStale();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActive()) return {};
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopAllOf(Id());
}

}  // namespace engine
