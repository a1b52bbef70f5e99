// A level-like frame at 1280x720 drawn by the engine's renderer, next to a
// bare SDL2 + OpenGL program drawing the same meshes with nothing around it.
// Needs a display; under Xvfb this measures Mesa's software renderer:
//   xvfb-run -s "-screen 0 1280x720x24" build/RenderBench
// EngineVsBare reports both frame times and their ratio (target: within 1.3x).
// LIMBER_BENCH_FRAME=dir writes the two engine frames there as PNG files.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMarker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include "platform/sdl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace limber;

// Both sides draw at this size: it sets the engine's screen and draw calls as well as the bare
// program's framebuffer and viewport. Changing it here keeps the comparison even.
constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;

// One mesh of the scene with its flat colour. The mesh is shared, so both runtimes hold the same
// object and the bare program copies its vertices from it; the name decides the parent in
// buildLevel.
struct Piece {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    glm::vec4 color;
};

// A posed character of tubes and ellipsoids in a small room with a few props.
std::vector<Piece> levelPieces() {
    std::vector<Piece> p;
    // Coordinates passed to the mesh builders are final scene positions. buildLevel sets no
    // transform on the pieces, and the bare vertex shader uses the vertices as world positions.
    auto add = [&](const char* name, Mesh m, glm::vec4 c) { p.push_back({name, std::make_shared<Mesh>(std::move(m)), c}); };
    const glm::vec4 skin{0.96f, 0.78f, 0.66f, 1}, shirt{0.2f, 0.5f, 0.9f, 1}, trousers{0.25f, 0.25f, 0.35f, 1};
    add("Floor", ProceduralMesh::plane({12, 12}), {0.85f, 0.82f, 0.75f, 1});
    add("Wall", ProceduralMesh::box({12, 6, 0.2f}, {0, 3, 3}), {0.7f, 0.8f, 0.9f, 1});
    add("Head", ProceduralMesh::ellipsoid({0.26f, 0.3f, 0.26f}, {0, 1.62f, 0}, 32), skin);
    add("Neck", ProceduralMesh::capsule({0, 1.42f, 0}, {0, 1.5f, 0}, 0.05f, 0.05f, 24), skin);
    add("Torso", ProceduralMesh::capsule({0, 0.98f, 0}, {0, 1.38f, 0}, 0.16f, 0.19f, 32), shirt);
    add("Hips", ProceduralMesh::ellipsoid({0.36f, 0.2f, 0.22f}, {0, 0.95f, 0}, 32), trousers);
    // Multiplying x by side mirrors each limb: the upper arm ends at x = -0.42 on one pass and
    // 0.42 on the other. The lower arm starts at that same point with the same 0.045 radius, so
    // the joint closes; move both when changing one.
    for (float side : {-1.f, 1.f}) {
        add("UpperArm", ProceduralMesh::capsule({side * 0.22f, 1.36f, 0}, {side * 0.42f, 1.12f, -0.05f}, 0.055f, 0.045f, 24), shirt);
        add("LowerArm", ProceduralMesh::capsule({side * 0.42f, 1.12f, -0.05f}, {side * 0.5f, 0.9f, -0.2f}, 0.045f, 0.035f, 24), skin);
        add("Hand", ProceduralMesh::ellipsoid({0.08f, 0.1f, 0.05f}, {side * 0.52f, 0.84f, -0.24f}, 16), skin);
        add("UpperLeg", ProceduralMesh::capsule({side * 0.1f, 0.9f, 0}, {side * 0.14f, 0.5f, -0.05f}, 0.08f, 0.06f, 24), trousers);
        add("LowerLeg", ProceduralMesh::capsule({side * 0.14f, 0.5f, -0.05f}, {side * 0.15f, 0.1f, 0}, 0.06f, 0.045f, 24), trousers);
        add("Foot", ProceduralMesh::ellipsoid({0.1f, 0.07f, 0.22f}, {side * 0.15f, 0.04f, -0.06f}, 16), {0.2f, 0.2f, 0.2f, 1});
        // The eyes lie at negative z, the side on which the camera stands.
        add("Eye", ProceduralMesh::ellipsoid({0.04f, 0.04f, 0.02f}, {side * 0.05f, 1.65f, -0.125f}, 12), {0.1f, 0.1f, 0.1f, 1});
    }
    add("ChairSeat", ProceduralMesh::box({0.5f, 0.06f, 0.5f}, {1.2f, 0.45f, 0.6f}), {0.6f, 0.4f, 0.25f, 1});
    add("ChairBack", ProceduralMesh::box({0.5f, 0.6f, 0.06f}, {1.2f, 0.78f, 0.85f}), {0.6f, 0.4f, 0.25f, 1});
    // Both signs of x and z give four legs around the seat's centre at (1.2, 0.6). The first
    // stands at x = 0.98, z = 0.38.
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.22f, 0.22f})
            add("ChairLeg", ProceduralMesh::cylinder({0.05f, 0.45f, 0.05f}, {1.2f + x, 0.225f, 0.6f + z}, 12), {0.5f, 0.33f, 0.2f, 1});
    add("Ball", ProceduralMesh::ellipsoid({0.3f, 0.3f, 0.3f}, {-1.1f, 0.15f, -0.3f}, 32), {1.f, 0.45f, 0.1f, 1});
    add("Table", ProceduralMesh::cylinder({0.8f, 0.05f, 0.8f}, {-1.4f, 0.7f, 1.f}, 32), {0.9f, 0.9f, 0.9f, 1});
    add("TableLeg", ProceduralMesh::cylinder({0.08f, 0.7f, 0.08f}, {-1.4f, 0.35f, 1.f}, 16), {0.9f, 0.9f, 0.9f, 1});
    return p;
}

