#pragma once

#include "engine/render/drawable.h"

namespace cubeburst {

/// Short-lived cubes or billboards. Pairs of numbers are ranges that each particle draws from.
/// Playing and stopping also reach the systems on the object's descendants.
class ParticleSystem : public Drawable {
    DECLARE_COMPONENT(ParticleSystem, Drawable);

public:
    struct Particle {
        Vec3 position; // in the world, or from the emitter when `local` is set
        Vec3 velocity;
        Vec3 spinAxis;
        float angle = 0;
        float size = 0;
        float age = 0; // 0..1
        float lifetime = 1;
    };

    // When
    bool playOnEnable = true;
    bool loop = false;
    float duration = 1; // seconds of emitting
    int burst = 0;      // at the start of each round
    float rate = 0;     // a second
    bool destroyWhenDone = false;
    bool realTime = false; // goes on while the game is paused

    // Where
    Vec3 area;          // the size of the box in which they start
    float spread = 180; // degrees from the object's up axis
    Vec2 speed{1, 2};
    float gravity = 0; // as a share of the world's; negative rises
    float drag = 0;
    float spin = 0;     // degrees a second
    bool local = false; // they move with the emitter

    // Look
    Vec2 lifetime{0.5f, 1};
    Vec2 size{0.1f, 0.1f};
    float endSize = 0; // as a share of the first size
    Color startColor;
    /// Passed through over a lifetime, and multiplied by `startColor`.
    std::vector<Color> colors;
    /// Makes billboards in place of cubes.
    Asset<Texture> texture;
    bool additive = false;
    /// Ignores the scene's light.
    bool glow = false;

    /// Starts emitting, unless it already is.
    void Play();
    /// The particles that are out live on.
    void Stop();
    void Clear();
    void Emit(int count);
    bool IsEmitting() const { return emitting; }
    /// True while it emits or has particles out.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    const std::vector<Particle>& Particles() const { return particles; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    void Submit(DrawQueue& queue) const override;

private:
    const Asset<Material>& DefaultMaterial() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void Begin();
    void Move(float seconds);
    void EmitDue(float seconds);
    bool IsAnyPlaying() const;
    Particle Spawn();

    std::vector<Particle> particles;
    RandomStream random;
    bool emitting = false;
    bool burstDue = false;
    bool hasPlayed = false;
    float elapsed = 0;
    float owed = 0; // the fraction of a particle that the rate has earned
};

} // namespace cubeburst
