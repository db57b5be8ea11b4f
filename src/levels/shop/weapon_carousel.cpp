/*
 * Turns sideways swipes into steps along a row of weapon models, with the chosen one in the
 * centre. A long enough swipe raises an event, the page answers it with a coroutine that slides
 * the row by one place, and the slide ends in Jump, which moves the index and lays the row out
 * again through Set. The row is built once in OnStart, after which the index decides what is seen:
 * Set leaves the chosen weapon and its direct neighbours active and hides the rest.
 */
#include "levels/shop/weapon_carousel.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/utility/index_utility.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

constexpr std::string_view kSlide = "Slide";
constexpr std::string_view kModel = "Model"; // in a weapon's template

} // namespace

COMPONENT(UISwipe) {
    FIELDS(onSwipeLeft, onSwipeRight);
}

void UISwipe::OnPointerDown(const PointerEvent& event) {
    startPosition = event.position;
}

void UISwipe::OnPointerUp(const PointerEvent& event) {
    const float travel = event.position.x - startPosition.x;
    // Only the horizontal travel counts, and a travel of exactly the resistance is still no swipe.
    if (std::abs(travel) <= swipe.swipeResistanceX) return;
    swipe.Direction = travel < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    HorizontalAction();
}

void UISwipe::HorizontalAction() {
    // The direction is cleared before the handlers run, so calling this again without a new swipe
    // raises nothing.
    const SwipeDirection direction = std::exchange(swipe.Direction, SwipeDirection::None);
    if (direction == SwipeDirection::Left) onSwipeLeft();
    if (direction == SwipeDirection::Right) onSwipeRight();
}

COMPONENT(UIWeapon) {
    FIELDS(id, unlocked, holder, room, locked, lockedIcon);
}

void UIWeapon::Exhibit(const Weapon& weapon) {
    id = weapon.id;
    stats = weapon.stats;
    startedWeapon = weapon.startedWeapon;
    object().name = NameOf(id);

    // The weapon's template must hold a descendant named "Model".
    const Ref<Object> model = Instantiate(*weapon.object().FindDescendant(kModel), holder);
    model->SetLayerWithChildren(Layer::Default);
    Fit(*model);

    attachmentManager = weapon.attachmentManager;
    attachmentManager.id = id;
    for (WeaponAttachment& part : attachmentManager.attachment) {
        // The copied manager still points at the template's parts. Each one is found again by name
        // in the new model, before Initialize, so that switching an attachment changes this copy
        // and not the catalogue's weapon.
        if (part.model) part.model = model->FindDescendant(part.model->name);
    }
    attachmentManager.Initialize();
    ActiveLock();
}

void UIWeapon::Fit(Object& model) const {
    // It is measured upright, in the middle of the world.
    Transform& place = model.transform();
    place.SetPositionAndRotation({}, {});
    const Bounds bounds = model.Get<ModelRenderer>()->WorldBounds();
    // The smaller ratio wins, so that both sides fit: a model 4 long and 1 high in a room of 2 by
    // 1 gets min(0.5, 1) = 0.5.
    const float scale =
        std::min(Divide(room.x, bounds.Size().z, 1), Divide(room.y, bounds.Size().y, 1));
    place.SetLocalRotation({});
    place.SetLocalScale(place.LocalScale() * scale);
    // The centre was measured before scaling, so it must be scaled too: a centre 2 above the pivot
    // at scale 0.5 moves the model down by 1.
    place.SetLocalPosition(-bounds.Center() * scale);
}

void UIWeapon::Load() {
    unlocked = startedWeapon || Data::WeaponUnlocked(id);
}

void UIWeapon::Set(bool owned) {
    // Saving comes first, because ActiveLock reads the state back through Load. A starting weapon
    // therefore stays unlocked even after Set(false).
    Data::WeaponUnlocked(id, owned);
    ActiveLock();
}

void UIWeapon::ActiveLock() {
    Load();
    Switch(locked, !unlocked);
    Switch(lockedIcon, !unlocked);
}

void UIWeapon::SetTint(Color tint) {
    for (const auto& renderer : holder->GetAllInChildren<Drawable>(Search::IncludeInactive))
        renderer->color = tint;
    for (const auto& sprite : {locked, lockedIcon}) {
        if (sprite) sprite->color.a = tint.a;
    }
}

COMPONENT(WeaponWorldSpacePage) {
    FIELDS(settings, stand, swipe, counter, spacing, scrollTime, diffuse, transparent,
           selectedWeaponIndex, scrolling);
    OPERATIONS(Set, MoveLeft, MoveRight, ScrollLeft, ScrollRight);
}

