// Fires rocks over whole levels, on the rig and the physics that the game uses, and holds each one's first touch
// against what the aim ring showed when it left.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <variant>

#include "engine/base/clock.h"
#include "engine/base/value.h"
#include "engine/physics/collision.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/mechanics/catapult/aim_line.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/catapult_camera.h"
#include "game/mechanics/gadgets/activators/container_reparenter.h"
#include "game/mechanics/gadgets/throwers/sinkhole.h"
#include "game/mechanics/gadgets/throwers/tube.h"
#include "game/mechanics/helpers/force_world_position.h"
#include "game/mechanics/helpers/trigger_tracker.h"
#include "game/mechanics/projectiles/ball_rock.h"
#include "simulator/hand/hand.h"
#include "tests/game/game_test.h"

namespace game {

/// Notes the first contacts of the rock that it is put on, as the rock's own report of a hit names them: all those of
/// the physics step in which it first touched anything, since that step may have brought it into a corner.
class FirstTouch : public engine::Component {
public:
    struct Contact {
        const engine::Object* thing;  ///< Only compared: by then it may be gone.
        std::string name;
        engine::Vec3 point;
    };
    std::vector<Contact> contacts;
    std::optional<engine::Vec3> taken_at;  ///< Where a gadget took it away, if one did before it touched anything.

    bool over() const { return !contacts.empty() || taken_at; }

private:
    void on_collision_enter(const engine::Collision& collision) override {
        if (!contacts.empty() && engine::Clock::fixed_now() != step_) return;
        step_ = engine::Clock::fixed_now();
        contacts.push_back({&collision.other, collision.other.path(), collision.contacts.front().position});
    }
    void on_disable() override {
        if (contacts.empty()) taken_at = object().position();
    }

    double step_ = 0;
};
ENGINE_TYPE(FirstTouch);

namespace {

using engine::Vec3;

/// How far the first touch may be from where the ring said, in units.
constexpr float tolerance = 0.3f;
/// A rock that first touches something this near the surface of the rock on the shown path, within or without, grazed
/// an edge: its flight could go either way there. The margin widens by as far as the rock had strayed from that path,
/// and as far as the ring's spot had moved with what it lies on.
constexpr float edge_margin = 0.1f;
/// The most that the physics' steps let a rock fall below its path before it touches anything, in a flight of 3 s. A
/// rock that strayed further was sent astray by something, and strays no margin wider.
constexpr float most_fall = 0.3f;
/// How far a rock may stray from the drawn path before it touches anything, as the present oracle holds it: the path
/// is sampled at points about 0.3 apart, and drawn straight between them.
constexpr float most_stray = 0.02f;
/// The furthest that a rock flies in a physics step, in units.
constexpr float one_step = 40 * engine::Clock::fixed_step;
/// How long a rock may fly before it touches anything, in frames.
constexpr int flight_frames = 360;

struct LevelName {
    std::string name;
    int environment, index;
    bool arcade = false;

    friend void PrintTo(const LevelName& level, std::ostream* out) { *out << level.name; }
};

std::vector<LevelName> every_level() {
    std::vector<LevelName> levels{{"tutorial", 0, -1}};
    const char* environments[] = {"entrance", "core", "tree"};
    for (int environment = 0; environment < 3; ++environment) {
        for (int index = 0; index < 10; ++index) {
            levels.push_back({fmt::format("{}_{}", environments[environment], index + 1), environment, index});
        }
    }
    for (int environment = 0; environment < 3; ++environment) {
        for (int index = 0; index < 3; ++index) {
            levels.push_back({fmt::format("arcade_env{}_{}", environment + 1, index + 1), environment, index, true});
        }
    }
    return levels;
}

/// Where the toy stands, in centimetres from the middle of the board.
struct Place {
    float x = 0, z = 0;
};

/// Aims from the widest to the left to the widest to the right, in degrees, and pulls from the weakest to the
/// strongest, each by its step.
struct Block {
    float widest_left, widest_right, aim_step;
    float weakest, strongest, power_step;
};

/// Shots from each place on the board, over blocks of aims and pulls.
struct Sweep {
    std::vector<Place> places;
    std::vector<Block> blocks;
};

struct Shot {
    float x, z, aim, power;
};

enum class Verdict { no_ring, hidden, truthful, grazing, moved, wrong };

const char* verdict_name(Verdict verdict) {
    constexpr const char* names[] = {"no ring", "hidden", "truthful", "grazing", "moved", "wrong"};
    return names[static_cast<int>(verdict)];
}

struct Outcome {
    Verdict verdict = Verdict::no_ring;
    std::string said;  ///< What happened, for a shot that went wrong.
};

struct Figures {
    int shots = 0;
    std::map<Verdict, int> counts;
    int ghosts = 0;   ///< Shots whose ring was hidden and its ghost drawn.
    int demoted = 0;  ///< Shots that the first oracle called truthful, and the present one does not.
    std::vector<std::string> faults, grazes, demotions;

