#pragma once
// Work a renderer can do before the frames that need it: building the GPU side of
// what scenes still to come will draw (every mesh program, in each kind of target
// and state a frame draws it in), a little in each of the frames that follow, so
// that a scene's first frame costs what its next ones do. Asked for while nothing
// on the screen needs its frames on time, such as a loading wait. The platform's
// renderer provides it (Runtime::service); headless runs have none.
namespace limber {

class RenderPreparation {
public:
    virtual ~RenderPreparation() = default;
    // Starts the work, or goes on with it; asking again once it is done does nothing.
    virtual void prepareAhead() = 0;
};

} // namespace limber
