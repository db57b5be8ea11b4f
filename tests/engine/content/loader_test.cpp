/*
 * Checks how YAML documents become scene objects, how mistakes in them are reported, and how
 * values survive being written and read back. The loader tests share a fixture that provides a
 * small family of templates from memory; scenes are then loaded on top of them, and the resulting
 * components are compared field by field. Mistakes have to surface as a ContentError whose text
 * names the place and the reason. The settings test goes through a real file, and the format tests
 * need no scene at all.
 */
#include <fstream>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/scene/scenes.h"
#include "support/probe.h"

namespace cubeburst {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Loader : public SceneTest {
protected:
    // Wolf builds on animal: it fills in a parameter, drops a child and changes one nested field,
    // so each way of inheriting is exercised. The path "/" in home stands for the template's own
    // root object.
    Loader() {
        Content::Provide("templates/animal", R"(
            params: {health: 10, kind: animal}
            name: Some ${kind}
            components: [{Probe: {health: $health, other: Head, tuning: {speed: 3, home: /}}}]
            children: [{name: Body, children: [{name: Head, components: [Probe]}, {name: Collar}]}])");
        Content::Provide("templates/wolf", R"(
            template: animal
            with: {kind: wolf}
            remove: [Collar]
            set: {Probe: {tuning: {mood: Angry}}})");
        // These two contain each other. Providing them raises no error; the loop is only reported
        // once a scene asks for egg.
        Content::Provide("templates/egg", "template: hen");
        Content::Provide("templates/hen", "name: Hen\nchildren: [{template: egg}]");
    }
};

TEST_F(Loader, TemplatesInheritAndInstancesOverrideSingleFields) {
    Load(R"(
        - {template: wolf, with: {health: 25}, set: {Head: {position: [0, 1, 0], Probe: {health: 7}}}}
        - {name: Plain, template: wolf, set: {Probe: {objects: [{template: animal}]}}})");
    // The name comes from "Some ${kind}" with wolf's kind. Health is 25 because the instance's
    // parameter wins over animal's 10, and speed stays 3 because wolf sets only mood inside
    // tuning.
    const Ref<Probe> wolf = Find<Probe>("Some wolf");
    EXPECT_EQ(wolf->health, 25);
    EXPECT_EQ(wolf->tuning.speed, 3);
    EXPECT_EQ(wolf->tuning.mood, Probe::Mood::Angry);
    EXPECT_EQ(wolf->tuning.home, &wolf->object());
    EXPECT_EQ(wolf->other->health, 7);
    EXPECT_EQ(wolf->other->transform().Position(), kUp);
    EXPECT_FALSE(FindObject("Collar"));

    const Ref<Probe> plain = Find<Probe>("Plain");
    // Head's Probe in animal sets no fields, so 100 is the component's own default. The 7 given to
    // the first wolf's Head must not leak into this one.
    EXPECT_EQ(plain->other->health, 100);
    // A template named in an object field is referred to, not instantiated, which is why no "Some
    // animal" turns up in the scene.
    EXPECT_EQ(plain->objects.at(0), &Template("animal"));
    EXPECT_FALSE(FindObject("Some animal"));
}

TEST_F(Loader, MistakesAreRefusedWithFileLineAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"- components:\n  - Probe:\n      helth: 1",
         "scenes/Bad:4: unknown field 'helth' (did you mean 'health'?)"},
        {"- components: [Prob]", "scenes/Bad:2: unknown component 'Prob' (did you mean 'Probe'?)"},
        {"- positon: [0, 0, 0]", "scenes/Bad:2: unknown key 'positon' (did you mean 'position'?)"},
        {"- name: Gate\n- components: [{Probe: {other: Gaet}}]",
         "scenes/Bad:3: unknown object 'Gaet' (did you mean 'Gate'?)"},
        {"- name: Gate\n- components: [{Probe: {other: Gate}}]",
         "scenes/Bad:3: 'Gate' has no Probe"},
        {"- name: X\n- name: X\n- components: [{Probe: {objects: [X]}}]",
         "scenes/Bad:4: 'X' could mean"},
        {"- name: A\n  name: B", "scenes/Bad:3: duplicate key 'name'"},
        {"- template: egg", "templates/hen:2: template 'egg' extends or contains itself"},
        {"- template: wolv",
         "scenes/Bad:2: unknown document 'templates/wolv' (did you mean 'templates/wolf'?)"},
        {"- template: ../settings", "unknown document"},
        {"- {template: wolf, with: {helth: 1}}", "scenes/Bad:2: unknown parameter 'helth'"},
        {"- active: no", "scenes/Bad:2: expected true or false, found 'no'"},
        {"- components: [{Probe: {health: 1.5}}]", "expected a whole number"},
        {"- components: [{Probe: {tuning: {mood: Angy}}}]", "(did you mean 'Angry'?)"},
        {"- components: [{Probe: {changed: {call: Rign}}}]",
         "unknown operation 'Rign' (did you mean 'Ring'?)"},
        {"- components: [{Probe: {changed: {call: Hit, with: hard}}}]", "expected a number"},
        {"- {name: [", "scenes/Bad:"},
    };
    for (const auto& [objects, message] : cases) {
        const auto load = [objects = objects] {
            Content::Provide("scenes/Bad", fmt::format("objects:\n{}", objects));
            Scenes::Verify("Bad");
        };
        EXPECT_THAT(load, ThrowsMessage<ContentError>(HasSubstr(message))) << objects;
    }
}

TEST_F(Loader, ASettingsFileReplacesOnlyKeysThatExist) {
    const std::filesystem::path file = dataFolder.path / "mine.yaml";
    std::ofstream(file) << "probeUrl: http://localhost/\n";
    Settings::Load(file);
    EXPECT_EQ(Settings::Get("probeUrl"), "http://localhost/");
    EXPECT_EQ(Settings::Get("balanceUrl"), "");

    std::ofstream(file) << "\nprobeURL: x\n";
    EXPECT_THAT([&] { Settings::Load(file); },
                ThrowsMessage<ContentError>(HasSubstr("mine.yaml:2: unknown setting")));
}

TEST(Formats, WhatIsWrittenReadsBackTheSame) {
    // Strings such as "true", "12" and "Null" would come back as other types if YAML were written
    // without quotes.
    const Value value =
        ParseJson(R"({"texts": ["true", "12", "", "a: b", "two\nlines", "°", "Null"], "none": null,
        "deep": [{"numbers": [0.1, -3, 1e-7, 1e30], "flag": false, "a rather long key to force a block": {"x": []}}, []]})")
            .value();
    EXPECT_EQ(ParseYaml(ToYaml(value), "written"), value);
    EXPECT_EQ(ParseJson(ToJson(value)), value);
}

TEST(Formats, HostileJsonIsRefused) {
    // In turn: no text, an object cut short, a number beyond the range of a double, and 50,000
    // nested arrays, which would exhaust the stack of a parser that recursed without a limit.
    for (const std::string& text : {std::string(), std::string("{\"a\": 1"), std::string("1e999"),
                                    std::string(50'000, '[') + std::string(50'000, ']')}) {
        EXPECT_FALSE(ParseJson(text)) << text.substr(0, 20);
    }
}

} // namespace
} // namespace cubeburst
