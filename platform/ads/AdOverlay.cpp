#include "platform/ads/AdOverlay.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace limber {

namespace {

// Written only when the unit changes: the label is set every frame.
void setBannerLabel(Text& label, const std::string& adUnitId) {
    constexpr std::string_view prefix = "Banner ad ";
    const std::string& now = label.text;
    if (now.size() == prefix.size() + adUnitId.size() && now.compare(0, prefix.size(), prefix) == 0 &&
        now.compare(prefix.size(), std::string::npos, adUnitId) == 0)
        return;
    label.text = std::string(prefix) + adUnitId;
}
// Canvas units stand for density-independent pixels: a phone is about 360 of them across its short side.
constexpr float shortSideUnits = 360.f;
constexpr int overlaySortingOrder = 10000;

RectTransform* rectOf(SceneObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                      glm::vec2 pivot = {0.5f, 0.5f}) {
    auto* r = o->addComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
}

Text* label(Runtime& rt, SceneObject* parent, const char* name, int fontSize, glm::vec2 position) {
    SceneObject* o = rt.createObject(name, parent);
    rectOf(o, {0.f, 0.5f}, {1.f, 0.5f}, position, {-20.f, fontSize * 1.6f});
    auto* t = o->addComponent<Text>();
    t->color = {1.f, 1.f, 1.f, 1.f};
    t->fontSize = fontSize;
    t->alignment = Text::Alignment::MiddleCenter;
    return t;
}

// Anchor and pivot of a banner position: a corner, an edge's middle, or the centre.
glm::vec2 anchorFor(AdPosition p) {
    switch (p) {
    case AdPosition::Top: return {0.5f, 1.f};
    case AdPosition::Bottom: return {0.5f, 0.f};
    case AdPosition::TopLeft: return {0.f, 1.f};
    case AdPosition::TopRight: return {1.f, 1.f};
    case AdPosition::BottomLeft: return {0.f, 0.f};
    case AdPosition::BottomRight: return {1.f, 0.f};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.f};
}

// The simulated creatives: a dark one and light ones, so the close button is
// seen to read on either. Text takes the creative's own ink.
struct Creative {
    glm::vec4 background;
    glm::vec4 ink;
};

Creative creativeFor(AdFormat f) {
    switch (f) {
    case AdFormat::AppOpen: return {{0.12f, 0.1f, 0.22f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
    case AdFormat::Interstitial: return {{0.97f, 0.93f, 0.84f, 1.f}, {0.16f, 0.12f, 0.08f, 1.f}};
    case AdFormat::Rewarded: return {{0.78f, 0.9f, 0.96f, 1.f}, {0.05f, 0.16f, 0.26f, 1.f}};
    case AdFormat::Banner: break;
    }
    return {{0.12f, 0.1f, 0.22f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
}

// The close button's colours: a white disc in a dark ring with a dark cross, so
// that either the ring or the disc stands out from any creative behind it.
constexpr glm::vec4 closeRing{0.06f, 0.06f, 0.1f, 1.f};
constexpr glm::vec4 closeDisc{0.98f, 0.98f, 1.f, 1.f};
constexpr glm::vec4 closeInk{0.08f, 0.08f, 0.12f, 1.f};

std::string formatTitle(AdFormat f) {
    switch (f) {
    case AdFormat::AppOpen: return "App-open ad";
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded ad";
    case AdFormat::Banner: return "Banner ad";
    }
    return "Ad";
}
} // namespace

AdOverlay::AdOverlay(Runtime& runtime, SimulatedAdNetwork& network) : runtime_(runtime), network_(network) {
    runtime_.addSystem(this);
}

AdOverlay::~AdOverlay() { runtime_.removeSystem(this); }

void AdOverlay::build() {
    SceneObject* canvas = runtime_.createObject("AdOverlay");
    runtime_.dontDestroyOnLoad(canvas);
    auto* c = canvas->addComponent<Canvas>();
    c->sortingOrder = overlaySortingOrder;
    c->referenceResolution = {shortSideUnits, shortSideUnits};
    canvasComponent_.reset(c);
    canvas_.reset(canvas);

    // Banners first: the full-screen ad, drawn after them, covers them.
    SceneObject* banners = runtime_.createObject("Banners", canvas);
    rectOf(banners, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    banners_.clear();
    bannerLayer_.reset(banners);

    SceneObject* panel = runtime_.createObject("FullScreenAd", canvas);
    rectOf(panel, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    auto* back = panel->addComponent<Image>();
    back->raycastTarget = true; // the game underneath gets no presses while an ad is up
    background_.reset(back);
    title_.reset(label(runtime_, panel, "Title", 28, {0.f, 40.f}));
    unit_.reset(label(runtime_, panel, "Unit", 14, {0.f, 0.f}));
    countdown_.reset(label(runtime_, panel, "Countdown", 18, {0.f, -40.f}));

    // A round button in the top-right corner: the seconds left while the ad
    // cannot be closed yet, then a cross.
    SceneObject* close = runtime_.createObject("CloseButton", panel);
    rectOf(close, {1.f, 1.f}, {1.f, 1.f}, {-12.f, -12.f}, {44.f, 44.f}, {1.f, 1.f});
    auto* ring = close->addComponent<Image>();
    ring->color = closeRing;
    ring->cornerRadius = 22.f;
    auto* button = close->addComponent<Button>();
    button->onClick.addListener([this] { network_.pressClose(); });
    closeButton_.reset(button);
    SceneObject* discObject = runtime_.createObject("Disc", close);
    rectOf(discObject, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-6.f, -6.f});
    auto* disc = discObject->addComponent<Image>();
    disc->color = closeDisc;
    disc->cornerRadius = 19.f;
    disc->raycastTarget = false;
    SceneObject* mark = runtime_.createObject("Mark", close);
    rectOf(mark, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-20.f, -20.f});
    auto* cross = mark->addComponent<Image>();
    cross->sprite = "IconClose";
    cross->color = closeInk;
    cross->raycastTarget = false;
    closeMark_.reset(cross);
    Text* seconds = label(runtime_, close, "Seconds", 18, {0.f, 0.f});
    seconds->color = closeInk;
    auto* sr = seconds->sceneObject().getComponent<RectTransform>();
    sr->anchorMin = {0.f, 0.f};
    sr->anchorMax = {1.f, 1.f};
    sr->sizeDelta = {0.f, 0.f};
    closeSeconds_.reset(seconds);
    fullScreen_.reset(panel);
    panel->setActive(false);
}

SceneObject* AdOverlay::bannerView(size_t index) {
    while (banners_.size() <= index) {
        SceneObject* b = runtime_.createObject("Banner", bannerLayer_.get());
        rectOf(b, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {320.f, 50.f}, {0.5f, 0.f});
        b->addComponent<Image>()->color = {0.95f, 0.85f, 0.3f, 1.f};
        Text* t = label(runtime_, b, "Label", 12, {0.f, 0.f});
        t->color = {0.15f, 0.1f, 0.05f, 1.f};
        banners_.emplace_back(b);
    }
    return banners_[index].get();
}

void AdOverlay::afterRoutines() {
    // Canvas units stand for density-independent pixels: the network sizes adaptive banners in them.
    glm::vec2 screen = Screen::of(runtime_).size();
    const float shortSide = std::min(screen.x, screen.y);
    if (shortSide > 0.f) {
        const float units = shortSideUnits / shortSide;
        network_.setScreenSize(static_cast<int>(std::lround(screen.x * units)), static_cast<int>(std::lround(screen.y * units)));
    }
    auto ad = network_.fullScreenAd();
    network_.visibleBanners(shownBanners_);
    const std::vector<BannerState>& banners = shownBanners_;
    if (!canvas_) {
        if (!ad && banners.empty()) return; // nothing to draw yet
        build();
    }
    if (!fullScreen_) return;
    // Follow the short side of the screen, as a phone's density-independent pixels do.
    if (Canvas* c = canvasComponent_.get()) {
        c->matchWidthOrHeight = screen.x < screen.y ? 0.f : 1.f;
    }
    fullScreen_->setActive(ad.has_value());
    // On a phone the ad covers the game and the game is paused until it closes.
    if (ad.has_value() != runtime_.pausedFor(PauseReason::FullScreenAd)) {
        runtime_.setPaused(ad.has_value(), PauseReason::FullScreenAd);
        Log::info(ad ? "Game paused behind a full-screen ad" : "Game resumed after the full-screen ad");
    }
    if (ad) {
        const Creative creative = creativeFor(ad->format);
        background_->color = creative.background;
        for (Text* t : {title_.get(), unit_.get(), countdown_.get()}) t->color = creative.ink;
        title_->text = formatTitle(ad->format);
        unit_->text = ad->adUnitId;
        countdown_->text = ad->canClose ? "Close the ad with \u00d7 at the top right"
                                        : "Close in " + std::to_string(static_cast<int>(std::ceil(ad->secondsLeft)));
        closeButton_->interactable = ad->canClose;
        closeMark_->sceneObject().setActive(ad->canClose);
        closeSeconds_->text = ad->canClose ? "" : std::to_string(static_cast<int>(std::ceil(ad->secondsLeft)));
    }
    for (size_t i = 0; i < banners.size(); ++i) {
        // A banner view with no ad in it is empty on a phone: nothing is drawn until one fills it.
        SceneObject* view = bannerView(i);
        view->setActive(banners[i].filled);
        auto* r = view->getComponent<RectTransform>();
        glm::vec2 a = anchorFor(banners[i].position);
        r->anchorMin = r->anchorMax = r->pivot = a;
        r->sizeDelta = {static_cast<float>(banners[i].width), static_cast<float>(banners[i].height)};
        if (auto* t = view->getComponentInChildren<Text>(true)) setBannerLabel(*t, banners[i].adUnitId);
    }
    for (size_t i = banners.size(); i < banners_.size(); ++i)
        if (banners_[i]) banners_[i]->setActive(false);
}

} // namespace limber
