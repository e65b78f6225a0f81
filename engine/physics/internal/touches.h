#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/internal/fixture.h"

namespace engine::physics {

/// The pairs of fixtures that touch in this step and did in the last, from which follow enter, stay and exit.
class Touches {
public:
    void add_contact(const btPersistentManifold& manifold);
    void add_overlap(Fixture& a, Fixture& b);

    /// Tells both sides of each pair, in the order in which their colliders were enabled, and ends the step.
    void deliver();

private:
    enum Phase { enter, stay, exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    /// As the first of the two sees it.
    struct Touch {
        std::shared_ptr<Fixture> first, second;
        bool overlap = false;
        Vec3 relative_velocity;
        std::array<ContactPoint, MANIFOLD_CACHE_SIZE> points;
        std::array<Vec3, MANIFOLD_CACHE_SIZE> own_positions;  ///< The same points on its own surface.
        std::size_t point_count = 0;

        Touch mirrored() const;
    };

    static Key key_of(const Fixture& a, const Fixture& b) { return std::minmax(a.id, b.id); }
    static void tell(Collider& own, Collider& other, const Touch& touch, Phase phase);

    std::map<Key, Touch> now_, before_;
};

}  // namespace engine::physics
