#pragma once
// An editor-set event: an ordered list of calls (object, component, operation,
// optional argument) written in a scene file, plus listeners added in code.
#include "engine/core/OperationArg.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace limber {

class SceneObject;
class ComponentType;
struct OperationInfo;

struct EventCall {
    Ref<SceneObject> target;
    const ComponentType* type = nullptr; // none: an operation of the scene object itself
    const OperationInfo* operation = nullptr;
    std::string operationName;
    OperationArg arg;
};

class EventList {
public:
    void invoke() const;
    void addCall(EventCall call) { calls_.push_back(std::move(call)); }
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    const std::vector<EventCall>& calls() const { return calls_; }
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return calls_.empty() && listeners_.empty(); }

private:
    std::vector<EventCall> calls_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

// Operations every scene object offers to scene files ("SetActive" with a bool).
bool invokeSceneObjectOperation(SceneObject& object, const std::string& operation, const OperationArg& arg);
bool isSceneObjectOperation(const std::string& operation);

} // namespace limber
