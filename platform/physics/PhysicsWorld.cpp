#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/core/EngineInternal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"

using namespace engine_detail;

void PhysicsWorld::AfterFixedUpdate() {
    DetectTriggers();
    DetectTriggers2D();
}

void PhysicsWorld::RegisterCollider(Collider* c) {
    colliders_.Add(c);
}

void PhysicsWorld::UnregisterCollider(Collider* c) {
    if (!colliders_.Remove(c)) return;
    grid_.Remove(c);
    contacts_.Forget(c);
}

void PhysicsWorld::RegisterCollider2D(Collider2D* c) {
    colliders2D_.Add(c);
}

void PhysicsWorld::UnregisterCollider2D(Collider2D* c) {
    if (colliders2D_.Remove(c)) contacts2D_.Forget(c);
}

namespace {
// Sends a contact to the components of the collider's object and of its body's object.
template <class C, class F>
void NotifyContact(C* self, Component* body, F&& call) {
    auto send = [&](SceneObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* comp = o.components()[i].get();
            if (comp->isActiveAndEnabled()) call(comp);
        }
    };
    send(self->gameObject());
    if (body && &body->gameObject() != &self->gameObject()) send(body->gameObject());
}

// One physics step of contacts for one kind of collider (3D volumes or UI-space areas).
// `pairs(touch)` calls touch(a, b, aBody, bBody) for each pair that overlaps in this step, in
// the order their enter calls go out. A contact keeps the orientation it began with, so its exit
// calls come in the same order as its enter calls.
template <class C, class PairsFn, class EnterFn, class ExitFn>
void StepContacts(ContactBook<C>& contacts, PairsFn pairs, EnterFn enter, ExitFn exit) {
    contacts.BeginStep();
    std::vector<std::tuple<Ref<C>, Ref<C>, Component*, Component*>> began;
    pairs([&](C* a, C* b, Component* aBody, Component* bBody) {
        if (contacts.Touch(a, b)) began.emplace_back(a, b, aBody, bBody);
    });
    // Every side of a contact is still registered here (the departed went in BeginStep), and
    // nothing has changed since the pairs were found.
    std::vector<std::pair<Ref<C>, Ref<C>>> ended;
    contacts.EndStep([](C* c) { return c->isActiveAndEnabled(); },
                     [&](C* a, C* b) { ended.emplace_back(a, b); });
    // Calls go out after the contact lists are settled; a call may hide or destroy either side.
    // Named references, not structured bindings: lambdas may not capture those before clang 16,
    // and the browser build's compiler is clang 14.
    for (auto& contact : began) {
        const Ref<C>& a = std::get<0>(contact);
        const Ref<C>& b = std::get<1>(contact);
        Component* ab = std::get<2>(contact);
        Component* bb = std::get<3>(contact);
        if (a && b) NotifyContact(a.get(), ab, [&](Component* comp) { enter(comp, *b.get()); });
        if (a && b) NotifyContact(b.get(), bb, [&](Component* comp) { enter(comp, *a.get()); });
    }
    for (auto& contact : ended) {
        const Ref<C>& a = contact.first;
        const Ref<C>& b = contact.second;
        if (a && b)
            NotifyContact(a.get(), a->attachedRigidbody(),
                          [&](Component* comp) { exit(comp, *b.get()); });
        if (a && b)
            NotifyContact(b.get(), b->attachedRigidbody(),
                          [&](Component* comp) { exit(comp, *a.get()); });
    }
}

}  // namespace

// What a step reads of a collider without a body: the part from its trigger flag through what
// the grid keeps on it to the shape's sizes after it.
void PhysicsWorld::PrefetchCollider(const Collider& c) {
    const char* from = reinterpret_cast<const char*>(&c.isTrigger);
    // About 100 bytes, so up to three cache lines.
    __builtin_prefetch(from);
    __builtin_prefetch(from + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(&c.filing_ + 1) + 12);
}
// Its transform, once the collider is at hand (before its first step the grid has not kept it).
void PhysicsWorld::PrefetchTransform(const Collider& c) {
    if (c.filing_.transform) __builtin_prefetch(c.filing_.transform);
}

