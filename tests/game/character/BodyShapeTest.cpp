// The body-shape rows: each one is a record key, a scene field of the
// OutfitSystem and a value that goes onto the character and back.
#include "engine/core/ComponentType.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/BodyShape.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "tests/game/character/GameCharacter.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace limber::test {
namespace {

using BodyShapeRows = GameCharacter;

// A value unlike every default and every other row's.
float sample(float, int row) { return 1.5f + static_cast<float>(row); }
// The first parameter only selects the overload. Row 2 gives {2.25, 2.5, 2.75}: the parts differ,
// so swapped axes would show, and these quarter steps are exact in a float, so the tests can
// compare with == after a trip through JSON.
glm::vec3 sample(const glm::vec3&, int row) {
    const float r = static_cast<float>(row);
    return {0.25f + r, 0.5f + r, 0.75f + r};
}
nlohmann::json asJson(float v) { return v; }
nlohmann::json asJson(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// One row seen through any holder of the parameters: its name, its sample in
// JSON, and checks of a record or a system against the sample.
struct Row {
    std::string name;
    nlohmann::json value;
    // The three functions hide whether the row is a float or a vector, which lets both kinds sit
    // in one list and go through the same loops.
    std::function<void(LUMO_CharacterObject&)> setIn;
    std::function<bool(const LUMO_CharacterObject&)> heldBy;
    std::function<bool(const OutfitSystem&)> heldBySystem;
};

// Expands the game's own row list with a local macro, so the tests follow that list without naming
// its members. Each expansion appends one Row, turns the member's name into its JSON key and
// captures the sample by value, since the lambdas outlive the block. One counter runs across both
// value types.
std::vector<Row> rows() {
    std::vector<Row> out;
    int at = 0;
#define LIMBER_TEST_ROW(type, member, initial, setter)                                                                 \
    {                                                                                                                  \
        const type want = sample(type{}, at++);                                                                        \
        out.push_back({#member, asJson(want), [want](LUMO_CharacterObject& r) { r.member = want; },                    \
                       [want](const LUMO_CharacterObject& r) { return r.member == want; },                             \
                       [want](const OutfitSystem& s) { return s.member == want; }});                                   \
    }
    LIMBER_BODY_SHAPE(LIMBER_TEST_ROW)
#undef LIMBER_TEST_ROW
    return out;
}

LUMO_CharacterObject sampleRecord() {
    LUMO_CharacterObject r;
    for (const Row& row : rows()) row.setIn(r);
    return r;
}

TEST_F(BodyShapeRows, EveryRowIsARecordKeyAndComesBackFromTheFile) {
    const nlohmann::json written = CharacterRecordFile::write(sampleRecord());
    // This record starts with the defaults, and the samples are chosen to differ from those, so a
    // row that is not read back cannot pass by chance.
    LUMO_CharacterObject back;
    LoadContext ctx("look.json", &world->assets());
    CharacterRecordFile::read(written, ctx, back);
    EXPECT_EQ(ctx.errorCount(), 0);
    for (const Row& row : rows()) {
        // The key must be known to exist before the next line, because operator[] on a const JSON
        // object may not be used with a missing key.
        ASSERT_TRUE(written.contains(row.name)) << row.name;
        EXPECT_EQ(written[row.name], row.value) << row.name;
        EXPECT_TRUE(row.heldBy(back)) << row.name;
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(BodyShapeRows, EveryRowIsASceneFieldOfTheOutfitSystem) {
    const ComponentType* type = ComponentRegistry::instance().find(typeid(OutfitSystem));
    ASSERT_NE(type, nullptr);
    for (const Row& row : rows()) {
        const FieldInfo* field = type->findField(row.name);
        ASSERT_NE(field, nullptr) << row.name;
        LoadContext ctx("scene.json", &world->assets());
        // The value goes in through the field's registered reader, found by name, so this covers
        // the registration as well as the member.
        field->read(system(), row.value, ctx);
        EXPECT_EQ(ctx.errorCount(), 0) << row.name;
        EXPECT_TRUE(row.heldBySystem(system())) << row.name;
    }
}

TEST_F(BodyShapeRows, EveryRowGoesFromARecordOntoTheCharacterAndBack) {
    auto loaded = std::make_shared<LUMO_CharacterObject>(sampleRecord());
    loaded->name = "Sample";
    system().LoadFromObject(loaded);
    for (const Row& row : rows()) EXPECT_TRUE(row.heldBySystem(system())) << row.name << " is not applied";

    auto saved = std::make_shared<LUMO_CharacterObject>();
    saved->name = "Saved";
    // SaveToObject writes into characterData. Pointing it at an empty record first means the
    // values checked below can only have come from the save, not from the record that was loaded.
    system().characterData = saved;
    system().SaveToObject();
    for (const Row& row : rows()) EXPECT_TRUE(row.heldBy(*saved)) << row.name << " is not saved";
}

} // namespace
} // namespace limber::test