    int operator[](Verdict verdict) const { return counts.contains(verdict) ? counts.at(verdict) : 0; }
};

const engine::Object* owner_of(const engine::RayHit& hit) { return &hit.collider->owner(); }

/// The level's child that a path lies in: the gadget, for one of its parts.
std::string gadget_of(std::string_view path) {
    const auto level_end = path.find('/');
    return std::string(path.substr(0, path.find('/', level_end + 1)));
}

std::string text(Vec3 v) { return engine::Value(v).to_string(); }

/// What swallowed a rock before it touched anything: a tube's mouth, or a pit's bog.
struct Taker {
    std::string gadget;
    std::optional<engine::Bounds> bog;
};

/// Whether a place lies over a pit, at any height: it swallows a rock a little above the ground, and sinks it below.
bool over_the_bog(const engine::Bounds& bog, Vec3 place) {
    const Vec3 low = bog.min(), high = bog.max();
    return place.x >= low.x && place.x <= high.x && place.z >= low.z && place.z <= high.z;
}

std::optional<Taker> what_took(Vec3 place) {
    constexpr float mouth_reach = 3;
    for (const auto& tube : engine::find_components<Tube>()) {
        if (distance(tube->object().position(), place) < mouth_reach) return Taker{gadget_of(tube->object().path())};
    }
    for (const auto& pit : engine::find_components<Sinkhole>()) {
        engine::Bounds bog = pit->object().get<engine::Collider>()->bounds();
        bog.size += Vec3{2, 0, 2};  // A rock's width, all round.
        if (over_the_bog(bog, place)) return Taker{gadget_of(pit->object().path()), bog};
    }
    return {};
}
bool is_rock(const engine::Object& thing) { return static_cast<bool>(thing.get<Ball_Rock>()); }

/// The volume of the container that carries a thing along whenever it moves, such as a pulley's basket; null for none.
/// It lends the thing to the volume as a child only while it moves it, within a physics step.
engine::Ref<engine::Object> container_holding(const engine::Object& thing) {
    for (const auto& container : engine::find_components<Container_Reparenter>()) {
        if (!container->trigger_tracker) continue;
        const auto& inside = container->trigger_tracker->objects();
        if (std::ranges::any_of(inside, [&](const auto& held) { return held == &thing; })) {
            return container->trigger_tracker->object();
        }
    }
    return {};
}

/// The first thing that hides a point from an eye, looking through rocks and between bars; null when nothing does.
const engine::Object* hiding(Vec3 eye, Vec3 point) {
    constexpr float clearance = 0.1f;
    const engine::LayerMask solid = ~engine::LayerMask::only(engine::find_layer("See-through").value());
    engine::Ray sight{eye, normalized(point - eye)};
    float left = distance(eye, point) - clearance;
    while (left > 0) {
        const auto hit = engine::raycast(sight, left, solid);
        if (!hit) return nullptr;
        if (!is_rock(*owner_of(*hit))) return owner_of(*hit);
        // A ray passes over what it starts inside, so from just within the rock it looks on past it.
        constexpr float step_in = 0.01f;
        sight.origin = hit->point + sight.direction * step_in;
        left -= hit->distance + step_in;
    }
    return nullptr;
}

/// Where a segment crosses a triangle, as the share of the segment; the triangle in the world, tested by the plane
/// that holds it and the sides of the point on its edges.
std::optional<float> crossing(Vec3 from, Vec3 to, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = cross(b - a, c - a);
    const float start = dot(from - a, normal), end = dot(to - a, normal);
    if ((start > 0) == (end > 0) || start == end) return {};
    const float share = start / (start - end);
    const Vec3 at = from + (to - from) * share;
    const float ab = dot(cross(b - a, at - a), normal), bc = dot(cross(c - b, at - b), normal),
                ca = dot(cross(a - c, at - c), normal);
    if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return share;
    return {};
}

/// The first drawn thing that the eye sees before a point, solid or not; null when nothing is. What the rock strikes
/// there, rocks in flight, the ring itself with its ghost and the bars of the see-through layer do not count.
const engine::Object* drawn_before(Vec3 eye, Vec3 point, const engine::Object* struck, const engine::Object& ring) {
    constexpr float clearance = 0.1f;
    const Vec3 end = eye + normalized(point - eye) * (distance(eye, point) - clearance);
    const int see_through = engine::find_layer("See-through").value();
    const engine::Object* first = nullptr;
    float nearest = 2;
    for (const auto& drawing : engine::find_components<engine::MeshRenderer>()) {
        const engine::Object& holder = drawing->object();
        if (!drawing->enabled() || !drawing->mesh || holder.layer() == see_through) continue;
        bool passed_over = false;
        for (const engine::Object* up = &holder; up; up = up->parent().get())
            passed_over |= up == struck || up == &ring || is_rock(*up);
        if (passed_over) continue;
        const engine::Bounds box = drawing->bounds();
        const Vec3 low = engine::component_min(eye, end), high = engine::component_max(eye, end);
        if (box.max().x < low.x || box.min().x > high.x || box.max().y < low.y || box.min().y > high.y ||
            box.max().z < low.z || box.min().z > high.z) {
            continue;
        }
        const engine::Mat4 pose = holder.local_to_world();
        const std::vector<Vec3>& corners = drawing->mesh->positions();
        const engine::Mesh::Indices triangles = drawing->mesh->triangles();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const auto share = crossing(eye, end, pose.transform_point(corners[triangles[i]]),
                                        pose.transform_point(corners[triangles[i + 1]]),
                                        pose.transform_point(corners[triangles[i + 2]]));
            if (share && *share < nearest) {
                nearest = *share;
                first = &holder;
            }
        }
    }
    return first;
}

/// How far a point lies outside the rock on its way along the shown path, up to the ring: less than 0 inside it.
float clearance(const Trajectory& shown, Vec3 point) {
    float nearest = distance(point, shown.points[0]);
    for (int i = 1; i <= shown.hit_index; ++i) {
        const Vec3 from = shown.points[i - 1], to = i == shown.hit_index ? shown.hit_sphere_pos : shown.points[i];
        const Vec3 along = to - from;
        const float share = std::clamp(dot(point - from, along) / std::max(dot(along, along), 1e-6f), 0.0f, 1.0f);
        nearest = std::min(nearest, distance(point, from + along * share));
    }
    return nearest - shown.sphere_radius;
}

/// How far a point has come along the shot's heading, over the ground.
float come_along(const Trajectory& shown, Vec3 point) {
    const Vec3 heading = normalized(Vec3{shown.detach_direction.x, 0, shown.detach_direction.z});
    return dot(point - shown.detach_position, heading);
}

/// How far a point lies inside a volume; less than 0 outside it.
float depth_into(const engine::Collider& volume, Vec3 point) {
    const engine::ColliderShape shape = volume.shape();
    if (shape.kind == engine::ColliderShape::Kind::sphere) {
        const Vec3 middle = volume.object().position() + volume.object().rotation() * shape.offset;
        return shape.size.x / 2 - distance(point, middle);
    }
    const engine::Bounds box = volume.bounds();
    return box.contains(point) ? 0 : -distance(box.closest_point(point), point);
}

/// Where the flight that the path was drawn from stands once it has come as far over the ground as a point. The
/// physics' steps let a rock fall a little below it, about 0.1 in each second.
Vec3 ideal_at(const Trajectory& shown, Vec3 point) {
    const Vec3 velocity = shown.detach_velocity * shown.detach_direction;
    const Vec3 across{velocity.x, 0, velocity.z};
    const Vec3 offset = point - shown.detach_position;
    const float seconds = dot(Vec3{offset.x, 0, offset.z}, across) / std::max(dot(across, across), 1e-6f);
    return shown.detach_position + velocity * seconds + shown.gravity * (seconds * seconds / 2);
}

/// The solid that a sphere narrower than the rock by a margin would first strike along the shown path, cast as the
/// preview casts; null when it strikes nothing.
const engine::Collider* narrower_strikes(const Trajectory& shown, float margin) {
    for (int j = 1; j < shown.used_points_count; ++j) {
        const Vec3 stretch = shown.points[j] - shown.points[j - 1];
        const engine::Ray ray{shown.points[j - 1], normalized(stretch)};
        if (const auto hit = engine::sphere_cast(ray, shown.sphere_radius - margin, length(stretch))) {
            return hit->collider.get();
        }
    }
    return nullptr;
}

/// How deep into the rock on the shown path the solid that the ring is on first comes: a rock thinner by less than
/// this strikes it too. A solid of its own, for a body of several, such as a mushroom on a moving deck.
float clip_depth(const Trajectory& shown) {
    const engine::Collider* said = shown.raycast_hit_info.collider.get();
    float struck = 0, missed = shown.sphere_radius;
    for (int halving = 0; halving < 10; ++halving) {
        const float middle = (struck + missed) / 2;
        (narrower_strikes(shown, middle) == said ? struck : missed) = middle;
    }
    return struck;
}

/// How far a point lies from the surface of a solid; less than 0 inside it. Shapes other than boxes and spheres are
/// taken as the box around them.
float distance_to(const engine::Collider& solid, Vec3 point) {
    const engine::ColliderShape shape = solid.shape();
    if (shape.kind == engine::ColliderShape::Kind::sphere) return -depth_into(solid, point);
    if (shape.kind != engine::ColliderShape::Kind::box) {
        const engine::Bounds box = solid.bounds();
        return box.contains(point) ? 0 : distance(box.closest_point(point), point);
    }
    const engine::Mat4 pose = engine::Mat4::from_pose(solid.object().position(), solid.object().rotation());
    const Vec3 local = inverse(shape.rotation) * (inverse(pose).transform_point(point) - shape.offset);
    const Vec3 half = shape.size / 2;
    const Vec3 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                       std::clamp(local.z, -half.z, half.z)};
    return distance(local, nearest);
}

