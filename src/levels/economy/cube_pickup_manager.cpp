/*
 * Bursts enemies into cubes coloured from their skin, and answers each collected cube with a
 * sound, points and an icon. A spawn call draws a colour, takes an idle cube from the pool or
 * copies the prefab, and activates it; the cube later switches itself off and, if collected, calls
 * CountCollected. Being inactive is the only mark of an idle cube, so switching a pooled cube off
 * frees it for reuse. Adopt adds a cube to the pool and gives it the way back to this manager.
 */
#include "levels/economy/cube_pickup_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "frame/locator.h"
#include "frame/ui/pickup_icons.h"
#include "frame/ui/ui_manager.h"
#include "levels/economy/cube_pickup.h"
#include "levels/results/point_system_manager.h"

namespace cubeburst {

namespace {

constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;
constexpr int kCellSize = 8;
constexpr int kCrumbColors = 6;

/// The cells of one row of a skin from which colours are taken. Rows count from the bottom.
struct SkinRow {
    int row, firstColumn, lastColumn;
};
// Both column ends are included: {1, 0, 3} means columns 0 to 3 of the second row from the bottom.
// The farthest cell, column 5 of row 3, ends at step 47 across and 31 up, inside the 64 x 32 grid.
constexpr std::array<SkinRow, 3> kSkinRows{{{0, 1, 2}, {1, 0, 3}, {3, 0, 5}}};

bool IsInPlay(const Ref<CubePickup>& cube) {
    return cube && cube->object().IsActiveSelf();
}

Color ColorFrom(const Asset<Material>& material) {
    const Texture* skin = material ? material->texture.Get() : nullptr;
    // Pixels for each skin step, in whole numbers: a 128 x 64 picture gives 2 and 2.
    const IVec2 unit = skin ? skin->picture.Size() / IVec2(kSkinWidth, kSkinHeight) : IVec2();
    return CubePickupManager::GetColorFromTexture(skin, unit.x, unit.y);
}

} // namespace

COMPONENT(CubePickupManager) {
    FIELDS(poolTransform, CubePrefab, crumbs, pickupSound, enemyhitSound, explosionSound,
           activeCubes);
    OPERATIONS(SpawnBlocks, SpawnOneBlock, PlaySound, cubeFx);
}

void CubePickupManager::OnCreate() {
    Locator::Add(*this);
    audioSource = Get<AudioSource>();
    if (!poolTransform) return;
    // Adopt drops empty references, so the pool's parent may hold children that are not cubes.
    for (const Ref<Object>& child : poolTransform->Children()) Adopt(child->Get<CubePickup>());
}

void CubePickupManager::OnFrame() {
    activeCubes = std::ranges::any_of(pool, IsInPlay);
}

void CubePickupManager::SpawnBlocks(Vec3 position, const Asset<Material>& material) {
    Play(explosionSound);
    // The colour is drawn inside the loop, so the cubes of one burst differ.
    for (int placed = 0; placed < CubesPerEnemy; ++placed) Place(position, ColorFrom(material));
    // Without a crumbs template the condition fails at once and only the cubes appear. The colour
    // is set on each copy, which leaves the template as it was.
    for (int puff = 0; crumbs && puff < kCrumbColors; ++puff) {
        Instantiate(*crumbs, position, Quat())->startColor = ColorFrom(material);
    }
}

void CubePickupManager::SpawnOneBlock(Vec3 position, const Asset<Material>& material) {
    Play(enemyhitSound);
    Place(position, ColorFrom(material));
}

void CubePickupManager::Place(Vec3 position, Color color) {
    // Nothing is placed when no cube is idle and there is no prefab to copy.
    if (const Ref<CubePickup> cube = IdleCube()) cube->ActivateCube(position, color);
}

Color CubePickupManager::GetColorFromTexture(const Texture* texture, int xUnit, int yUnit) {
    if (!texture) return Color::white;
    const SkinRow cells = Random().Pick(kSkinRows);
    const int column = Random().Range(cells.firstColumn, cells.lastColumn + 1);
    // A random step inside the cell, then scaled to pixels: with a unit of 2, column 3 and step 5,
    // x = 2 * (3 * 8 + 5) = 58.
    const int x = xUnit * (column * kCellSize + Random().Range(0, kCellSize));
    const int y = yUnit * (cells.row * kCellSize + Random().Range(0, kCellSize));
    const Picture& picture = texture->picture;
    // Units too large for the picture lead outside it, and such a pick ends in white.
    if (!picture.Contains(x, y)) return Color::white;
    // The y value counts from the bottom and the picture's rows from the top, so it is mirrored:
    // in a picture 64 high, y = 10 reads row 63 - 10 = 53. Alpha is forced to 1 so that a
    // transparent pixel still gives a visible cube.
    return Color::FromBytes(picture.At(x, picture.Size().y - 1 - y)).WithAlpha(1);
}

Ref<CubePickup> CubePickupManager::IdleCube() {
    for (const Ref<CubePickup>& cube : pool) {
        // IsInPlay is false for an empty reference too, so the cube itself has to be tested first.
        if (cube && !IsInPlay(cube)) return cube;
    }
    if (!CubePrefab) return nullptr;
    Ref<CubePickup> copy = Instantiate(*CubePrefab, poolTransform);
    // Adopted before it is handed out, so that the copy can be reused once it is switched off.
    Adopt(copy);
    return copy;
}

void CubePickupManager::Adopt(const Ref<CubePickup>& cube) {
    if (!cube) return;
    cube->manager = this;
    pool.push_back(cube);
}

void CubePickupManager::CountCollected() {
    PlaySound();
    if (PointSystem()) PointSystem()->SetEnemyBlockPoints();
    cubeFx();
}

void CubePickupManager::PlaySound() {
    Play(pickupSound);
}

void CubePickupManager::cubeFx() {
    const Ref<UIManager> ui = Locator::Get<UIManager>();
    if (ui && ui->iconsPool_ref) ui->iconsPool_ref->CallNextIcon();
}

const Ref<PointSystemManager>& CubePickupManager::PointSystem() {
    // Looked up on use and not in OnCreate, because the score overlay can load later than this
    // manager.
    return Locator::Fetch(pointSystem);
}

void CubePickupManager::Play(const Asset<Sound>& sound) {
    if (audioSource && sound) audioSource->PlayClip(sound);
}

} // namespace cubeburst
