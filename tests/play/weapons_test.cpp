/*
 * Plays the player's weapons inside small scenes written as text and checks what reaches the ammo
 * line, the target's health and the objects in the scene. A test normally enters a scene, picks up
 * or draws a weapon, sends input, and steps simulated time before it looks at the result. Input
 * and stepping go together: a switch, reload or swing has not happened until enough time has been
 * stepped. Health is compared before and after, so the tests depend on damage dealt and not on a
 * starting value. The first test runs once with keys and once with clicks on the HUD, the others
 * once.
 */
#include "enemies/stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "player/props/breakable_object.h"
#include "player/props/weapon_pickup.h"
#include "player/weapons/ironsights.h"
#include "player/weapons/shell_ejection.h"
#include "player/weapons/weapon_effects.h"
#include "support/armed_test.h"

namespace cubeburst {
namespace {

using enum WeaponID;
using testing::Contains;
using testing::Not;
using Armed = ArmedTest;
using Shooting = ArmedTest;

// High enough that the target outlives the shots of a test, so a difference in health is the full
// damage and is not cut off at zero.
constexpr float kHealth = 5000;
/// How far the sleeve of a hand in view reaches back from the wrist, in metres.
constexpr float kArmLength = 0.85f;

/// A slab across the view, two metres ahead, with more keys of the caller's.
std::string Target(std::string_view keys, std::string_view components = "") {
    // The slab is 0.4 deep and centred at 2.2, which puts its near face at 2.0. Doubled braces
    // come out of the formatter as single ones. With no components given, the list ends in a
    // comma, which YAML allows.
    return fmt::format("- {{name: Target, position: [0, 2, 2.2], {}, components: [{{BoxCollider: "
                       "{{size: [4, 4, 0.4]}}}}, {}]}}\n",
                       keys, components);
}

std::string Dummy() {
    return Target("layer: NPCs, tag: Enemy", fmt::format("{{Stats: {{maxHealth: {}}}}}", kHealth));
}

// Reads the first Stats in the scene, so it suits only scenes where the target is the one object
// that carries them.
float Health() {
    return FindFirst<Stats>()->Health();
}

/// The sleeves of the hands in view.
std::vector<Ref<Object>> Sleeves(const Object& holder) {
    std::vector<Ref<Object>> found;
    for (const Ref<Object>& child : holder.Children()) {
        // An inactive child hides everything below it, so its whole branch is skipped and a sleeve
        // of a hidden hand is not counted.
        if (!child->IsActive()) continue;
        if (child->name == "Sleeve") found.push_back(child);
        std::ranges::move(Sleeves(*child), std::back_inserter(found));
    }
    return found;
}

int Marks() {
    return static_cast<int>(FindAll<FadeOutDecals>().size());
}

TEST_P(Armed, DrawsFiresReloadsRunsDryAndSwitchesWithTheHudInStep) {
    Enter({}, Chosen());
    EXPECT_EQ(InHand().id, Unarmed);
    PickUp(SimpleCrossbow); // brings a clip of 6
    EXPECT_EQ(AmmoText(), "AMMO: 6/20");
    Shoot(2);
    EXPECT_EQ(AmmoText(), "AMMO: 4/20");
    // The slot shows clip and reserve together: 4 + 20 = 24.
    EXPECT_EQ(Find("PickUp Slot")->GetInChildren<Text>()->text, "24");

    GetParam() ? Click("Slot 2") : TapKey("2");
    Step(kSwitchTime);
    EXPECT_EQ(AmmoText(), "AMMO: 1/19");
    // Putting the crossbow away returns its 4 loaded bolts to the pool, 20 + 4 = 24. Drawing it
    // again takes them back out, hence 4/20 below.
    EXPECT_EQ(Pools().ammoMechAndCross, 24);
    GetParam() ? Click("PickUp Slot") : TapKey("5");
    Step(kSwitchTime);
    EXPECT_EQ(AmmoText(), "AMMO: 4/20");

    Tap("Reload");
    // A shot pressed during the reload must cost nothing: the 24 bolts are still all there
    // afterwards, as 6 + 18.
    Shoot(); // refused
    Step(InHand().reloadTime);
    EXPECT_EQ(AmmoText(), "AMMO: 6/18");

    // Six shots empty the clip, and the reload that follows without a key press finds a single
    // bolt in the pool, which gives 1/0.
    Pools().ammoMechAndCross = 1;
    Shoot(6);
    ASSERT_TRUE(StepUntil([] { return AmmoText() == "AMMO: 1/0"; }, 2));
    // This spends the last bolt with nothing left in the pool. The gift fills the clip to 6 and
    // leaves the pool at 0, and the message is gone again after the two seconds.
    Shoot();
    EXPECT_THAT(Texts(), Contains("You got free ammo"));
    Step(2);
    EXPECT_EQ(AmmoText(), "AMMO: 6/0");
    EXPECT_THAT(Texts(), Not(Contains("You got free ammo")));
}

INSTANTIATE_FOR_BOTH_CONTROLS(Armed);

TEST_F(Shooting, EachWeaponAnswersAHeldTriggerInItsOwnWay) {
    struct Case {
        WeaponID id;
        int hits; // within 0.88 s
    };
    for (const auto [id, hits] : {Case{Sword, 2},
                                  {SimpleBow, 2},
                                  {SimpleCrossbow, 1},
                                  {Musket, 6},
                                  {MedievalCannonAuto, 6},
                                  {ShamanStaff, 3}}) {
        SCOPED_TRACE(NameOf(id));
        Enter(Dummy());
        // The bow is carried from the start and has its own key, so it is drawn before the common
        // path below.
        if (id == SimpleBow) TapKey("2");
        const Weapon& weapon = PickUp(id);
        const float before = Health();
        Hold("Fire");
        Step(0.88);
        // Compares the total damage, so both a missing hit and one too many fail. The musket, for
        // example, must take exactly six times its damage.
        EXPECT_EQ(before - Health(), hits * weapon.damage());
        // The target is an enemy, and hits on it must leave no decal.
        EXPECT_EQ(Marks(), 0);
    }
}

TEST_F(Shooting, EveryWeaponIsPickedUpKillsReloadsAndIsDropped) {
    Enter(R"(
      - name: Victim
        active: false
        layer: NPCs
        tag: Enemy
        components: [{BoxCollider: {center: [0, 1.2, 0], size: [1, 2.4, 0.6]}}, {Stats: {maxHealth: 100}}])");
    for (const Ref<Weapon>& ware : Inventory().Settings().weapons) {
        if (ware->startedWeapon) continue; // always carried
        SCOPED_TRACE(NameOf(ware->id));
        Pools().SetAmmo(ware->id, 40);
        const Weapon& weapon = PickUp(ware->id);
        ASSERT_EQ(weapon.id, ware->id);
        // Read after the pick-up and before the first shot, so that the check after the reload can
        // tell that rounds really came out of the reserve.
        const int reserve = weapon.ammo;

        // The scene's Victim stays inactive and serves as the mould. Each weapon gets a fresh copy
        // with full health, placed 2.2 metres in front of the feet.
        const Ref<Object> victim = Instantiate(*Find("Victim"), Feet() + kForward * 2.2f, Quat());
        victim->SetActive(true);
        const Ref<Stats> life = victim->Get<Stats>();
        // The reference is tested first because the kill may remove the component together with
        // its object.
        const auto alive = [&] { return life && life->Health() > 0; };
        StepFrames(2);
        ASSERT_TRUE(alive());
        for (int shots = 0; shots < 4 && alive(); ++shots) {
            // Turns the view straight ahead again before every shot, so that nothing the last shot
            // did to the aim carries over. Four shots are the most a weapon may need for 100
            // health.
            Look(kForward);
            Shoot();
            Step(0.4);
        }
        EXPECT_FALSE(alive());
        Destroy(victim);

        if (weapon.IsRanged()) {
            // A kill may slow time down, and the key is refused until the weapon has cooled.
            ASSERT_TRUE(StepUntil(
                [&] { return Time::Now() > weapon.shootStartTime + weapon.fireRate(); }, 3));
            Tap("Reload");
            EXPECT_TRUE(StepUntil([&] { return weapon.bulletsLeft == weapon.bulletsPerClip; }, 3));
            EXPECT_LT(weapon.ammo, reserve);
            Step(0.6);
        }
        TapKey("Backspace");
        Step(kSwitchTime);
        EXPECT_EQ(InHand().id, Unarmed);
        const Ref<WeaponPickupC17> drop = FindFirst<WeaponPickupC17>();
        ASSERT_TRUE(drop);
        EXPECT_EQ(drop->weaponID, ware->id);
        // Without this, the search in the next round could find the drop of the weapon before.
        Destroy(Ref(&drop->object()));
    }
}

TEST_F(Shooting, AnArrowIsSeenToFlyAndToStrikeAndLeavesNothingBehind) {
    Enter(Dummy());
    // Moved from 2.2 to 20 metres so that the arrow is still in flight when it is looked for. The
    // near face is then at 20 - 0.2 = 19.8, where the arrow must come to rest.
    Find("Target")->transform().SetPosition({0, 2, 20});
    TapKey("2");
    Step(kSwitchTime);
    const size_t effects = FindAll<ParticleSystem>().size();
    Tap("Fire");
    const Ref<Bolt> arrow = FindFirst<Bolt>();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(FindAll<ParticleSystem>().size(), effects + 2); // the trail and the wound
    // The head is gone once the arrow has struck, while the arrow itself must still exist for its
    // position to be read.
    ASSERT_TRUE(StepUntil([&] { return !arrow->head; }, 1));
    EXPECT_NEAR(arrow->transform().Position().z, 19.8, 0.01);
    Step(2);
    EXPECT_EQ(FindAll<ParticleSystem>().size(), effects);
}

TEST_F(Shooting, EveryArmStaysLowOutOfTheViewAsItsWeaponFiresReloadsAndZooms) {
    // Its far end must drop well below the eye, as an arm that comes from the shoulder does, and
    // never lie across the view as a bar.
    Enter();
    for (const Ref<Weapon>& ware : Inventory().Settings().weapons) {
        SCOPED_TRACE(NameOf(ware->id));
        Pools().SetAmmo(ware->id, 40);
        if (ware->startedWeapon) {
            TapKey(ware->id == Unarmed ? "1" : "2");
            Step(kSwitchTime);
        } else {
            PickUp(ware->id);
        }
        const Weapon& weapon = InHand();
        ASSERT_EQ(weapon.id, ware->id);
        const Transform& eye = Camera::Main()->transform();
        // Begins a full metre below the eye and only ever rises, so it ends as the worst moment
        // over firing, reloading and zooming together.
        float highest = -1;
        const auto watch = [&](double seconds) {
            for (int frame = 0; frame < seconds / Driver::kFrame; ++frame) {
                StepFrames();
                for (const Ref<Object>& sleeve : Sleeves(weapon.object())) {
                    const Transform& arm = sleeve->transform();
                    // The sleeve points forward to the hand, so its far end lies behind it along
                    // the same axis. Measured in the camera's own space, y then tells how far
                    // above or below the eye that end is.
                    const Vec3 end = arm.Position() - arm.Forward() * kArmLength;
                    highest = std::max(highest, eye.InverseTransformPoint(end).y);
                }
            }
        };
        Hold("Fire");
        watch(2 * std::max(weapon.fireRate(), 0.5f)); // two swings at the least
        Release("Fire");
        Tap("Reload");
        watch(weapon.reloadTime + 0.3);
        Hold("Zoom");
        watch(1);
        Release("Zoom");
        EXPECT_LT(highest, -0.45f);
        if (!weapon.startedWeapon) {
            TapKey("Backspace");
            Step(kSwitchTime);
        }
    }
}

TEST_F(Shooting, AZoomedWeaponShowsWhereItsShotGoesAndHitsAFigureFortyMetresAway) {
    // The crosshair goes while a ranged weapon is zoomed, so its sight must stand on the line of
    // fire.
    for (const WeaponID id : {SimpleBow, RedBow, SimpleCrossbow, Musket}) {
        SCOPED_TRACE(NameOf(id));
        Enter("- {name: Figure, position: [0, 1, 40], layer: NPCs, tag: Enemy, components: "
              "[{BoxCollider: {size: [0.5, 1.8, 0.4]}}, {Stats: {maxHealth: 5000}}]}");
        // Both branches of the conditional need the same type, so the weapon returned by the
        // pick-up is cast away.
        id == SimpleBow ? TapKey("2") : (void)PickUp(id);
        Step(kSwitchTime);
        const Transform& eye = Camera::Main()->transform();
        // Aims from the eye and not from the feet, as the sight is compared with the line that
        // starts at the eye.
        Look(Find("Figure")->transform().Position() - eye.Position());
        Hold("Zoom");
        Step(1);
        ASSERT_TRUE(Player().zoomed);
        const Vec3 toSight =
            InHand().object().FindDescendant("Sights")->transform().Position() - eye.Position();
        // For unit vectors the dot product is the cosine of the angle between them, so a larger
        // value means a smaller angle. The limit of 0.4 degrees is about 0.28 metres at a distance
        // of 40.
        EXPECT_GT(Dot(Normalized(toSight), eye.Forward()), std::cos(glm::radians(0.4f)));
        const float before = Health();
        Tap("Fire");
        Step(0.2);
        EXPECT_LT(Health(), before);
    }
}

TEST_F(Shooting, TheFireModeKeyCyclesThroughSingleBurstAndAutomatic) {
    Enter();
    Weapon& weapon = PickUp(MedievalCannonAuto);
    weapon.burstAndAuto = true;
    // The key is pressed before each round, so the first press must lead to single fire. The
    // trigger is held equally long each time, and only the mode decides between 1, 3 and 5 shots.
    for (const int shots : {1, 3, 5}) {
        TapKey("B");
        const int before = weapon.bulletsLeft;
        Hold("Fire");
        Step(0.72);
        Release("Fire");
        Step(0.2);
        EXPECT_EQ(before - weapon.bulletsLeft, shots);
    }
    // One shell for each shot of the three rounds, 1 + 3 + 5, all still lying there. After one
    // more shell duration both the components and the casings must be gone.
    EXPECT_EQ(FindAll<ShellEjection>().size(), 9);
    Step(weapon.shellDuration);
    EXPECT_FALSE(FindFirst<ShellEjection>() || FindObject("casing"));
}

TEST_F(Shooting, TheWeaponWheelOpensOnTheWeaponInHandAndDrawsItAgainWhenItCloses) {
    Enter(R"(- name: Wheel
  active: false
  components: [{weaponslot: {m_WeaponName: ./Name, MidWeapon: {WeaponAmmo: ./Ammo}}}]
  children: [{name: Name, components: [Text]}, {name: Ammo, components: [Text]}]
)");
    TapKey("2");
    Step(kSwitchTime);
    ASSERT_EQ(InHand().id, SimpleBow);
    Shoot();
    // Activating the object is what opens the wheel, and it must fill in its texts at once, with
    // no step in between. The shot before it makes the clip differ from a fresh one.
    Find("Wheel")->SetActive(true);
    EXPECT_EQ(Find<Text>("Wheel/Name")->text, InHand().object().name);
    EXPECT_EQ(Find<Text>("Wheel/Ammo")->text,
              fmt::format("{}/{}", InHand().bulletsLeft, InHand().ammo));

    TapKey("1");
    Step(kSwitchTime);
    ASSERT_NE(InHand().id, SimpleBow);
    // Another weapon was drawn while the wheel stood open. Closing it must bring back the bow it
    // was showing, not keep the later choice.
    Find("Wheel")->SetActive(false);
    Step(kSwitchTime);
    EXPECT_EQ(InHand().id, SimpleBow);
}

TEST_F(Shooting, ASwingLandsAfterItsDelayAndItsMarkerGoesWithTheWeapon) {
    Enter(Dummy());
    Weapon& sword = PickUp(Sword);
    // Set on this one sword to leave a gap between the press and the blow that is wide enough to
    // look into.
    sword.meleeSwingDelay = 0.3f;
    const float before = Health();
    Tap("Fire");
    Step(0.15);
    EXPECT_EQ(Health(), before);
    Step(0.1);
    EXPECT_LT(Health(), before);
    EXPECT_TRUE(Find("Hit Mark")->IsActive());
    Click("Slot 2");
    Step(kSwitchTime);
    EXPECT_FALSE(Find("Hit Mark")->IsActive());
}

TEST_F(Shooting, AWeaponPutAwayOnAFullPoolKeepsItsClip) {
    Enter();
    PickUp(MedievalCannonAuto);
    // With the pool at 40 the clip cannot flow back into it. If the 20 rounds were returned and
    // cut off at the limit, drawing the weapon again would show 20/20.
    Pools().ammoMechAndCross = 40;
    for (const char* key : {"1", "5"}) {
        TapKey(key);
        Step(kSwitchTime);
    }
    EXPECT_EQ(AmmoText(), "AMMO: 20/40");
}

TEST_F(Shooting, ShellsGoInOneByOneUntilAShotCutsTheReloadShort) {
    Enter();
    Weapon& musket = PickUp(Musket);
    Shoot(3);
    Tap("Reload");
    EXPECT_EQ(musket.bulletsLeft, 2);
    // One reload time puts in one shell, from 2 to 3, and does not fill the clip.
    Step(musket.reloadTime);
    EXPECT_EQ(musket.bulletsLeft, 3);
    Shoot(2); // the first press only stops the reload
    const int left = musket.bulletsLeft;
    EXPECT_LT(left, 3);

    musket.bulletsToReload = 0;
    Tap("Reload");
    Step(3);
    // The loaded rounds come out of the reserve, so the sum stays the same. With 2 left in the
    // clip, the line must read 4/16.
    EXPECT_EQ(AmmoText(), fmt::format("AMMO: 4/{}", 14 + left));
    EXPECT_FALSE(Player().IronsightsComponent->reloading);
}

TEST_F(Shooting, ASprintCancelsAnEarlyReloadFinishesALateOneAndDelaysTheNextShot) {
    for (const auto& [share, clip] : {std::pair(0.3, 0), {0.6, 6}}) {
        Enter();
        Weapon& crossbow = PickUp(SimpleCrossbow);
        // An empty clip starts the reload by itself, so no key is pressed. Sprinting at 0.3 of the
        // reload time leaves the clip at 0, while at 0.6 the 6 bolts are in.
        crossbow.bulletsLeft = 0;
        Step(share * crossbow.reloadTime);
        Steer({0, 1});
        Hold("Sprint");
        Step(1.2);
        EXPECT_EQ(crossbow.bulletsLeft, clip);
        EXPECT_EQ(crossbow.SprintPose(), 1);
        EXPECT_NEAR(Camera::Main()->fieldOfView, 85, 0.5);
    }
    Release("Sprint");
    Steer({});
    // Uses the second scene of the loop, with its full clip. The weapon is still coming back from
    // the sprint pose, so this press fires nothing and only the next one takes a bolt.
    Shoot();
    EXPECT_EQ(InHand().bulletsLeft, 6);
    Shoot();
    EXPECT_EQ(InHand().bulletsLeft, 5);
}

TEST_F(Shooting, BoughtUpgradesShowNarrowTheZoomAndLockOn) {
    Enter(Dummy());
    // Works on a copy of the manager, so the purchases reach the weapon through Save, which must
    // come before the pick-up.
    WeaponAttachmentManager shop = Inventory().Settings()[DualCrossbow]->attachmentManager;
    shop.Set(DualCrossbow);
    // Every part is bought, but the muzzle stays switched off. Two parts are left to count, each
    // adding 8 to the damage of 40, which makes 56.
    for (WeaponAttachment& part : shop.attachment)
        part.Set(true, part.type() != WeaponAttachType::Muzzle);
    shop.Save();

    const Weapon& crossbow = PickUp(DualCrossbow);
    EXPECT_FALSE(crossbow.object().FindDescendant("Upgrade1")->IsActive());
    EXPECT_TRUE(crossbow.object().FindDescendant("Upgrade2")->IsActive());
    EXPECT_EQ(crossbow.damage(), 40 + 2 * 8);
    Look(-kForward);
    Step(1);
    EXPECT_FALSE(crossbow.CrossHitOn);
    Look(kForward);
    Step(0.1);
    EXPECT_TRUE(Find<Animator>("Aim Mark")->IsInState("targetlockanim"));

    Hold("Zoom");
    Step(1);
    EXPECT_NEAR(Camera::Main()->fieldOfView, 38, 0.1);
    EXPECT_NEAR(Find<Camera>("Weapon Camera")->fieldOfView, 18, 0.1);
}

TEST_F(Shooting, AHeadTakesHeadShotDamageOnlyFromWeaponsThatCan) {
    // The same bolt does 300 to the head when head shots are allowed and the plain 60 when they
    // are not. The 900 health outlasts both.
    for (const auto& [canDoHeadShot, damage] : {std::pair(true, 300), {false, 60}}) {
        Enter("- {components: [{Stats: {maxHealth: 900}}], children: [{layer: EnemyHead, position: "
              "[0, 2, 3], components: [{BoxCollider: {size: 2}}, HeadShot]}]}");
        PickUp(SimpleCrossbow).canDoHeadShot = canDoHeadShot;
        const float before = Health();
        Shoot();
        EXPECT_EQ(before - Health(), damage);
        EXPECT_EQ(FindFirst<HeadShot>()->isHeadShot, canDoHeadShot);
    }
}

TEST_F(Shooting, TheStartingBowFellsASwordsmanWithOneArrowInTheHeadOrAFewInTheBody) {
    for (const bool atHead : {true, false}) {
        Enter("- {template: enemies/base/group, children: [{name: Foe, template: "
              "enemies/swordsman, position: [0, 0, 8]}]}");
        TapKey("2");
        Step(kSwitchTime);
        const Ref<Object> foe = Find("Foe");
        const Ref<Object> target = atHead ? Find("HeadshotCollider") : foe;
        int arrows = 0;
        // The reference turns empty once the swordsman is removed, which ends the loop and fixes
        // the count. The limit of six keeps a foe that will not die from holding up the test.
        for (; foe && arrows < 6; ++arrows) {
            Drive(fmt::format("aim {}", target->Id()));
            StepFrames(3);
            Shoot();
            Step(1);
        }
        EXPECT_TRUE(atHead ? arrows == 1 : arrows >= 2 && arrows <= 4) << arrows;
    }
}

TEST_F(Shooting, TheSurfaceChoosesTheSoundAndTheMark) {
    struct Case {
        WeaponID id;
        const char *keys, *sound, *mark;
    };
    const Case cases[] = {
        {SimpleCrossbow, "layer: World, tag: Wood, scale: [3, 1, 1]", "wood", "impacts/wood"},
        {SimpleCrossbow, "layer: World, tag: NoHitMark", "dirt", nullptr},
        {SimpleCrossbow, "layer: Liquid, tag: Water", "water", nullptr},
        {Sword, "layer: World, tag: Metal", "metal", "impacts/metal_cut"},
        {Unarmed, "layer: World, tag: Stone", "flesh", nullptr},
    };
    for (const auto& [id, keys, sound, mark] : cases) {
        SCOPED_TRACE(keys);
        Enter(Target(keys));
        if (id != Unarmed) PickUp(id);
        Shoot();
        EXPECT_EQ(Player().WeaponEffectsComponent->hitSound.Name(),
                  fmt::format("sounds/impacts/{}", sound));
        ASSERT_EQ(Marks(), mark ? 1 : 0);
        // With no mark expected there is no decal to look at, and the template name would be
        // compared with null.
        if (!mark) continue;
        const Object& left = FindFirst<FadeOutDecals>()->object();
        EXPECT_EQ(left.TemplateName(), mark);
        // The decal's up axis must point out of the slab, back towards the shooter. Its two scales
        // must agree even on the wooden slab, which is stretched to three times its width.
        EXPECT_THAT(left.transform().Up(), IsNear(-kForward, 0.01f));
        EXPECT_FLOAT_EQ(left.transform().Scale().x, left.transform().Scale().z);
    }
}

TEST_F(Shooting, AShotGoesOnThroughWaterToHurtAndPushAProp) {
    // The water stands in front of the crate, so only a shot that goes on behind it can do harm.
    // Without friction the floor does not slow the crate before its speed is read.
    Enter(Target("layer: Liquid, tag: Water") +
          "- {name: Crate, layer: ShotTarget, position: [0, 1.5, 6], components: [{BoxCollider: "
          "{size: 3, friction: 0}}, Rigidbody, BreakableObject]}");
    PickUp(SimpleCrossbow);
    const float before = Find<BreakableObject>("Crate")->hitPoints;
    Shoot();
    EXPECT_EQ(before - Find<BreakableObject>("Crate")->hitPoints, 60);
    EXPECT_NEAR(Find<Rigidbody>("Crate")->Velocity().z, 2, 0.3);
}

TEST_F(Shooting, TheTutorialNeverRunsDryAndAWeaponOfNoCategoryEarnsNothing) {
    Enter(Dummy() + "- {name: Director, active: false, components: [TutorialManager]}");
    Weapon& crossbow = PickUp(SimpleCrossbow);
    Find("Director")->SetActive(true); // only now, or it would hand out its own weapons first
    // Clip and pool are both empty, yet two shots must land for 60 each and a bolt must be ready
    // again afterwards.
    crossbow.bulletsLeft = Pools().ammoMechAndCross = 0;
    const float before = Health();
    Shoot(2);
    EXPECT_EQ(before - Health(), 2 * 60);
    EXPECT_EQ(AmmoText(), "AMMO: 1/0");

    Find("Director")->SetActive(false);
    crossbow.id = Unsorted;
    // The first shot uses up the bolt left from the tutorial. The second finds nothing, and a
    // weapon without a category gets no free ammo for it.
    Shoot(2);
    EXPECT_EQ(AmmoText(), "AMMO: 0/0");
    EXPECT_THAT(Texts(), Not(Contains("You got free ammo")));
}

} // namespace
} // namespace cubeburst
