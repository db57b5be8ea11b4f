/*
 * Plays a scene by obeying what the screen shows, reading and acting through driver commands.
 * PlayAsGuided repeats Tick until its condition holds or the time runs out. While the game's time
 * runs, a tick obeys the prompts first and then does one thing: fight a foe that closes in, shoot
 * or walk to the arrow's target, or wait. Steering is an `aim` plus a held W, so Fight and WalkTo
 * aim anew on each tick. The held keys, obeyed prompts, last goal and stuck timers outlast a tick
 * and link one to the next.
 */
#include "support/newcomer.h"

#include <regex>

namespace cubeburst {
namespace {

constexpr int kTickFrames = 6;
constexpr double kTick = kTickFrames * Driver::kFrame;
/// How far it first stands off to shoot; it steps nearer while its shots do nothing.
constexpr float kFirstReach = 22;
constexpr float kNearestReach = 1.6f;
constexpr double kPatience = 2;
constexpr double kRetry = 3;
/// A foe that has come this near is dealt with before the way goes on.
constexpr float kThreat = 6;

Vec3 PositionIn(const Value& object) {
    return Decode<Vec3>(object["position"]);
}

std::string WithoutTags(std::string text) {
    static const std::regex tag("<[^>]*>");
    return std::regex_replace(text, tag, "");
}

/// The key that a prompt names as the hints write it, as the driver's `key` takes it.
std::string KeyNamed(std::string shown) {
    // Strips the sentence's punctuation, so "E," and "E." both give "E". The cast is needed
    // because ispunct is undefined for negative char values.
    while (!shown.empty() && std::ispunct(static_cast<unsigned char>(shown.back())))
        shown.pop_back();
    if (shown == "LMB") return "MouseLeft";
    if (shown == "RMB") return "MouseRight";
    return shown;
}

} // namespace

std::string NewcomerTest::ShownScene() {
    const Value found = Drive("find UILoading");
    for (const Value& loading : found["objects"].Items()) {
        if (loading["active"].AsBool()) return "";
    }
    return Drive("status")["scene"].AsText();
}

std::vector<std::string> NewcomerTest::Texts() {
    std::vector<std::string> texts;
    const Value onScreen = Drive("texts");
    for (const Value& text : onScreen["texts"].Items()) texts.push_back(WithoutTags(text.AsText()));
    return texts;
}

void NewcomerTest::Touch(std::string_view control) {
    const Value controls = Drive("controls");
    for (const Value& shown : controls["controls"].Items()) {
        // The text has to match whole, while the path need only end so. The first match is
        // clicked, and no match throws.
        if (shown["text"].AsText() == control || shown["path"].AsText().ends_with(control)) {
            Note(fmt::format("touches {}", control));
            Drive(fmt::format("click {}", shown["id"].AsInt()));
            return;
        }
    }
    throw std::runtime_error(fmt::format("no control '{}' on screen", control));
}

// Steps after each phase, so that press and release fall in different frames. It bypasses `held`
// and therefore suits only keys that Hold does not have down.
void NewcomerTest::TapKey(std::string_view key) {
    for (const char* phase : {"down", "up"}) {
        Drive(fmt::format("key \"{}\" {}", key, phase));
        StepFrames(3);
    }
}

void NewcomerTest::Hold(std::string_view key, bool down) {
    // Sends a command only on a change. A key not yet in the map counts as up, so releasing it
    // sends nothing.
    if (std::exchange(held[std::string(key)], down) != down)
        Drive(fmt::format("key \"{}\" {}", key, down ? "down" : "up"));
}

void NewcomerTest::Note(std::string line) {
    if (log.empty() || log.back() != line) {
        if (std::getenv("NEWCOMER_TRACE")) fmt::print(stderr, "{}\n", line);
        log.push_back(std::move(line));
    }
}

testing::AssertionResult NewcomerTest::PlayAsGuided(const std::function<bool()>& done,
                                                    double maxSeconds) {
    reach = kFirstReach;
    // `played` runs on from earlier calls, which keeps the times in `obeyed` comparable: a call
    // that starts at 40 with a limit of 30 ends at 70.
    for (const double end = played + maxSeconds; played < end; played += kTick) {
        if (done()) {
            // Hold only overwrites entries that exist here, so the map can be walked meanwhile.
            for (const auto& [key, down] : held) Hold(key, false);
            return testing::AssertionSuccess();
        }
        Tick();
    }
    auto failure = testing::AssertionFailure()
                   << "after " << maxSeconds << " s in " << Drive("status")["scene"].AsText()
                   << " at " << testing::PrintToString(Feet()) << ", lately:";
    for (std::size_t line = log.size() > 12 ? log.size() - 12 : 0; line < log.size(); ++line)
        failure << "\n  " << log[line];
    return failure << "\nThe screen says " << testing::PrintToString(Texts());
}

void NewcomerTest::Tick() {
    if (Drive("status")["timeScale"].AsDouble() == 0) {
        // Fallen: the free continue, when it is offered.
        for (const auto& [key, down] : held) Hold(key, false);
        const Value controls = Drive("controls");
        for (const Value& control : controls["controls"].Items()) {
            if (control["path"].AsText().ends_with("Revive/Continue")) {
                Note("takes the free continue");
                Drive(fmt::format("click {}", control["id"].AsInt()));
            }
        }
        return StepFrames(kTickFrames);
    }
    ReadPrompts();

    const std::optional<Seen> target = ArrowTarget();
    // Ids are compared, so a target that merely moves keeps the progress made on it. A new or
    // vanished target resets the reach, releases the right button and taps the key kept for the
    // far end, once.
    if ((target ? std::optional(target->id) : std::nullopt) != goal) {
        goal = target ? std::optional(target->id) : std::nullopt;
        reach = kFirstReach;
        sinceHurt = 0;
        Hold("MouseRight", false);
        if (!atTheFarEnd.empty()) TapKey(std::exchange(atTheFarEnd, ""));
    }

    // A foe that comes at it is fought first, wherever the arrow points.
    const std::vector<Seen> foes = Foes();
    const Seen* threat = nullptr;
    std::map<int, Vec3> places;
    for (const Seen& foe : foes) {
        const Vec3 feet = Feet();
        places[foe.id] = foe.position;
        const auto before = foePlaces.find(foe.id);
        // Both distances are taken from where the player stands now, so its own steps towards a
        // standing foe do not count as the foe coming. A foe not seen on the last tick is not
        // coming yet.
        const bool coming = before != foePlaces.end() &&
                            Distance(foe.position, feet) < Distance(before->second, feet) - 0.01f;
        // A foe already being fought stays the threat within this range even when it stops. Of
        // several, the last in the list wins.
        if (Distance(foe.position, feet) < kThreat && (coming || foe.id == fighting)) threat = &foe;
    }
    foePlaces = std::move(places);
    fighting = threat ? threat->id : 0;
    if (threat) {
        Fight(*threat);
    } else if (target && Shootable(target->id)) {
        Fight(*target);
    } else if (target) {
        WalkTo(*target);
    } else {
        Note("waits for a prompt");
        Hold("W", false);
        StepFrames(kTickFrames);
    }
}

void NewcomerTest::ReadPrompts() {
    static const std::regex press(R"(^Press (\S+?)[,.]? (to|for|,|or)\b.*)");
    static const std::regex hold(R"(^Hold (\S+) to take aim.*)");
    static const std::regex farEnd(R"(^At the far end, press (\S+) .*)");
    for (const std::string& text : Texts()) {
        // A prompt that stays up after a while was not heard, and is done once more.
        if (const auto done = obeyed.find(text);
            done != obeyed.end() && done->second > played - kRetry)
            continue;
        std::smatch match;
        if (text.starts_with("Move the mouse") || text.starts_with("Look around")) {
            Drive("mouse 30 0"); // as long as it is asked to
            continue;
        }
        if (text.starts_with("Walk with") || text.starts_with("Walk on")) {
            Hold("W", true); // a few steps straight on
            StepFrames(70);
            Hold("W", false);
        } else if (std::regex_match(text, match, press)) {
            TapKey(KeyNamed(match[1]));
        } else if (std::regex_match(text, match, hold)) {
            // Stays down over later ticks; Tick releases the right button when the goal changes.
            Hold(KeyNamed(match[1]), true);
        } else if (std::regex_match(text, match, farEnd)) {
            atTheFarEnd = KeyNamed(match[1]);
        } else if (text == "Open your gift!") {
            TapKey("Return");
        } else if (text.starts_with("AMMO: 0/")) {
            TapKey("R");
            continue; // as often as it runs dry
        } else {
            continue;
        }
        Note(fmt::format("does as told: {}", text));
        // Starts the pause before a repeat: a prompt obeyed at 10 is skipped until `played`
        // reaches 13.
        obeyed[text] = played;
    }
}

void NewcomerTest::Fight(const Seen& foe) {
    Drive(fmt::format("aim {}", foe.id));
    const float distance = Distance(foe.position, Feet());
    float now = lastHealth;
    // Asked through Execute, because Drive would throw for a target without Stats; its health then
    // counts as unchanged.
    if (const auto answer = driver->Execute(fmt::format("get {} Stats health", foe.id));
        answer["ok"].AsBool())
        now = answer["value"].AsFloat();
    if (now < lastHealth) sinceHurt = 0;
    lastHealth = now;

    if (distance > reach) {
        Note(fmt::format("closes in on {} at {} from {:.0f} m", foe.id,
                         testing::PrintToString(foe.position), distance));
        Hold("W", true);
        Hold("MouseLeft", false);
        return WalkTo(foe);
    }
    Note(fmt::format("shoots at {} from {:.0f} m", foe.id, distance));
    Hold("W", false);
    if ((sinceHurt += kTick) > kPatience) {
        // Shrinks from the nearer of reach and actual distance, or it might not move at all:
        // standing at 5 with a reach of 22, 22 * 0.6 = 13.2 would leave it there, while 5 * 0.6 =
        // 3 brings it in.
        reach = std::max(kNearestReach, std::min(reach, distance) * 0.6f);
        sinceHurt = 0;
    }
    // Half the tick down and half up makes a fresh press on every tick instead of one long one.
    Hold("MouseLeft", true);
    StepFrames(kTickFrames / 2);
    Hold("MouseLeft", false);
    StepFrames(kTickFrames / 2);
}

void NewcomerTest::WalkTo(const Seen& goal) {
    Drive(fmt::format("aim {}", goal.id));
    const Vec3 feet = Feet();
    if (Length(Flat(goal.position - feet)) < 0.8f) {
        Note(fmt::format("waits at {}", goal.id));
        Hold("W", false);
        return StepFrames(kTickFrames);
    }
    Note(fmt::format("walks to {}", goal.id));
    Hold("W", true);
    // The old place is swapped out as it is compared, so each call measures the move since the
    // previous one. Under 0.1 counts as standing still.
    sinceMoved = Distance(std::exchange(lastFeet, feet), feet) < 0.1f ? sinceMoved + kTick : 0;
    // Stuck: first a jump, then a step aside.
    if (sinceMoved > 0.6 && sinceMoved < 0.6 + kTick) {
        // The window above is one tick wide, so a standstill gets a single jump before the side
        // step after 2 seconds.
        Note("jumps");
        TapKey("Space");
    } else if (sinceMoved > 2) {
        Note("steps aside");
        const char* side = ++ticks % 2 ? "D" : "A";
        Hold(side, true);
        StepFrames(30);
        Hold(side, false);
        sinceMoved = 0;
    }
    StepFrames(kTickFrames);
}

std::optional<NewcomerTest::Seen> NewcomerTest::ArrowTarget() {
    const Value found = Drive("find TutorialArrow");
    for (const Value& arrow : found["objects"].Items()) {
        if (!arrow["active"].AsBool()) continue;
        const int id = arrow["id"].AsInt();
        const int current = Drive(fmt::format("get {} TutorialArrow CurObj", id))["value"].AsInt();
        const Value targets =
            Drive(fmt::format("get {} TutorialArrow ObjectsToPointAt", id))["value"];
        // An index outside the list is passed over: with two targets, 2 is already too high. So is
        // an entry that is no integer id or whose position is refused.
        if (current < 0 || current >= std::ssize(targets.Items())) continue;
        const Value& target = targets.At(current);
        if (!target.IsInteger()) continue;
        if (const auto position = PositionOf(target.AsInt()))
            return Seen{target.AsInt(), *position, true};
    }
    return std::nullopt;
}

bool NewcomerTest::Shootable(int id) {
    // What has health, or breaks.
    for (const char* field : {"Stats health", "BreakableObjectNew time"}) {
        if (driver->Execute(fmt::format("get {} {}", id, field))["ok"].AsBool()) return true;
    }
    return false;
}

std::vector<NewcomerTest::Seen> NewcomerTest::Foes() {
    std::vector<Seen> foes;
    const Value found = Drive("find Stats");
    for (const Value& object : found["objects"].Items()) {
        if (object["active"].AsBool())
            foes.push_back({object["id"].AsInt(), PositionIn(object), true});
    }
    return foes;
}

std::optional<Vec3> NewcomerTest::PositionOf(int id) {
    const Value answer = driver->Execute(fmt::format("get {} Transform position", id));
    if (!answer["ok"].AsBool()) return std::nullopt;
    return Decode<Vec3>(answer["value"]);
}

// Takes the player's position to lie 1.1 above its feet. With no player in the scene it returns a
// zero vector.
Vec3 NewcomerTest::Feet() {
    const Value found = Drive("find FPSPlayer");
    for (const Value& player : found["objects"].Items())
        return PositionIn(player) - Vec3(0, 1.1f, 0);
    return {};
}

} // namespace cubeburst