/// Whether the shown path only brushes the mouth of a tube, within a margin, so that it may take the rock or not.
bool brushes_a_mouth(const Trajectory& shown, float margin) {
    for (const auto& tube : engine::find_components<Tube>()) {
        const auto volume = tube->trigger_tracker->object().get<engine::Collider>();
        for (int i = 0; i <= shown.hit_index; ++i) {
            const Vec3 place = i == shown.hit_index ? shown.hit_sphere_pos : shown.points[i];
            if (std::abs(depth_into(*volume, place) + shown.sphere_radius) <= margin) return true;
        }
    }
    return false;
}

class AimTruth : public support::GameTest {
protected:
    AimTruth() {
        connect();
        hand().set_stance({});
    }

    sim::Hand& hand() { return world->system<sim::Hand>(); }

    Figures sweep(const LevelName& which, const Sweep& grid) {
        Figures figures;
        for (const Place place : grid.places) {
            for (const Block& block : grid.blocks) {
                for (float aim = block.widest_left; aim <= block.widest_right + 1e-3f; aim += block.aim_step) {
                    for (float power = block.weakest; power <= block.strongest + 1e-3f; power += block.power_step) {
                        tally(figures, which, {place.x, place.z, aim, power});
                    }
                }
            }
        }
        return figures;
    }

    void tally(Figures& figures, const LevelName& which, Shot shot) {
        const auto flown = fly(which, shot);
        const Outcome outcome = std::holds_alternative<Outcome>(flown) ? std::get<Outcome>(flown)
                                                                       : judge(std::get<Flight>(flown), present_oracle);
        ++figures.shots;
        ++figures.counts[outcome.verdict];
        if (const Flight* flight = std::get_if<Flight>(&flown); flight && flight->ghost_at) ++figures.ghosts;
        const std::string shoot =
            fmt::format("{} shoot {:g} {:.2f} {:g} {:g}", which.name, shot.aim, shot.power, shot.x, shot.z);
        const std::string line = fmt::format("{}: {}", shoot, outcome.said);
        if (outcome.verdict == Verdict::wrong) figures.faults.push_back(line);
        if (outcome.verdict == Verdict::grazing) figures.grazes.push_back(line);
        if (const Flight* flight = std::get_if<Flight>(&flown);
            flight && outcome.verdict != Verdict::truthful &&
            judge(*flight, first_oracle).verdict == Verdict::truthful) {
            ++figures.demoted;
            figures.demotions.push_back(fmt::format("{}: {}, {}", shoot, verdict_name(outcome.verdict), outcome.said));
        }
    }

    /// Where every body of the level stands.
    struct Places {
        std::map<const engine::Object*, engine::Mat4> poses;

        /// Where the part of a thing at a point had been carried by then; the point itself for what stands still,
        /// and nothing for what had gone.
        std::optional<Vec3> carried_to(const Places& then, const engine::Object* thing, Vec3 point) const {
            const auto was = poses.find(thing);
            if (was == poses.end()) return point;
            const auto is = then.poses.find(thing);
            if (is == then.poses.end()) return {};
            return is->second.transform_point(inverse(was->second).transform_point(point));
        }

        /// Whether the thing had gone by then, or the part of it at a point had moved further than a ring may be off:
        /// a moving target, or the sail of a turning windmill.
        bool moved_to(const Places& then, const engine::Object* thing, Vec3 point) const {
            const std::optional<Vec3> carried = carried_to(then, thing, point);
            return !carried || distance(*carried, point) > tolerance;
        }
    };

