#pragma once
// What the engine knows of a component type by name: how to make one, its
// editor-set fields, its operations (callable from scene files, buttons,
// animation events and delayed calls) and its routines started by name.
//
// Registration sits next to the class, in its .cpp:
//
//   LIMBER_COMPONENT(LevelManager) {
//       type.field("levelTime", &LevelManager::levelTime)
//           .operation("OnLevelComplete", &LevelManager::OnLevelComplete)
//           .routine("CountdownCo", &LevelManager::CountdownCo);
//   }
#include "engine/core/OperationArg.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace limber {

class Component;
class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    // For a plain member: its value copied out of a component, and such a copy
    // assigned to another component of the type (a template's copies decode a value once).
    std::function<std::shared_ptr<const void>(const Component&)> snapshot;
    std::function<void(Component&, const void*)> assign;
    // For a property (a field set through a function): the value decoded on its own,
    // which `assign` then sets; `read` is the two in one.
    std::function<std::shared_ptr<const void>(const nlohmann::json&, LoadContext&)> decode;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> make;
};

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    std::unique_ptr<Component> create() const;
    bool creatable() const { return static_cast<bool>(factory_); }

    // These look in the base types too.
    const FieldInfo* findField(std::string_view name) const;
    // Prefers the overload taking `kind`; falls back to the only overload of that name.
    const OperationInfo* findOperation(std::string_view name, ArgKind kind) const;
    const OperationInfo* findOperation(std::string_view name) const;
    const RoutineInfo* findRoutine(std::string_view name) const;
    const ComponentType* base() const;
    bool isA(const ComponentType& other) const;

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;

    // Found out at run time (Component's base moments set them): this kind does
    // nothing each frame, so the runtime never visits its components then.
    mutable bool noUpdate = false;
    mutable bool noLateUpdate = false;

private:
    friend class ComponentRegistry;
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::type_index baseType_ = typeid(void);
    // The base's entry once found: types are never removed from the registry.
    mutable const ComponentType* base_ = nullptr;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();
    ComponentType& add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<const ComponentType*> all() const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
};

} // namespace limber
