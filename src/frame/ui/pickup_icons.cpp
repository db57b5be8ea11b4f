/*
 * Flies pickup icons across the HUD to a destination. The pool launches its child icons in turn,
 * and each launch starts two routines side by side: one moves the icon in small steps, and the
 * other ends the flight after a fixed time. They share activeTicket, which Land clears to stop the
 * movement.
 */
#include "frame/ui/pickup_icons.h"

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"

namespace cubeburst {

namespace {

constexpr float kFlightStep = 0.01f; // seconds

} // namespace

COMPONENT(IconNavigation) {
    FIELDS(destination, timeToDisappear, amplitudeX, omegaX, speed, activeTicket);
}

void IconNavigation::OnStart() {
    startPosition = transform().LocalPosition();
    HideAll();
}

void IconNavigation::OnDisable() {
    // Ends a flight that is cut short, so that the icon is hidden and back at its start when it is
    // enabled again.
    if (activeTicket) Land();
}

void IconNavigation::MoveIcon() {
    if (!IsRunning()) return;
    // Must be set before Fly starts, because its loop runs only while this is true.
    activeTicket = true;
    DisplayAll();
    Start(Fly());
    Start(Reset());
}

void IconNavigation::HideAll() {
    if (const Ref<Image> image = Get<Image>()) image->SetEnabled(false);
}

void IconNavigation::DisplayAll() {
    if (const Ref<Image> image = Get<Image>()) image->SetEnabled(true);
}

void IconNavigation::StartPos() {
    transform().SetLocalPosition(startPosition);
}

Routine IconNavigation::Fly() {
    while (activeTicket && destination) {
        const Vec3 goal = Goal();
        const Vec3 position = transform().LocalPosition();
        if (position == goal) break;
        index += Time::Delta();
        // The sideways shift swings between plus and minus amplitudeX: with 8 and an omegaX of 1,
        // it is 8 at clock 0 and -8 about 3.14 seconds later. It is recomputed only while the icon
        // is below the goal.
        if (position.y < goal.y) x = amplitudeX * std::cos(omegaX * index);
        transform().SetLocalPosition(MoveTowards(position, goal, speed) + kRight * x);
        co_await Seconds(kFlightStep);
    }
}

Routine IconNavigation::Reset() {
    co_await Seconds(timeToDisappear);
    Land();
}

void IconNavigation::Land() {
    activeTicket = false;
    HideAll();
    StartPos();
}

Vec3 IconNavigation::Goal() const {
    // The shift is measured from where the icon is now, so Fly asks again at each step. With the
    // destination's centre at (100, 40) in the icon's space and an icon of 20 by 20, it is (90,
    // 30).
    const Vec2 shift = Placement::Of(object()).ToLocal(Placement::Of(*destination).Center()) -
                       Placement::Of(object()).size / 2.f;
    return transform().LocalPosition() + Vec3(shift, 0);
}

COMPONENT(PickupIconsPool) {
    FIELDS(destination, timeToDisappear, index, startingAmplitude, amplitudeX, omegaX);
    OPERATIONS(CallNextIcon, ResetPos);
}

void PickupIconsPool::OnStart() {
    for (const Ref<Object>& child : object().Children()) {
        const Ref<IconNavigation> icon = child->Get<IconNavigation>();
        if (!icon) continue;
        icons.push_back(icon);
        // Added even when the child has no particle system, so that one index fits both lists.
        icon_p.push_back(child->GetInChildren<ParticleSystem>());
    }
}

void PickupIconsPool::CallNextIcon() {
    // An empty pool returns here too, since 0 >= 0, which also keeps the modulo below from
    // dividing by zero.
    if (index < 0 || index >= std::ssize(icons)) return;
    if (const Ref<IconNavigation>& icon = icons[index]) {
        icon->destination = destination;
        icon->timeToDisappear = timeToDisappear;
        icon->MoveIcon();
    }
    if (const Ref<ParticleSystem>& sparkle = icon_p[index]) {
        sparkle->Stop();
        sparkle->Play();
    }
    // Three icons go 0, 1, 2 and then 0 again.
    index = (index + 1) % static_cast<int>(icons.size());
}

void PickupIconsPool::ResetPos() {
    amplitudeX = Random().Range(-startingAmplitude, startingAmplitude);
}

} // namespace cubeburst