// Fills an empty runtime with camera, sun and pieces, and with extras also markers, confetti and a
// canvas. Meshes are shared between the runtimes, but each call makes its own material per piece.
void buildLevel(Runtime& rt, const std::vector<Piece>& pieces, bool extras) {
    Screen::of(rt).setSize(frameWidth, frameHeight);
    SceneObject* cam = rt.createObject("Main Camera");
    cam->setTag("MainCamera");
    // The bare program's frame() repeats this position as its eye uniform, so a change here has to
    // be made there too, or the highlights stop matching.
    cam->transform().setPosition({0.3f, 1.3f, -3.6f});
    cam->transform().lookAt({0.f, 0.9f, 0.f});
    auto* camera = cam->addComponent<Camera>();
    camera->fieldOfView = 50.f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 50.f;
    SceneObject* sun = rt.createObject("Sun");
    sun->transform().setLocalEulerAngles({40, 30, 0});
    sun->addComponent<Light>();
    SceneObject* character = rt.createObject("Character");
    for (const Piece& piece : pieces) {
        // Sorts pieces by name: room and props get no parent, while the rest hang under the
        // character. rfind with position 0 tests for a prefix, so "Chair" covers ChairSeat,
        // ChairBack and ChairLeg. A new prop has to be listed here or it becomes part of the
        // character.
        bool body = piece.name != "Floor" && piece.name != "Wall" && piece.name.rfind("Chair", 0) != 0 && piece.name != "Ball" &&
                    piece.name.rfind("Table", 0) != 0;
        auto* r = rt.createObject(piece.name, body ? character : nullptr)->addComponent<MeshRenderer>();
        r->setSharedMesh(piece.mesh);
        auto m = std::make_shared<Material>(piece.name + "_Outfit");
        m->setColor(piece.color);
        r->setSharedMaterial(m);
    }
    // Without extras the scene holds the same meshes that the bare program draws, which is what
    // makes the ratio meaningful.
    if (!extras) return;
    for (int i = 0; i < 6; ++i) {
        SceneObject* handle = rt.createObject("Handle");
        // Spaces six markers from x = -0.6 to 0.6 with heights cycling through 0.5, 0.65 and 0.8.
        // At z = -0.3 they stand between the character's middle and the camera.
        handle->transform().setPosition({-0.6f + 0.24f * static_cast<float>(i), 0.5f + 0.15f * static_cast<float>(i % 3), -0.3f});
        handle->addComponent<SpriteMarker>()->color = {1, 1, 1, 0.82f};
    }
    SceneObject* fx = rt.createObject("Confetti");
    fx->transform().setPosition({0, 2.f, 0});
    // Kept inactive until burst, shape and colours are set, so the effect does not start with
    // default values.
    fx->setActive(false);
    auto* confetti = fx->addComponent<ParticleEffect>();
    confetti->burst = 120;
    confetti->loop = true;
    confetti->shape = ParticleShape::Square;
    confetti->colors = {{1, 0.2f, 0.3f, 1}, {0.2f, 0.8f, 1, 1}, {1, 0.9f, 0.1f, 1}};
    confetti->spreadAngle = 60.f;
    fx->setActive(true);
    SceneObject* canvas = rt.createObject("Canvas");
    canvas->addComponent<Canvas>();
    // Makes a canvas child placed by fractions of its parent, with the last two arguments of set
    // left at zero. TopBar, from 0.9 to 1 in y, takes the upper tenth, which is 72 of 720 pixels
    // if the canvas spans the frame.
    auto box = [&](const char* name, glm::vec2 amin, glm::vec2 amax) {
        SceneObject* o = rt.createObject(name, canvas);
        o->addComponent<RectTransform>()->set(amin, amax, {0, 0}, {0, 0});
        return o;
    };
    box("TopBar", {0, 0.9f}, {1, 1})->addComponent<Image>()->color = {0, 0, 0, 0.35f};
    auto* level = box("Level", {0.02f, 0.9f}, {0.3f, 1})->addComponent<Text>();
    level->text = "LEVEL 7";
    level->fontSize = 36;
    level->alignment = Text::Alignment::MiddleLeft;
    level->color = {1, 1, 1, 1};
    auto* timer = box("Timer", {0.4f, 0.9f}, {0.6f, 1})->addComponent<Text>();
    timer->text = "00:27";
    timer->fontSize = 40;
    timer->alignment = Text::Alignment::MiddleCenter;
    timer->color = {1, 1, 1, 1};
    auto* bar = box("Progress", {0.3f, 0.04f}, {0.7f, 0.07f})->addComponent<Image>();
    bar->color = {0.2f, 0.9f, 0.3f, 1};
    bar->fillAmount = 0.6f;
    auto* objective = box("Objective", {0.2f, 0.08f}, {0.8f, 0.16f})->addComponent<Text>();
    objective->text = "Touch the hand and drag it onto the glowing circle";
    objective->fontSize = 26;
    objective->alignment = Text::Alignment::MiddleCenter;
    objective->color = {1, 1, 1, 1};
    // Stacks three buttons downwards, each 0.08 high with a 0.02 gap: 0.75 to 0.83, then 0.65 to
    // 0.73, then 0.55 to 0.63.
    for (int i = 0; i < 3; ++i)
        box("Button", {0.88f, 0.75f - 0.1f * static_cast<float>(i)}, {0.98f, 0.83f - 0.1f * static_cast<float>(i)})
            ->addComponent<Image>()
            ->sprite = "Circle";
}

