/*
 * Answers what the field codecs ask of a JSON value and fills fields from it. A value of the wrong
 * kind is reported on the LoadContext, and the reader then gives none or false, or skips the
 * value. References are read in two steps: the path is parsed at once, then a lambda queued with
 * ctx.defer looks the object up later. Such a lambda holds the field by reference, so the field
 * must stay at the same address until the deferred work has run.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace limber {

// The range is checked on the double, before narrowing, because a value such as 1e300 does not fit
// a float. The limit is inclusive: 1000000 passes, 1000001 gives the warning. Callers check
// is_number first, since get<double> throws on a string.
std::optional<float> saneContentFloat(const nlohmann::json& number, LoadContext& ctx) {
    const double value = number.get<double>();
    if (std::isfinite(value) && std::fabs(value) <= kMaxContentMagnitude) return static_cast<float>(value);
    ctx.warning(number.dump() + " is out of range (beyond \u00b11e6); the default is kept");
    return std::nullopt;
}

std::optional<long long> readWholeNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return std::nullopt;
    }
    // This goes by how the number is written: 3.0 is parsed as a floating-point value and refused,
    // though its value is whole.
    if (!j.is_number_integer()) {
        ctx.error("expected a whole number");
        return std::nullopt;
    }
    // An unsigned value keeps its bits, so the caller's cast gives what a cast of it would.
    if (j.is_number_unsigned()) return static_cast<long long>(j.get<unsigned long long>());
    return j.get<long long>();
}

std::optional<float> readContentNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return std::nullopt;
    }
    return saneContentFloat(j, ctx);
}

// Elements are written to out as they pass, so [1, 2, "x"] returns false with two floats already
// stored. The vector codec therefore passes a scratch array and copies it only on true.
bool readNumbers(float* out, int count, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        ctx.error("expected an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& number = j[static_cast<size_t>(i)];
        if (!number.is_number()) {
            ctx.error("expected numbers");
            return false;
        }
        auto sane = saneContentFloat(number, ctx);
        // The warning has been given by saneContentFloat; one bad element refuses the whole array.
        if (!sane) return false;
        out[i] = *sane;
    }
    return true;
}

// Names are not looked up here, because only the enum codec knows the name table. That codec casts
// a number straight to the enum, whether or not a name is registered for it.
std::optional<std::variant<int, std::string>> readEnumValue(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string()) return j.get<std::string>();
    ctx.error("expected a value name");
    return std::nullopt;
}

std::optional<size_t> readArrayLength(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.error("expected an array");
        return std::nullopt;
    }
    return j.size();
}

// The index is not checked: it must be below the length that readArrayLength gave for the same
// value.
const nlohmann::json& arrayElement(const nlohmann::json& j, size_t index) { return j[index]; }

// nlohmann::json keeps an object's members in a sorted map, so the visits come in key order and a
// key is visited once.
bool forEachMember(const nlohmann::json& j, LoadContext& ctx,
                   const std::function<void(const std::string& key, const nlohmann::json& value)>& visit) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) visit(it.key(), it.value());
    return true;
}

// Whole numbers count as in C: 0 is false, any other is true. A 1.0 is an error, and out then
// keeps its value.
void FieldCodec<bool>::read(bool& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<long long>() != 0;
    else ctx.error("expected true or false");
}

void FieldCodec<std::string>::read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else ctx.error("expected a string");
}

// The reference is cleared first, so null and a malformed value both leave it empty instead of
// keeping a default.
void FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& out, const nlohmann::json& j, LoadContext& ctx) {
    out.reset();
    auto ref = parseReference(j, ctx);
    if (!ref) return;
    std::string path = ref->first;
    // The object may stand later in the file, so the lookup waits. The path is copied because ref
    // is gone by then; out is captured by reference, which is why the vector codec sizes its
    // elements before reading them.
    ctx.defer([&out, path](LoadContext& c) {
        if (SceneObject* o = c.findObject(path)) out.reset(o);
        else c.error("reference \"" + path + "\" names no object in this file");
    });
}

// None means either null, which is not reported, or a malformed value, which is. An empty second
// string means that no component was named.
std::optional<std::pair<std::string, std::string>> parseReference(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return std::nullopt;
    // The order matters: operator[] on a const object requires the key to exist, so contains must
    // come first.
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ctx.error("expected {\"ref\": \"Path/To/Object\"} or null");
        return std::nullopt;
    }
    std::string component;
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            ctx.error("\"component\" must be a type name");
            return std::nullopt;
        }
        component = j["component"].get<std::string>();
    }
    return std::make_pair(j["ref"].get<std::string>(), component);
}

std::optional<std::string> parseAssetName(const nlohmann::json& j, LoadContext& ctx, const std::string& expected) {
    if (j.is_null()) return std::nullopt;
    const nlohmann::json* name = &j;
    // An object without "asset" stays selected itself and fails the string test below. A null
    // inside {"asset": null} is reported too, unlike a bare null.
    if (j.is_object() && j.contains("asset")) name = &j["asset"];
    if (!name->is_string()) {
        ctx.error(expected);
        return std::nullopt;
    }
    return name->get<std::string>();
}

Component* findComponentByTypeName(SceneObject& object, const std::string& typeName) {
    return object.getComponentByTypeName(typeName);
}

namespace {
std::optional<OperationArg> readArg(const nlohmann::json& j) {
    if (j.is_boolean()) return OperationArg(j.get<bool>());
    // Integers are tested before is_number, which is true for them as well: 3 becomes an int,
    // while 3.5 and 3.0 become floats.
    if (j.is_number_integer()) return OperationArg(j.get<int>());
    if (j.is_number()) return OperationArg(j.get<float>());
    if (j.is_string()) return OperationArg(j.get<std::string>());
    return std::nullopt;
}
} // namespace

// A faulty call is reported and left out while the rest of the list is still read. Each path out
// of the loop body pops the context once, or later messages would carry a wrong path.
void FieldCodec<EventList>::read(EventList& out, const nlohmann::json& j, LoadContext& ctx) {
    // This drops listeners added in code as well as the old calls.
    out = EventList();
    if (j.is_null()) return;
    if (!j.is_array()) return ctx.error("expected a list of calls");
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& call = j[i];
        ctx.push("[" + std::to_string(i) + "]");
        if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("call") ||
            !call["call"].is_string()) {
            ctx.error("a call names a \"target\" object and the operation to \"call\"");
            ctx.pop();
            continue;
        }
        EventCall ec;
        ec.operationName = call["call"].get<std::string>();
        std::string componentName = call.value("component", std::string());
        if (call.contains("arg")) {
            auto arg = readArg(call["arg"]);
            if (!arg) {
                ctx.error("an argument is an int, a float, a string or a bool");
                ctx.pop();
                continue;
            }
            ec.arg = *arg;
        }
        // A missing component and the name "SceneObject" both mean the object itself; type and
        // operation then stay null, and only the operation's name is checked.
        if (!componentName.empty() && componentName != "SceneObject") {
            ec.type = ComponentRegistry::instance().find(componentName);
            if (!ec.type) {
                ctx.error("unknown component type \"" + componentName + "\"");
                ctx.pop();
                continue;
            }
            ec.operation = ec.type->findOperation(ec.operationName, argKind(ec.arg));
            if (!ec.operation) {
                ctx.error("unknown operation \"" + ec.operationName + "\" of " + componentName);
                ctx.pop();
                continue;
            }
            // Besides an exact match, an int is accepted where a float or bool is taken, and the
            // wrappers made by TypeBuilder convert it: 3 reaches a float operation as 3.0. The
            // reverse is refused, so 0.5 does not fit an int operation.
            if (ec.operation->arg != argKind(ec.arg) &&
                !(ec.operation->arg == ArgKind::Float && argKind(ec.arg) == ArgKind::Int) &&
                !(ec.operation->arg == ArgKind::Bool && argKind(ec.arg) == ArgKind::Int)) {
                ctx.error("operation \"" + ec.operationName + "\" takes a different argument");
                ctx.pop();
                continue;
            }
        } else if (!isSceneObjectOperation(ec.operationName)) {
            ctx.error("unknown scene object operation \"" + ec.operationName + "\"");
            ctx.pop();
            continue;
        }
        std::string target = call["target"].get<std::string>();
        out.addCall(std::move(ec));
        // The lambda keeps an index, not a pointer, because adding further calls can move the
        // vector's elements. It counts accepted calls: if entry 0 was refused, entry 1 gets index
        // 0.
        size_t index = out.calls().size() - 1;
        ctx.defer([&out, index, target](LoadContext& c) {
            SceneObject* o = c.findObject(target);
            // The call stays in the list with an empty target.
            if (!o) return c.error("call target \"" + target + "\" names no object in this file");
            // calls() gives only const access, but the list itself is not const, so the cast is
            // valid.
            const_cast<EventCall&>(out.calls()[index]).target.reset(o);
        });
        ctx.pop();
    }
}

} // namespace limber
