#pragma once
// The command line's character-record options:
//   --wear-record FILE     every character of every scene wears the record read from FILE
//   --save-record FILE@T   at T seconds the scene's first character is saved as a record to FILE
// so that a look can be written out of the game and loaded back into it.
#include "app/AppOptions.h"
#include "engine/core/Runtime.h"

#include <memory>

namespace limber {

class LUMO_CharacterObject;

class RecordTool : public RuntimeSystem {
public:
    RecordTool(Runtime& runtime, const AppOptions& options);
    ~RecordTool() override;

    // Before each scene's first frame: dress its characters in the worn record.
    FrameSlot frameSlot() const override { return FrameSlot::Tools; }
    void beforeUpdate() override;
    void endFrame() override;

private:
    Runtime& runtime_;
    std::shared_ptr<LUMO_CharacterObject> wear_;
    std::vector<TimedPath> saves_;
    int dressedScene_ = 0;
};

} // namespace limber
