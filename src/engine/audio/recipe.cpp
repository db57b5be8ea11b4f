/*
 * Turns a sound's document into a checked recipe whose layers each carry a score, a flat list of
 * notes with their times and frequencies worked out. Load checks the overall settings, then has
 * WriteScore fill each score from a drone, a single note or a pattern. The recipe's length comes
 * last, as it can depend on where the notes end.
 */
#include "engine/audio/recipe.h"

#include "engine/core/text.h"

namespace cubeburst {

RECORD(SoundLayer) {
    FIELDS(wave, hz, gain, at, length, attack, decay, low, high, resonance, vibrato, tremolo, notes,
           step, shift);
}

RECORD(Recipe) {
    FIELDS(level, loop, room, drive, step, layers);
}

namespace {

constexpr float kLowestHz = 10;
constexpr float kLongestSound = 120;  // seconds
constexpr float kMostSteps = 1 << 16; // of one pattern, which loops far beyond any tune

float Transposed(float hz, float semitones) {
    return hz * std::exp2(semitones / 12);
}

/// "A4", "F#3" or "Bb2".
float NoteHz(std::string_view name, const Value& usedAt) {
    // A letter's place in this string is its distance from C in semitones: D is at 2, A at 9. Bb2
    // comes to 24 + 11 - 1 = 34, which is 23 below A4's 57, or about 116.5 Hz.
    constexpr std::string_view kOctave = "C D EF G A B";
    const std::size_t letter = name.empty() ? std::string_view::npos : kOctave.find(name.front());
    const int accidental = name.size() == 3 ? (name[1] == '#') - (name[1] == 'b') : 0;
    if (letter == std::string_view::npos || name.size() != (accidental ? 3u : 2u) ||
        name.back() < '0' || name.back() > '8') {
        usedAt.Fail("'" + std::string(name) + "' is not a note");
    }
    const int semitonesFromC0 = (name.back() - '0') * 12 + static_cast<int>(letter) + accidental;
    constexpr int kA4 = 57;
    return Transposed(440, static_cast<float>(semitonesFromC0 - kA4));
}

std::vector<std::string_view> Steps(std::string_view notes) {
    std::vector<std::string_view> steps = Split(Trim(notes), ' ');
    std::erase_if(steps, [](std::string_view step) { return step.empty() || step == "|"; });
    return steps;
}

/// In a loop the pattern repeats until the time is full.
void WritePattern(SoundLayer& layer, float loop, const Value& usedAt) {
    const std::vector<std::string_view> steps = Steps(layer.notes);
    if (steps.empty() || layer.step <= 0) usedAt.Fail("a pattern needs notes and a step");
    // Written as a negation so that a step of NaN fails too, before the count is rounded to an
    // integer.
    if (!(loop / layer.step <= kMostSteps)) usedAt.Fail("the step is too short for the loop");
    const std::size_t count = loop > 0 ? RoundToInt(loop / layer.step) : steps.size();
    // Where the latest step's notes begin in the score. A rest moves it to the score's end, so a
    // "-" after a rest lengthens nothing, while after a chord it lengthens every note.
    std::size_t chordStart = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view step = steps[i % steps.size()];
        if (step == "-") {
            for (std::size_t held = chordStart; held < layer.score.size(); ++held)
                layer.score[held].length += layer.step;
            continue;
        }
        chordStart = layer.score.size();
        if (step == ".") continue;
        // With 8 steps and shifts of 0 and 5, steps 8 to 15 sound 5 semitones higher and step 16
        // is back at 0.
        const float shift =
            layer.shift.empty() ? 0 : layer.shift[i / steps.size() % layer.shift.size()];
        for (const std::string_view name : Split(step, '+')) {
            const Vec2 hz = name == "x" ? layer.hz : Vec2(NoteHz(name, usedAt));
            layer.score.push_back({layer.at + static_cast<float>(i) * layer.step, layer.length,
                                   hz * Transposed(1, shift)});
        }
    }
}

void WriteScore(SoundLayer& layer, const Recipe& recipe, const Value& usedAt) {
    if (layer.step == 0) layer.step = recipe.step;
    // The synthesiser divides by the resonance and by the frequency, and a plucked string's buffer
    // grows as the frequency falls.
    if (layer.at < 0 || layer.length < 0 || layer.decay < 0 || layer.resonance <= 0 ||
        std::min(layer.hz.x, layer.hz.y) < kLowestHz) {
        usedAt.Fail("a time, a frequency or the resonance is out of range");
    }
    if (layer.IsDrone()) {
        if (recipe.loop == 0 || !layer.notes.empty()) usedAt.Fail("this layer needs a length");
        // Whole cycles, so that the end meets the start in phase.
        const float hz = std::round(layer.hz.x * recipe.loop) / recipe.loop;
        // In a 2 s loop, 440.3 Hz becomes 881 cycles, or 440.5 Hz. The note lasts 2.25 s, and the
        // synthesiser folds its last quarter second, fading out, onto the first, fading in.
        layer.score = {{0, recipe.loop + Recipe::kDroneOverlap, Vec2(hz)}};
    } else if (layer.notes.empty()) {
        layer.score = {{layer.at, layer.length, layer.hz}};
    } else {
        WritePattern(layer, recipe.loop, usedAt);
    }
}

} // namespace

Recipe Recipe::Load(const Value& document) {
    auto recipe = Decode<Recipe>(document);
    if (recipe.level <= 0 || recipe.level > 1 || recipe.room < 0 || recipe.room > 1) {
        document.Fail("level and room run from 0 to 1");
    }
    if (!(recipe.loop >= 0 && recipe.loop <= kLongestSound))
        document.Fail("a loop lasts two minutes at most");
    float end = 0;
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        WriteScore(recipe.layers[i], recipe, document["layers"].At(i));
        for (const SoundLayer::Note& note : recipe.layers[i].score)
            end = std::max(end, note.start + note.length);
    }
    if (end == 0 || end > kLongestSound)
        document.Fail("a sound needs a note, and lasts two minutes at most");
    // A loop's tail is folded into its start and adds nothing. Otherwise, notes ending at 1.5 s in
    // a room of 0.5 give 2.5 s.
    recipe.length = recipe.loop > 0 ? recipe.loop : end + recipe.Tail();
    return recipe;
}

} // namespace cubeburst
