#pragma once
// How a field value is read from a scene file. Each field type has a codec;
// the game adds codecs for its own enums and structs.
//
//   ints, floats, bools, strings; glm vectors as [x, y, z]; colours as [r, g, b, a]
//   enums: a registered value name or an int (LIMBER_ENUM)
//   Ref<SceneObject>, Ref<SomeComponent>: {"ref": "Path/In/File"} (optionally "component": "Type"), or null
//   std::vector<T>: a JSON array of T
//   structs registered with LIMBER_STRUCT: an object of field values
//   EventList: [{"target": "Path", "component": "Type", "call": "Operation", "arg": 3}]
//   asset handles (templates, clips, ...): "Name" or {"asset": "Name"}
//
// The codecs here only pass the JSON value on: what they ask of it is answered in
// FieldCodec.cpp, so that a file registering its fields does not compile the JSON
// library. A codec of its own that reads the value is declared here and defined in
// a .cpp (see MaterialCodec.h).
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/LoadContext.h"

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace limber {

template <class T, class Enable = void>
struct FieldCodec; // specialise: static void read(T& out, const nlohmann::json& j, LoadContext& ctx)

// No position, size, scale, colour or weight of the game's content comes near this;
// a number beyond it (-1e300, 1e20) is a damaged file, and using it would only break
// the physics, the drawing and the layout downstream.
inline constexpr double kMaxContentMagnitude = 1e6;

// A number of the file as a float within the sane range; none, with a warning naming
// the file and the path, when it lies beyond (the caller then keeps its default).
std::optional<float> saneContentFloat(const nlohmann::json& number, LoadContext& ctx);

// What the codecs below ask of a value; each reports its own error and gives none.
// A whole number, as its bits: the caller's integer type takes them as a cast would.
std::optional<long long> readWholeNumber(const nlohmann::json& j, LoadContext& ctx);
// A number within the sane range.
std::optional<float> readContentNumber(const nlohmann::json& j, LoadContext& ctx);
// An array of exactly `count` sane numbers into `out`; false leaves the caller's value as it was.
bool readNumbers(float* out, int count, const nlohmann::json& j, LoadContext& ctx);
// An enumeration's value as written: a number, or a value name to look up.
std::optional<std::variant<int, std::string>> readEnumValue(const nlohmann::json& j, LoadContext& ctx);
// The length of an array, and its elements.
std::optional<size_t> readArrayLength(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& arrayElement(const nlohmann::json& j, size_t index);
// Each member of an object, in the file's order; false (reported) when it is not an object.
bool forEachMember(const nlohmann::json& j, LoadContext& ctx,
                   const std::function<void(const std::string& key, const nlohmann::json& value)>& visit);

template <class T>
void readField(T& out, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<T>::read(out, j, ctx);
}

// How a value that one component decoded is given to another copy of the same
// description instead of being decoded again: copied as it is, unless a
// specialisation says otherwise (an object each copy must own, such as a material a
// copy may recolour, is cloned; see MaterialCodec.h).
template <class T, class Enable = void>
struct FieldCopy {
    static T copy(const T& value) { return value; }
};

template <class T>
struct FieldCopy<std::vector<T>> {
    static std::vector<T> copy(const std::vector<T>& values) {
        std::vector<T> out;
        out.reserve(values.size());
        for (const T& v : values) out.push_back(FieldCopy<T>::copy(v));
        return out;
    }
};

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_integral_v<T>) {
            if (auto whole = readWholeNumber(j, ctx)) out = static_cast<T>(*whole);
        } else {
            if (auto sane = readContentNumber(j, ctx)) out = static_cast<T>(*sane);
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& j, LoadContext& ctx);
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void read(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& j, LoadContext& ctx) {
        float read[N];
        if (!readNumbers(read, N, j, ctx)) return; // the whole value keeps its default
        for (int i = 0; i < N; ++i) out[i] = read[i];
    }
};