    /// Which rules a verdict follows. The first oracle took only solids to hide the ring, and widened every margin by
    /// as far as the rock had strayed from the ideal curve. The present one takes whatever is drawn to hide it, and
    /// holds the rock to the path that is drawn: the physics flies that path, so a rock that strays from it was told
    /// wrong. It holds the ring's ghost to the truth as it holds the ring, and a ring hidden with no ghost to dots
    /// that end on what hides it: those read as a hit there, so the rock must touch that first.
    struct Oracle {
        bool drawn_things_hide;
        bool margin_for_stray;
    };
    static constexpr Oracle first_oracle{false, true}, present_oracle{true, false};

    /// What a shot showed, and what its rock did until it first touched something.
    struct Flight {
        Trajectory shown;
        bool drawn = false;
        std::optional<Vec3> ghost_at;  ///< Where the ring's ghost was drawn, if it was.
        const engine::Object* said = nullptr;
        std::string said_path;
        std::string solid_hider, drawn_hider;  ///< Paths; empty for none.
        float clipped = 0;
        bool over = false;
        std::vector<FirstTouch::Contact> contacts;
        std::optional<Vec3> taken_at;
        std::optional<Vec3> spot;
        float carried = 0, nearest_pass = 0;
        /// How far the rock had strayed from the ideal curve, and from the dotted path.
        float stray_from_ideal = 0, stray_from_path = 0;
        Places launch, before;
    };

    /// Either the flight, or what went wrong before it.
    std::variant<Flight, Outcome> fly(const LevelName& which, Shot shot) {
        start_level(which.environment, which.index, which.arcade);
        hand().set_stance({.x = shot.x, .z = shot.z, .aim = shot.aim});
        hand().pull(shot.power);
        run_for(1.5);
        const auto rock = Catapult::instance->object().get_in_children<Ball_Rock>();
        if (!rock) return Outcome{Verdict::no_ring, "nothing was loaded"};
        const auto touch = rock->object().add<FirstTouch>();
        const int fired = level().ballsFired;
        hand().let_go(0.2);
        if (!run_until([&] { return level().ballsFired > fired; }, 1))
            return Outcome{Verdict::wrong, "it did not fire"};

        const Catapult& catapult = *Catapult::instance;
        Flight flight;
        flight.shown = catapult.GetTrajectory();
        const Trajectory& shown = flight.shown;
        const engine::Object& ring = catapult.hit_sphere->object();
        flight.drawn = ring.get<engine::Renderer>()->active_and_enabled();
        for (const auto& drawing : ring.get_all_in_children<engine::Renderer>()) {
            if (&drawing->object() == &ring || !drawing->active_and_enabled()) continue;
            flight.ghost_at = drawing->bounds().center;
        }
        if (shown.hit_index == -1)
            return Outcome{flight.drawn ? Verdict::wrong : Verdict::no_ring, "a ring without a hit"};
        flight.said = owner_of(shown.raycast_hit_info);
        // The rock may break what the ring is on, or what hides it: their names are taken before the flight.
        flight.said_path = flight.said->path();
        const Vec3 eye = find_catapult_camera()->position();
        if (const engine::Object* hider = hiding(eye, shown.hit_sphere_pos)) flight.solid_hider = hider->path();
        if (const engine::Object* hider = drawn_before(eye, shown.hit_sphere_pos, flight.said, ring)) {
            flight.drawn_hider = hider->path();
        }
        // How deep the path clips the edge of what the ring is on, taken now since the rock may break it.
        flight.clipped = clip_depth(shown);
        const engine::Ref<engine::Collider> said_solid = shown.raycast_hit_info.collider;
        // Where everything stood at the launch, and in the frame before the rock got anywhere: its own touch moves
        // what it touches at once.
        flight.launch = flight.before = places_of_bodies();
        float nearest_pass = std::numeric_limits<float>::max();
        const engine::Ref<engine::Object> flown_under = rock->object().parent();
        // A container carries what has come into its volume as it moves, even before that touches it: from then on
        // the rock is held to the path as it stood when the container took it, in the container's own frame.
        engine::Ref<engine::Object> carrier;
        engine::Mat4 carried_from;
        for (int frame = 0; frame < flight_frames && !flight.over; ++frame) {
            flight.before = places_of_bodies();
            if (rock) {
                const Vec3 at = rock->object().position();
                flight.stray_from_ideal = std::max(flight.stray_from_ideal, distance(at, ideal_at(shown, at)));
                if (!carrier) {
                    carrier = container_holding(rock->object());
                    if (carrier) carried_from = carrier->local_to_world();
                }
                const Vec3 on_path =
                    carrier ? carried_from.transform_point(inverse(carrier->local_to_world()).transform_point(at)) : at;
                // Until a step short of the ring's place, while it flies free: the physics begins to push a rock off
                // what it meets a step before it tells of the touch.
                if (rock->object().parent() == flown_under && distance(on_path, shown.hit_sphere_pos) > one_step &&
                    come_along(shown, on_path) < come_along(shown, shown.hit_sphere_pos)) {
                    flight.stray_from_path =
                        std::max(flight.stray_from_path, clearance(shown, on_path) + shown.sphere_radius);
                }
            }
            if (said_solid && rock)
                nearest_pass = std::min(nearest_pass, distance_to(*said_solid, rock->object().position()));
            step();
            flight.over = touch->over();
        }
        flight.nearest_pass = nearest_pass - shown.sphere_radius;
        flight.contacts = touch->contacts;
        flight.taken_at = touch->taken_at;
        // The ring's spot goes along with a thing that moves a little, such as a seesaw that settles; further, and it
        // is a moving target.
        flight.spot = flight.launch.carried_to(flight.before, flight.said, shown.hit_point);
        flight.carried = flight.spot ? std::min(distance(*flight.spot, shown.hit_point), tolerance) : 0;
        return flight;
    }

