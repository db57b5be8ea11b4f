#pragma once

namespace cubeburst {

/// Remembers the difficulty multiplier that a value was last scaled with. Every player death asks
/// the enemies to rescale, also when the difficulty stayed as it was; only a real change of
/// difficulty may then change the value, or enemies would weaken with each death.
class DifficultyScale {
public:
    /// The value at the difficulty now in force.
    float Scaled(float base);
    /// A value scaled earlier, damage taken since included, at the difficulty now in force.
    float Rescaled(float value);

private:
    float applied = 1;
};

} // namespace cubeburst
