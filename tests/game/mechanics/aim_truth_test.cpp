// Fires rocks over whole levels, on the rig and the physics that the game uses, and holds each one's first touch
// against what the aim ring showed when it left.

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/base/clock.h"
#include "engine/base/value.h"
#include "engine/physics/collision.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "game/mechanics/catapult/catapult.h"
#include "game/mechanics/effects/catapult_camera.h"
#include "game/mechanics/gadgets/throwers/sinkhole.h"
#include "game/mechanics/gadgets/throwers/tube.h"
#include "game/mechanics/helpers/force_world_position.h"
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
/// A shot whose ring names another thing, or another face of it, when the rock is this much larger or smaller grazes
/// an edge: the rock's flight can go either way there.
constexpr float edge_margin = 0.1f;
/// Of a hit's normal, in degrees, for a face other than the one the ring showed.
constexpr float other_face_deg = 25;
/// What the rock may touch before the ring's thing has moved, in units.
constexpr float still = 0.05f;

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

/// Shots from each place on the board, over a grid of aims and pulls.
struct Sweep {
    std::vector<float> places;  ///< Centimetres to the right of the middle.
    float widest_aim, aim_step;
    float weakest, strongest, power_step;
};

struct Shot {
    float x, aim, power;
};

enum class Verdict { no_ring, hidden, truthful, grazing, moved, wrong };

struct Outcome {
    Verdict verdict = Verdict::no_ring;
    std::string said;  ///< What happened, for a shot that went wrong.
};