    Outcome judge(const Flight& flight, Oracle oracle) const {
        const Trajectory& shown = flight.shown;
        // The ring's ghost is held to the truth as the ring itself is.
        const std::optional<Vec3> ghost = oracle.drawn_things_hide ? flight.ghost_at : std::nullopt;
        const bool drawn = flight.drawn || ghost;
        const float stray = oracle.margin_for_stray ? std::min(flight.stray_from_ideal, most_fall) : 0;
        const float margin = edge_margin + stray + flight.carried;
        // A path that only clips the edge of what the ring is on: a rock a hair thinner would pass it by.
        const bool only_clips = flight.clipped < margin;
        const auto moved = [&](const engine::Object* thing, Vec3 point) {
            return flight.launch.moved_to(flight.before, thing, point);
        };
        const std::string ring = fmt::format("the ring on {} at {}{}", flight.said_path, text(shown.hit_point),
                                             ghost ? fmt::format(", shown by its ghost at {}", text(*ghost)) : "");
        const std::string& hider =
            !flight.solid_hider.empty() || !oracle.drawn_things_hide ? flight.solid_hider : flight.drawn_hider;
        if (flight.drawn && ghost) return {Verdict::wrong, ring + " was drawn with its ghost"};
        if (!hider.empty() && flight.drawn) return {Verdict::wrong, fmt::format("{} was drawn over {}", ring, hider)};
        if (!hider.empty() && !ghost) {
            if (!oracle.drawn_things_hide || dots_end_true(flight, hider)) return {Verdict::hidden};
            const std::string touched =
                flight.contacts.empty() ? "touched nothing" : "touched " + flight.contacts.front().name;
            return {Verdict::wrong,
                    fmt::format("{} was hidden by {} with no ghost, so the dots end on it, and the rock {}", ring,
                                hider, touched)};
        }
        if (!flight.over) return {Verdict::wrong, ring + " was never reached"};
        if (!oracle.margin_for_stray && flight.stray_from_path > most_stray && !flight.taken_at) {
            return {Verdict::wrong, fmt::format("{}, and the rock strayed {:.2f} from the path before it touched {}",
                                                ring, flight.stray_from_path, flight.contacts.front().name)};
        }

        std::string happened;
        bool came_true = false, grazing = false;
        if (flight.taken_at) {
            const std::optional<Taker> taker = what_took(*flight.taken_at);
            if (!drawn && taker && !taker->bog) return {Verdict::hidden};
            came_true = taker && (taker->bog ? over_the_bog(*taker->bog, shown.hit_point)
                                             : taker->gadget == gadget_of(flight.said_path));
            happened =
                fmt::format("{} took the rock at {}", taker ? taker->gadget : "something", text(*flight.taken_at));
        } else {
            // A ghost is held to where it stands itself, and to where that had gone with what it lies on.
            const Vec3 marked = ghost ? *ghost : shown.hit_point;
            const std::optional<Vec3> spot =
                ghost ? flight.launch.carried_to(flight.before, flight.said, *ghost) : flight.spot;
            came_true = std::ranges::any_of(flight.contacts, [&](const auto& contact) {
                const auto near = [&](Vec3 place) { return distance(contact.point, place) <= tolerance; };
                return contact.thing == flight.said && (near(marked) || (spot && near(*spot)));
            });
            const auto& first = flight.contacts.front();
            const float off = clearance(shown, first.point);
            grazing = std::abs(off) <= margin;
            happened = fmt::format("the rock touched {} at {}, {:.2f} away and {:.2f} off the path", first.name,
                                   text(first.point), distance(first.point, shown.hit_point), off);
        }
        const std::string told = fmt::format("{}{}, and {}", ring, drawn ? "" : " was not drawn", happened);
        if (!drawn && came_true) return {brushes_a_mouth(shown, margin) ? Verdict::grazing : Verdict::wrong, told};
        if (!drawn) return {Verdict::hidden};
        if (came_true) return {Verdict::truthful};
        const auto moved_under = [&](const auto& contact) { return moved(contact.thing, contact.point); };
        if (moved(flight.said, shown.hit_point) || std::ranges::any_of(flight.contacts, moved_under)) {
            return {Verdict::moved, told};
        }
        // The rock met the ring's own thing elsewhere, or passed within a hair of it, on a path that only clips it.
        const bool brushed_it =
            flight.nearest_pass <= margin ||
            std::ranges::any_of(flight.contacts, [&](const auto& c) { return c.thing == flight.said; });
        return {grazing || (brushed_it && only_clips) ? Verdict::grazing : Verdict::wrong,
                fmt::format("{}; it passed {:.2f} from {}, and had strayed {:.2f} from the path", told,
                            flight.nearest_pass, flight.said_path, flight.stray_from_path)};
    }

    /// Whether dots that end on what hides the ring tell the truth: the rock touches that first, or a tube's mouth
    /// takes it, where the dots end.
    static bool dots_end_true(const Flight& flight, const std::string& hider) {
        if (flight.taken_at) {
            const std::optional<Taker> taker = what_took(*flight.taken_at);
            return taker && !taker->bog;
        }
        return std::ranges::any_of(flight.contacts,
                                   [&](const auto& contact) { return gadget_of(contact.name) == gadget_of(hider); });
    }

    Places places_of_bodies() const {
        Places all;
        for (const auto& body : level().object().get_all_in_children<engine::Rigidbody>()) {
            all.poses[&body->object()] = body->object().local_to_world();
        }
        return all;
    }
};

void report(const LevelName& which, const Figures& figures) {
    fmt::print(
        "aim truth: {} shots {} ring {} hidden {} ghost {} truthful {} grazing {} moved {} wrong {} "
        "demoted {}\n",
        which.name, figures.shots, figures.shots - figures[Verdict::no_ring], figures[Verdict::hidden], figures.ghosts,
        figures[Verdict::truthful], figures[Verdict::grazing], figures[Verdict::moved], figures[Verdict::wrong],
        figures.demoted);
    for (const auto& line : figures.grazes) fmt::print("  grazes: {}\n", line);
    for (const auto& line : figures.demotions) fmt::print("  demoted: {}\n", line);
    for (const auto& line : figures.faults) fmt::print("  wrong: {}\n", line);
}

/// Shots that players found the ring to lie about, swept finely: past the corner of core/4's tower of crates, and
/// at the rim of tree/10's tube from the rest place.
std::vector<Block> edges_of(std::string_view level) {
    if (level == "core_4") return {{34, 44, 1, 0.42f, 0.64f, 0.01f}};
    if (level == "tree_10") return {{35, 39, 0.5f, 0.9f, 0.94f, 0.01f}};
    return {};
}

