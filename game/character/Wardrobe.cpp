/*
 * Builds one character per record and arranges them in a grid with shelves and a camera. onCreate
 * fills spots_ and does the first layout; onUpdate repeats only the layout, once the screen's
 * aspect has changed. layout takes its columns from columnsFor and derives positions, shelf sizes
 * and camera distance from them. Both methods compute the grid's extent, so a change to that sum
 * has to be made in each.
 */
#include "game/character/Wardrobe.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/TemplateCodec.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"

#include <algorithm>
#include <cmath>

namespace limber {

namespace {
constexpr float characterTop = 2.05f; // a character in a top hat, above its shelf
constexpr float shelfBottom = -0.12f; // the shelf's lip, below the feet
} // namespace

void Wardrobe::onCreate() {
    if (!characterTemplate) {
        Log::warning("Wardrobe on \"" + sceneObject().path() + "\" has no character template; nothing is shown");
        return;
    }
    std::vector<std::string> names = records.empty() ? CharacterRecordFile::names(runtime().assets()) : records;
    for (const std::string& name : names) {
        auto record = CharacterRecordFile::load(runtime().assets(), name);
        if (!record) {
            Log::warning("Wardrobe: no character record named \"" + name + "\"");
            continue;
        }
        // Each stands on a spot of its own, so that shoes still raise it above its spot.
        SceneObject* spot = runtime().createObject(name + " Spot", &sceneObject());
        SceneObject* character = runtime().instantiate(*characterTemplate, spot);
        if (!character) continue;
        character->setName(name);
        if (auto* system = character->getComponent<OutfitSystem>()) system->characterData = record;
        // Only a character that was really made takes a cell, so a missing record leaves no gap in
        // the grid.
        spots_.emplace_back(spot);
    }
    layout(Screen::of(runtime()).aspect());
}

void Wardrobe::onUpdate() {
    const float aspect = Screen::of(runtime()).aspect();
    if (std::abs(aspect - laidOutAspect_) > 1e-3f) layout(aspect);
}

// Tries each column count and keeps the one needing the smallest view height. With the default
// sizes, 20 characters at aspect 16:9 need 4.77 units in 10 columns (2 rows), against 7.26 in one
// row of 20, so 10 wins. At aspect 0.5 the answer is 5 columns in 4 rows, needing 8.97.
int Wardrobe::columnsFor(size_t count, float aspect) const {
    if (count == 0) return 1;
    const float cellWidth = std::max(spacing, 0.01f), cellHeight = std::max(rowHeight, 0.01f);
    aspect = std::max(aspect, 0.01f);
    int best = 1;
    float bestSpan = 0.f;
    for (size_t columns = 1; columns <= count; ++columns) {
        // Rounds up: 11 characters in 5 columns take (11 + 4) / 5 = 3 rows.
        const size_t rows = (count + columns - 1) / columns;
        // The height the view must take in for this grid: the characters are largest where it is least.
        const float width = static_cast<float>(columns) * cellWidth + 2.f * margin;
        const float height = static_cast<float>(rows - 1) * cellHeight + characterTop - shelfBottom + 2.f * margin;
        const float span = std::max(height, width / aspect);
        // A tie keeps the fewer columns, and the tolerance stops rounding errors from breaking it:
        // in the 20-character case 11 and 12 columns also need 4.77.
        if (columns == 1 || span < bestSpan - 1e-4f) {
            best = static_cast<int>(columns);
            bestSpan = span;
        }
    }
    return best;
}

void Wardrobe::layout(float aspect) {
    // Stored before the early return, or an empty wardrobe would be laid out again every frame.
    laidOutAspect_ = aspect;
    const size_t count = spots_.size();
    if (count == 0) return;
    const int columns = columnsFor(count, aspect);
    const int rows = static_cast<int>((count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    const float width = static_cast<float>(columns) * spacing;
    const float height = static_cast<float>(rows - 1) * rowHeight + characterTop - shelfBottom;

    for (size_t i = 0; i < count; ++i) {
        SceneObject* spot = spots_[i].get();
        if (!spot) continue;
        const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        // The last shelf may hold fewer: they stand in its middle.
        const int onRow = std::min(columns, static_cast<int>(count) - row * columns);
        // With 7 characters in 5 columns the second row holds 2, at x = -0.31 and 0.31 for a
        // spacing of 0.62.
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(onRow - 1)) * spacing;
        const float y = static_cast<float>(rows - 1 - row) * rowHeight;
        // The grid runs towards -x, which a camera facing it from the front sees left to right.
        spot->transform().setLocalPosition({-x, y, 0.f});
    }

    if (shelf) {
        while (shelves_.size() < static_cast<size_t>(rows))
            if (SceneObject* s = runtime().instantiate(*shelf, &sceneObject())) shelves_.emplace_back(s);
            else break;
        // Shelves are kept for reuse: those beyond the current row count are switched off, not
        // destroyed, and come back when the grid grows taller.
        for (size_t r = 0; r < shelves_.size(); ++r) {
            SceneObject* s = shelves_[r].get();
            if (!s) continue;
            s->setActive(static_cast<int>(r) < rows);
            s->transform().setLocalPosition({0.f, static_cast<float>(rows - 1 - static_cast<int>(r)) * rowHeight, 0.f});
            s->transform().setLocalScale({width + 0.2f, 1.f, 1.f});
        }
    }

    if (Camera* cam = camera.get()) {
        // Far enough back that the grid and its margin fit the view both ways.
        const float halfFov = glm::radians(std::clamp(cam->fieldOfView, 5.f, 150.f)) * 0.5f;
        const float needHeight = height + 2.f * margin;
        const float needWidth = width + 2.f * margin;
        // A view at distance d takes in a height of 2 * d * tan(halfFov), solved here for d.
        // Dividing the width by the aspect turns it into the height that would show it. For a
        // needed height of 4.77 and a 60 degree field of view, d is 2.385 / 0.577, about 4.13.
        const float distance = std::max(needHeight, needWidth / std::max(aspect, 0.01f)) * 0.5f / std::tan(halfFov);
        const glm::vec3 centre = transform().position() + glm::vec3(0.f, shelfBottom + 0.5f * height, 0.f);
        Transform& t = cam->transform();
        t.setPosition(centre + glm::vec3(0.f, 0.f, distance));
        t.lookAt(centre);
    }
}

LIMBER_COMPONENT(Wardrobe) {
    type.field("characterTemplate", &Wardrobe::characterTemplate)
        .field("shelf", &Wardrobe::shelf)
        .field("camera", &Wardrobe::camera)
        .field("spacing", &Wardrobe::spacing)
        .field("rowHeight", &Wardrobe::rowHeight)
        .field("margin", &Wardrobe::margin)
        .field("records", &Wardrobe::records);
}

} // namespace limber