// The same meshes drawn straight with OpenGL: one program, one buffer set per
// mesh, the same camera and light, into a framebuffer of the same size.
class BareProgram {
public:
    // Makes a window, context, shader program, one vertex array per piece and a framebuffer, in
    // that order, since the later GL calls need the context. On a false return, error holds the
    // text and the destructor still releases whatever was made.
    bool open(const std::vector<Piece>& pieces, const glm::mat4& viewProjection, std::string& error) {
        // Drawing goes to the framebuffer object, so this hidden window exists to carry the
        // context and its 64x64 size does not affect the measurement.
        window_ = SDL_CreateWindow("bare", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // The comma operator stores the message first and then makes false the returned value.
        if (!window_) return error = SDL_GetError(), false;
        // Context attributes apply to contexts created after they are set, so these calls must
        // stay above SDL_GL_CreateContext.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return error = SDL_GetError(), false;
        makeCurrent();
        // There is no model matrix: a vertex goes straight to clip space, and its raw position is
        // handed on for the highlight.
        const char* vs = "#version 330 core\n"
                         "layout(location=0) in vec3 p; layout(location=1) in vec3 n;\n"
                         "uniform mat4 vp; out vec3 vn; out vec3 wp;\n"
                         "void main() { vn = n; wp = p; gl_Position = vp * vec4(p, 1.0); }\n";
        // The engine's look, written out: hemisphere ambient, one sun with diffuse and a soft highlight.
        const char* fs = "#version 330 core\n"
                         "in vec3 vn; in vec3 wp; uniform vec4 color; uniform vec3 light; uniform vec3 eye; out vec4 o;\n"
                         "void main() { vec3 n = normalize(vn); if (!gl_FrontFacing) n = -n;\n"
                         "  vec3 c = color.rgb * vec3(0.35, 0.37, 0.42) * (0.8 + 0.2 * n.y);\n"
                         "  float d = max(dot(n, -light), 0.0); c += color.rgb * vec3(1.0, 0.97, 0.92) * d;\n"
                         "  if (d > 0.0) { vec3 h = normalize(normalize(eye - wp) - light);\n"
                         "    c += vec3(1.0, 0.97, 0.92) * pow(max(dot(n, h), 0.0), 21.0) * 0.12; }\n"
                         "  o = vec4(c, color.a); }\n";
        program_ = glCreateProgram();
        for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            glAttachShader(program_, s);
            // Deleting an attached shader merely marks it; GL keeps it until the program lets go
            // of it.
            glDeleteShader(s);
        }
        glLinkProgram(program_);
        vpLocation_ = glGetUniformLocation(program_, "vp");
        colorLocation_ = glGetUniformLocation(program_, "color");
        lightLocation_ = glGetUniformLocation(program_, "light");
        eyeLocation_ = glGetUniformLocation(program_, "eye");
        viewProjection_ = viewProjection;
        for (const Piece& piece : pieces) {
            Drawable d;
            d.color = piece.color;
            // Counts indices rather than triangles, as glDrawElements expects; a mesh of 12
            // triangles gives 36.
            d.count = static_cast<GLsizei>(piece.mesh->indices.size());
            glGenVertexArrays(1, &d.vao);
            // The vertex array records the attribute setup and the index buffer bound below, so
            // frame() can bind this one object and draw.
            glBindVertexArray(d.vao);
            // The buffer names are not kept after this loop. The vertex array refers to the
            // buffers, and they are freed along with the context.
            GLuint buffers[3];
            glGenBuffers(3, buffers);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.mesh->positions.size() * sizeof(glm::vec3)),
                         piece.mesh->positions.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            // Stride 0 means tightly packed, which fits an array of glm::vec3 with three floats
            // each. Locations 0 and 1 match the layout lines in the vertex shader.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.mesh->normals.size() * sizeof(glm::vec3)),
                         piece.mesh->normals.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            // This binding is stored in the vertex array, so it must happen while d.vao is bound
            // and must not be undone before the vertex array is unbound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(piece.mesh->indices.size() * sizeof(std::uint32_t)),
                         piece.mesh->indices.data(), GL_STATIC_DRAW);
            glBindVertexArray(0);
            drawables_.push_back(d);
        }
        // The target has an RGBA8 colour texture and a depth and stencil buffer at the full frame
        // size. Their names are local, because later frames need just fbo_.
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        GLuint color = 0, depth = 0;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frameWidth, frameHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        // A complete framebuffer yields true; otherwise the right-hand side sets the message and
        // yields false.
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE || (error = "no framebuffer", false);
    }
    // Deleting the context frees the GL objects that live in it, so none is deleted singly. The
    // context goes before its window, and the null tests cover an open() that stopped early.
    ~BareProgram() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    // Draws every piece once and waits for the result. The caller must have made this context
    // current, as bareFrame does.
    void frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, frameWidth, frameHeight);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // Takes clockwise triangles as front faces, the reverse of GL's default. With the default,
        // culling would remove the opposite set of faces.
        glFrontFace(GL_CW);
        glClearColor(0.2f, 0.3f, 0.5f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(vpLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
        // A hand-written match for the engine sun's 40 degree pitch and 30 degree yaw, which work
        // out near (0.38, -0.64, 0.66) with +z as forward. Turning the sun in buildLevel means
        // updating this as well.
        glm::vec3 sun = glm::normalize(glm::vec3(0.41f, -0.64f, 0.65f));
        glUniform3fv(lightLocation_, 1, glm::value_ptr(sun));
        glUniform3f(eyeLocation_, 0.3f, 1.3f, -3.6f);
        for (const Drawable& d : drawables_) {
            glUniform4fv(colorLocation_, 1, glm::value_ptr(d.color));
            glBindVertexArray(d.vao);
            glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
        }
        // Blocks until GL has finished drawing. Without it the clock would stop once the commands
        // were queued, and the bare time would come out too short.
        glFinish();
    }

private:
    struct Drawable {
        GLuint vao = 0;
        GLsizei count = 0;
        glm::vec4 color;
    };
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint program_ = 0, fbo_ = 0;
    GLint vpLocation_ = -1, colorLocation_ = -1, lightLocation_ = -1, eyeLocation_ = -1;
    glm::mat4 viewProjection_{1.f};
    std::vector<Drawable> drawables_;
};