/// Whether the ring's ghost is drawn, and the dotted line's ghost with it.
bool ghost_drawn(const Catapult& catapult) {
    const engine::Object& ring = catapult.hit_sphere->object();
    bool drawn = false;
    for (const auto& drawing : ring.get_all_in_children<engine::Renderer>()) {
        drawn |= &drawing->object() != &ring && drawing->active_and_enabled();
    }
    bool line = false;
    for (const auto& dots : catapult.trajectory_line_renderer->object().get_all_in_children<engine::LineRenderer>()) {
        line |= dots.get() != catapult.trajectory_line_renderer.get() && dots->active_and_enabled() &&
                !dots->points.empty() && dots->points.back() == catapult.trajectory_line_renderer->points.back();
    }
    EXPECT_EQ(drawn, line) << "the ring's ghost and the dots' ghost go together";
    return drawn;
}

TEST_F(AimTruth, TheRingHidesOnlyWhereItCannotTellTheTruth) {
    struct Case {
        const char* what;
        int environment, index;
        float x, aim, power;
        bool drawn, ghost;
        GameDifficulty difficulty = GameDifficulty::Easy;
    };
    const Case cases[] = {
        // Over the basket's back wall, the ring would sit on its target: the rock lands behind it, where the ghost is.
        {"behind the basket's wall", 2, 9, 0, 26, 0.56f, false, true},
        {"in the basket", 2, 9, 0, 29.8f, 0.36f, true, false},
        // Over the star target, the rock lands on the ground behind it.
        {"behind a standing target", 2, 5, 0, 13, 0.6f, false, true},
        // Hard shows no aim at all, not even a ghost.
        {"behind a standing target, in Hard", 2, 5, 0, 13, 0.6f, false, false, GameDifficulty::Hard},
        // The eye sees it between the bars.
        {"behind bars", 0, 3, 0, 10, 0.89f, true, false},
        // A rock falls a little below its path, and may be taken, or bounce off the rim.
        {"on a funnel's rim, by the mouth", 1, 4, 6, 8, 0.75f, false, false},
    };
    for (const auto& [what, environment, index, x, aim, power, drawn, ghost, difficulty] : cases) {
        SCOPED_TRACE(what);
        progress().gameDifficulty = difficulty;
        start_level(environment, index);
        hand().set_stance({.x = x, .aim = aim});
        hand().pull(power);
        run_for(1.5);
        const Catapult& catapult = *Catapult::instance;
        ASSERT_NE(catapult.GetTrajectory().hit_index, -1);
        EXPECT_EQ(catapult.hit_sphere->object().active_in_hierarchy(), difficulty == GameDifficulty::Easy);
        EXPECT_EQ(catapult.hit_sphere->object().get<engine::Renderer>()->active_and_enabled(), drawn);
        EXPECT_EQ(ghost_drawn(catapult), ghost);
        hand().pull(0);
        run_for(1);
    }
}

/// The dots' ghost goes with the ring: a rock unloaded under a ghost leaves the line, and no ring to ghost.
TEST_F(AimTruth, TheDotsGhostGoesWithTheRing) {
    start_level(2, 5);
    hand().set_stance({.aim = 13});
    hand().pull(0.6f);
    run_for(1.5);
    Catapult& catapult = *Catapult::instance;
    const AimLine& aim = *catapult.trajectory_line_renderer->object().get<AimLine>();
    const auto& ghost_line = aim.ghost_line;
    ASSERT_TRUE(ghost_drawn(catapult));
    // The line's shadow lies flat beneath it: from behind, it tells how far the shot goes.
    const auto& line = catapult.trajectory_line_renderer->points;
    ASSERT_TRUE(aim.shadow->active_and_enabled());
    ASSERT_EQ(aim.shadow->points.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_TRUE(support::near(aim.shadow->points[i], {line[i].x, aim.shadow_height, line[i].z})) << i;
    }
    catapult.UnloadBallRock();
    run_for(0.5);
    ASSERT_TRUE(catapult.trajectory_line_renderer->active_and_enabled());
    EXPECT_FALSE(catapult.hit_sphere->object().active_in_hierarchy());
    EXPECT_FALSE(ghost_line->active_and_enabled());
}

/// The ghost keeps the ring's rules: after a move it waits, as the ring does, until the aim has settled, and by a
/// tube's mouth, where the rock may be taken or not, neither shows. On tree/6: over its star target, and at its tube's
/// mouth.
TEST_F(AimTruth, TheGhostWaitsForTheAimAndKeepsAwayFromAMouth) {
    const auto ring_drawn = [] {
        const engine::Object& ring = Catapult::instance->hit_sphere->object();
        return ring.active_in_hierarchy() && ring.get<engine::Renderer>()->enabled();
    };
    start_level(2, 5);
    hand().set_stance({.aim = -30});
    hand().pull(0.3f);
    run_for(1.5);
    // Turned and pulled further in one go, as a child does.
    hand().set_stance({.aim = 13});
    hand().pull(0.6f);
    int unsettled = 0;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        if (Catapult::instance->aim_settled()) continue;
        ++unsettled;
        EXPECT_FALSE(ghost_drawn(*Catapult::instance)) << "frame " << frame << ", before the aim has settled";
    }
    EXPECT_GT(unsettled, 0) << "the pull should unsettle the aim for a while";
    EXPECT_TRUE(ghost_drawn(*Catapult::instance)) << "once settled over the target, the ghost shows";
    EXPECT_FALSE(ring_drawn());

    // The star target opens the bars before the tube's mouth; then the dots run into it.
    hand().set_stance({.aim = 21});
    hand().pull(0.4f);
    run_for(1.5);
    hand().let_go(0.2);
    run_for(6);
    hand().set_stance({.aim = 41});
    hand().pull(0.54f);
    run_for(1.5);
    EXPECT_FALSE(ring_drawn()) << "by the tube's mouth";
    EXPECT_FALSE(ghost_drawn(*Catapult::instance)) << "by the tube's mouth";

    // The dots end where the rock first meets the mouth's sphere, which sits off the middle of its holder.
    const std::vector<Vec3>& dots = Catapult::instance->trajectory_line_renderer->points;
    ASSERT_GE(dots.size(), 2u);
    std::optional<engine::Bounds> mouth;
    for (const auto& tube : engine::find_components<Tube>()) {
        const engine::Bounds throat = tube->trigger_tracker->object().get<engine::Collider>()->bounds();
        if (!mouth || distance(dots.back(), throat.center) < distance(dots.back(), mouth->center)) mouth = throat;
    }
    ASSERT_TRUE(mouth);
    const float reach = mouth->size.x / 2 + Catapult::instance->GetTrajectory().sphere_radius;
    EXPECT_LT(distance(dots.back(), mouth->center), reach) << "the last dot is in the mouth";
    for (std::size_t i = 0; i + 1 < dots.size(); ++i) EXPECT_GE(distance(dots[i], mouth->center), reach) << i;
}

