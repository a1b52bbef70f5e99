/*
 * Walks a parsed description depth first, creating each object, then its components with their
 * field values, then its children. A nested template gets a load context of its own, and its
 * finished copy is registered in the outer context as well, so that the outer file can name
 * objects inside it. References wait in these contexts until the whole tree stands. The contexts
 * of nested templates collect in nested_, which one build fills and resolveReferences empties at
 * its end.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"
#include "engine/scene/LoadContext.h"

#include <cmath>
#include <functional>

namespace limber {

namespace {
constexpr int maxTemplateDepth = 16;

// No turn at all (positive zeros): a new object's rotation already is what these angles give.
bool noTurn(const glm::vec3& degrees) {
    // -0 compares equal to 0, so the signs are tested too: (-0, 0, 0) still goes through
    // setLocalEulerAngles.
    return degrees == glm::vec3(0.f) && !std::signbit(degrees.x) && !std::signbit(degrees.y) && !std::signbit(degrees.z);
}
} // namespace

SceneBuilder::SceneBuilder(Runtime& runtime, AssetLibrary& assets) : runtime_(runtime), assets_(assets) {}

SceneBuilder::~SceneBuilder() = default;

std::vector<SceneObject*> SceneBuilder::buildScene(const SceneDescription& scene, Scene* into) {
    LoadContext ctx(scene.file, &assets_);
    std::vector<SceneObject*> roots;
    // A root whose template cannot be built comes back null, already reported, and the other roots
    // are still built.
    for (const auto& od : scene.objects)
        if (SceneObject* o = buildObject(od, nullptr, into, ctx, -1, 0)) roots.push_back(o);
    resolveReferences(ctx);
    return roots;
}

SceneObject* SceneBuilder::buildTemplate(const Template& templ, SceneObject* parent, Scene* into) {
    LoadContext ctx(templ.file, &assets_);
    SceneObject* o = buildObject(templ.root, parent, into, ctx, -1, 0);
    resolveReferences(ctx);
    return o;
}

void SceneBuilder::resolveReferences(LoadContext& outer) {
    // An inner instance is pushed after the one that holds it, so going backwards settles the
    // innermost references first. The outer file's run last, so a reference given in an override
    // is written over the template's own.
    for (auto it = nested_.rbegin(); it != nested_.rend(); ++it) (*it)->runFixups();
    nested_.clear();
    outer.runFixups();
}

// Serves overrides: the values are read anew for every copy, and fields the override does not
// mention keep what the template gave them.
void SceneBuilder::applyFields(Component& c, const nlohmann::json& fields, LoadContext& ctx, const std::string& location) {
    if (!c.type()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = c.type()->findField(it.key());
        if (!f) continue; // reported when the file was read
        ctx.push(location + ".fields." + it.key());
        f->read(c, it.value(), ctx);
        ctx.pop();
    }
}

void SceneBuilder::applyDescribed(Component& c, const ComponentDescription& d, LoadContext& ctx) {
    if (!c.type()) return;
    // The first component built (built 0) only reads, the second (built 1) reads and keeps, and
    // from the third on (built 2) kept values are assigned. The counter stops at 2.
    const bool keep = d.built == 1, kept = d.built > 1;
    if (d.built < 2) ++d.built;
    // One slot per field, unknown ones included, so that i stays in step with the iteration in
    // every later pass.
    if (keep) d.decoded.assign(d.fields.size(), nullptr);
    size_t i = 0;
    for (auto it = d.fields.begin(); it != d.fields.end(); ++it, ++i) {
        const FieldInfo* f = c.type()->findField(it.key());
        if (!f) continue; // reported when the file was read
        if (kept && d.decoded[i]) {
            f->assign(c, d.decoded[i].get());
            continue;
        }
        // Counts taken before the read show afterwards whether it deferred or reported something.
        // If pending fixups go from 3 to 4, the slot stays null and the field is read again for
        // each component.
        const size_t fixups = ctx.pendingFixups();
        const int errors = ctx.errorCount(), warnings = ctx.warningCount();
        ctx.push(d.location + ".fields." + it.key());
        std::shared_ptr<const void> value;
        if (keep && f->decode) {
            value = f->decode(it.value(), ctx);
            f->assign(c, value.get());
        } else {
            f->read(c, it.value(), ctx);
        }
        ctx.pop();
        // A value that refers to objects is resolved per copy; one that reported a
        // problem reports it for every copy, as it is read for each.
        if (keep && ctx.pendingFixups() == fixups && ctx.errorCount() == errors && ctx.warningCount() == warnings) {
            // Without a decoder the value is copied back out of the component, which works only
            // once the read above has set it.
            if (f->decode) d.decoded[i] = std::move(value);
            else if (f->snapshot) d.decoded[i] = f->snapshot(c);
        }
    }
}

SceneObject* SceneBuilder::buildInstance(const ObjectDescription& d, SceneObject* parent, Scene* scene, LoadContext& ctx,
                                         int above, int depth) {
    // Depth counts templates inside templates, not children: an instance at depth 16 is still
    // built, one at 17 is refused. This ends a template that contains itself.
    if (!d.templ->valid || depth > maxTemplateDepth) {
        ctx.push(d.location);
        ctx.error(depth > maxTemplateDepth ? "templates nest too deep"
                                           : "template \"" + d.templ->name + "\" could not be read");
        ctx.pop();
        return nullptr;
    }
    // The template's own references resolve inside the template.
    nested_.push_back(std::make_unique<LoadContext>(d.templ->file, &assets_));
    // Held by pointer, so this reference stays good while deeper instances push their own contexts
    // and the vector moves.
    LoadContext& inner = *nested_.back();
    SceneObject* o = buildObject(d.templ->root, parent, scene, inner, -1, depth + 1);
    if (!o) return nullptr;
    // Renamed before it is registered below, since the outer file's paths start from the
    // instance's name.
    o->name_ = d.name;
    o->activeSelf_ = d.active;
    if (d.hasPosition) o->transform_.setLocalPosition(d.position);
    if (d.hasRotation) o->transform_.setLocalEulerAngles(d.rotation);
    if (d.hasScale) o->transform_.setLocalScale(d.scale);
    // Objects of the copy are reachable from the outer file under the instance's path.
    std::function<int(SceneObject&, int)> reg = [&](SceneObject& x, int xAbove) {
        const int at = ctx.registerObject(xAbove, x.name(), &x);
        for (Transform* c : x.transform_.children()) reg(c->sceneObject(), at);
        return at;
    };
    // Has to run before the instance's own children are added: those register themselves, and a
    // later walk would register them twice.
    const int at = reg(*o, above);
    for (const auto& ov : d.overrides) {
        Transform* t = ov.path.empty() ? &o->transform_ : o->transform_.find(ov.path);
        ctx.push(ov.location);
        if (!t) {
            ctx.error("override path \"" + ov.path + "\" names no object of the template");
            ctx.pop();
            continue;
        }
        if (ov.hasPosition) t->setLocalPosition(ov.position);
        if (ov.hasRotation) t->setLocalEulerAngles(ov.rotation);
        if (!ov.type) {
            ctx.pop();
            continue;
        }
        Component* target = nullptr;
        // The first component that is of the named type or derives from it takes the override;
        // further matches are left alone.
        for (auto& c : t->sceneObject().components_)
            if (c->type() && c->type()->isA(*ov.type)) {
                target = c.get();
                break;
            }
        if (!target) ctx.error("override names a component the object does not have");
        // applyFields pushes the full location itself, so this one must be gone first, or messages
        // would name the place twice.
        ctx.pop();
        if (target) applyFields(*target, ov.fields, ctx, ov.location);
    }
    // An instance may add components and children of its own to the copy.
    addDescribed(*o, d, scene, ctx, at, depth);
    return o;
}

SceneObject* SceneBuilder::buildObject(const ObjectDescription& d, SceneObject* parent, Scene* scene, LoadContext& ctx,
                                       int above, int depth) {
    if (d.templ) return buildInstance(d, parent, scene, ctx, above, depth);
    SceneObject* o = runtime_.newObject(d.name, parent, scene);
    o->tag_ = d.tag;
    o->layer_ = d.layer;
    o->activeSelf_ = d.active;
    o->transform_.setLocalPosition(d.position);
    // Most objects of a file are not turned; working out their angles was a few per cent of a load.
    if (!noTurn(d.rotation)) o->transform_.setLocalEulerAngles(d.rotation);
    o->transform_.setLocalScale(d.scale);
    addDescribed(*o, d, scene, ctx, ctx.registerObject(above, d.name, o), depth);
    return o;
}

void SceneBuilder::addDescribed(SceneObject& o, const ObjectDescription& d, Scene* scene, LoadContext& ctx, int at,
                                int depth) {
    for (const auto& cd : d.components) {
        auto comp = cd.type->create();
        if (!comp) continue;
        // Set before the fields are applied, because applyDescribed does nothing for a component
        // without a type.
        comp->type_ = cd.type;
        comp->enabled_ = cd.enabled;
        Component* c = o.addComponent(std::move(comp)); // the object is not constructed yet: no moments
        applyDescribed(*c, cd, ctx);
    }
    for (const auto& child : d.children) buildObject(child, &o, scene, ctx, at, depth);
}

} // namespace limber
