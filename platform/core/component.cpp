#include "platform/core/component.hpp"

#include <typeinfo>
#include <unordered_map>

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

void Component::OnFrame() {
    Lacks(kFrameHook);
}
void Component::OnPhysicsStep() {
    Lacks(kPhysicsHook);
}
void Component::OnInterfaceDraw() {
    Lacks(kDrawHook);
}

namespace {

// The hooks each component type was found to leave to the base. A type either has a hook of its
// own or it has not, so what one instance shows holds for every other, hidden ones included
// (which never run a hook and so would never show it themselves).
std::unordered_map<const std::type_info*, uint8_t>& TypeLacks() {
    static std::unordered_map<const std::type_info*, uint8_t> lacks;
    return lacks;
}

}  // namespace

void Component::LearnLacks() {
    const auto& known = TypeLacks();
    if (auto it = known.find(&typeid(*this)); it != known.end()) lacks_ |= it->second;
}

void Component::Lacks(Hook hook) {
    lacks_ |= hook;
    TypeLacks()[&typeid(*this)] |= hook;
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
