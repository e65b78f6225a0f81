#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"

namespace engine {

class Painter;

/// Many short-lived specks: quads that face the camera, or small tumbling meshes. A pair of numbers is a range from
/// which each particle picks; one number does for both. Ready-made effects are in content/templates/effects.
///
///     ParticleSystem: {burst: 20, lifetime: [0.4, 0.8], speed: [3, 8], start_size: 0.6, material: glow}
///     ParticleSystem: {burst: 12, mesh: {box: [1, 0.2, 0.3]}, gravity: [0, -40, 0], spin: 400, floor: 0}
class ParticleSystem : public Renderer {
public:
    /// Where particles start, and which way they fly.
    enum class Emitter {
        sphere,  ///< Within `radius`, outwards.
        cone,    ///< On a level disc of `radius`, within `angle` of +y.
        ring,    ///< On a level circle of `radius`, outwards and `angle` upwards.
        box,     ///< Within `area`, any way.
    };

    struct Particle {
        Vec3 position, velocity;
        Color color;
        float size = 1, age = 0, lifetime = 1;
        float angle = 0, spin = 0;
        Vec3 axis;  ///< That a mesh tumbles about; it also makes each particle wander in its own way.
    };

    float duration = 1;  ///< Seconds of emission. Whoever makes a copy of an effect destroys it after this long.
    float delay = 0;
    bool looping = false;
    bool prewarm = false;  ///< It starts as if it had long been playing.
    bool play_on_enable = true;
    bool real_time = false;   ///< It goes on while the game is paused.
    bool world_space = true;  ///< Particles stay behind when the object moves.
    int burst = 0;            ///< Particles at the start of each `duration`.
    float rate = 0;           ///< Particles a second.

    Emitter emitter = Emitter::sphere;
    float radius = 0;
    float angle = 25;
    Vec3 area = Vec3::one;

    Vec2 lifetime{1, 1};
    Vec2 speed{1, 1};
    Vec3 drift;  ///< Added to each starting velocity, in the object's space.
    float start_size = 1;
    float size_spread = 0.3f;  ///< Each is up to this share smaller or larger.
    Color start_color = Color::white;
    std::vector<Color> palette;  ///< Each is also multiplied by one of these.
    float spin = 0;              ///< At most, in degrees a second. With any, each starts at an angle of its own.

    Vec3 gravity;
    float drag = 0;              ///< The share of its speed lost in a second, roughly.
    float wander = 0;            ///< Speed of an aimless meander.
    float swirl = 0;             ///< Degrees a second about the object's y axis.
    std::optional<float> floor;  ///< The height at which they bounce.

    Curve size_over_life;  ///< Multiplies the size, over 0..1. Without keys, a mesh shrinks away at the end.
    std::vector<Color> color_over_life;  ///< Multiplies the colour. Without any, a quad fades in and out.
    float stretch = 0;                   ///< A quad is drawn out by its movement in this many seconds.
    std::shared_ptr<Mesh> mesh;          ///< Drawn lit, in place of each quad.

    static void describe(Describe<ParticleSystem>& type);

    /// These act on the systems below it too. Playing one that is emitting at a `rate` changes nothing.
    void play();
    /// Particles already emitted live on.
    void stop();
    void clear();
    /// While it emits or has particles.
    bool playing() const { return emitting_ || !particles_.empty(); }
    void emit(int count);
    std::span<const Particle> particles() const { return particles_; }

    /// Draws its quads flat, for a canvas. `to_pixels` leads from its particles' space to the painter's.
    void paint(Painter& painter, const Mat4& to_pixels) const;

    Bounds bounds() const override;
    Shape shape_for(const Camera& camera) override;

private:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    std::shared_ptr<Material> default_material() const override;

    void begin();
    void advance(float seconds);
    void emit_for(float seconds);
    void move(Particle& particle, float seconds) const;
    Particle make_particle();
    float size_of(const Particle& particle) const;
    Color color_of(const Particle& particle) const;
    /// From the space in which the particles are kept.
    Mat4 to_world() const;

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false, burst_due_ = false;
    float time_ = 0, owed_ = 0;
    Mesh drawn_;
    std::uint64_t drawn_from_ = 0;  ///< A fingerprint of all that `drawn_` was made from.
};

}  // namespace engine
