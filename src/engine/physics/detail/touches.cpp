/*
 * Gathers the pairs of colliders that meet during a physics step and tells their objects when a
 * meeting begins, goes on or ends. AddContact and AddOverlapsOf append to `found`, Dispatch has
 * TakeMerged sort it into one entry per pair, then compares that list with `ongoing`, the pairs
 * kept from the last call. Both lists are in key order, which the binary searches rely on. Report
 * then speaks to each side of a pair through Tell.
 */
#include "engine/physics/detail/touches.h"

namespace cubeburst {
namespace {

// By phase
constexpr std::array kContactHooks{Hook::ContactBegin, Hook::ContactStay, Hook::ContactEnd};
constexpr std::array kTriggerHooks{Hook::TriggerBegin, Hook::TriggerStay, Hook::TriggerEnd};
constexpr std::array kContactCalls{&Component::OnContactBegin, &Component::OnContactStay,
                                   &Component::OnContactEnd};
constexpr std::array kTriggerCalls{&Component::OnTriggerBegin, &Component::OnTriggerStay,
                                   &Component::OnTriggerEnd};

Object& BodyObject(const ColliderProxy& proxy) {
    return proxy.body ? proxy.body->body.object() : proxy.collider.object();
}

bool Listens(const ColliderProxy& proxy, const std::array<Hook, 3>& hooks) {
    const Object& own = proxy.collider.object();
    const Object& body = BodyObject(proxy);
    // One listener for any phase is enough. The body's object is asked only when it is not the
    // collider's own, since Tell notifies both.
    return std::ranges::any_of(hooks, [&](Hook hook) {
        return own.Listens(hook) || (&body != &own && body.Listens(hook));
    });
}

bool IsRunning(const Ref<Collider>& collider) {
    return collider && collider->IsRunning();
}

} // namespace

bool Touches::HasContactListener(const ColliderProxy& a, const ColliderProxy& b) {
    return Listens(a, kContactHooks) || Listens(b, kContactHooks);
}

Touches::Touch& Touches::Add(const ColliderProxy& a, const ColliderProxy& b, bool isTrigger) {
    // The lower id always comes first, so a pair has one key whichever way round it is reported:
    // ids 7 and 3 both ways give (3, 7). Only the latest entry is compared here; repeats further
    // back are joined by TakeMerged.
    if (a.id > b.id) return Add(b, a, isTrigger);
    const std::tuple key(a.id, b.id, isTrigger);
    if (found.empty() || found.back().key != key) {
        found.push_back({key, {&a.collider, &BodyObject(a)}, {&b.collider, &BodyObject(b)}, {}});
    }
    return found.back();
}

void Touches::AddContact(const ColliderProxy& a, const ColliderProxy& b, ContactPoint point) {
    // Add will swap the two, so the normal is turned to keep pointing towards whichever becomes
    // the first side.
    if (a.id > b.id) point.normal = -point.normal;
    Add(a, b, false).points.push_back(point);
}

void Touches::AddOverlapsOf(const ColliderProxy& trigger, const Space& space) {
    const LayerMask partners = space.layers.PartnersOf(trigger.layer);
    const bool listens = Listens(trigger, kTriggerHooks);
    for (const Piece& volume : trigger.pieces) {
        const auto visit = [&](const Piece& piece) {
            const ColliderProxy& other = *piece.owner;
            if (!partners.Has(other.layer) || &BodyObject(other) == &BodyObject(trigger)) return;
            // Two triggers would otherwise report each other twice. This relies on the call being
            // made for both of them.
            if (other.isTrigger && other.id < trigger.id) return; // the other one found this pair
            if (!volume.bounds.Intersects(piece.bounds)) return;
            // The exact overlap test comes last, after the cheap checks and only if someone would
            // hear of the result.
            if ((listens || Listens(other, kTriggerHooks)) && Overlap(piece.convex, volume.convex))
                Add(trigger, other, true);
        };
        space.mobile.ForEachIn(volume.bounds, visit);
        // Two fixed colliders are never paired: a fixed trigger looks only among the mobile
        // pieces.
        if (trigger.isMobile) space.fixed.ForEachIn(volume.bounds, visit);
    }
}

std::vector<Touches::Touch> Touches::TakeMerged() {
    // A stable sort keeps the points of one pair in the order in which they were added.
    std::ranges::stable_sort(found, {}, &Touch::key);
    std::vector<Touch> merged;
    merged.reserve(found.size());
    for (Touch& touch : found) {
        if (merged.empty() || merged.back().key != touch.key) {
            merged.push_back(std::move(touch));
        } else {
            std::ranges::copy(touch.points, std::back_inserter(merged.back().points));
        }
    }
    found.clear();
    return merged;
}

void Touches::Dispatch() {
    // The hooks run on local lists, so whatever they add to `found` waits for the next call.
    const std::vector<Touch> before = std::exchange(ongoing, {});
    std::vector<Touch> now = TakeMerged();
    const auto holds = [](const std::vector<Touch>& touches, const Touch& touch) {
        return std::ranges::binary_search(touches, touch.key, {}, &Touch::key);
    };
    // Ends come first, so that stepping from one volume into the next leaves the second in charge.
    for (const Touch& touch : before) {
        if (!holds(now, touch)) Report(touch, Phase::End);
    }
    for (Touch& touch : now) {
        const bool isNew = !holds(before, touch);
        // An earlier hook of this step may have switched one of them off.
        const bool counts = IsRunning(touch.first.collider) && IsRunning(touch.second.collider);
        if (counts) Report(touch, isNew ? Phase::Begin : Phase::Stay);
        // A new pair that was not announced is dropped, so it gets no End and can still begin
        // later. A known pair is kept even if one side is off, so that its End is sent once it is
        // no longer found. Moving in key order keeps `ongoing` sorted.
        if (counts || !isNew) ongoing.push_back(std::move(touch));
    }
}

void Touches::Report(const Touch& touch, Phase phase) {
    // Whatever the first side does on hearing it, the second is told too: an arrow that vanishes on
    // impact has still hit.
    const bool firstRuns = IsRunning(touch.first.collider);
    const bool secondRuns = IsRunning(touch.second.collider);

    const bool isTrigger = std::get<bool>(touch.key);
    std::vector<ContactPoint> points;
    // An End carries no points.
    if (phase != Phase::End) points = touch.points;
    if (firstRuns) Tell(touch.first, touch.second, isTrigger, phase, points);
    // Stored normals point towards the first side, and each listener should see them pointing
    // towards itself.
    for (ContactPoint& point : points) point.normal = -point.normal;
    if (secondRuns) Tell(touch.second, touch.first, isTrigger, phase, std::move(points));
}

void Touches::Tell(const Side& own, const Side& other, bool isTrigger, Phase phase,
                   std::vector<ContactPoint> points) {
    // Hooks told earlier may have destroyed either side, even after Report looked at them.
    if (!own.collider || !other.collider || !other.bodyObject) return;
    // Begin, Stay and End become 0, 1 and 2, so the hook and call tables must keep the order of
    // Phase.
    const auto index = static_cast<std::size_t>(phase);
    const Hook hook = (isTrigger ? kTriggerHooks : kContactHooks)[index];
    const Contact contact{*own.collider, *other.collider, *other.bodyObject, std::move(points)};
    const auto call = [&](Component& listener) {
        if (isTrigger) {
            (listener.*kTriggerCalls[index])(contact.other);
        } else {
            (listener.*kContactCalls[index])(contact);
        }
    };
    Object& object = contact.own.object();
    if (object.Listens(hook)) object.Notify(hook, call);
    if (own.bodyObject && own.bodyObject != &object) own.bodyObject->Notify(hook, call);
}

} // namespace cubeburst
