/*
 * Ties a wearable piece to the OutfitSystem above it for as long as it is enabled. Enabling
 * subscribes to outfit changes, attaches the piece, applies its conflict rules and then picks its
 * visuals; disabling ends the subscription, gives back what was hidden and leaves the system. The
 * stored system reference is what the later steps act on, and without one they do nothing.
 */
#include "game/character/Outfit.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "game/character/OutfitSystem.h"

namespace limber {

void Outfit::onEnable() {
    OutfitSystem* found = sceneObject().getComponentInParent<OutfitSystem>();
    system_.reset(found);
    if (!found) return;
    // When the piece has children, the first one replaces whatever PrimaryVisual was set to.
    if (!transform().children().empty()) PrimaryVisual.reset(&transform().children().front()->sceneObject());
    // Drops an earlier subscription, so enabling again does not leave two callbacks.
    unsubscribe();
    subscription_ = found->OnOutfitChanged.add([this](Outfit* changed) { CheckAltVisuals(changed); });
    if (removeOutfit) {
        found->RemoveOutfit(this, true);
        return;
    }
    found->AttachSkinnedOutfit(this);
    CheckIncompatable();
    CheckAltVisuals(this);
}

void Outfit::onStart() {
    OutfitSystem* s = system_.get();
    if (!s) return;
    CheckAltVisuals(this);
    if (!removeOutfit) {
        s->AttachSkinnedOutfit(this);
        return;
    }
    // A remover has already emptied the slot in onEnable; its own object is destroyed only here,
    // at start.
    s->RemoveOutfit(this, true);
    runtime().destroy(&sceneObject());
}

void Outfit::onDisable() {
    OutfitSystem* s = system_.get();
    if (!s) return;
    // Unsubscribing comes first, so change events raised by the steps below no longer reach this
    // piece.
    unsubscribe();
    ReleaseIncompatable();
    s->RemoveOutfit(this, false);
}

void Outfit::onDestroy() {
    unsubscribe();
    // Adopted bones were moved onto the body, outside this piece's hierarchy, so they have to be
    // destroyed separately.
    for (auto& bone : adoptedBones)
        if (bone) runtime().destroy(bone.get());
    adoptedBones.clear();
}

void Outfit::unsubscribe() {
    // Ids handed out by the event start at 1, which leaves 0 free to mean not subscribed.
    if (subscription_ == 0) return;
    if (OutfitSystem* s = system_.get()) s->OnOutfitChanged.remove(subscription_);
    subscription_ = 0;
}

void Outfit::CheckIncompatable() {
    OutfitSystem* s = system_.get();
    if (!s) return;
    for (auto& rule : IncompatibleSets) {
        Transform* other = s->GetOutfit(rule.type);
        if (!other) continue;
        SceneObject& piece = other->sceneObject();
        if (&piece == &sceneObject()) continue; // a piece never hides itself
        if (rule.destroyIncompatible) {
            s->discard(piece);
        } else {
            piece.setActive(false);
            // Remembering the piece lets ReleaseIncompatable switch it on again; a destroyed one
            // is not recorded.
            rule.AddHidden(&piece);
        }
    }
}

void Outfit::CheckAltVisuals(Outfit*) {
    OutfitSystem* s = system_.get();
    // The change event can arrive while this piece is being torn down, when its visuals must be
    // left alone.
    if (!s || !isAlive() || sceneObject().isBeingDestroyed()) return;
    for (const VisualSets& rule : AlternateVisual) {
        bool worn = s->CheckIfOutfitExists(rule.type);
        if (SceneObject* primary = PrimaryVisual.get()) primary->setActive(!worn);
        if (SceneObject* alternate = rule.alternateVisual.get()) alternate->setActive(worn);
    }
}

void Outfit::ReleaseIncompatable() {
    for (auto& rule : IncompatibleSets) rule.ReleaseHidden();
}

LIMBER_COMPONENT(Outfit) {
    type.field("Initalized", &Outfit::Initalized)
        .field("removeOutfit", &Outfit::removeOutfit)
        .field("Type", &Outfit::Type)
        .field("AttachPoint", &Outfit::AttachPoint)
        .field("PrimaryVisual", &Outfit::PrimaryVisual)
        .field("AlternateVisual", &Outfit::AlternateVisual)
        .field("IncompatibleSets", &Outfit::IncompatibleSets)
        .field("displayName", &Outfit::displayName)
        .operation("CheckIncompatable", &Outfit::CheckIncompatable)
        .operation("ReleaseIncompatable", &Outfit::ReleaseIncompatable);
}

} // namespace limber
