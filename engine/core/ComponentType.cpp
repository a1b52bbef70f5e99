/*
 * Holds the table of component types and answers lookups by name or C++ type. Lookups within a
 * type walk from the type itself towards its bases, so the nearest entry is met first. Plain
 * pointers to entries can be kept, because the registry gives each one its own heap allocation,
 * which stays put when the list grows, and has no way to remove it.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace limber {

std::unique_ptr<Component> ComponentType::create() const { return factory_ ? factory_() : nullptr; }

const ComponentType* ComponentType::base() const {
    // Looked for until found: a base registered after its derived type is found later.
    if (!base_ && baseType_ != typeid(void)) base_ = ComponentRegistry::instance().find(baseType_);
    return base_;
}

// Comparing addresses is enough because add() keeps one entry for each C++ type.
bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

const FieldInfo* ComponentType::findField(std::string_view name) const {
    for (const ComponentType* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view name, ArgKind kind) const {
    const OperationInfo* sole = nullptr;
    int count = 0;
    for (const ComponentType* t = this; t; t = t->base())
        for (const auto& o : t->operations) {
            if (o.name != name) continue;
            if (o.arg == kind) return &o;
            sole = &o;
            ++count;
        }
    // If the only overload takes an int, a lookup for no argument returns it; with two overloads
    // and no exact match the result is null, since picking one would be a guess. Overloads in base
    // types count too.
    return count == 1 ? sole : nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view name) const {
    for (const ComponentType* t = this; t; t = t->base())
        for (const auto& o : t->operations)
            if (o.name == name) return &o;
    return nullptr;
}

const RoutineInfo* ComponentType::findRoutine(std::string_view name) const {
    for (const ComponentType* t = this; t; t = t->base())
        for (const auto& r : t->routines)
            if (r.name == name) return &r;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so code in other .cpp files can register types during static
    // initialisation, whatever order they run in.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> factory) {
    // Adding a type again returns the first entry; the new name and factory are dropped.
    for (auto& t : types_)
        if (t->typeIndex() == type) return *t;
    types_.push_back(std::make_unique<ComponentType>(std::move(name), type));
    types_.back()->factory_ = std::move(factory);
    return *types_.back();
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name() == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    for (auto& t : types_)
        if (t->typeIndex() == type) return t.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

} // namespace limber
