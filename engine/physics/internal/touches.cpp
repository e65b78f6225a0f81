#include "engine/physics/internal/touches.h"

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/convert.h"
#include "engine/physics/internal/dynamics.h"

namespace engine::physics {
namespace {

template <class Call>
void call_components(Ref<Object> object, Call call) {
    for (int i = 0; object && i < object->component_count(); ++i) {
        Component& component = object->component(i);
        component.guarded([&] { call(component); });
    }
}

/// On the collider's object, and on its body's.
template <class Call>
void call_listeners(const Fixture& fixture, Collider& collider, Call call) {
    const Ref<Object> holder = collider.object();
    call_components(holder, call);
    if (fixture.rigidbody && holder != &fixture.rigidbody->object()) call_components(fixture.rigidbody->object(), call);
}

Vec3 velocity_of(const btCollisionObject& body) { return from_bullet(btRigidBody::upcast(&body)->getLinearVelocity()); }

}  // namespace

void Touches::add_contact(const btPersistentManifold& manifold) {
    const btManifoldPoint& any_point = manifold.getContactPoint(0);
    Fixture& a = Body::of(*manifold.getBody0()).part(any_point.m_index0);
    Fixture& b = Body::of(*manifold.getBody1()).part(any_point.m_index1);
    const Key key = key_of(a, b);
    if (now_.contains(key)) return;

    // Once begun, a contact lasts while the two stay very near, or a block at rest would enter and exit all the time.
    const bool lasting = before_.contains(key);
    Touch touch;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (!lasting && !Dynamics::closes(manifold, point)) continue;
        touch.points[touch.point_count] = {from_bullet(point.m_positionWorldOnB), from_bullet(point.m_normalWorldOnB)};
        touch.own_positions[touch.point_count++] = from_bullet(point.m_positionWorldOnA);
    }
    if (touch.point_count == 0) return;

    touch.first = a.shared_from_this();
    touch.second = b.shared_from_this();
    touch.relative_velocity = velocity_of(*manifold.getBody1()) - velocity_of(*manifold.getBody0());
    now_.emplace(key, a.id < b.id ? std::move(touch) : touch.mirrored());
}

void Touches::add_overlap(Fixture& a, Fixture& b) {
    const Touch touch{.first = a.shared_from_this(), .second = b.shared_from_this(), .overlap = true};
    now_.emplace(key_of(a, b), a.id < b.id ? touch : touch.mirrored());
}

Touches::Touch Touches::Touch::mirrored() const {
    Touch other{.first = second, .second = first, .overlap = overlap, .relative_velocity = -relative_velocity};
    for (; other.point_count < point_count; ++other.point_count) {
        const std::size_t i = other.point_count;
        other.points[i] = {own_positions[i], -points[i].normal};
        other.own_positions[i] = points[i].position;
    }
    return other;
}

void Touches::deliver() {
    // All of a step's touches happened before any callback ran, so each is told, even when the callback of an earlier
    // one disables a collider of a later one: a crate that a rock knocks into its neighbour, and that shatters there,
    // still tells the rock. What was disabled before the step, or is destroyed meanwhile, is told nothing.
    struct Telling {
        const Touch* touch;
        Phase phase;
        Ref<Collider> first, second;
    };
    std::vector<Telling> tellings;
    for (auto& [key, touch] : before_) {
        if (now_.contains(key)) continue;
        touch.point_count = 0;
        tellings.push_back({&touch, exit, touch.first->collider, touch.second->collider});
    }
    for (const auto& [key, touch] : now_) {
        tellings.push_back(
            {&touch, before_.contains(key) ? stay : enter, touch.first->collider, touch.second->collider});
    }
    for (const auto& [touch, phase, first, second] : tellings) {
        if (first && second) tell(*first, *second, *touch, phase);
        if (first && second) tell(*second, *first, touch->mirrored(), phase);
    }
    before_ = std::exchange(now_, {});
}

void Touches::tell(Collider& own, Collider& other, const Touch& touch, Phase phase) {
    static constexpr std::array on_trigger{&Component::on_trigger_enter, &Component::on_trigger_stay,
                                           &Component::on_trigger_exit};
    static constexpr std::array on_collision{&Component::on_collision_enter, &Component::on_collision_stay,
                                             &Component::on_collision_exit};
    if (touch.overlap) {
        call_listeners(*touch.first, own, [&](Component& listener) { (listener.*on_trigger[phase])(other); });
        return;
    }
    const Ref<Rigidbody> other_body = touch.second->rigidbody;
    const Collision collision{own,
                              other,
                              other_body ? other_body->object() : other.object(),
                              other_body,
                              touch.relative_velocity,
                              std::span(touch.points).first(touch.point_count)};
    call_listeners(*touch.first, own, [&](Component& listener) { (listener.*on_collision[phase])(collision); });
}

}  // namespace engine::physics
