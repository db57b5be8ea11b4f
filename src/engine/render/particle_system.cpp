/*
 * Spawns, moves, ages and submits short-lived particles, which each system keeps in a list of its
 * own. A frame first moves and ages those that are out and then emits what is due, so what EmitDue
 * adds is first drawn where it started, at age zero. Begin arms the burst and the round's clock,
 * and EmitDue runs them down through Emit, which stops at a fixed cap. Age drives size and colour
 * in Submit, and reaching 1 removes a particle.
 */
#include "engine/render/particle_system.h"

#include "engine/render/draw_queue.h"
#include "engine/render/quality.h"

namespace cubeburst {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMostParticles = 500;

/// Seeds each system differently without drawing on the game's own sequence.
RandomStream seeds;
const ResetWithEngine reset([] { seeds = RandomStream(); });

} // namespace

COMPONENT(ParticleSystem) {
    FIELDS(playOnEnable, loop, duration, burst, rate, destroyWhenDone, realTime);
    FIELDS(area, spread, speed, gravity, drag, spin, local);
    FIELDS(lifetime, size, endSize, startColor, colors, texture, additive, glow);
    READOUT(particleCount, ParticleCount);
    OPERATIONS(Play, Stop, Clear, Emit);
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    random = RandomStream(seeds.Next());
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    emitting = false;
    particles.clear();
}

void ParticleSystem::Play() {
    for (const auto& system : object().GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    for (const auto& system : object().GetAllInChildren<ParticleSystem>()) system->emitting = false;
}

void ParticleSystem::Clear() {
    for (const auto& system : object().GetAllInChildren<ParticleSystem>())
        system->particles.clear();
}

void ParticleSystem::Begin() {
    if (emitting) return;
    emitting = burstDue = hasPlayed = true;
    elapsed = owed = 0;
}

void ParticleSystem::Emit(int count) {
    for (; count > 0 && ParticleCount() < kMostParticles; --count) particles.push_back(Spawn());
}

void ParticleSystem::OnAfterFrame() {
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    Move(seconds);
    if (emitting) EmitDue(seconds);
    // Without hasPlayed, a system still waiting for its first Begin would destroy its object at
    // once. Particles from Emit alone do not set it. A descendant that is still playing holds the
    // end back.
    if (destroyWhenDone && hasPlayed && !IsPlaying() && !IsAnyPlaying()) object().Destroy();
}

bool ParticleSystem::IsAnyPlaying() const {
    return std::ranges::any_of(object().GetAllInChildren<ParticleSystem>(),
                               [](const auto& system) { return system->IsPlaying(); });
}

void ParticleSystem::Move(float seconds) {
    // The exponential makes drag independent of the frame length: two half steps damp as much as
    // one whole.
    const float damping = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.velocity = particle.velocity * damping - kUp * (kGravity * gravity * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += spin * particle.spinAxis.z * seconds;
        particle.age += Divide(seconds, particle.lifetime, 1);
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= 1; });
}

void ParticleSystem::EmitDue(float seconds) {
    if (std::exchange(burstDue, false)) Emit(burst);
    // The fraction carries over: at a rate of 25 and frames of 0.1 s, owed reaches 2.5, two go out
    // and 0.5 stays, so the next frame sends three. The whole part is taken off even when the cap
    // held some back, so no backlog builds up.
    owed += rate * seconds;
    Emit(FloorToInt(owed));
    owed -= std::floor(owed);
    elapsed += seconds;
    if (!loop && rate <= 0) {
        emitting = false;
    } else if (elapsed >= duration) {
        elapsed = 0;
        emitting = burstDue = loop;
    }
}

ParticleSystem::Particle ParticleSystem::Spawn() {
    const float scale = transform().Scale().x;
    // Drawing the cosine evenly, rather than the angle, keeps directions from crowding around the
    // up axis: a spread of 180 gives -1 to 1, the whole sphere, and 90 gives 0 to 1, the upper
    // half.
    const float rise = random.Range(std::cos(spread * kDegToRad), 1.f);
    const Vec3 direction = AngleAxis(random.Range(0.f, 360.f), kUp) *
                           Vec3(std::sqrt(Clamp01(1 - Square(rise))), rise, 0);
    const Vec3 offset =
        (Vec3{random.Fraction(), random.Fraction(), random.Fraction()} - 0.5f) * area * scale;

    Particle particle;
    // Local particles leave out only the emitter's position, which Submit adds back, so a later
    // turn of the emitter does not turn those already out.
    particle.position =
        transform().TransformDirection(offset) + (local ? Vec3(0) : transform().Position());
    particle.velocity =
        transform().TransformDirection(direction) * random.Range(speed.x, speed.y) * scale;
    particle.spinAxis = random.OnUnitSphere();
    particle.angle = spin != 0 ? random.Range(0.f, 360.f) : 0;
    particle.size = random.Range(size.x, size.y) * scale;
    particle.lifetime = std::max(random.Range(lifetime.x, lifetime.y), 0.f);
    return particle;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * Lerp(1.f, endSize, Square(particle.age));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (colors.empty()) return startColor * color;
    // With three colours and an age of 0.75, place is 1.5, halfway from the second to the third.
    // Capping the next index lets a single colour blend with itself.
    const float place = particle.age * (colors.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return Lerp(colors[index], colors[std::min(index + 1, colors.size() - 1)], place - index) *
           startColor * color;
}

const Asset<Material>& ParticleSystem::DefaultMaterial() const {
    static const Asset<Material> shining = Material::Plain(Shading::Unlit, Blend::Additive);
    static const Asset<Material> byTextureAndGlow[2][2] = {
        {Material::Plain(Shading::Lit, Blend::Opaque),
         Material::Plain(Shading::Unlit, Blend::Opaque)},
        {Material::Plain(Shading::Lit, Blend::Alpha),
         Material::Plain(Shading::Unlit, Blend::Alpha)},
    };
    return additive ? shining : byTextureAndGlow[texture ? 1 : 0][glow ? 1 : 0];
}

void ParticleSystem::Submit(DrawQueue& queue) const {
    const Material& look = *GetMaterial();
    const Vec3 origin = local ? transform().Position() : Vec3(0);
    // With unit axes spread evenly over the sphere, x is even over -1 to 1, so a stride of 3 keeps
    // about one particle in three.
    for (const Particle& particle : particles) {
        // Thinned by a number that stays with the particle, so that none of them blinks.
        if (std::abs(particle.spinAxis.x) * Quality::Current().particleStride > 1) continue;
        const Quat rotation =
            texture ? queue.Facing(particle.angle) : AngleAxis(particle.angle, particle.spinAxis);
        const Mat4 matrix = Placement(origin + particle.position, rotation, Vec3(SizeOf(particle)));
        queue.Add(texture ? Mesh::Quad() : Mesh::Cube(), look, matrix, ColorOf(particle), texture);
    }
}

} // namespace cubeburst
