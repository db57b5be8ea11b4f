/*
 * Runs two independent radars. NewRadarScript waits out a delay after a scene load, finds the
 * player and the enemies and makes a blip for each enemy it shows; from then on it moves or hides
 * the blips every frame and at intervals swaps dots for height arrows. Each blip carries a
 * NavBlipReference, through which the update passes get back to the enemy. They and the position
 * helpers need the player that ConfigureTheRadar looks up. Radar keeps no blips: it finds tagged
 * objects and paints them at each overlay call.
 */
#include "frame/ui/hud/radar.h"

#include <cctype>

#include "enemies/enemy_manager.h"
#include "enemies/squad/base_script.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/overlay.h"
#include "frame/locator.h"
#include "frame/scene_management.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

constexpr float kBlipScale = 0.05f, kVehicleBlipScale = 0.1f;

// Apart from the tutorial, a scene counts if the character just past the length of kLevel is a
// digit; a shorter name fails before it is indexed. The cast is needed because isdigit is
// undefined for most negative values, which a plain char can hold.
bool SceneHasRadar() {
    const std::string& scene = SceneManagement::Name();
    const std::size_t number = SceneName::kLevel.size();
    return SceneManagement::IsTutorial() ||
           (scene.size() > number && std::isdigit(static_cast<unsigned char>(scene[number])));
}

Ref<Image> AddImage(std::string name, Object& parent, const Asset<Texture>& sprite) {
    const Ref<Object> holder = Object::Create(std::move(name), &parent);
    holder->Add<LayoutRect>();
    const Ref<Image> image = holder->Add<Image>();
    image->sprite = sprite;
    return image;
}

/// Empty once the blip's enemy is gone.
Ref<Transform> TrackedBy(const Object& blip) {
    const Ref<NavBlipReference> reference = blip.Get<NavBlipReference>();
    return reference ? reference->m_NavBlipReference : nullptr;
}

Rect Around(Vec2 center, Vec2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

} // namespace

COMPONENT(NavBlipReference) {
    FIELDS(m_EdgeMode, m_NavBlipReference);
}

COMPONENT(NewRadarScript) {
    FIELDS(distance, mapRotation, shouldEdge, dial, navSprites, navCompass, navRadar,
           timeForChecking, heightToCheck, upArrowColor, downArrowColor, upArrow, downArrow,
           arrowsSize, hasSpecialEnemy, specialEnemyColor, specialUpArrowColor,
           specialDownArrowColor, specialArrowSize, activeRadar, radarBufferTime,
           useVantrelEnemiesOnly);
    OPERATIONS(ConfigureTheRadar, ClearRadar);
}

void NewRadarScript::OnCreate() {
    Scenes::Loaded().Add(*this, [this](const SceneInfo&, LoadMode) { Restart(); });
}

void NewRadarScript::OnStart() {
    Restart();
}

// Puts the radar back to waiting. Old blips go at once, and tracking stays off until the delay has
// passed and ConfigureTheRadar has found all it needs.
void NewRadarScript::Restart() {
    checkHeightCounter = startRadarTimeCounter = 0;
    radarBufferTimeActivated = true;
    activeRadar = false;
    ClearRadar();
    Switch(dial, SceneHasRadar());
    if (navRadar) navRadar->SetEnabled(SceneHasRadar());
}

void NewRadarScript::OnFrame() {
    if (radarBufferTimeActivated) {
        startRadarTimeCounter += Time::Delta();
        if (startRadarTimeCounter > radarBufferTime) {
            radarBufferTimeActivated = false;
            ConfigureTheRadar();
        }
    }
    if (!activeRadar || !player || !navRadar) return;

    checkHeightCounter += Time::Delta();
    if (checkHeightCounter > timeForChecking) {
        CheckHeight();
        checkHeightCounter = 0;
    }
    const float yaw = player->transform().EulerAngles().y;
    if (mapRotation) {
        transform().SetEulerAngles({0, 0, yaw});
    } else if (navCompass) {
        navCompass->transform().SetEulerAngles({0, 0, -yaw});
    }
    UpdateNav();
}

void NewRadarScript::ConfigureTheRadar() {
    if (!SceneHasRadar()) return;
    ClearRadar();
    player = Locator::Get<FPSPlayer>();
    enemyManager = Locator::Get<EnemyManager>();
    if (hasSpecialEnemy) FindVehicles();
    if (player && enemyManager && navRadar) StartTheRadar();
}

void NewRadarScript::ClearRadar() {
    // Takes every child, so only blips may be placed under this object.
    for (const Ref<Object>& blip : object().Children()) blip->Destroy();
}