/// Where the ring's place is hidden behind what the rock flies past, its ghost stands where the rock first meets
/// something: the players' shots over tree/6's target and its clock, and over the finale's basket wall.
TEST_F(AimTruth, TheGhostStandsWhereTheRockFirstMeetsSomething) {
    const auto levels = every_level();
    const struct {
        const char* level;
        Shot shot;
    } cases[] = {{"tree_6", {0, 0, 13, 0.6f}}, {"tree_6", {0, 0, -23, 0.48f}}, {"tree_10", {0, 0, 26, 0.56f}}};
    for (const auto& [level, shot] : cases) {
        SCOPED_TRACE(fmt::format("{} shoot {:g} {:.2f}", level, shot.aim, shot.power));
        const auto flown = fly(*std::ranges::find(levels, level, &LevelName::name), shot);
        ASSERT_TRUE(std::holds_alternative<Flight>(flown)) << std::get<Outcome>(flown).said;
        const Flight& flight = std::get<Flight>(flown);
        EXPECT_FALSE(flight.drawn);
        EXPECT_TRUE(flight.ghost_at.has_value());
        const Outcome outcome = judge(flight, present_oracle);
        EXPECT_EQ(outcome.verdict, Verdict::truthful) << verdict_name(outcome.verdict) << ": " << outcome.said;
    }
}

/// The drawn triangles of renderers, in the world.
std::vector<std::array<Vec3, 3>> triangles_of(const std::vector<engine::Ref<engine::MeshRenderer>>& drawings) {
    std::vector<std::array<Vec3, 3>> all;
    for (const auto& drawing : drawings) {
        if (!drawing->active_and_enabled() || !drawing->mesh) continue;
        const engine::Mat4 pose = drawing->object().local_to_world();
        const std::vector<Vec3>& corners = drawing->mesh->positions();
        const engine::Mesh::Indices triangles = drawing->mesh->triangles();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            all.push_back({pose.transform_point(corners[triangles[i]]), pose.transform_point(corners[triangles[i + 1]]),
                           pose.transform_point(corners[triangles[i + 2]])});
        }
    }
    return all;
}

/// The nearest share of the way from an eye to a point at which it crosses one of the triangles, short of the point
/// itself; none when it crosses none.
std::optional<float> first_crossing(Vec3 eye, Vec3 point, const std::vector<std::array<Vec3, 3>>& triangles) {
    constexpr float at_the_point = 0.999f;
    std::optional<float> first;
    for (const auto& [a, b, c] : triangles) {
        const auto share = crossing(eye, point, a, b, c);
        if (share && *share < at_the_point && (!first || *share < *first)) first = share;
    }
    return first;
}

/// The power meter, from every corner and side of the board, aimed across the level and pulled weakly and hard: no
/// line of sight to the catapult, its rock or the ring crosses it before the catapult itself. Stood up through the
/// bucket, or upright before the level, it would.
TEST_F(AimTruth, TheMeterHidesNeitherTheCatapultNorTheRing) {
    struct Case {
        int environment, index;
        Place place;
        float aim, power;
    };
    std::vector<Case> cases{{1, 8, {}, 22, 0.26f}};  // The player's shot at core/9, whose ring the meter stood over.
    for (const int index : {6, 8}) {
        for (const float x : {-14.0f, 0.0f, 14.0f}) {
            for (const float z : {-10.0f, 0.0f, 10.0f}) {
                for (const float aim : {-40.0f, 0.0f, 40.0f}) {
                    for (const float power : {0.3f, 0.9f}) cases.push_back({1, index, {x, z}, aim, power});
                }
            }
        }
    }
    for (const float aim : {-30.0f, 0.0f, 30.0f}) cases.push_back({2, 2, {}, aim, 0.6f});  // tree/3

    int points_seen = 0, rings_seen = 0;
    for (const auto& [environment, index, place, aim, power] : cases) {
        start_level(environment, index);
        hand().set_stance({.x = place.x, .z = place.z, .aim = aim});
        hand().pull(power);
        run_for(1.5);
        const Catapult& catapult = *Catapult::instance;
        engine::Ref<engine::Object> meter = catapult.slider;
        while (meter->parent() && meter->parent() != catapult.catapult_base_go) meter = meter->parent();
        const auto meter_triangles = triangles_of(meter->get_all_in_children<engine::MeshRenderer>());
        std::vector<engine::Ref<engine::MeshRenderer>> toy;
        for (const auto& drawing : catapult.object().get_all_in_children<engine::MeshRenderer>()) {
            bool in_meter = false;
            for (engine::Ref<engine::Object> up = drawing->object(); up && !in_meter; up = up->parent())
                in_meter = up == meter;
            if (!in_meter) toy.push_back(drawing);
        }
        const auto toy_triangles = triangles_of(toy);
        ASSERT_FALSE(meter_triangles.empty());
        ASSERT_FALSE(toy_triangles.empty());

        const Vec3 eye = find_catapult_camera()->position();
        const std::string stance = fmt::format("level {}/{} from {:g}:{:g}, shoot {:g} {:.2f}", environment, index + 1,
                                               place.x, place.z, aim, power);
        // Each corner of the toy's triangles and each middle: what the eye sees of it, the toy's own near side in
        // front of its far one.
        std::map<std::string, int> hidden;
        for (const auto& drawing : toy) {
            for (const auto& [a, b, c] : triangles_of({drawing})) {
                for (const Vec3 point : {a, b, c, (a + b + c) / 3}) {
                    ++points_seen;
                    const auto meter_at = first_crossing(eye, point, meter_triangles);
                    if (!meter_at) continue;
                    const auto toy_at = first_crossing(eye, point, toy_triangles);
                    if (!toy_at || *meter_at < *toy_at) ++hidden[drawing->object().path()];
                }
            }
        }
        for (const auto& [part, points] : hidden) {
            ADD_FAILURE() << stance << ": the meter stands before " << points << " points of " << part;
        }
        const auto& ring = catapult.hit_sphere->object();
        if (catapult.GetTrajectory().hit_index != -1 && ring.active_in_hierarchy()) {
            ++rings_seen;
            EXPECT_FALSE(first_crossing(eye, ring.position(), meter_triangles).has_value())
                << stance << ": the meter hides the ring";
        }
        hand().pull(0);
        run_for(1);
    }
    EXPECT_GT(rings_seen, static_cast<int>(cases.size()) / 2);
    EXPECT_GT(points_seen, 0);
}

