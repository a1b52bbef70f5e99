// Content files that are broken in ways a parser must survive: numbers out of
// range, files that are not files, files too large, nesting too deep. Each is
// an error naming the file, and the game carries on with the rest.
#include "engine/anim/AnimationClipLoader.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

// Fields of every number kind a component may have.
class Measured : public Component {
public:
    float size = 2.f;
    double weight = 0.5;
    glm::vec4 colour{1.f, 1.f, 1.f, 1.f};
    glm::vec3 offset{0.f, 1.f, 0.f};
};

LIMBER_COMPONENT(Measured) {
    type.field("size", &Measured::size)
        .field("weight", &Measured::weight)
        .field("colour", &Measured::colour)
        .field("offset", &Measured::offset);
}

class HostileContent : public ::testing::Test {
protected:
    HostileContent() {
        for (const char* folder : {"scenes", "prefabs", "anim"}) fs::create_directories(assets() / folder);
        write("scenes/Good.json", R"({"objects": [{"name": "Fine"}]})");
    }
    fs::path assets() const { return dir_.path() / "assets"; }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(assets() / file, std::ios::binary) << text;
    }
    bool loggedError(const std::string& part) const {
        for (const auto& line : world_->log().lines())
            if (line.level == LogLevel::Error && line.message.find(part) != std::string::npos) return true;
        return false;
    }
    void start() { world_ = std::make_unique<test::TestWorld>(assets()); }
    test::TestWorld& world() { return *world_; }

private:
    test::TempDir dir_;
    std::unique_ptr<test::TestWorld> world_;
};

TEST_F(HostileContent, EveryKindOfFileReportsAnyJsonFailureAndTheGameCarriesOn) {
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::function<void(Runtime&)> load;
        std::string error;
    };
    const std::string deep(10000, '[');
    const Case cases[] = {
        {"number out of range in a scene", "scenes/Huge.json", R"({"objects": [{"position": [1e400, 0, 0]}]})",
         [](Runtime& rt) { rt.loadSceneNow("Huge"); }, "assets/scenes/Huge.json: not valid JSON"},
        {"number out of range in a template", "prefabs/Huge.json", R"({"root": {"position": [0, -1e999, 0]}})",
         [](Runtime& rt) { EXPECT_FALSE(rt.assets().loadTemplate("Huge")->valid); },
         "assets/prefabs/Huge.json: not valid JSON"},
        {"number out of range in a clip", "anim/Huge.json", R"({"length": 1e400})",
         [](Runtime& rt) { EXPECT_EQ(AnimationClipLoader::load(rt.assets(), "Huge"), nullptr); },
         "assets/anim/Huge.json: not valid JSON"},
        {"nesting past any real content", "scenes/Deep.json", deep,
         [](Runtime& rt) { rt.loadSceneNow("Deep"); }, "assets/scenes/Deep.json: not valid JSON (nested more than"},
        {"a file far too large", "scenes/Large.json",
         R"({"objects": [], "comment": ")" + std::string(kMaxContentFileBytes, 'x') + "\"}",
         [](Runtime& rt) { rt.loadSceneNow("Large"); }, "assets/scenes/Large.json: is too large"},
    };
    for (const Case& c : cases) write(c.file, c.text);
    write("scenes/build.json", R"({"scenes": ["Good"], "version": 1e400})");
    start();
    EXPECT_TRUE(loggedError("scenes/build.json: not valid JSON")) << "build list";
    for (const Case& c : cases) {
        c.load(world().runtime());
        EXPECT_TRUE(loggedError(c.error)) << c.name;
        ASSERT_TRUE(world()->loadSceneNow("Good")) << "after " << c.name;
        EXPECT_NE(world()->find("Fine"), nullptr) << "after " << c.name;
    }
}

TEST_F(HostileContent, AFifoInPlaceOfASceneIsRefusedAtOnce) {
    // Opening a FIFO with no writer would block the game for good.
    ASSERT_EQ(::mkfifo((assets() / "scenes/Pipe.json").c_str(), 0644), 0);
    start();
    world()->loadSceneNow("Pipe");
    EXPECT_TRUE(loggedError("assets/scenes/Pipe.json: is not a regular file"));
    EXPECT_TRUE(world()->loadSceneNow("Good"));
}