void NewRadarScript::FindVehicles() {
    const Ref<Object> vehicleManager = FindObject("NPCVehicles");
    vehicles.clear();
    if (vehicleManager) vehicles = vehicleManager->GetAllInChildren<Transform>();
    // The search returns the vehicles' inner parts too, and only these exact names stay.
    // CheckHeight looks for Tank or Helicopter in the blip's name, so a new kind of vehicle has to
    // be added there as well.
    std::erase_if(vehicles, [](const Ref<Transform>& part) {
        return part->object().name != "Tank" && part->object().name != "NPC-Helicopter";
    });
}

void NewRadarScript::StartTheRadar() {
    if (!useVantrelEnemiesOnly) DrawNav();
    DrawSpecialNav();
    if (NewEnemyManager::instance) NewEnemiesDrawNav();
    activeRadar = true;
}

void NewRadarScript::DrawNav() {
    for (int index = 0; index < enemyManager->Children(); ++index)
        AddBlip(*enemyManager->Item(index), false);
}

void NewRadarScript::DrawSpecialNav() {
    for (const Ref<Transform>& vehicle : vehicles) AddBlip(vehicle->object(), true);
}

void NewRadarScript::NewEnemiesDrawNav() {
    for (const Ref<Object>& enemy : NewEnemyManager::instance->enemies) {
        if (!enemy || std::ranges::count(vehicles, Ref(&enemy->transform())) > 0) continue;
        const Ref<Vantrel::BaseScript> soldier = enemy->Get<Vantrel::BaseScript>();
        if (!soldier || !soldier->isDead) AddBlip(*enemy, false);
    }
}

// An enemy that is inactive now has no blip until the radar is configured again, as nothing else
// makes them.
void NewRadarScript::AddBlip(Object& enemy, bool special) {
    if (!enemy.IsActive()) return;
    const Ref<Image> dot = AddImage("NavMesh_" + enemy.name, navRadar->object(), navSprites);
    if (special) dot->color = specialEnemyColor;
    dot->transform().SetLocalScale(Vec3(special ? kVehicleBlipScale : kBlipScale));
    dot->transform().SetLocalPosition({GetNavPosition(enemy.transform().Position()), 0});

    const Ref<NavBlipReference> reference = dot->object().Add<NavBlipReference>();
    reference->m_NavBlipReference = &enemy.transform();
    reference->m_EdgeMode = shouldEdge;
    Switch(dot, IsInRange(enemy.transform().Position()));

    // The arrow must stay the dot's first child, since CheckHeight takes it by Child(0).
    const Ref<Image> arrow = AddImage("Arrow", dot->object(), upArrow);
    PointArrow(*arrow, true, special);
    Switch(arrow, false);
}

void NewRadarScript::UpdateNav() {
    for (const std::unique_ptr<Object>& blip : navRadar->object().ChildList()) {
        const Ref<Transform> enemy = TrackedBy(*blip);
        const bool inRange = enemy && IsInRange(enemy->Position());
        // A blip whose enemy is gone is switched off, not destroyed. Past the check below, enemy
        // is known to be set.
        blip->SetActive(inRange || (enemy && blip->Get<NavBlipReference>()->m_EdgeMode));
        if (!blip->IsActiveSelf()) continue;

        const Vec2 offset = GetNavPosition(enemy->Position());
        // Cancels the turn that mapRotation gives the parent, so dots and arrows stay upright.
        blip->transform().SetRotation(Quat());
        // Out of range only the direction counts: with distance 50, an offset of (60, 80) becomes
        // (0.6, 0.8) and lands on the rim at (30, 40).
        blip->transform().SetLocalPosition(
            {inRange ? offset : Normalized(offset) * static_cast<float>(distance), 0});
    }
}

void NewRadarScript::CheckHeight() {
    for (const std::unique_ptr<Object>& blip : navRadar->object().ChildList()) {
        const Ref<Transform> enemy = TrackedBy(*blip);
        if (!enemy) continue;
        const float rise = enemy->Position().y - player->transform().Position().y;
        const bool level = std::abs(rise) <= heightToCheck;
        const Ref<Image> arrow = blip->Child(0)->Get<Image>();
        // Only the dot's image is disabled, not its object, or the arrow below it would vanish
        // too. With heightToCheck 3, a rise of 3 keeps the dot and a rise of 5 shows the up arrow.
        blip->Get<Image>()->SetEnabled(level);
        Switch(arrow, !level);
        if (!level)
            PointArrow(*arrow, rise > 0,
                       Contains(blip->name, "Tank") || Contains(blip->name, "Helicopter"));
    }
}

