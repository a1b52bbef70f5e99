/*
 * Finds the asset folder and loads scenes and templates from it by name, keeping each parsed
 * result for later requests. The constructor reads the build list and indexes template files
 * without parsing them; loadScene and loadTemplate parse on first use and share the cached
 * description afterwards. The parser is handed this library. loadAhead and templatesWith go
 * through the same two loaders, so they fill the same caches.
 */
#include "engine/scene/AssetLibrary.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDescription.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace limber {

namespace fs = std::filesystem;

namespace {
std::optional<nlohmann::json> readJsonFile(const fs::path& path, bool reportMissing = true) {
    BoundedRead file = readBoundedFile(path);
    if (!file.ok()) {
        // With reportMissing false just an absent file is passed over in silence; other read
        // problems are still logged.
        if (reportMissing || file.status != BoundedRead::Status::Missing) Log::error(path.string() + ": " + file.problem);
        return std::nullopt;
    }
    // Any JSON failure, a number out of range (1e400) included, is broken content, not a crash.
    std::string problem;
    auto j = parseBoundedJson(file.text, &problem);
    if (!j) Log::error(path.string() + ": not valid JSON (" + problem + ")");
    return j;
}

bool containsType(const ObjectDescription& o, const ComponentType& type, int depth = 0) {
    if (depth > 16) return false; // a template that contains itself
    for (auto& c : o.components)
        if (c.type && c.type->isA(type)) return true;
    // Depth counts nested templates, not children, so a deep object tree is searched in full while
    // a cycle of templates ends.
    if (o.templ && containsType(o.templ->root, type, depth + 1)) return true;
    for (auto& child : o.children)
        if (containsType(child, type, depth)) return true;
    return false;
}
} // namespace

// Tries the caller's path, then the environment, then folders near the executable, and last the
// path built into the program. The first two are taken without checking that they exist.
fs::path AssetLibrary::locate(const fs::path& preferred) {
    if (!preferred.empty()) return preferred;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LIMBER_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this looks in /opt/game/bin/assets, then
        // /opt/game/share/limber/assets. The build list must be there, so an unrelated assets
        // folder is passed over.
        for (fs::path candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/limber/assets"})
            if (fs::exists(candidate / "scenes" / "build.json", ec)) return candidate;
    }
    return LIMBER_SOURCE_ASSETS;
}

AssetLibrary::AssetLibrary(fs::path root) : root_(std::move(root)) {
    fs::path buildFile = root_ / "scenes" / "build.json";
    std::error_code ec;
    // A root without a build list is accepted quietly and leaves the list empty.
    if (fs::exists(buildFile, ec)) {
        if (auto j = readJsonFile(buildFile)) {
            if (j->is_object() && j->contains("scenes") && (*j)["scenes"].is_array()) {
                for (auto& s : (*j)["scenes"]) {
                    // A bad entry is skipped and takes no index: in ["A", 3, "B"], scene B has
                    // build index 1.
                    if (s.is_string()) buildList_.push_back(s.get<std::string>());
                    else Log::error(buildFile.string() + ": scenes: expected scene names");
                }
            } else {
                Log::error(buildFile.string() + ": expected {\"scenes\": [...]}");
            }
        }
    }
    indexTemplates();
}

void AssetLibrary::indexTemplates() {
    std::error_code ec;
    // The order matters for equal names: a template under prefabs wins over one under resources.
    for (const char* folder : {"prefabs", "resources"}) {
        fs::path dir = root_ / folder;
        if (!fs::is_directory(dir, ec)) continue;
        // The error code form ends the walk of this folder on a failure instead of throwing.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Whatever stands at a template's name is indexed, a FIFO, a folder or a link
            // to a device too: loading it then names the file and what is wrong with it,
            // where leaving it out would only tell of an unknown template.
            if (it->path().extension() != ".json") continue;
            // Subfolders are not part of the name: prefabs/ui/Button.json is known as Button.
            std::string name = it->path().stem().string();
            auto [known, added] = templateFiles_.emplace(name, it->path());
            if (added) templateNames_.push_back(name);
            if (!added)
                Log::warning("Templates " + known->second.lexically_relative(root_.parent_path()).string() + " and " +
                             it->path().lexically_relative(root_.parent_path()).string() + " are both named \"" + name +
                             "\"; the first is used");
        }
    }
    // Directory order varies between machines; sorting gives loadAhead the same steps everywhere.
    std::sort(templateNames_.begin(), templateNames_.end());
}

int AssetLibrary::buildIndexOf(const std::string& scene) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == scene) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const SceneDescription> AssetLibrary::loadScene(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    fs::path file = root_ / "scenes" / (name + ".json");
    std::error_code ec;
    // A name is a plain file name, so one with a slash or two dots cannot reach outside the scenes
    // folder. Null is not cached, and a file that appears later can still be found.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos || !fs::exists(file, ec)) return nullptr;
    auto desc = std::make_shared<SceneDescription>();
    desc->name = name;
    ++filesRead_;
    if (auto j = readJsonFile(file)) {
        SceneParser parser(file.lexically_relative(root_.parent_path()).string(), *this);
        parser.parseScene(*j, *desc);
    }
    // A file that failed to parse is cached as well: callers get a scene that is not null, and the
    // error is not logged again on each request.
    scenes_[name] = desc;
    return desc;
}

fs::path AssetLibrary::findTemplateFile(const std::string& name) const {
    auto it = templateFiles_.find(name);
    return it == templateFiles_.end() ? fs::path() : it->second;
}

std::shared_ptr<const Template> AssetLibrary::loadTemplate(const std::string& name, int depth) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    fs::path file = findTemplateFile(name);
    // Null means the name is not in the index built at construction; files added since then are
    // not seen.
    if (file.empty()) return nullptr;
    auto t = std::make_shared<Template>();
    t->name = name;
    templates_[name] = t; // placed first so that a template naming itself stops here
    ++filesRead_;
    if (auto j = readJsonFile(file)) {
        // The caller's depth is passed on to the parser along with the library.
        SceneParser parser(file.lexically_relative(root_.parent_path()).string(), *this, depth);
        parser.parseTemplate(*j, *t);
    }
    return t;
}

// Does one file's worth of work per step. With 3 scenes and 2 templates, steps 0 to 2 load scenes,
// 3 and 4 load templates, and 5 returns false. True says the step existed, not that its file
// loaded well.
bool AssetLibrary::loadAhead(int step) {
    if (step < 0) return false;
    const auto index = static_cast<size_t>(step);
    if (index < buildList_.size()) {
        loadScene(buildList_[index]);
        return true;
    }
    // The index is at least the number of scenes here, so the unsigned subtraction cannot wrap.
    if (index - buildList_.size() >= templateNames_.size()) return false;
    loadTemplate(templateNames_[index - buildList_.size()]);
    return true;
}

// The first call may read every template file, since an object's component types are known only
// after parsing.
std::vector<std::shared_ptr<const Template>> AssetLibrary::templatesWith(const ComponentType& type) {
    std::vector<std::shared_ptr<const Template>> out;
    for (auto& [name, file] : templateFiles_) {
        auto t = loadTemplate(name);
        // A broken file still gives a template that is not null, hence the test of valid as well.
        if (t && t->valid && containsType(t->root, type)) out.push_back(t);
    }
    return out;
}

} // namespace limber
