#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace utils {

// "economic::EconomicManager" -> "Economic.EconomicManager": namespaces capitalised, joined
// with dots. Template arguments are kept as written.
std::string SingletonObjectName(std::string_view qualifiedName);
// The demangled, namespace-qualified name of a type.
std::string QualifiedTypeName(const std::type_info& type);

// A process-wide component made on first use of Instance(), on a new scene object of the
// active scene named after T. A T placed in a scene by hand is never picked up: the one
// instance is always the created one. Derive as `class Foo : public MonoSingleton<Foo>`.
template <class T>
class MonoSingleton : public engine::ComponentOf<T> {
public:
    static T& Instance() {
        if (T* live = _instance.Get(); live && !live->Owner().IsDestroyPending()) return *live;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) {
            throw std::logic_error(QualifiedTypeName(typeid(T)) +
                                   "::Instance: no started scene to create it in");
        }
        engine::SceneObject& object =
            scene->CreateObject(SingletonObjectName(QualifiedTypeName(typeid(T))));
        T& created = object.template AddComponent<T>();
        _instance.Reset(&created);
        created.Init();
        return created;
    }

    // Runs once on the created instance, right after it is attached.
    virtual void Init() {}

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace utils
