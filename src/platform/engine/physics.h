#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/handle.h"

class b2Body;

namespace ew {

class Body;

/// A field seen from above: no gravity, no friction, no rotation. It must outlive its bodies.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// Moves everything by one fixed step, and only then tells the bodies of their contacts, so that a handler may
    /// make, move and destroy bodies.
    void step();

private:
    friend class Body;
    struct State;

    std::unique_ptr<State> state_;
};

constexpr std::uint16_t layers(std::initializer_list<int> numbers) {
    unsigned mask = 0;
    for (const int number : numbers) mask |= 1U << number;
    return static_cast<std::uint16_t>(mask);
}

struct BodyPlan {
    enum class Kind {
        Moving,   ///< Follows its velocity, and is stopped by what it meets.
        Wall,     ///< Stands still and stops moving bodies.
        Trigger,  ///< Goes where it is put and only notices moving bodies.
    };

    Kind kind = Kind::Moving;
    Vec2 position;
    float radius = 0;  ///< A circle; at 0, a box of `size`.
    Vec2 size;
    int layer = 0;                 ///< 0 to 15.
    std::uint16_t meets = 0xffff;  ///< Two bodies touch only when each meets the other's layer.
    float mass = 1;
    float damping = 0;
};

class Body : public Tracked {
public:
    Body(PhysicsWorld& world, const BodyPlan& plan);
    ~Body();

    /// Contact with another body began or ended. A body that is destroyed leaves without a word.
    std::function<void(Body& other)> onEnter;
    std::function<void(Body& other)> onExit;

    void setOwner(std::any owner) { owner_ = std::move(owner); }
    /// The pointer given to `setOwner`, or null when that was not a `T*`.
    template <class T>
    T* owner() const {
        T* const* pointer = std::any_cast<T*>(&owner_);
        return pointer ? *pointer : nullptr;
    }

    int layer() const { return plan_.layer; }
    Vec2 position() const;
    void setPosition(Vec2 position);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    void applyImpulse(Vec2 impulse);
    /// The bodies in contact as of the latest step.
    std::vector<Handle<Body>> touching() const;

private:
    PhysicsWorld& world_;
    BodyPlan plan_;
    b2Body* body_;
    std::any owner_;
};

}  // namespace ew