void WeaponWorldSpacePage::OnStart() {
    std::vector<Ref<Weapon>> wares = settings->weapons;
    // The sort below reads the cost through the stats, so weapons without them must go first. This
    // list is a copy, and the settings keep their own order.
    std::erase_if(wares, [](const Ref<Weapon>& ware) { return !ware->stats; });
    // Weapons of equal cost stay in the order of the settings.
    std::ranges::stable_sort(wares, {}, [](const Ref<Weapon>& ware) { return ware->stats->cost; });
    for (const Ref<Weapon>& ware : wares) {
        weapon.push_back(Instantiate(*stand, Ref(&object())));
        weapon.back()->Exhibit(*ware);
    }
    Set();
}

void WeaponWorldSpacePage::OnEnable() {
    if (!swipe) return;
    swipe->onSwipeLeft.Add(*this, &WeaponWorldSpacePage::ScrollLeft);
    swipe->onSwipeRight.Add(*this, &WeaponWorldSpacePage::ScrollRight);
}

void WeaponWorldSpacePage::OnDisable() {
    // If a slide is cut short here it never reaches Jump, and a flag left true would make Scroll
    // refuse every later swipe.
    scrolling = false;
    if (!swipe) return;
    swipe->onSwipeLeft.Remove(*this);
    swipe->onSwipeRight.Remove(*this);
}

Ref<UIWeapon> WeaponWorldSpacePage::Neighbour(int offset) const {
    return IndexUtility::At(weapon, selectedWeaponIndex + offset);
}

Vec3 WeaponWorldSpacePage::Place(int offset) const {
    // Only x grows with the offset. With a spacing of (2, 0, 1), offset -1 gives (-2, 0, -1) and
    // offset 2 gives (4, 0, -1).
    return offset == 0 ? Vec3()
                       : Vec3(spacing.x * static_cast<float>(offset), spacing.y, -spacing.z);
}

void WeaponWorldSpacePage::Show(int offset) {
    const Ref<UIWeapon> shown = Neighbour(offset);
    if (!shown) return;
    shown->transform().SetLocalPosition(Place(offset));
    shown->SetTint(offset == 0 ? diffuse : transparent);
    shown->ActiveLock();
    shown->SetActive(true);
}

void WeaponWorldSpacePage::Set() {
    // A slide still under way would otherwise jump once more when it ends. Since Slide itself gets
    // here through Jump, that call must stay its last step.
    StopRoutine(kSlide);
    scrolling = false;
    selectedWeaponIndex = IndexUtility::Clamp(weapon, selectedWeaponIndex);
    for (int index = 0; index < Count(); ++index) {
        const int offset = index - selectedWeaponIndex;
        std::abs(offset) <= 1 ? Show(offset) : weapon[index]->SetActive(false);
    }
    SetText(counter, fmt::format("{} / {}", selectedWeaponIndex + 1, Count()));
    if (const Ref<UIWeapon> selected = Selected()) onWeaponSelected(*selected);
}

void WeaponWorldSpacePage::Jump(int step) {
    selectedWeaponIndex += step;
    Set();
}

void WeaponWorldSpacePage::Scroll(int step) {
    // A swipe during a slide, or past either end of the row, is dropped and not queued. Slide
    // relies on this test when it uses the incoming weapon unchecked.
    if (!scrolling && Neighbour(step)) Start(kSlide, Slide(step));
}

Routine WeaponWorldSpacePage::Slide(int step) {
    scrolling = true;
    // With a step of 1 the weapon at offset 2 becomes the new right neighbour, so it must be
    // visible before it moves in.
    Show(2 * step);
    const Ref<UIWeapon> incoming = Neighbour(step);
    incoming->SetTint(diffuse);
    while (incoming->transform().LocalPosition() != Place(0)) {
        // Each weapon heads for the place one step along: with a step of 1, offsets -1, 0, 1 and 2
        // go to the places -2, -1, 0 and 1. The index stays put until the end, so the offsets keep
        // their meaning throughout.
        for (const int offset : {-step, 0, step, 2 * step}) {
            if (const Ref<UIWeapon> moved = Neighbour(offset)) {
                Transform& place = moved->transform();
                // At 0.1 seconds to the metre, a frame of 0.02 seconds moves a weapon by 0.2.
                place.SetLocalPosition(MoveTowards(place.LocalPosition(), Place(offset - step),
                                                   Divide(Time::Delta(), scrollTime, kInfinity)));
            }
        }
        co_await NextFrame();
    }
    Jump(step);
}

} // namespace cubeburst