void NewRadarScript::PointArrow(Image& arrow, bool up, bool special) const {
    arrow.sprite = up ? upArrow : downArrow;
    arrow.color = special ? (up ? specialUpArrowColor : specialDownArrowColor)
                          : (up ? upArrowColor : downArrowColor);
    arrow.transform().SetLocalScale(Vec3(special ? specialArrowSize : arrowsSize));
}

Vec2 NewRadarScript::GetNavPosition(Vec3 position) const {
    const Vec3 offset = position - player->transform().Position();
    return {offset.x, offset.z};
}

bool NewRadarScript::IsInRange(Vec3 position) const {
    // Height counts here, though GetNavPosition drops it: 30 metres away and 45 up is about 54,
    // outside a distance of 50.
    return SquaredDistance(position, player->transform().Position()) <=
           Square(static_cast<float>(distance));
}

COMPONENT(Radar) {
    FIELDS(inposition, Size, Distance, Navtexture, EnemyTag, NavCompass, NavBG, PositionOffset,
           PositionAlignment, Scale, ScaleIndicator, MapRotation, Player, Show, ColorMult);
}

void Radar::OnStart() {
    // Taken once and put in place of any Size set before: a width of 1366 gives 341.
    const int quarter = ScreenSize().x / 4; // whole pixels
    Size = static_cast<float>(quarter);
}

void Radar::OnFrame() {
    if (!Player) Player = &object();
    // Scale is a divisor for positions, so zero and negative values are replaced here.
    if (Scale <= 0) Scale = 1;
    inposition = AlignedCorner() + PositionOffset;
}

Vec2 Radar::AlignedCorner() const {
    const Vec2 farCorner = Vec2(ScreenSize()) - Size;
    const int half = ScreenSize().x / 2; // whole pixels
    const float middle = static_cast<float>(half) - Size / 2;
    switch (PositionAlignment) {
    case Alignment::RightTop: return {farCorner.x, 0};
    case Alignment::LeftBot: return {0, farCorner.y};
    case Alignment::RightBot: return farCorner;
    case Alignment::MiddleTop: return {middle, Size};
    case Alignment::MiddleBot: return {middle, farCorner.y};
    default: return {};
    }
}

Vec2 Radar::ConvertToNavPosition(Vec3 position) const {
    if (!Player) return {};
    const Vec3 offset = position - Player->transform().Position();
    // Overlay y grows downward, hence the minus: at Scale 2, an offset of 40 in x and 20 in z
    // lands 20 pixels right of the centre and 10 above it.
    return Center() + Vec2(Divide(offset.x, Scale), Divide(-offset.z, Scale));
}

void Radar::OnOverlay() {
    if (!Show || !Player) return;
    Overlay overlay;
    overlay.color = ColorMult;
    const float yaw = transform().EulerAngles().y;
    if (MapRotation) overlay.Rotate(-yaw, Center());
    // Tags and textures pair up by index, and entries past the shorter list are ignored.
    for (std::size_t kind = 0; kind < std::min(EnemyTag.size(), Navtexture.size()); ++kind) {
        if (Navtexture[kind]) DrawNav(overlay, FindAllWithTag(EnemyTag[kind]), Navtexture[kind]);
    }
    overlay.Draw(Around(Center(), Vec2(Size)), NavBG);
    overlay.Rotate(yaw, Center());
    if (NavCompass) overlay.Draw(Around(Center(), Vec2(NavCompass->picture.Size())), NavCompass);
}

void Radar::DrawNav(const Overlay& overlay, const std::vector<Ref<Object>>& objects,
                    const Asset<Texture>& texture) const {
    const Vec2 size(texture->picture.Size());
    for (const Ref<Object>& shown : objects) {
        const Vec3 position = shown->transform().Position();
        // The range grows with Scale: Distance 100 at Scale 2 reaches 200 metres, which is still
        // 100 pixels.
        if (Length(position - Player->transform().Position()) > Distance * Scale) continue;
        const Vec2 point = ConvertToNavPosition(position);
        // Keeps icons inside the circle: with Size 480 and a 16-pixel texture, the point must lie
        // less than 232 pixels from the centre. A Scale above 1 also shrinks the icon, to 8 pixels
        // at Scale 2 with ScaleIndicator 1, while a smaller one does not enlarge it.
        if (Length(point - Center()) + std::floor(size.x / 2) < Size / 2)
            overlay.Draw(Around(point, size * ScaleIndicator / std::max(Scale, 1.0f)), texture);
    }
}

} // namespace cubeburst
