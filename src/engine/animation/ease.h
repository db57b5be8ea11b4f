#pragma once

namespace cubeburst {

/// How a change is spread over its time. `In` starts slowly, `Out` ends slowly, `Smooth` does both,
/// and `Step` jumps at the end.
enum class Ease { Linear, Smooth, Step, In, Out, BackOut, BounceOut };

/// The share of the change that is done at `t`, which is clamped to 0..1.
float Eased(Ease ease, float t);

} // namespace cubeburst