// Enumerations: value names registered once, next to the enum.
template <class E>
struct EnumNames; // static const std::vector<std::pair<E, const char*>>& values();

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& out, const nlohmann::json& j, LoadContext& ctx) {
        auto written = readEnumValue(j, ctx);
        if (!written) return;
        if (const int* number = std::get_if<int>(&*written)) {
            out = static_cast<E>(*number);
            return;
        }
        const std::string& writtenName = std::get<std::string>(*written);
        for (auto& [value, name] : EnumNames<E>::values())
            if (writtenName == name) {
                out = value;
                return;
            }
        ctx.error("unknown value \"" + writtenName + "\"");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        auto length = readArrayLength(j, ctx);
        if (!length) return;
        // Sized before reading: deferred references point into the elements.
        out.clear();
        out.resize(*length);
        for (size_t i = 0; i < *length; ++i) {
            ctx.push("[" + std::to_string(i) + "]");
            FieldCodec<T>::read(out[i], arrayElement(j, i), ctx);
            ctx.pop();
        }
    }
};

// {"ref": "Path"} or {"ref": "Path", "component": "Type"}; null for none.
std::optional<std::pair<std::string, std::string>> parseReference(const nlohmann::json& j, LoadContext& ctx);
Component* findComponentByTypeName(SceneObject& object, const std::string& typeName);
// An asset handle's name: "Name" or {"asset": "Name"}. None for null (no asset)
// and for anything else, which is reported with `expected` as the message.
std::optional<std::string> parseAssetName(const nlohmann::json& j, LoadContext& ctx, const std::string& expected);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& out, const nlohmann::json& j, LoadContext& ctx);
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        out.reset();
        auto ref = parseReference(j, ctx);
        if (!ref) return;
        // Named copies: a structured binding cannot be captured under clang 14.
        std::string path = ref->first;
        std::string typeName = ref->second;
        ctx.defer([&out, path, typeName](LoadContext& c) {
            SceneObject* o = c.findObject(path);
            if (!o) return c.error("reference \"" + path + "\" names no object in this file");
            T* found = nullptr;
            if (!typeName.empty()) found = dynamic_cast<T*>(findComponentByTypeName(*o, typeName));
            else found = o->getComponent<T>();
            if (!found) return c.error("object \"" + path + "\" has no matching component");
            out.reset(found);
        });
    }
};

template <>
struct FieldCodec<EventList> {
    static void read(EventList& out, const nlohmann::json& j, LoadContext& ctx);
};

// Structs whose fields are set by name, registered with LIMBER_STRUCT.
template <class S>
struct StructFields {
    struct Field {
        std::string name;
        std::function<void(S&, const nlohmann::json&, LoadContext&)> read;
    };
    static std::vector<Field>& list() {
        static std::vector<Field> fields;
        return fields;
    }
    template <class M>
    static void add(const char* name, M S::*member) {
        list().push_back({name, [member](S& s, const nlohmann::json& j, LoadContext& c) { readField(s.*member, j, c); }});
    }
    static bool registered() { return !list().empty(); }
};