struct Figures {
    int shots = 0;
    std::map<Verdict, int> counts;
    std::vector<std::string> faults, grazes;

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

std::optional<Taker> what_took(Vec3 place) {
    constexpr float mouth_reach = 3;
    for (const auto& tube : engine::find_components<Tube>()) {
        if (distance(tube->object().position(), place) < mouth_reach) return Taker{gadget_of(tube->object().path())};
    }
    for (const auto& pit : engine::find_components<Sinkhole>()) {
        engine::Bounds bog = pit->object().get<engine::Collider>()->bounds();
        bog.size += Vec3::one * 2;  // A rock's width, all round.
        if (bog.contains(place)) return Taker{gadget_of(pit->object().path()), bog};
    }
    return {};
}

/// Whether a ring's place lies over a pit, which swallows the rock a little above the ground that the ring is on.
bool over_the_bog(const engine::Bounds& bog, Vec3 ring) {
    const Vec3 low = bog.min(), high = bog.max();
    return ring.x >= low.x && ring.x <= high.x && ring.z >= low.z && ring.z <= high.z;
}

bool is_rock(const engine::Object& thing) { return static_cast<bool>(thing.get<Ball_Rock>()); }

/// The first thing that hides a point from an eye, looking through rocks; null when nothing does.
const engine::Object* hiding(Vec3 eye, Vec3 point) {
    constexpr float clearance = 0.1f;
    engine::Ray sight{eye, normalized(point - eye)};
    float left = distance(eye, point) - clearance;
    while (left > 0) {
        const auto hit = engine::raycast(sight, left);
        if (!hit) return nullptr;
        if (!is_rock(*owner_of(*hit))) return owner_of(*hit);
        // A ray passes over what it starts inside, so from just within the rock it looks on past it.
        constexpr float step_in = 0.01f;
        sight.origin = hit->point + sight.direction * step_in;
        left -= hit->distance + step_in;
    }
    return nullptr;
}

/// Whether a rock a little larger or smaller would strike another thing, or another face of it.
bool grazes_an_edge(const Trajectory& shown) {
    for (const float change : {-edge_margin, edge_margin}) {
        Trajectory other = shown;
        other.sphere_radius += change;
        other.compute();
        if (other.hit_index == -1 || owner_of(other.raycast_hit_info) != owner_of(shown.raycast_hit_info)) return true;
        const float turn = engine::degrees(
            std::acos(std::clamp(dot(other.raycast_hit_info.normal, shown.raycast_hit_info.normal), -1.0f, 1.0f)));
        if (turn > other_face_deg) return true;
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
        for (const float x : grid.places) {
            for (float aim = -grid.widest_aim; aim <= grid.widest_aim + 1e-3f; aim += grid.aim_step) {
                for (float power = grid.weakest; power <= grid.strongest + 1e-3f; power += grid.power_step) {
                    const Shot shot{x, aim, power};
                    const Outcome outcome = fire(which, shot);
                    ++figures.shots;
                    ++figures.counts[outcome.verdict];
                    const std::string line =
                        fmt::format("{} shoot {:.0f} {:.2f} {:g} 0: {}", which.name, aim, power, x, outcome.said);
                    if (outcome.verdict == Verdict::wrong) figures.faults.push_back(line);
                    if (outcome.verdict == Verdict::grazing) figures.grazes.push_back(line);
                }
            }
        }
        return figures;
    }

    Outcome fire(const LevelName& which, Shot shot) {
        start_level(which.environment, which.index, which.arcade);
        hand().set_stance({.x = shot.x, .aim = shot.aim});
        hand().pull(shot.power);
        run_for(1.5);
        const auto rock = Catapult::instance->object().get_in_children<Ball_Rock>();
        if (!rock) return {Verdict::no_ring, "nothing was loaded"};
        const auto touch = rock->object().add<FirstTouch>();
        const int fired = level().ballsFired;
        hand().let_go(0.2);
        if (!run_until([&] { return level().ballsFired > fired; }, 1)) return {Verdict::wrong, "it did not fire"};

        const Catapult& catapult = *Catapult::instance;
        const Trajectory shown = catapult.GetTrajectory();
        const bool drawn = catapult.hit_sphere->object().get<engine::Renderer>()->active_and_enabled();
        if (shown.hit_index == -1) return {drawn ? Verdict::wrong : Verdict::no_ring, "a ring without a hit"};
        const engine::Object* said = owner_of(shown.raycast_hit_info);
        const engine::Object* hider = hiding(find_catapult_camera()->position(), shown.hit_sphere_pos);
        const bool grazing = grazes_an_edge(shown);
        const Places before = places_of_bodies();

        const bool over = run_until([&] { return touch->over(); }, 6);
        const std::string ring = fmt::format("the ring on {} at {}", said->path(), text(shown.hit_point));
        if (hider) {
            if (drawn) return {Verdict::wrong, fmt::format("{} was drawn over {}", ring, hider->path())};
            return {Verdict::hidden};
        }
        if (!over) return {grazing ? Verdict::grazing : Verdict::wrong, ring + " was never reached"};

        std::string happened;
        bool came_true = false;
        if (touch->taken_at) {
            const std::optional<Taker> taker = what_took(*touch->taken_at);
            if (!drawn && taker && !taker->bog) return {Verdict::hidden};
            came_true = taker && (taker->bog ? over_the_bog(*taker->bog, shown.hit_point)
                                             : taker->gadget == gadget_of(said->path()));
            happened =
                fmt::format("{} took the rock at {}", taker ? taker->gadget : "something", text(*touch->taken_at));
        } else {
            came_true = std::ranges::any_of(touch->contacts, [&](const auto& contact) {
                return contact.thing == said && distance(contact.point, shown.hit_point) <= tolerance;
            });
            const auto& first = touch->contacts.front();
            happened = fmt::format("the rock touched {} at {}, {:.2f} away", first.name, text(first.point),
                                   distance(first.point, shown.hit_point));
        }
        const std::string told = fmt::format("{}{}, and {}", ring, drawn ? "" : " was not drawn", happened);
        if (!drawn) return {came_true ? Verdict::wrong : Verdict::hidden, told};
        if (came_true) return {Verdict::truthful};
        const bool moved = std::ranges::any_of(touch->contacts, [&](const auto& c) { return before.moved(c.thing); });
        if (moved || before.moved(said)) return {Verdict::moved, told};
        return {grazing ? Verdict::grazing : Verdict::wrong, told};
    }

    /// Where every body of the level stands.
    struct Places {
        std::map<const engine::Object*, std::pair<engine::Ref<engine::Object>, Vec3>> places;

        bool moved(const engine::Object* thing) const {
            const auto found = places.find(thing);
            if (found == places.end()) return false;
            const auto& [object, was] = found->second;
            return !object || distance(object->position(), was) > still;
        }
    };

    Places places_of_bodies() const {
        Places all;
        for (const auto& body : level().object().get_all_in_children<engine::Rigidbody>()) {
            all.places[&body->object()] = {body->object(), body->object().position()};
        }
        return all;
    }
};

void report(const LevelName& which, const Figures& figures) {
    fmt::print("aim truth: {} shots {} ring {} hidden {} truthful {} grazing {} moved {} wrong {}\n", which.name,
               figures.shots, figures.shots - figures[Verdict::no_ring], figures[Verdict::hidden],
               figures[Verdict::truthful], figures[Verdict::grazing], figures[Verdict::moved], figures[Verdict::wrong]);
    for (const auto& line : figures.grazes) fmt::print("  grazes: {}\n", line);
    for (const auto& line : figures.faults) fmt::print("  wrong: {}\n", line);
}

TEST_F(AimTruth, TheRingHidesWhereTheBasketHidesIt) {
    // Over the basket's back wall, the ring would sit on its target: the rock lands behind it.
    struct Case {
        float aim, power;
        bool drawn;
    };
    for (const auto [aim, power, drawn] : {Case{26, 0.56f, false}, {29.8f, 0.36f, true}}) {
        SCOPED_TRACE(aim);
        start_level(2, 9);
        hand().set_stance({.aim = aim});
        hand().pull(power);
        run_for(1.5);
        const Catapult& catapult = *Catapult::instance;
        ASSERT_NE(catapult.GetTrajectory().hit_index, -1);
        EXPECT_TRUE(catapult.hit_sphere->object().active_in_hierarchy());
        EXPECT_EQ(catapult.hit_sphere->object().get<engine::Renderer>()->enabled(), drawn);
        hand().pull(0);
        run_for(1);
    }
}

/// A few levels, coarsely: the seen fault of the finale, the first level, and a level of tubes.
TEST_F(AimTruth, RocksStrikeWhatTheRingShows) {
    const auto levels = every_level();
    for (const char* name : {"entrance_1", "core_5", "tree_10"}) {
        const auto& which = *std::ranges::find(levels, name, &LevelName::name);
        const Figures figures = sweep(
            which,
            {.places = {0}, .widest_aim = 36, .aim_step = 6, .weakest = 0.3f, .strongest = 0.9f, .power_step = 0.1f});
        report(which, figures);
        EXPECT_EQ(figures[Verdict::wrong], 0) << name;
        EXPECT_LE(figures[Verdict::grazing] * 20, figures.shots) << name;
    }
}

/// Every level, shot over from the middle and from both sides, at every other degree and 0.02 of power.
class EveryShot : public AimTruth, public testing::WithParamInterface<LevelName> {};

TEST_P(EveryShot, StrikesWhatTheRingShows) {
    const Figures figures = sweep(GetParam(), {.places = {-6, 0, 6},
                                               .widest_aim = 40,
                                               .aim_step = 2,
                                               .weakest = 0.25f,
                                               .strongest = 0.95f,
                                               .power_step = 0.02f});
    report(GetParam(), figures);
    EXPECT_EQ(figures[Verdict::wrong], 0);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Levels, EveryShot, testing::ValuesIn(every_level()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
