/*
 * Keeps the player's weapons in two lists, carried ones and pick-up slots, and moves one at a time
 * into the hand. Selections from keys, wheel or code end in BeginSwitch, which records the choice,
 * lowers the present weapon and starts a routine that makes the exchange after a short wait. Until
 * then currentWeaponIndex already names the new weapon while activeWeapon is still the old one.
 * Dropping throws a pick-up, empties the weapon's entries without closing the gap, and switches to
 * a carried weapon that is left. Ironsights and the camera kick are told of each new weapon in the
 * hand.
 */
#include "player/weapons/player_weapons.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/utility/index_utility.h"
#include "levels/time_manager.h"
#include "player/camera/camera_kick.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "player/props/droppable_items.h"
#include "player/props/weapon_pickup.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/weapon.h"

namespace cubeburst {
namespace {

// Limits only the weapons from the settings; those equipped in slots come on top.
constexpr int kStartingWeapons = 2;
constexpr float kLoweringTime = 0.2f, kSwitchTime = 0.87f, kSprintSwitchTime = 0.44f;
constexpr std::string_view kSwitchRoutine = "SelectWeapon";
/// What the keys from 1 on select: the HUD's four carried slots, then its two pick-up slots.
constexpr std::array kIndexOnKey{0, 1, 2, 3, ~0, ~1};

/// The list's size when the weapon is not in it.
int PositionIn(const std::vector<Ref<Weapon>>& list, const Ref<Weapon>& weapon) {
    // An empty reference must not be searched for, since it would match the entry of a dropped
    // weapon.
    return static_cast<int>((weapon ? std::ranges::find(list, weapon) : list.end()) - list.begin());
}

} // namespace

COMPONENT(PlayerWeapons) {
    FIELDS(settings, weaponSlots, playerObj, changesnd, waterMuzzleFlashColor);
    FIELDS(weapons, pickUpWeapons, activeWeapon, currentWeaponID, currentWeaponIndex, switching);
    OPERATIONS(SpawnWeapon, StartWeaponSelect, SwitchToNext, SwitchToPrevious, DropWeapon);
}

void PlayerWeapons::OnCreate() {
    Locator::Add(*this);
    aSources = object().GetAll<AudioSource>();
    if (SceneManagement::IsTutorial())
        SpawnWeapon(WeaponID::Unarmed, 0);
    else
        SpawnStartingWeapons();
}

void PlayerWeapons::OnStart() {
    InputComponent = playerObj->Get<InputControl>();
    FPSWalkerComponent = playerObj->Get<FPSRigidBodyWalker>();
    FPSPlayerComponent = playerObj->Get<FPSPlayer>();
    IronsightsComponent = playerObj->Get<Ironsights>();
    mainCamTransform = &Camera::Main()->transform();
    const Ref<Weapon> hands = (*this)[WeaponID::Unarmed];
    // Nothing is in the hand yet, so this first switch skips the lowering and its sound.
    BeginSwitch(hands ? hands : (*this)[0]);
    AddWeaponNamesToTimeManager();
}

void PlayerWeapons::AddWeaponNamesToTimeManager() const {
    if (!TimeManager::instance) return;
    for (int i = 0; i < std::ssize(UnlockableIDs()); ++i)
        TimeManager::instance->SetWeaponWonID(i, UnlockableIDs()[i]);
}

void PlayerWeapons::SetGameplayUI(UIGamePlay& hud, int numberOfPickUpWeapons) {
    gameplayUI = &hud;
    // An overlay's load calls this again, and must not cost the player a weapon.
    pickUpWeapons.resize(std::max(numberOfPickUpWeapons, 0));
}

// Both are needed: a place in the level's list and the player's own unlock.
bool PlayerWeapons::IsUnlockable(WeaponID id) const {
    return std::ranges::count(UnlockableIDs(), id) > 0 && Data::WeaponUnlocked(id);
}

Ref<Weapon> PlayerWeapons::operator[](int index) const {
    const std::vector<Ref<Weapon>>& list = index < 0 ? pickUpWeapons : weapons;
    // The complement turns -1 into slot 0 and -2 into slot 1.
    const int position = index < 0 ? ~index : index;
    return IndexUtility::OutOfBounds(list, position) ? nullptr : list[position];
}

Ref<Weapon> PlayerWeapons::operator[](WeaponID id) const {
    const Ref<Weapon> carried = FirstWithId(weapons, id);
    return carried ? carried : FirstWithId(pickUpWeapons, id);
}

int PlayerWeapons::IndexOf(const Ref<Weapon>& weapon) const {
    const int position = PositionIn(weapons, weapon);
    // A weapon in neither list gets an index one past the pick-up slots, for example ~2 = -3 with
    // two of them, and operator[] answers that with an empty reference.
    return position < Count() ? position : ~PositionIn(pickUpWeapons, weapon);
}

int PlayerWeapons::CurrentWeaponIndex() const {
    // Every pick-up index is negative, so all of them, and an empty hand, become -1.
    return std::max(IndexOf(activeWeapon), -1);
}

void PlayerWeapons::SpawnStartingWeapons() {
    for (const Ref<Weapon>& original : Persistent()) {
        if (Count() < kStartingWeapons && original &&
            (original->startedWeapon || Data::WeaponUnlocked(original->id)))
            Carry(original);
    }
    for (int slot = 0; weaponSlots && slot < std::ssize(weaponSlots->weaponSlot); ++slot) {
        // The shop lets the starting bow onto a slot too, and one bow is all the player owns.
        const WeaponID equipped = AmmoManager::HardGetWeaponSlot(slot);
        // Settings may have no template for the equipped weapon; Carry then adds nothing.
        if (equipped != WeaponID::Unarmed && !(*this)[equipped]) Carry(Settings()[equipped]);
    }
}

void PlayerWeapons::Carry(const Ref<Weapon>& original) {
    if (!original) return;
    weaponsUnlocked.push_back(original->id);
    weapons.push_back(Copy(*original));
}

Ref<Weapon> PlayerWeapons::Copy(const Weapon& original) {
    // It must be switched off before it joins the holder, or it would count as drawn.
    const Ref<Weapon> weapon = Instantiate(original);
    weapon->object().SetActive(false);
    weapon->object().SetParent(&object(), false);
    weapon->unlocked = true;
    return weapon;
}

Ref<Weapon> PlayerWeapons::SpawnWeapon(WeaponID id, int slot) {
    Log::Debug("Spawning {}", NameOf(id));
    if (const Ref<Weapon> owned = (*this)[id]) return owned;
    const Ref<Weapon> original = Settings()[id];
    if (!original) return {};
    // The hands join the carried weapons whatever the slot. Any other weapon with a slot up to 99
    // needs an existing pick-up slot, so SetGameplayUI has to size the list first.
    if (id == WeaponID::Unarmed || slot > kLastPickUpSlot) {
        Log::Debug("adding weapon:{}", NameOf(id));
        return weapons.emplace_back(Copy(*original));
    }
    if (IndexUtility::OutOfBounds(pickUpWeapons, slot)) return {};
    Log::Debug("Pickup weapon slot {}", slot);
    pickUpWeapons[slot] = Copy(*original);
    if (gameplayUI) gameplayUI->PickUpWeaponUpdate(original->mySprite, slot, id);
    return pickUpWeapons[slot];
}

void PlayerWeapons::SelectWeapon(int index) {
    // Compared with the last choice and not with the hand, so repeating a selection during the
    // lowering does not restart the switch.
    if (index != currentWeaponIndex) SwitchTo((*this)[index]);
}

/// To the nearest unlocked weapon of the list in that direction, wrapping round.
void PlayerWeapons::SwitchAlong(const std::vector<Ref<Weapon>>& list, int step) {
    // An empty hand is ruled out first, because it would match an empty entry in the list.
    int position = activeWeapon && std::ranges::count(list, activeWeapon) > 0
                       ? PositionIn(list, activeWeapon)
                       : -1;
    // One try for each entry, so the search ends even if nothing in the list is unlocked.
    for (std::size_t tried = 0; list.size() > 1 && tried < list.size(); ++tried) {
        position =
            step > 0 ? IndexUtility::Add(position, list) : IndexUtility::Remove(position, list);
        // A position in the given list need not be an index: with four carried weapons, position 4
        // of the joined list is the first pick-up slot, index -1.
        if (list[position] && list[position]->unlocked)
            return SelectWeapon(IndexOf(list[position]));
    }
}

void PlayerWeapons::SwitchTo(const Ref<Weapon>& weapon) {
    // The walker is unknown until OnStart, so earlier selections are ignored. OnStart and
    // DropWeapon call BeginSwitch directly and so pass over hideWeapon.
    if (FPSWalkerComponent && !FPSWalkerComponent->hideWeapon) BeginSwitch(weapon);
}

void PlayerWeapons::BeginSwitch(const Ref<Weapon>& weapon) {
    if (!weapon) return;
    currentWeaponIndex = IndexOf(weapon);
    PrepareWeaponSwitching();
    // A switch still waiting must be stopped, or it would finish later and put the earlier choice
    // in the hand.
    StopRoutine(kSwitchRoutine);
    Start(kSwitchRoutine, ChangeHands(weapon));
}

void PlayerWeapons::PrepareWeaponSwitching() {
    if (!activeWeapon) return;
    FPSPlayerComponent->zoomed = false;
    switchTime = Time::Now() - Time::Delta();
    // Set here as well as in OnFrame, so that the rest of this frame already sees the switch.
    switching = true;
    activeWeapon->Lower();
    // Before the level has settled there is neither sound nor lowering, and ChangeHands skips its
    // wait to match.
    if (!Weapon::LevelHasSettled()) return;
    Audio::PlayOneShot(changesnd);
    IronsightsComponent->switchMove = activeWeapon->IsRanged() ? -0.4f : -1.2f;
}

// The weapon is taken by value because the routine goes on after its caller has returned.
Routine PlayerWeapons::ChangeHands(Ref<Weapon> weapon) {
    if (Weapon::LevelHasSettled()) co_await Seconds(kLoweringTime);
    // Cleared before the check, so the holder comes up again even if there is no weapon to draw.
    IronsightsComponent->switchMove = 0;
    if (!weapon) co_return;
    if (activeWeapon) activeWeapon->PutAway();
    SetActiveWeapon(*weapon);
}

void PlayerWeapons::SetActiveWeapon(Weapon& weapon) {
    activeWeapon = &weapon;
    currentWeaponID = weapon.id;
    IronsightsComponent->weapon = &weapon;
    if (const Ref<CameraKick> kick = mainCamTransform->Get<CameraKick>())
        kick->gun = &weapon.object();
    // Raised last, once the sights and the camera kick already refer to it.
    weapon.Raise();
}

void PlayerWeapons::OnFrame() {
    // Input is judged by the flags of the frame before; they are brought up to date afterwards, so
    // a switch begun here keeps its flag for 0.87 seconds.
    if (TakesInput()) {
        ReadDrop();
        ReadSelection();
    }
    switching = Time::Now() < switchTime + kSwitchTime;
    sprintSwitching = Time::Now() < sprintSwitchTime + kSprintSwitchTime;
    PauseAudio();
}

bool PlayerWeapons::TakesInput() const {
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    // Shooting blocks input only while the player is alive. A weapon still firing at death must
    // not keep ReadDrop from its work.
    const bool firing =
        activeWeapon && activeWeapon->shooting && FPSPlayerComponent->hitPoints >= 1;
    return Time::Scale() > 0 && Weapon::LevelHasSettled() &&
           (walker.grounded || !walker.sprintActive) && !switching && !sprintSwitching && !firing &&
           !walker.holdingObject && !InputComponent->zoomHold;
}

void PlayerWeapons::ReadDrop() {
    if (!activeWeapon) return;
    // The exchange runs only once health is gone and succeeds a single time. It makes the weapon
    // droppable, but the throw still waits for a press.
    if (FPSPlayerComponent->hitPoints <= 0 && !std::exchange(deadDropped, true)) {
        activeWeapon->droppable = true;
        activeWeapon->HideMuzzleFlash();
    }
    const bool pressed = InputComponent->dropPress || InputComponent->xboxDpadDownPress;
    if (pressed && currentWeaponID != WeaponID::Unarmed && !FPSWalkerComponent->sprintActive &&
        activeWeapon->droppable && !activeWeapon->dropWillDupe)
        DropWeapon(currentWeaponID);
}

void PlayerWeapons::ReadSelection() {
    const InputControl& input = *InputComponent;
    if (input.xboxDpadLeftPress) return SwitchToPrevious();
    if (input.xboxDpadRightPress) return SwitchToNext();
    // Unlike the D-pad, which stays among the carried weapons, these go through the pick-up slots
    // as well.
    if (input.selectNextPress || input.selectPrevPress) {
        std::vector<Ref<Weapon>> all = weapons;
        all.insert(all.end(), pickUpWeapons.begin(), pickUpWeapons.end());
        return SwitchAlong(all, input.selectNextPress ? 1 : -1);
    }
    for (std::size_t key = 0; key < kIndexOnKey.size(); ++key) {
        if (Input::KeyPressed(std::to_string(key + 1))) return SelectWeapon(kIndexOnKey[key]);
    }
    if (input.holsterPress) return SelectWeapon(0);
    // Starts at 1 because index 0 belongs to the holster key.
    for (int index = 1; index < std::ssize(input.selectWeapPress); ++index) {
        if (input.selectWeapPress[index] && index < Count()) return SelectWeapon(index);
    }
}

void PlayerWeapons::PauseAudio() {
    AudioSource& handling = *aSources.at(1);
    if (Time::Scale() > 0) {
        // Resumes only what this method paused, so a sound that had already ended is left alone.
        if (std::exchange(audioPaused, false)) handling.Resume();
    } else if (handling.IsPlaying()) {
        handling.Pause();
        audioPaused = true;
    }
}

int PlayerWeapons::GetPickUpWeaponWithLessAmmo() const {
    if (currentWeaponIndex < 0) return ~currentWeaponIndex;
    // An empty slot counts as the largest number and loses to any weapon. Totals of 35 and 12 give
    // slot 1, and a tie gives the lower slot.
    const auto rounds = [](const Ref<Weapon>& weapon) {
        return weapon ? weapon->GetAmmo().a + weapon->bulletsLeft : std::numeric_limits<int>::max();
    };
    return static_cast<int>(std::ranges::min_element(pickUpWeapons, {}, rounds) -
                            pickUpWeapons.begin());
}

void PlayerWeapons::DropWeapon(WeaponID id) {
    // The one in the hand comes first, as another entry may have the same id.
    const Ref<Weapon> dropped = activeWeapon && activeWeapon->id == id ? activeWeapon : (*this)[id];
    if (!dropped || !dropped->weaponDropObj) return;
    aSources.at(1)->Stop();
    // Thrown before the entries are destroyed, since the pick-up takes over the loaded rounds.
    Throw(*dropped);

    const bool wasInHand = activeWeapon && activeWeapon->id == id;
    // Covers a weapon that was selected but is still waiting to be drawn. Both answers are needed
    // before the loop empties the entries.
    const bool wasChosen = (*this)[currentWeaponIndex] == dropped;
    if (wasInHand) {
        PrepareWeaponSwitching();
        activeWeapon = {};
    }
    for (std::vector<Ref<Weapon>>* list : {&weapons, &pickUpWeapons}) {
        for (Ref<Weapon>& entry : *list) {
            if (!entry || entry->id != id) continue;
            // The index can be found only while the entry still holds the weapon.
            if (gameplayUI) gameplayUI->ShowDropped(IndexOf(entry));
            entry->object().SetActive(false);
            // The entry is emptied and not erased, so the other weapons keep their indexes.
            std::exchange(entry, {})->object().Destroy();
        }
    }
    const auto first = std::ranges::find_if(weapons, &Ref<Weapon>::operator bool);
    // Starting a new switch also stops one that was waiting to draw the dropped weapon. With
    // nothing carried, the hand stays empty.
    if ((wasInHand || wasChosen) && first != weapons.end()) BeginSwitch(*first);
}

float PlayerWeapons::ThrowStrength() const {
    const float forward = FPSWalkerComponent->inputY;
    // Once dead, the throw has half the strength: 4 when moving forwards and 2 otherwise, against
    // 8 and 4.
    if (deadDropped) return forward > 0 ? 4 : 2;
    return forward > 0 ? 8 : forward < 0 ? 2 : 4;
}

void PlayerWeapons::Throw(const Weapon& weapon) const {
    constexpr float kReach = 2.25f, kClearance = 0.5f;
    constexpr float kBelowEye = 0.85f; // a pick-up's origin is at its foot
    const Vec3 forward = playerObj->transform().Forward();
    const Vec3 hand = mainCamTransform->Position() - kBelowEye * kUp;
    // The ray reaches 2.75 so that the two cases meet: a wall at 2.75 puts the drop at 2.25, the
    // same as no wall, and one at 1 puts it at 0.5.
    const auto wall = Physics::Raycast(hand, forward, kReach + kClearance,
                                       FPSWalkerComponent->clipMask, Triggers::Ignore);
    const Vec3 point = hand + forward * (wall ? wall->distance - kClearance : kReach);

    const Ref<DroppableItemsManager> pool = FindFirst<DroppableItemsManager>();
    Ref<Object> drop = pool ? pool->PooledDrop(weapon.id) : nullptr;
    // A drop made here is reported to the pool, if the level has one.
    if (!drop) {
        drop = Instantiate(*weapon.weaponDropObj);
        if (pool) pool->AddWeapon(weapon.id);
    }
    // Placed while not yet switched on, so a pooled drop does not appear at its old spot.
    drop->transform().SetPositionAndRotation(point, LookRotation(forward));
    drop->SetActive(true);
    Log::Debug("weaponObjDrop {}", drop->name);
    if (const Ref<WeaponPickupC17> pickup = drop->Get<WeaponPickupC17>()) {
        pickup->Toss(forward * ThrowStrength());
        pickup->SetAsAlreadyPickedUp(weapon.LoadedRounds());
    }
}

} // namespace cubeburst