// Builds a component type's entry; used inside LIMBER_COMPONENT.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class Base>
    TypeBuilder& base() {
        type_.baseType_ = typeid(Base);
        type_.base_ = nullptr;
        return *this;
    }

    template <class M, class C>
    TypeBuilder& field(const char* name, M C::*member) {
        FieldInfo info{name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                           readField(static_cast<T&>(c).*member, j, ctx);
                       }, {}, {}, {}};
        if constexpr (std::is_copy_assignable_v<M> && std::is_copy_constructible_v<M>) {
            info.snapshot = [member](const Component& c) -> std::shared_ptr<const void> {
                return std::make_shared<const M>(static_cast<const T&>(c).*member);
            };
            info.assign = [member](Component& c, const void* value) {
                static_cast<T&>(c).*member = FieldCopy<M>::copy(*static_cast<const M*>(value));
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // A field set through a function (a property with a setter).
    template <class V>
    TypeBuilder& property(const char* name, void (T::*setter)(V)) {
        using Value = std::decay_t<V>;
        FieldInfo info{name, [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                           Value v{};
                           readField(v, j, ctx);
                           (static_cast<T&>(c).*setter)(v);
                       }, {}, {}, {}};
        if constexpr (std::is_copy_constructible_v<Value>) {
            info.decode = [](const nlohmann::json& j, LoadContext& ctx) -> std::shared_ptr<const void> {
                auto v = std::make_shared<Value>();
                readField(*v, j, ctx);
                return v;
            };
            info.assign = [setter](Component& c, const void* value) {
                (static_cast<T&>(c).*setter)(FieldCopy<Value>::copy(*static_cast<const Value*>(value)));
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    template <class C>
    TypeBuilder& operation(const char* name, void (C::*fn)()) {
        type_.operations.push_back({name, ArgKind::None, [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C>
    TypeBuilder& operation(const char* name, void (C::*fn)(int)) {
        type_.operations.push_back({name, ArgKind::Int, [fn](Component& c, const OperationArg& a) {
                                        (static_cast<T&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                                    }});
        return *this;
    }
    template <class C>
    TypeBuilder& operation(const char* name, void (C::*fn)(float)) {
        type_.operations.push_back({name, ArgKind::Float, [fn](Component& c, const OperationArg& a) {
                                        float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                                  : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a))
                                                                                   : 0.f;
                                        (static_cast<T&>(c).*fn)(v);
                                    }});
        return *this;
    }
    template <class C>
    TypeBuilder& operation(const char* name, void (C::*fn)(bool)) {
        type_.operations.push_back({name, ArgKind::Bool, [fn](Component& c, const OperationArg& a) {
                                        bool v = std::holds_alternative<bool>(a) ? std::get<bool>(a)
                                                 : std::holds_alternative<int>(a) && std::get<int>(a) != 0;
                                        (static_cast<T&>(c).*fn)(v);
                                    }});
        return *this;
    }
    template <class C, class S>
    std::enable_if_t<std::is_convertible_v<std::string, std::decay_t<S>>, TypeBuilder&> operation(const char* name, void (C::*fn)(S)) {
        type_.operations.push_back({name, ArgKind::String, [fn](Component& c, const OperationArg& a) {
                                        std::string v = std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
                                        (static_cast<T&>(c).*fn)(v);
                                    }});
        return *this;
    }

    template <class C>
    TypeBuilder& routine(const char* name, Routine (C::*fn)()) {
        type_.routines.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
ComponentType& registerComponentType(const char* name) {
    std::function<std::unique_ptr<Component>()> factory;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) factory = [] { return std::make_unique<T>(); };
    return ComponentRegistry::instance().add(name, typeid(T), std::move(factory));
}

} // namespace limber

#define LIMBER_CONCAT_INNER(a, b) a##b
#define LIMBER_CONCAT(a, b) LIMBER_CONCAT_INNER(a, b)

// Registers a component type under its class name; the body fills in `type`.
#define LIMBER_COMPONENT(T)                                                                        \
    static void LIMBER_CONCAT(limberDescribe_, T)(::limber::TypeBuilder<T> & type);               \
    [[maybe_unused]] static const bool LIMBER_CONCAT(limberRegistered_, T) = [] {                  \
        ::limber::TypeBuilder<T> builder(::limber::registerComponentType<T>(#T));                 \
        LIMBER_CONCAT(limberDescribe_, T)(builder);                                                \
        return true;                                                                               \
    }();                                                                                           \
    static void LIMBER_CONCAT(limberDescribe_, T)([[maybe_unused]] ::limber::TypeBuilder<T> & type)

// Marks a plain struct as readable field by field: declare next to the struct,
//   LIMBER_STRUCT_DECLARE(TargetHandler)   (in the header, at namespace scope of limber)
// and register its fields in one .cpp with limber::StructFields<TargetHandler>::add(...).
#define LIMBER_STRUCT_DECLARE(S)                                                        \
    template <>                                                                         \
    struct FieldCodec<S> {                                                              \
        static void read(S& out, const nlohmann::json& j, LoadContext& ctx) {           \
            ::limber::readStructFields<S>(out, j, ctx);                                 \
        }                                                                               \
    };

namespace limber {
template <class S>
void readStructFields(S& out, const nlohmann::json& j, LoadContext& ctx) {
    forEachMember(j, ctx, [&out, &ctx](const std::string& key, const nlohmann::json& value) {
        bool known = false;
        for (auto& f : StructFields<S>::list()) {
            if (f.name != key) continue;
            known = true;
            ctx.push(key);
            f.read(out, value, ctx);
            ctx.pop();
            break;
        }
        if (!known) ctx.error("unknown field \"" + key + "\"");
    });
}
} // namespace limber