namespace {

bool Near(const TriggerGrid::Sphere& a, const TriggerGrid::Sphere& b) {
    const float rr = a.r + b.r;
    return (a.c - b.c).SqrMagnitude() <= rr * rr;
}
}  // namespace

void PhysicsWorld::DetectTriggers() {
    colliders_.CompactIfSparse();
    if (colliders_.empty() && contacts_.empty()) return;
    // The shown colliders with a body, in registration order; the others are kept in the grid,
    // filed again only when they moved.
    bodies_.clear();
    // Which colliders have a body changes only with the engine's structure: one read serves all.
    unsigned long structure = 0;
    bool structureRead = false;
    const std::vector<Collider*>& all = colliders_.all();
    for (size_t i = 0; i < all.size(); ++i) {
        // Thousands of colliders each cost a few reads from memory: the next ones are asked for
        // ahead, the collider itself and then, once it is at hand, its transform.
        if (i + 8 < all.size() && all[i + 8]) PrefetchCollider(*all[i + 8]);
        if (i + 4 < all.size() && all[i + 4]) PrefetchTransform(*all[i + 4]);
        Collider* c = all[i];
        if (!c) continue;
        if (!structureRead) {
            structure = c->engine().structureVersion_;
            structureRead = true;
        }
        if (Rigidbody* body = c->BodyAt(structure)) {
            grid_.Remove(c);
            if (c->isActiveAndEnabled()) bodies_.push_back({c, body, TriggerGrid::BoundsOf(*c)});
        } else {
            grid_.Update(c);
        }
    }
    StepContacts<Collider>(
        contacts_,
        [this](auto touch) {
            // Each body against what is near it and against the other bodies, in registration
            // order, as if every shown collider were tried in turn.
            for (const Moving& a : bodies_) {
                near_.clear();
                grid_.Query(a.bounds, nearby_);
                for (Collider* c : nearby_)
                    if (c->isActiveAndEnabled())
                        near_.push_back({c, nullptr, c->placement_.bounds});
                nearby_.clear();
                for (const Moving& b : bodies_)
                    // Colliders of one body never touch; body-body pairs are tried once.
                    if (b.body != a.body && !(b.c < a.c)) near_.push_back(b);
                std::sort(near_.begin(), near_.end(),
                          [](const Moving& x, const Moving& y) { return x.c->slot_ < y.c->slot_; });
                for (const Moving& b : near_) {
                    if (!a.c->isTrigger && !b.c->isTrigger) continue;
                    if (!Near(a.bounds, b.bounds) || !CollidersOverlap(*a.c, *b.c)) continue;
                    touch(a.c, b.c, a.body, b.body);
                }
            }
        },
        [](Component* comp, Collider& other) {
            Guarded(comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
        },
        [](Component* comp, Collider& other) {
            Guarded(comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); });
        });
}

void PhysicsWorld::DetectTriggers2D() {
    colliders2D_.CompactIfSparse();
    if (colliders2D_.empty() && contacts2D_.empty()) return;
    // UI-space areas are few: every shown one with a body is tried against every shown one.
    struct Live {
        Collider2D* c;
        Rigidbody2D* body;
        Rect rect;
    };
    static thread_local std::vector<Live> live;  // reused: no allocation per physics step
    live.clear();
    for (Collider2D* c : colliders2D_.all())
        if (c && c->isActiveAndEnabled())
            live.push_back({c, c->attachedRigidbody(), c->WorldRect()});
    StepContacts<Collider2D>(
        contacts2D_,
        [](auto touch) {
            for (auto& a : live) {
                if (!a.body) continue;
                for (auto& b : live) {
                    if (&a == &b || b.body == a.body) continue;
                    if (b.body && b.c < a.c) continue;  // body-body pairs once
                    if (!a.c->isTrigger && !b.c->isTrigger) continue;
                    if (a.rect.Overlaps(b.rect)) touch(a.c, b.c, a.body, b.body);
                }
            }
        },
        [](Component* comp, Collider2D& other) {
            Guarded(comp, "OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); });
        },
        [](Component* comp, Collider2D& other) {
            Guarded(comp, "OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); });
        });
}
