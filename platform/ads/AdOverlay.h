#pragma once
// Draws what the simulated ad network has on screen over the game: the
// full-screen ad (format, ad-unit id, countdown, close button) and the banners
// at their anchors and sizes. It is an engine canvas that survives scene loads,
// drawn above every other canvas, the full-screen ad above the banners; its
// close button goes to the network. While a full-screen ad is up the game is
// paused (PauseReason::FullScreenAd), as a phone's game is behind an ad.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/ads/AdOverlayState.h"

#include <vector>

namespace limber {

class SimulatedAdNetwork;
class Text;
class Canvas;
class Button;
class Image;

class AdOverlay : public RuntimeSystem {
public:
    AdOverlay(Runtime& runtime, SimulatedAdNetwork& network);
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // After the network's pump, so the frame drawn shows this frame's state.
    FrameSlot frameSlot() const override { return FrameSlot::Overlays; }
    void afterRoutines() override;
    bool runsWhilePaused() const override { return true; }

    SceneObject* fullScreenPanel() const { return fullScreen_.get(); }
    Button* closeButton() const { return closeButton_.get(); }

private:
    void build();
    SceneObject* bannerView(size_t index);

    Runtime& runtime_;
    SimulatedAdNetwork& network_;
    Ref<SceneObject> canvas_;
    Ref<Canvas> canvasComponent_;
    Ref<SceneObject> fullScreen_;
    Ref<Image> background_;
    Ref<Text> title_;
    Ref<Text> unit_;
    Ref<Text> countdown_;
    Ref<Button> closeButton_;
    Ref<Image> closeMark_;
    Ref<Text> closeSeconds_;
    Ref<SceneObject> bannerLayer_;
    std::vector<Ref<SceneObject>> banners_;
    std::vector<BannerState> shownBanners_; // kept between frames so that asking allocates nothing
};

} // namespace limber
