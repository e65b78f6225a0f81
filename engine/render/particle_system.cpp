/*
 * Emits, moves and draws the particles of one effect on the CPU. Each late update calls advance,
 * which moves the particles, drops those that have reached their lifetime, and then lets emit_for
 * work out how many new ones are due. Particles are kept either in world space or in the object's
 * own, and to_world leads from there to the world for bounds and shape_for. shape_for builds one
 * mesh for a camera and keeps it until its fingerprint changes, while paint hands flat quads to a
 * Painter. Both take size and colour over a particle's life from size_of and color_of.
 */
#include "engine/render/particle_system.h"

#include <cmath>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/fingerprint.h"
#include "engine/render/models/shapes.h"
#include "engine/render/painter.h"
#include "engine/render/quad_list.h"
#include "engine/scene/describe.h"

namespace engine {
namespace {

// For each system. emit stops here however large the burst or the rate, which bounds the cost of a
// step and the size of the mesh.
constexpr std::size_t most_particles = 1000;

/// What the BLOB keyword computes, for the painter.
std::shared_ptr<Texture> soft_dot() {
    constexpr int side = 32;
    auto texture = std::make_shared<Texture>(TextureSpec{side, side, PixelFormat::alpha8});
    for (int i = 0; i < side * side; ++i) {
        const int x = i % side, y = i / side;
        // Texels 0 to 31 are spread over -1 to 1 on both axes, so this is the distance from the
        // middle, with 1 at the sides. Alpha is full out to 0.4, where (1 - 0.4) / 0.6 is 1, and
        // falls smoothly to 0 at 1.
        const float away = length(Vec2{float(x), float(y)} * (2.f / (side - 1)) - Vec2::one);
        texture->set_pixel(x, y, Color::white.with_alpha(smooth_step(0, 1, (1 - away) / 0.6f)));
    }
    return texture;
}

}  // namespace

// Ties the names used in written effects, as in the header's examples, to the members, with their
// units and limits. `playing` is a property and not a field because it is worked out from the
// state and has no storage of its own.
void ParticleSystem::describe(Describe<ParticleSystem>& type) {
    type.extends<Renderer>();
    type.field("duration", &ParticleSystem::duration).in("s").at_least(0);
    type.field("delay", &ParticleSystem::delay).in("s").at_least(0);
    type.field("looping", &ParticleSystem::looping);
    type.field("prewarm", &ParticleSystem::prewarm);
    type.field("play_on_enable", &ParticleSystem::play_on_enable);
    type.field("real_time", &ParticleSystem::real_time);
    type.field("world_space", &ParticleSystem::world_space);
    type.field("burst", &ParticleSystem::burst).at_least(0);
    type.field("rate", &ParticleSystem::rate).in("/s").at_least(0);
    type.field("emitter", &ParticleSystem::emitter);
    type.field("radius", &ParticleSystem::radius).in("cm").at_least(0);
    type.field("angle", &ParticleSystem::angle).in("°").range(0, 180);
    type.field("area", &ParticleSystem::area).in("cm").at_least(0);
    type.field("lifetime", &ParticleSystem::lifetime).in("s").at_least(0);
    type.field("speed", &ParticleSystem::speed).in("cm/s");
    type.field("drift", &ParticleSystem::drift).in("cm/s");
    type.field("start_size", &ParticleSystem::start_size).in("cm").at_least(0);
    type.field("size_spread", &ParticleSystem::size_spread).range(0, 1);
    type.field("start_color", &ParticleSystem::start_color);
    type.field("palette", &ParticleSystem::palette);
    type.field("spin", &ParticleSystem::spin).in("°/s");
    type.field("gravity", &ParticleSystem::gravity).in("cm/s²");
    type.field("drag", &ParticleSystem::drag).in("/s").at_least(0);
    type.field("wander", &ParticleSystem::wander).in("cm/s").at_least(0);
    type.field("swirl", &ParticleSystem::swirl).in("°/s");
    type.field("floor", &ParticleSystem::floor).in("cm");
    type.field("size_over_life", &ParticleSystem::size_over_life);
    type.field("color_over_life", &ParticleSystem::color_over_life);
    type.field("stretch", &ParticleSystem::stretch).in("s").at_least(0);
    type.field("mesh", &ParticleSystem::mesh);
    type.property("playing", &ParticleSystem::playing);
    type.method("play", &ParticleSystem::play);
    type.method("stop", &ParticleSystem::stop);
    type.method("clear", &ParticleSystem::clear);
    type.method("emit", &ParticleSystem::emit);
}
ENGINE_TYPE(ParticleSystem);

// A generator of its own keeps effects from changing the game's luck.
void ParticleSystem::on_create() { random_ = Random(serial()); }

// Starts this system alone, since begin does not go down to the children as play does.
void ParticleSystem::on_enable() {
    Renderer::on_enable();
    if (play_on_enable) begin();
}

// Unlike stop, this also removes the particles in flight, so enabling the system again starts from
// an empty effect.
void ParticleSystem::on_disable() {
    Renderer::on_disable();
    emitting_ = false;
    particles_.clear();
}

std::shared_ptr<Material> ParticleSystem::default_material() const {
    return mesh ? Material::standard() : Material::from_data("puff");
}

void ParticleSystem::play() {
    for (const auto& system : object().get_all_in_children<ParticleSystem>()) system->begin();
}

// Leaves the particles alone: playing() stays true while there are some, so late_update goes on
// ageing them until the last has gone.
void ParticleSystem::stop() {
    for (const auto& system : object().get_all_in_children<ParticleSystem>()) system->emitting_ = false;
}

// Emission is not touched, so a system that is still emitting fills up again.
void ParticleSystem::clear() {
    for (const auto& system : object().get_all_in_children<ParticleSystem>()) system->particles_.clear();
}

// A system with a rate is left alone while it emits, but one that has only a burst starts over and
// bursts again. Particles from before are kept in either case.
void ParticleSystem::begin() {
    if (emitting_ && rate > 0) return;
    emitting_ = burst_due_ = true;
    time_ = -delay;
    owed_ = 0;
    constexpr float step = 0.1f;
    // Prewarming runs the effect for the longest lifetime in steps of 0.1 s: with a lifetime.y of
    // 0.75 that makes 8 steps. A delay uses up part of this time, as time_ starts below zero.
    for (float warmed = 0; prewarm && warmed < lifetime.y; warmed += step) advance(step);
}

// Real time is capped at the clock's largest step, so that a long hitch does not throw the
// particles far in one go.
void ParticleSystem::late_update() {
    if (playing()) advance(real_time ? std::min(Clock::real_delta(), Clock::max_delta) : Clock::delta());
}

// Emission comes last, so that new particles are first seen at age 0 and at their starting place.
// Expired ones go before it and make room under the limit.
void ParticleSystem::advance(float seconds) {
    for (Particle& particle : particles_) move(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (emitting_) emit_for(seconds);
}

void ParticleSystem::emit_for(float seconds) {
    time_ += seconds;
    if (time_ < 0) return;
    // owed_ carries the fraction of a particle from step to step. At a rate of 30 and steps of
    // 1/60 s it holds 0.5 after the first step, which emits none, and 1 after the second, which
    // emits one. The exchange makes sure that a burst is added once a cycle.
    owed_ += rate * seconds + (std::exchange(burst_due_, false) ? static_cast<float>(burst) : 0);
    emit(static_cast<int>(owed_));
    owed_ -= std::floor(owed_);
    if (time_ < duration) return;
    // The remainder is carried over, so that cycles do not drift with the frame rate. At most one
    // cycle ends in a step. Without looping, emission ends here and the particles live on.
    time_ -= duration;
    emitting_ = burst_due_ = looping;
}

// Particles beyond the limit are dropped, not postponed: emit_for takes the whole part off owed_
// whether or not they were made. A count of zero or less does nothing.
void ParticleSystem::emit(int count) {
    for (; count > 0 && particles_.size() < most_particles; --count) particles_.push_back(make_particle());
}

ParticleSystem::Particle ParticleSystem::make_particle() {
    const Quat around = Quat::from_euler(0, random_.range(0.f, 360.f), 0);
    // The square root spreads points evenly over a disc: half of them fall beyond 0.71 of the
    // radius, where half of the area lies.
    const float spread = std::sqrt(random_.value());
    Vec3 start, way = random_.on_unit_sphere();
    switch (emitter) {
    case Emitter::sphere: start = way * radius * spread; break;
    case Emitter::cone:
        start = around * Vec3{0, 0, radius * spread};
        // The same spread sets both place and tilt, so a particle from the middle flies straight
        // up and one from the rim leans outwards by the full angle.
        way = around * Quat::from_euler(angle * spread, 0, 0) * Vec3::up;
        break;
    case Emitter::ring:
        start = around * Vec3{0, 0, radius};
        way = around * Quat::from_euler(-angle, 0, 0) * Vec3::forward;
        break;
    case Emitter::box: start = area * (Vec3{random_.value(), random_.value(), random_.value()} - Vec3::one / 2); break;
    }

    // Place and velocity are turned into world space once, at birth. Otherwise they stay in the
    // object's space and follow it when it moves.
    const Mat4 to_kept = world_space ? object().local_to_world() : Mat4{};
    Particle particle;
    particle.position = to_kept.transform_point(start);
    particle.velocity = to_kept.transform_vector(way * random_.range(speed.x, speed.y) + drift);
    particle.color =
        palette.empty() ? start_color : start_color * palette[random_.range(0, static_cast<int>(palette.size()))];
    // In world space the object's scale is worked in here. In local space to_kept is the identity,
    // and the scale is applied at drawing instead, so it counts once either way.
    particle.size = start_size * (1 + random_.range(-size_spread, size_spread)) * std::abs(to_kept.scale().x);
    particle.lifetime = random_.range(lifetime.x, lifetime.y);
    particle.angle = spin == 0 ? 0 : random_.range(0.f, 360.f);
    particle.spin = random_.range(-spin, spin);
    particle.axis = random_.on_unit_sphere();
    return particle;
}

void ParticleSystem::move(Particle& particle, float seconds) const {
    particle.age += seconds;
    particle.angle += particle.spin * seconds;
    // Dividing by the drag instead of subtracting it keeps the velocity from turning round,
    // however long the step: a drag of 2 over 0.1 s leaves 1 / 1.2, or 83%.
    particle.velocity = (particle.velocity + gravity * seconds) / (1 + drag * seconds);
    particle.position += particle.velocity * seconds;
    for (int axis = 0; axis < 3 && wander != 0; ++axis) {
        const float own = particle.axis[axis];
        // Wander shifts the position and not the velocity, so it neither builds up nor is slowed
        // by drag. The particle's own axis gives it a different pace and phase on each coordinate.
        particle.position[axis] += std::sin(particle.age * (1.4f + own) + own * 40) * wander * seconds;
    }
    if (swirl != 0) {
        const Vec3 center = world_space ? object().position() : Vec3::zero;
        const Quat turn = Quat::from_angle_axis(swirl * seconds, world_space ? object().up() : Vec3::up);
        particle.position = center + turn * (particle.position - center);
        // The velocity turns along with the position, or the particle would fly off its curved
        // path.
        particle.velocity = turn * particle.velocity;
    }
    // Only a falling particle bounces, so one already on its way up is not turned back down.
    // Falling at 10, it leaves the floor at 3.5 and keeps 60% of its sideways speed.
    if (floor && particle.position.y < *floor && particle.velocity.y < 0) {
        particle.position.y = *floor;
        particle.velocity = particle.velocity * Vec3{0.6f, -0.35f, 0.6f};
        particle.spin *= 0.5f;
    }
}

float ParticleSystem::size_of(const Particle& particle) const {
    const float t = inverse_lerp(0, particle.lifetime, particle.age);
    if (!size_over_life.keys.empty()) return particle.size * size_over_life.evaluate(t);
    // A mesh keeps its full size until three quarters of its life and then shrinks evenly to
    // nothing.
    return mesh ? particle.size * clamp01((1 - t) * 4) : particle.size;
}

Color ParticleSystem::color_of(const Particle& particle) const {
    const float t = inverse_lerp(0, particle.lifetime, particle.age);
    if (!color_over_life.empty()) return particle.color * models::blend_of<Color>(color_over_life, t);
    // A quad fades in over the first eighth of its life and out over the last 0.4, as (1 - t) *
    // 2.5 falls below 1 after t = 0.6.
    return mesh ? particle.color
                : particle.color.with_alpha(particle.color.a * clamp01(t * 8) * clamp01((1 - t) * 2.5f));
}

Mat4 ParticleSystem::to_world() const { return world_space ? Mat4{} : object().local_to_world(); }

Bounds ParticleSystem::bounds() const {
    // Starts from the object's place, so a system without particles still has bounds, of no size.
    Bounds around{object().position(), {}};
    for (const Particle& particle : particles_) {
        around.encapsulate(Bounds{particle.position, Vec3::one * size_of(particle)}.transformed(to_world()));
    }
    return around;
}

Renderer::Shape ParticleSystem::shape_for(const Camera& camera) {
    if (particles_.empty()) return {};
    const Mat4 placed = to_world();
    const Quat facing = camera.object().rotation();
    // The mesh is made again only when it would come out otherwise, so that a paused effect stands still.
    std::uint64_t drawing = mixed(fingerprint_seed, placed, facing, stretch, mesh.get());
    if (mesh) drawing = mixed(drawing, mesh->revision());
    for (const Particle& particle : particles_) {
        drawing = mixed(drawing, particle.position, particle.velocity, particle.angle, particle.axis, size_of(particle),
                        color_of(particle));
    }
    // Pieces of a mesh stay in the particles' space and are placed by this matrix. Quads are built
    // in world space, because they must face the camera, and so take the identity.
    const Shape drawn = {&drawn_, mesh ? placed : Mat4()};
    if (std::exchange(drawn_from_, drawing) == drawing) return drawn;
    if (mesh) {
        std::vector<Mesh::Placed> pieces;
        std::vector<Color> colors;
        for (const Particle& particle : particles_) {
            const Quat turn = Quat::from_angle_axis(particle.angle, particle.axis);
            pieces.push_back({mesh.get(), Mat4::from_pose(particle.position, turn, Vec3::one * size_of(particle))});
            const Color tint = color_of(particle);
            // One colour for each vertex, piece after piece, in the order in which the pieces are
            // combined.
            for (int i = 0; i < mesh->vertex_count(); ++i)
                colors.push_back(mesh->colors().empty() ? tint : tint * mesh->colors()[i]);
        }
        drawn_ = Mesh::combine(pieces);
        drawn_.set_colors(std::move(colors));
        return drawn;
    }

    const float scale = std::abs(placed.scale().x);
    QuadList quads;
    for (const Particle& particle : particles_) {
        // The velocity as the camera sees it, over `stretch` seconds. Only x and y count, since
        // movement along the view does not lengthen the quad.
        const Vec3 streak = inverse(facing) * placed.transform_vector(particle.velocity) * stretch;
        const float roll = stretch > 0 ? degrees(std::atan2(streak.y, streak.x)) : particle.angle;
        const Quat turn = facing * Quat::from_euler(0, 0, roll);
        const float half = size_of(particle) * scale / 2;
        // Moving at 4 across the view with a stretch of 0.05 gives a streak of 0.2, so the quad
        // reaches 0.1 further at either end.
        quads.add(placed.transform_point(particle.position), turn * Vec3{half + length(streak.xy()) / 2, 0, 0},
                  turn * Vec3{0, half, 0}, color_of(particle));
    }
    quads.move_into(drawn_);
    return drawn;
}

void ParticleSystem::paint(Painter& painter, const Mat4& to_pixels) const {
    static const std::shared_ptr<Texture> dot = soft_dot();
    const Material& look = *shared_material();
    // A material whose destination factor is one is painted additively; any other is painted as
    // plain alpha.
    const bool adds = look.get_int("_DstBlend") == static_cast<int>(BlendFactor::one);
    std::vector<Vertex2D> corners;
    for (const Particle& particle : particles_) {
        const Quat turn = Quat::from_euler(0, 0, particle.angle);
        // The corners go round the quad, as draw_quads needs them.
        for (const Vec2 uv : {Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
            const Vec3 corner = particle.position + turn * Vec3{uv.x - 0.5f, uv.y - 0.5f, 0} * size_of(particle);
            corners.push_back({to_pixels.transform_point(corner).xy(), uv, to_rgba8(color_of(particle) * color())});
        }
    }
    painter.draw_quads(corners, look.main_texture() ? look.main_texture() : dot, adds ? Blend::additive : Blend::alpha);
}

}  // namespace engine
