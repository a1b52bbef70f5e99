#pragma once
// The content folder: the build list, scene files, templates, and named
// assets registered in code (synthesised clips and the like).
//
//   assets/scenes/build.json      {"scenes": ["GameEntry", "Tutorial1", ...]}  (build index = position)
//   assets/scenes/NAME.json       a scene file
//   assets/prefabs/**/NAME.json   a template file (the name is the file name)
//   assets/resources/**/NAME.json templates that the game lists by component kind
#include <any>
#include <filesystem>
#include <map>
#include <string_view>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace limber {

class ComponentType;
struct SceneDescription;
struct Template;

class AssetLibrary {
public:
    explicit AssetLibrary(std::filesystem::path root);

    // The folder given, else $LIMBER_ASSETS, else the assets beside the executable, else the source tree.
    static std::filesystem::path locate(const std::filesystem::path& preferred = {});

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& scene) const; // -1 when absent

    std::shared_ptr<const SceneDescription> loadScene(const std::string& name);
    std::shared_ptr<const Template> loadTemplate(const std::string& name, int depth = 0);
    // Every template under resources/ and prefabs/ holding a component of the given kind (or a derived one).
    std::vector<std::shared_ptr<const Template>> templatesWith(const ComponentType& type);

    // Reading the content ahead, one file a step: the build list's scene files, then every
    // template, parsed and kept as a load would, so that a scene's first load reads none of
    // them. False for a step past the last; a file read already is passed over.
    bool loadAhead(int step);
    // Scene and template files read and parsed so far.
    int filesRead() const { return filesRead_; }

    // Named assets made in code, looked up by type and name.
    template <class T>
    void add(const std::string& name, std::shared_ptr<const T> asset) {
        named_[{typeid(T), name}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<const T> get(const std::string& name) const {
        auto it = named_.find(std::pair<std::type_index, std::string_view>(typeid(T), name));
        if (it == named_.end()) return nullptr;
        return std::any_cast<std::shared_ptr<const T>>(it->second);
    }

private:
    std::filesystem::path findTemplateFile(const std::string& name) const;
    void indexTemplates();

    std::filesystem::path root_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::shared_ptr<const SceneDescription>> scenes_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::map<std::string, std::filesystem::path> templateFiles_;
    std::vector<std::string> templateNames_; // of templateFiles_, in its order
    int filesRead_ = 0;
    // Looked up by a name the caller holds, without copying it (drawing looks names up every frame).
    struct NamedOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::map<std::pair<std::type_index, std::string>, std::any, NamedOrder> named_;
};

} // namespace limber
