/*
 * Wraps Box2D so that contact handlers run after a step, not inside it, and may therefore create
 * and destroy bodies. While the world steps, its listener queues contacts as handles; step then
 * replays them to both sides. A Body owns its Box2D body, which points back to it through the user
 * data, and it must go before its PhysicsWorld does.
 */
#include "platform/engine/physics.h"

#include <box2d/box2d.h>

#include "platform/engine/scheduler.h"

namespace ew {
namespace {

Body& bodyOf(b2Body* body) {
    return *reinterpret_cast<Body*>(body->GetUserData().pointer);
}

b2BodyType typeOf(BodyPlan::Kind kind) {
    switch (kind) {
        case BodyPlan::Kind::Moving: return b2_dynamicBody;
        case BodyPlan::Kind::Wall: return b2_staticBody;
        // Box2D makes no contact between two bodies that are not dynamic, so a trigger notices
        // moving bodies, but no walls or other triggers.
        case BodyPlan::Kind::Trigger: return b2_kinematicBody;
    }
    return b2_staticBody;
}

}  // namespace

struct PhysicsWorld::State : b2ContactListener {
    struct Contact {
        Handle<Body> a;
        Handle<Body> b;
        bool began;
    };

    b2World world{{0, 0}};
    std::vector<Contact> contacts;

    void BeginContact(b2Contact* contact) override { note(*contact, true); }
    void EndContact(b2Contact* contact) override { note(*contact, false); }

    void note(b2Contact& contact, bool began) {
        // Outside a step, a contact ends only because one of its bodies is being destroyed.
        if (!world.IsLocked()) return;
        contacts.push_back({bodyOf(contact.GetFixtureA()->GetBody()), bodyOf(contact.GetFixtureB()->GetBody()), began});
    }
};

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {
    state_->world.SetContactListener(state_.get());
    // Moving a body with setPosition does not wake it, so a sleeping one could miss its contacts.
    state_->world.SetAllowSleeping(false);
    // Nothing here is fast enough to cross a wall in one step.
    state_->world.SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step() {
    state_->contacts.clear();
    state_->world.Step(Scheduler::kFixedStep, 4, 2);
    const auto tell = [](const Handle<Body>& body, const Handle<Body>& other, bool began) {
        // An earlier handler of this replay may have destroyed either body, which empties its
        // handle.
        if (!body || !other) return;
        // A copy, since the handler may destroy the body that holds it.
        if (const auto handler = began ? body->onEnter : body->onExit) handler(*other);
    };
    // Handlers cannot disturb this loop: contacts ended by destroying a body now are not noted, as
    // the world is unlocked.
    for (const State::Contact& contact : state_->contacts) {
        tell(contact.a, contact.b, contact.began);
        tell(contact.b, contact.a, contact.began);
    }
}

Body::Body(PhysicsWorld& world, const BodyPlan& plan) : world_(world), plan_(plan) {
    b2BodyDef definition;
    definition.type = typeOf(plan.kind);
    definition.position = {plan.position.x, plan.position.y};
    definition.fixedRotation = true;
    definition.linearDamping = plan.damping;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.state_->world.CreateBody(&definition);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (plan.radius > 0) {
        circle.m_radius = plan.radius;
        fixture.shape = &circle;
    } else {
        // Box2D takes half sizes: a wall of 4 by 2 is passed as 2 by 1.
        box.SetAsBox(plan.size.x / 2, plan.size.y / 2);
        fixture.shape = &box;
    }
    fixture.friction = 0;
    fixture.isSensor = plan.kind == BodyPlan::Kind::Trigger;
    // Two bodies meet only if the mask of each holds the layer of the other.
    fixture.filter.categoryBits = layers({plan.layer});
    fixture.filter.maskBits = plan.meets;
    body_->CreateFixture(&fixture);

    const b2MassData mass{plan.mass, {0, 0}, 0};
    // Comes after the fixture, to set the mass directly and not by density. Box2D ignores it for
    // bodies that are not dynamic.
    body_->SetMassData(&mass);
}

Body::~Body() {
    // Partners in contact get no onExit for this.
    world_.state_->world.DestroyBody(body_);
}

Vec2 Body::position() const {
    return {body_->GetPosition().x, body_->GetPosition().y};
}

void Body::setPosition(Vec2 position) {
    body_->SetTransform({position.x, position.y}, 0);
}

Vec2 Body::velocity() const {
    return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
}

void Body::setVelocity(Vec2 velocity) {
    body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Body::applyImpulse(Vec2 impulse) {
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

std::vector<Handle<Body>> Body::touching() const {
    std::vector<Handle<Body>> others;
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        // The list also holds pairs whose bounds overlap but whose shapes do not touch.
        if (edge->contact->IsTouching()) others.emplace_back(bodyOf(edge->other));
    }
    return others;
}

}  // namespace ew
