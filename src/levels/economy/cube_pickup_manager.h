#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "engine/render/material.h"

namespace cubeburst {

class AudioSource;
class CubePickup;
class ParticleSystem;
class PointSystemManager;

/// A level's pool of the cubes into which enemies burst. The pool only grows.
class CubePickupManager : public Component {
    DECLARE_COMPONENT(CubePickupManager, Component);

public:
    static constexpr int CubesPerEnemy = 10;

    /// Every cube, idle or in play.
    std::vector<Ref<CubePickup>> pool;
    /// Whether any cube was in play in this frame.
    bool activeCubes = false;

    /// One burst, in the colours of the material's texture. Without one the cubes are white.
    void SpawnBlocks(Vec3 position, const Asset<Material>& material);
    void SpawnOneBlock(Vec3 position, const Asset<Material>& material);
    /// A random colour of a skin, which is read as 64 x 32 steps of the given size.
    static Color GetColorFromTexture(const Texture* texture, int xUnit, int yUnit);

    /// The sound, the points and the flying icon for one collected cube.
    void CountCollected();
    void PlaySound();
    void cubeFx();
    /// Empty until the score overlay has loaded.
    const Ref<PointSystemManager>& PointSystem();

private:
    void OnCreate() override;
    void OnFrame() override;
    void Place(Vec3 position, Color color);
    Ref<CubePickup> IdleCube();
    void Adopt(const Ref<CubePickup>& cube);
    void Play(const Asset<Sound>& sound);

    Ref<Object> poolTransform;
    Ref<CubePickup> CubePrefab;
    /// A template that is copied in several of the victim's colours where its body stood.
    Ref<ParticleSystem> crumbs;
    Asset<Sound> pickupSound, enemyhitSound, explosionSound;

    Ref<AudioSource> audioSource;
    Ref<PointSystemManager> pointSystem;
};

} // namespace cubeburst