TEST_F(HostileContent, ObjectsNestedTooDeepAreCutWithAnError) {
    nlohmann::json object = {{"name", "Leaf"}};
    for (int i = 0; i < 100; ++i) object = {{"name", "Level" + std::to_string(i)}, {"children", {object}}};
    write("scenes/Nested.json", nlohmann::json{{"objects", {object}}}.dump());
    start();
    world()->loadSceneNow("Nested");
    EXPECT_TRUE(loggedError("objects nest more than " + std::to_string(SceneParser::maxObjectNesting) + " deep"));
    int depth = 0;
    for (SceneObject* o = world()->find("Level99"); o; ++depth) {
        const auto& children = o->transform().children();
        o = children.empty() ? nullptr : &children.front()->sceneObject();
    }
    EXPECT_EQ(depth, SceneParser::maxObjectNesting);
    EXPECT_EQ(world()->find("Leaf"), nullptr);
}

// A template that is no file is named with what is wrong with it, not left out of
// the index to be reported as unknown by the scene that places it.
TEST_F(HostileContent, ATemplateThatIsNoFileIsNamedWithWhatIsWrong) {
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"Folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"Endless", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& [name, make] : cases) {
        make(assets() / "prefabs" / (name + ".json"));
        write("scenes/Uses" + name + ".json", R"({"objects": [{"template": ")" + name + R"("}, {"name": "Fine"}]})");
    }
    start();
    for (const auto& [name, make] : cases) {
        world()->loadSceneNow("Uses" + name);
        EXPECT_TRUE(loggedError("assets/prefabs/" + name + ".json: is not a regular file")) << name;
        EXPECT_FALSE(loggedError("unknown template")) << name;
        EXPECT_NE(world()->find("Fine"), nullptr) << name << ": the rest of the scene loads";
    }
}

// Numbers far past anything the game's content holds load as the default, with a
// warning naming the file and the path, and the rest of the file as written.
TEST_F(HostileContent, AbsurdNumbersAreWarnedAboutAndTheDefaultKept) {
    write("scenes/Absurd.json", R"({"objects": [
        {"name": "Far", "position": [-1e300, 0, 0], "scale": [1e20, 1, 1], "rotation": [0, 90, 0],
         "components": [{"type": "Measured", "fields": {"size": -1e300, "weight": 1e7, "colour": [1e300, 0, 0, 1],
                                                         "offset": [0, 1e300, 0]}}]},
        {"name": "Near", "position": [1000000, -3, 2], "scale": [0.5, 0.5, 0.5],
         "components": [{"type": "Measured", "fields": {"size": 7, "weight": -1e6, "colour": [0.5, 0, 0, 1]}}]}]})");
    start();
    ASSERT_TRUE(world()->loadSceneNow("Absurd"));
    SceneObject* far = world()->find("Far");
    SceneObject* near = world()->find("Near");
    ASSERT_TRUE(far && near);
    EXPECT_EQ(far->transform().position(), glm::vec3(0.f));
    EXPECT_EQ(far->transform().localScale(), glm::vec3(1.f));
    EXPECT_NEAR(far->transform().forward().x, 1.f, 1e-5f) << "the sane rotation beside them is kept";
    const Measured* m = far->getComponent<Measured>();
    EXPECT_EQ(m->size, 2.f);
    EXPECT_EQ(m->weight, 0.5);
    EXPECT_EQ(m->colour, glm::vec4(1.f));
    EXPECT_EQ(m->offset, glm::vec3(0.f, 1.f, 0.f));
    for (const char* path : {"objects[0].position", "objects[0].scale", "objects[0].components[0].fields.size",
                             "objects[0].components[0].fields.weight", "objects[0].components[0].fields.colour",
                             "objects[0].components[0].fields.offset"}) {
        bool warned = false;
        for (const auto& line : world().log().lines())
            warned |= line.level == LogLevel::Warning &&
                      line.message.find(std::string("assets/scenes/Absurd.json: ") + path + ": ") == 0 &&
                      line.message.find("is out of range") != std::string::npos;
        EXPECT_TRUE(warned) << path;
    }
    const Measured* n = near->getComponent<Measured>();
    EXPECT_EQ(near->transform().position(), glm::vec3(1000000.f, -3.f, 2.f)) << "at the edge of the range";
    EXPECT_EQ(n->size, 7.f);
    EXPECT_EQ(n->weight, -1e6);
    EXPECT_EQ(n->colour, glm::vec4(0.5f, 0.f, 0.f, 1.f));
}

} // namespace
} // namespace limber
