/*
 * Passes a component's enable switch and routine calls on to the current engine's world and
 * routine scheduler, and builds the default type name and field for the inspector.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/runtime/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first because the world reads it to choose between enabling and
    // disabling; an unattached component has no object, so only its flag changes.
    if (object_) Engine::Current().world().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enableDelivered_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Like the platform we model: a routine cannot start on an inactive object.
    if (!object_ || !object_->activeInHierarchy() || destroying_) return {};
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // "engine::Foo" becomes "Foo".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

void Component::Describe(nlohmann::json& out) const { out["enabled"] = enabled_; }

}  // namespace engine
