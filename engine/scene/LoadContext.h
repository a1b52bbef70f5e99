#pragma once
// State of one file being turned into scene objects: where errors are reported,
// how paths inside the file resolve, and the references filled in once every
// object of the file exists.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace limber {

class SceneObject;
class AssetLibrary;

class LoadContext {
public:
    LoadContext(std::string file, AssetLibrary* assets) : file_(std::move(file)), assets_(assets) {}

    const std::string& file() const { return file_; }
    AssetLibrary* assets() const { return assets_; }

    // "objects[2].components[0].fields.levelTime" style location for messages.
    void push(const std::string& segment) { path_.push_back(segment); }
    void pop() { path_.pop_back(); }
    std::string location() const;
    void error(const std::string& message);
    // Something left out that costs nothing else (a field a later version may write): not counted as an error.
    void warning(const std::string& message);
    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }
    size_t pendingFixups() const { return fixups_.size(); }

    // An object of the file under its name there, below the registration `above` (-1 for a
    // root of the file): its path is above's path, a slash and the name. The registration's
    // number is what objects below it name. A path registered again names the object
    // registered last.
    int registerObject(int above, std::string name, SceneObject* object);
    SceneObject* findObject(const std::string& path) const;

    // A reference is resolved after the whole file is built; the message names where it was written.
    void defer(std::function<void(LoadContext&)> fixup);
    void runFixups();

private:
    struct Fixup {
        std::string location;
        std::function<void(LoadContext&)> apply;
    };
    std::string file_;
    AssetLibrary* assets_;
    std::vector<std::string> path_;
    // Paths are looked up only by references, which most files of copies have none of:
    // the paths are put together and indexed from the registrations when a reference first asks.
    struct Registered {
        int above;
        std::string name;
        SceneObject* object;
    };
    std::vector<Registered> registered_;
    mutable std::vector<std::string> paths_; // of the registrations indexed so far
    mutable std::unordered_map<std::string, SceneObject*> objects_;
    std::vector<Fixup> fixups_;
    std::string fixupLocation_;
    int errors_ = 0;
    int warnings_ = 0;
};

} // namespace limber