/// A few levels, coarsely: one with a pit, one with tubes, and the finale, whose basket hid the ring.
TEST_F(AimTruth, RocksStrikeWhatTheRingShows) {
    const auto levels = every_level();
    for (const char* name : {"entrance_5", "core_5", "tree_10"}) {
        const auto& which = *std::ranges::find(levels, name, &LevelName::name);
        const Figures figures = sweep(which, {.places = {{}}, .blocks = {{-36, 36, 6, 0.3f, 0.9f, 0.1f}}});
        report(which, figures);
        EXPECT_EQ(figures[Verdict::wrong], 0) << name;
        EXPECT_LE(figures[Verdict::grazing] * 20, figures.shots) << name;
    }
    for (const char* name : {"core_4", "tree_10"}) {
        const auto& which = *std::ranges::find(levels, name, &LevelName::name);
        std::vector<Block> coarsely = edges_of(name);
        for (Block& block : coarsely) block.power_step *= 2;
        const Figures figures = sweep(which, {.places = {{}}, .blocks = coarsely});
        report(which, figures);
        EXPECT_EQ(figures[Verdict::wrong], 0) << name;
    }
}

/// The levels that the full sweep is asked for, by the names that it gives them, in NUBO_AIM_LEVELS: separated by
/// commas, or "all". Without it the sweep is left out: it takes an hour, and tools/check_aim.py runs it.
std::vector<LevelName> levels_asked_for() {
    const char* asked = std::getenv("NUBO_AIM_LEVELS");
    if (!asked) return {};
    const std::string names = fmt::format(",{},", asked);
    std::vector<LevelName> levels = every_level();
    if (names == ",all,") return levels;
    std::erase_if(levels, [&](const LevelName& level) {
        return names.find(fmt::format(",{},", level.name)) == std::string::npos;
    });
    return levels;
}

/// The middle of the board, 6 to either side, and the places that NUBO_AIM_PLACES adds, such as "-8:0,8:0": where a
/// level's solutions stand the toy, x and z.
std::vector<Place> places_asked_for() {
    std::vector<Place> places{{-6, 0}, {0, 0}, {6, 0}};
    const char* asked = std::getenv("NUBO_AIM_PLACES");
    std::istringstream list(asked ? asked : "");
    for (std::string item; std::getline(list, item, ',');) {
        Place place;
        char colon = 0;
        std::istringstream(item) >> place.x >> colon >> place.z;
        if (colon != ':') throw std::invalid_argument("NUBO_AIM_PLACES takes X:Z, separated by commas: " + item);
        const auto same = [&](const Place& other) { return other.x == place.x && other.z == place.z; };
        if (std::ranges::none_of(places, same)) places.push_back(place);
    }
    return places;
}

/// The shots of a level's solutions, in NUBO_AIM_SHOTS, such as "41.2:0.57,-33:0.4": each is swept with a child's
/// slip about it, 2 degrees and 0.05 of power either way, since some aim wider or pull harder than the grid goes.
std::vector<Block> slips_about_shots_asked_for() {
    constexpr float slip_deg = 2, slip_power = 0.05f, weakest = 0.2f, strongest = 1;
    std::vector<Block> blocks;
    const char* asked = std::getenv("NUBO_AIM_SHOTS");
    std::istringstream list(asked ? asked : "");
    for (std::string item; std::getline(list, item, ',');) {
        float aim = 0, power = 0;
        char colon = 0;
        std::istringstream(item) >> aim >> colon >> power;
        if (colon != ':') throw std::invalid_argument("NUBO_AIM_SHOTS takes AIM:POWER, separated by commas: " + item);
        blocks.push_back({aim - slip_deg, aim + slip_deg, 1, std::max(weakest, power - slip_power),
                          std::min(strongest, power + slip_power), 0.025f});
    }
    return blocks;
}

/// Every level asked for, shot over from the middle, both sides and where its solutions stand, at every other degree
/// and 0.02 of power, about each shot of its solutions, and finely where players found the ring to lie.
class EveryShot : public AimTruth, public testing::WithParamInterface<LevelName> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryShot);

TEST_P(EveryShot, StrikesWhatTheRingShows) {
    // With NUBO_AIM_SLIPS_ONLY, only about the solutions' shots: what a change of a level's solution asks for.
    std::vector<Block> blocks;
    if (!std::getenv("NUBO_AIM_SLIPS_ONLY")) {
        blocks.push_back({-40, 40, 2, 0.25f, 0.95f, 0.02f});
        std::ranges::copy(edges_of(GetParam().name), std::back_inserter(blocks));
    }
    std::ranges::copy(slips_about_shots_asked_for(), std::back_inserter(blocks));
    const Figures figures = sweep(GetParam(), {.places = places_asked_for(), .blocks = blocks});
    report(GetParam(), figures);
    EXPECT_EQ(figures[Verdict::wrong], 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShot, testing::ValuesIn(levels_asked_for()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
