#pragma once
// What one frame cost the GPU side: shown by the F3 overlay.
namespace limber {

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    void add(long long trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
};

} // namespace limber