// One engine and one bare program for the whole run: contexts are slow to make.
struct Fixture {
    std::vector<Piece> pieces = levelPieces();
    // Doubles as the health flag: the benchmarks test this pointer alone, so it is null whenever
    // any part of the set-up failed.
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::unique_ptr<Runtime> meshesOnly, fullLevel;
    std::unique_ptr<BareProgram> bare;
    std::string error;

    // The static is built on the first call and destroyed at program exit, so both benchmarks
    // share one set-up, and so does each repeated call the library makes to find its iteration
    // count.
    static Fixture& get() {
        static Fixture f;
        return f;
    }
    // Builds the engine side first, since the bare program needs the view-projection matrix of the
    // engine's camera. On failure it returns early and leaves the reason in error.
    Fixture() {
        offscreen = OffscreenRenderer::create(&error);
        if (!offscreen) return;
        meshesOnly = std::make_unique<Runtime>();
        buildLevel(*meshesOnly, pieces, false);
        fullLevel = std::make_unique<Runtime>();
        buildLevel(*fullLevel, pieces, true);
        // One step lets the scene run before its camera matrix is read below.
        meshesOnly->step();
        for (int i = 0; i < 20; ++i) fullLevel->step(); // the confetti spreads out
        // Hands the engine camera's own matrix to the bare program, so both draw the same view
        // without the projection being worked out twice.
        glm::mat4 vp = Camera::main(*meshesOnly)->viewProjectionMatrix();
        bare = std::make_unique<BareProgram>();
        if (!bare->open(pieces, vp, error)) {
            bare.reset();
            // Clearing this marks the fixture unusable, so the benchmarks skip with the stored
            // error and do not reach bareFrame with a null bare.
            offscreen.reset();
            return;
        }
        // Five untimed rounds absorb the extra cost of first draws and of the first switches
        // between the two contexts.
        for (int i = 0; i < 5; ++i) {
            bareFrame();
            engineFrame(*meshesOnly);
            engineFrame(*fullLevel);
        }
        // An unset variable and an empty one both mean that no pictures are written.
        if (const char* dir = std::getenv("LIMBER_BENCH_FRAME"); dir && *dir) {
            // render is called directly here, not through engineFrame, so the context switch has
            // to be made by hand.
            offscreen->window().makeCurrent();
            Screenshot::writePng(std::string(dir) + "/level_meshes.png", offscreen->render(*meshesOnly, frameWidth, frameHeight));
            Screenshot::writePng(std::string(dir) + "/level_full.png", offscreen->render(*fullLevel, frameWidth, frameHeight));
        }
    }
    ~Fixture() {
        // The engine's GL objects go while its own context is current.
        bare.reset();
        if (offscreen) offscreen->window().makeCurrent();
        meshesOnly.reset();
        fullLevel.reset();
        // Goes last because it holds the window whose context was made current for the two
        // runtimes above. It may already be null after a failed set-up, which the test above
        // allows for.
        offscreen.reset();
    }
    // Two contexts share this thread, so each frame first makes its own current; otherwise its GL
    // calls would land in the other one. The switch is part of the measured time on both sides.
    void engineFrame(Runtime& rt) {
        offscreen->window().makeCurrent();
        offscreen->draw(rt, frameWidth, frameHeight, true);
    }
    void bareFrame() {
        bare->makeCurrent();
        bare->frame();
    }
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Times both halves with its own clock, because the library's figure for an iteration covers the
// two frames together. The scene is not stepped here, so this compares drawing and leaves out
// updates.
void EngineVsBare(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.offscreen) return state.SkipWithError(("no OpenGL context: " + f.error).c_str());
    double engine = 0, bare = 0;
    // Engine and bare frames alternate within each iteration, so a slow spell of the machine tends
    // to hit both sums instead of one.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f.engineFrame(*f.meshesOnly);
        auto t1 = std::chrono::steady_clock::now();
        f.bareFrame();
        auto t2 = std::chrono::steady_clock::now();
        engine += seconds(t0, t1);
        bare += seconds(t1, t2);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine / n * 1000.0;
    state.counters["bare_ms"] = bare / n * 1000.0;
    // Total over total: 2.6 s of engine time against 2.0 s of bare time gives 1.3, right at the
    // target. A zero bare sum reports 0 instead of dividing.
    state.counters["ratio"] = bare > 0 ? engine / bare : 0.0;
    state.counters["triangles"] = static_cast<double>(f.offscreen->renderer().stats().triangles);
}
// Uses wall time to decide how long to run, since time spent waiting for a GPU may not show up as
// CPU time.
BENCHMARK(EngineVsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Measures a whole frame of the full level, updates included: step() advances the confetti before
// the draw. Its time is therefore not comparable with engine_ms above.
void EngineLevelFrameWithUi(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.offscreen) return state.SkipWithError(("no OpenGL context: " + f.error).c_str());
    for (auto _ : state) {
        f.fullLevel->step();
        f.engineFrame(*f.fullLevel);
    }
    // The statistics are read once after the loop and so describe the last frame, not a sum over
    // the run.
    state.counters["draw_calls"] = f.offscreen->renderer().stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(f.offscreen->renderer().stats().triangles);
}
BENCHMARK(EngineLevelFrameWithUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
