/*
 * Runs small decorative and forwarding components in short scenes and checks their effect after a
 * stretch of game time. A test loads a YAML scene or launches a named one, steps the clock and
 * reads transforms, colours, sounds or active flags. Moving values are compared with a tolerance,
 * since a step ends on a frame and not on the exact second. The damage arrows are tested in an
 * arena, because their direction depends on where the player looks.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_look_area.h"
#include "frame/cosmetics/forwarders.h"
#include "frame/launch_controller.h"
#include "frame/older/older_screens.h"
#include "frame/preference_keys.h"
#include "frame/ui/hud/damage_indicators.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using Cosmetics = SceneTest;
using DamageIndicators = LevelTest;

TEST_F(Cosmetics, MotionsFollowTheGameClock) {
    Load(R"(
- {name: Pulse, scale: [-1, 1, 1], components: [{PingPongScaler: {bIs2DObject: true}}]}
- {name: Turner, components: [Rotate]}
- {name: Wheel, yaw: 90, components: [{RotateLevels: {rotationSpeed: [0, 0, 90]}}]}
- {name: Ray, components: [MeshRenderer, {GodRayController: {isActive: true, renderer: [.]}}]}
)");
    ASSERT_TRUE(StepUntil([] { return Time::Now() >= 1; }));
    // The size has doubled after one second. The mirrored x keeps its sign, and z stays at 1 for a
    // 2D object.
    EXPECT_THAT(Find("Pulse")->transform().LocalScale(), IsNear(Vec3(-2, 2, 1), 0.03f));
    EXPECT_NEAR(Find("Turner")->transform().EulerAngles().y, 100, 4);
    // The wheel rolls about its own forward axis, so it keeps facing right while its up vector
    // tips over by 90 degrees.
    EXPECT_THAT(Find("Wheel")->transform().Forward(), IsNear(kRight, 0.01f));
    EXPECT_NEAR(Find("Wheel")->transform().Up().y, 0, 0.06f);
    // Accepts an alpha from 0.2 to 0.35.
    EXPECT_THAT(Find<MeshRenderer>("Ray")->color.a, testing::FloatNear(0.275f, 0.075f));
}

TEST_F(Cosmetics, TimedThingsKeepTheirBeat) {
    Load(R"(
- {name: Lamp, components: [Light, LightFlicker]}
- {name: Notice, components: [{timedDeactivate: {time: 1}}]}
- {name: Story, components: [{Text: {text: "9° up"}}, {UITextTypeWriter: {timeToType: 0.5}}]}
)");
    Step(0.7);
    EXPECT_FALSE(Find<Light>("Lamp")->IsEnabled());
    EXPECT_TRUE(Find("Notice")->IsActive());
    // The time is per character, with the first one shown at once: two at 0.7 seconds and all five
    // from 2.0 on. The degree sign takes two bytes in UTF-8, so counting bytes would cut it in
    // half.
    EXPECT_EQ(Find<Text>("Story")->text, "9°");
    // This leads to 1.2 seconds, past the limit of 1 for Notice.
    Step(0.5);
    EXPECT_TRUE(Find<Light>("Lamp")->IsEnabled());
    EXPECT_FALSE(Find("Notice")->IsActive());
    Step(1);
    EXPECT_EQ(Find<Text>("Story")->text, "9° up");
}

TEST_F(Cosmetics, PicturesScrollSpinTintAndSwapWithTheGameClock) {
    Load(R"(
- {name: Clouds, components: [Image, {AnimatedBackground: {speedX: 0.5, speedY: -0.25}}]}
- {name: Badge, components: [{SineScaler: {rate: 1.5707963, midScale: 1, ratio: 2}}]}
- {name: Kunai, components: [{KunaiRotation: {ySpeed: 90}}]}
- {name: Banner, components: [MeshRenderer, {ColorChanger: {ToSetColor: ., speed: 1.5707963}}]}
- {name: Sign, components: [MeshRenderer, {changeSprite: {mats: [materials/blocks/grass], checkTimer: 0.5}}]}
- {name: Glass, components: [{MeshRenderer: {material: materials/blocks/water}}, ZbufferFix]}
- {name: Wall, components: [{MeshRenderer: {material: materials/blocks/rock}}, ZbufferFix]}
)");
    const auto blend = [](const char* path) {
        return Find<MeshRenderer>(path)->GetMaterial()->blend;
    };
    // The same component leaves rock opaque while water ends up as cutout.
    EXPECT_EQ(blend("Glass"), Blend::Cutout);
    EXPECT_EQ(blend("Wall"), Blend::Opaque);
    // The swap waits for its timer of 0.5 seconds, so there is no material yet.
    EXPECT_FALSE(Find<MeshRenderer>("Sign")->material);
    // Set before the clock runs, to show below that the tint replaces red, green and blue but
    // keeps alpha.
    Find<MeshRenderer>("Banner")->color.a = 0.5f;

    ASSERT_TRUE(StepUntil([] { return Time::Now() >= 1; }));
    const Rect uv = Find<Image>("Clouds")->uv;
    EXPECT_NEAR(uv.x, 0.5f, 0.02f);
    EXPECT_NEAR(uv.y, -0.25f, 0.01f);
    // The rate is half of pi, so the sine peaks after one second. The z scale ends at 0.
    EXPECT_THAT(Find("Badge")->transform().LocalScale(), IsNear(Vec3(2, 2, 0), 0.01f));
    EXPECT_THAT(Find("Kunai")->transform().Forward(), IsNear(kRight, 0.03f));
    const Color tint = Find<MeshRenderer>("Banner")->color;
    EXPECT_THAT(Vec4(tint.r, tint.g, tint.b, tint.a), IsNear(Vec4(1, 0, 0, 0.5f), 0.02f));
    EXPECT_EQ(Find<MeshRenderer>("Sign")->material,
              Asset<Material>::Load("materials/blocks/grass"));
}

TEST_F(Cosmetics, ForwardersPassOnTouchesTriggersAndSwitches) {
    // Has to be stored before the load, since the look area is expected to be off as soon as the
    // scene is there.
    Preferences::SetInt(Pref::kTouch, 0);
    Load(R"(
- {name: Lamp}
- {name: Torch}
- {name: Bell, components: [{DelegateDispatcher: {eventToDispatch: {target: Torch, call: SetActive, with: false}}}]}
- name: Gates
  children:
    - {name: For Players, components: [{BoxCollider: {isTrigger: true, size: 2}}, {OnTriggerEnterMessage: {action: {target: Lamp, call: SetActive, with: false}}}]}
    - {name: For Enemies, position: [0, -3, 0], components: [{BoxCollider: {isTrigger: true, size: 2}}, {OnTriggerEnterMessage: {targetTag: Enemy, action: {target: Bell, call: SetActive, with: false}}}]}
- {name: Crate, tag: Player, position: [0, 3, 0], components: [Rigidbody, BoxCollider]}
- {name: Chime, active: false, components: [{AudioSource: {clip: sounds/ui/click}}, PlayAudio]}
- {name: Gong, components: [{AudioSource: {clip: sounds/ui/click}}, {playAudioDelayed: {timer: 0.5}}]}
- {name: Phone Only, components: [iOSGameObjectEnabler]}
- {name: Coming Soon, components: [LeaderboardComingSoon]}
- {name: Dialog, children: [{name: Inner, children: [{name: Patch, components: [GPSPatchController]}]}]}
- {name: Look Area, components: [TouchLookArea]}
- {name: Settings, components: [toggleControls]}
)");
    EXPECT_FALSE(Find("Phone Only")->IsActive());
    EXPECT_FALSE(Find("Coming Soon")->IsActive());
    // Patch started under Inner and has moved up one level.
    EXPECT_EQ(Find("Patch")->Parent(), Find("Dialog"));
    EXPECT_FALSE(Find<TouchLookArea>("Look Area")->IsEnabled());

    Find("Chime")->SetActive(true);
    EXPECT_TRUE(Find<AudioSource>("Chime")->IsPlaying());
    Step(0.4);
    EXPECT_FALSE(Find<AudioSource>("Chime")->IsPlaying());
    // Gong plays the same clip as Chime, which is over by now. Its delay of 0.5 seconds has not
    // passed yet, so a sound that waits for its start counts as playing.
    EXPECT_TRUE(Find<AudioSource>("Gong")->IsPlaying());
    Step(0.6);
    EXPECT_FALSE(Find<AudioSource>("Gong")->IsPlaying());
    EXPECT_TRUE(Find("Torch")->IsActive());
    Find("Bell")->Send("dispatchEvent");
    EXPECT_FALSE(Find("Torch")->IsActive());

    // The lower gate ends at -4, so below -5 the crate has fallen through both.
    ASSERT_TRUE(StepUntil([] { return Find("Crate")->transform().Position().y < -5; }));
    // The gate without a targetTag reacts to this crate, which is tagged Player. The other one
    // wants an Enemy, so Bell stays on.
    EXPECT_FALSE(Find("Lamp")->IsActive());
    EXPECT_TRUE(Find("Bell")->IsActive());
}

TEST_F(Cosmetics, ATapOnTheOldLoadingScreenLoadsTheLevelThatComesNext) {
    Launch("LevelSelect");
    const Ref<Object> loader = Object::Create("Loader");
    loader->Add<LoadingComponent>();
    loader->Add<LoadLevelOnClick>();
    // The preference holds a scene index and not a level number, hence the lookup by name.
    Preferences::SetInt(Pref::kNextLevel, Scenes::IndexOf("Level3"));
    Step(0.5);
    // Waiting alone must not load anything.
    EXPECT_EQ(Drive("status")["scene"].AsText(), "LevelSelect");
    // The press lands in a corner, as the tap does not have to hit a button.
    Drive("pointer down 0 2 2");
    StepFrames(2);
    Drive("pointer up 0 2 2");
    Step(3);
    EXPECT_EQ(Drive("status")["scene"].AsText(), "Level3");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(Cosmetics, MarkersKeepWhatTheyAreGivenAndLeaveThePlayAlone) {
    Load(R"(
- {name: Left}
- {name: Right}
- {name: Trailer, components: [{Text: {text: Watch}}]}
- name: Notes
  components:
    - PlayerPresets
    - README
    - AutoAndroidOff
    - DroppableItemController
    - TestButtonScript
    - {StaminaCanvasFix: {m_CanvasRender: "Left:Transform"}}
    - {ToggleUIButton: {m_Buttons: [Left, Right]}}
    - {GamePauseTool: {gamePausedByAd: true}}
    - {BloomControllerPingPong: {minValue: 1, maxValue: 4}}
    - {TextScalingMenuScript: {m_VideoGameTrailerText: Trailer}}
    - {HealthText: {healthGui: 40, showNegativeHP: false}}
)");
    // Reads a field through the driver. A reference comes back as the id of the object or
    // component that it points to.
    const auto field = [this](std::string_view component, std::string_view name) {
        return Drive(fmt::format("get {} {} {}", Find("Notes")->Id(), component, name))["value"];
    };
    EXPECT_EQ(field("ToggleUIButton", "m_Buttons").At(1).AsInt(), Find("Right")->Id());
    // The scene names a component after the colon, so this is the id of the transform and not of
    // its object.
    EXPECT_EQ(field("StaminaCanvasFix", "m_CanvasRender").AsInt(), Find("Left")->transform().Id());
    EXPECT_EQ(field("TextScalingMenuScript", "m_VideoGameTrailerText").AsInt(),
              Find<Text>("Trailer")->Id());
    EXPECT_TRUE(field("GamePauseTool", "gamePausedByAd").AsBool());
    EXPECT_EQ(field("BloomControllerPingPong", "maxValue").AsFloat(), 4);
    EXPECT_FALSE(field("HealthText", "showNegativeHP").AsBool());
    // Send returns the number of receivers. The calls must arrive, yet the time scale below has to
    // stay at 1.
    for (const char* operation : {"PauseTheGame", "TestButton"})
        EXPECT_EQ(Find("Notes")->Send(operation), 1) << operation;
    Step(0.5);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Find<Text>("Trailer")->text, "Watch");
    // The scene sets only healthGui, so this 40 was copied from it while the game ran.
    EXPECT_EQ(field("HealthText", "oldHealthGui").AsFloat(), 40) << "the last value shown";
}

TEST_F(Cosmetics, TheFirstTextureKeeperLastsAcrossLoadsAndTheMasterVolumeDrops) {
    // Kept so that the volume can be put back once Hush has lowered it.
    const float volume = Audio::MasterVolume();
    Load(R"(
- {name: Keeper, components: [{TextureManager: {m_LevelWonTextureButtons: [textures/older/next]}}]}
- {name: Second Keeper, components: [TextureManager]}
- {name: Hush, components: [MasterVolume]}
)");
    StepFrames();
    EXPECT_EQ(TextureManager::Instance->object().name, "Keeper");
    // The second keeper has given way to the first.
    EXPECT_EQ(FindAll<TextureManager>().size(), 1);
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.01f);
    Audio::SetMasterVolume(volume);
    // Replaces the scene by an empty one, which the keeper must survive together with its
    // textures.
    Load("[]");
    ASSERT_TRUE(TextureManager::Instance);
    EXPECT_EQ(TextureManager::Instance->m_LevelWonTextureButtons.at(0),
              Asset<Texture>::Load("textures/older/next"));
}

TEST_F(Cosmetics, HudBarsAndReadoutsFollowTheirSliders) {
    Load(R"(
- {name: Stamina, components: [Slider]}
- {name: Bare HUD, components: [{FPSUI: {StaminaBar: Stamina}}]}
- {name: Sensitivity, components: [{Slider: {minValue: 1, maxValue: 20, value: 3}}]}
- {name: Percentage, components: [Text, {SensitivityPercentage: {m_Slider: Sensitivity}}]}
)");
    // Shows ten times the value, so 3 gives 30%, and not the share of the range from 1 to 20.
    EXPECT_EQ(Find<Text>("Percentage")->text, "30%");
    Find<Slider>("Sensitivity")->SetValue(12.5f);
    EXPECT_EQ(Find<Text>("Percentage")->text, "125%");
    // A maximum of 0 must give an empty bar and not the result of 0 / 0.
    for (const auto& [current, maximum, shown] :
         {std::tuple(30.f, 120.f, 0.25f), {0.f, 0.f, 0.f}}) {
        Find("Bare HUD")->Send("SetStamina", current, maximum);
        EXPECT_FLOAT_EQ(Find<Slider>("Stamina")->GetValue(), shown) << current << "/" << maximum;
    }
}

TEST_F(DamageIndicators, EachAttackerHasOneArrowThatPointsAtItAndIsReplacedWhenGone) {
    PlayArena("- {name: Right, position: [5, 1, 0]}\n- {name: Ahead, position: [0, 1, 5]}\n");
    const auto hitFrom = [](const char* attacker) {
        DamageIndicatorSystem::createIndicator(Find(attacker)->transform());
    };
    const auto roll = [](const Ref<DamageIndicator>& arrow) {
        return arrow->transform().LocalEulerAngles().z;
    };
    // The second hit from Right reuses the arrow of the first, so three hits leave two arrows.
    for (const char* attacker : {"Right", "Ahead", "Right"}) hitFrom(attacker);
    const auto arrows = FindAll<DamageIndicator>();
    ASSERT_EQ(arrows.size(), 2);
    // An attacker on the right gives 90 and one straight ahead 180. Once the player looks at
    // Right, its arrow therefore turns from 90 to 180.
    EXPECT_NEAR(roll(arrows[0]), 90, 1);
    EXPECT_NEAR(roll(arrows[1]), 180, 1);
    Look(kRight);
    Step(0.6);
    EXPECT_NEAR(roll(arrows[0]), 180, 1);
    EXPECT_EQ(arrows[1]->Get<CanvasGroup>()->alpha, 1);
    hitFrom("Right");
    Step(0.75);
    // Ahead last hit 1.35 seconds ago, and the new hit from Right has not renewed its arrow.
    EXPECT_EQ(arrows[1]->Get<CanvasGroup>()->alpha, 0);

    // The reference turns null when the arrow is destroyed. Hits every 0.3 seconds do not keep an
    // arrow for good, or this loop would not end.
    while (arrows[0]) {
        hitFrom("Right");
        Step(0.3);
    }
    // The destroyed arrow must not be taken up again, so this hit makes a new one.
    hitFrom("Right");
    EXPECT_EQ(FindAll<DamageIndicator>().size(), 1);
}

} // namespace
} // namespace cubeburst
