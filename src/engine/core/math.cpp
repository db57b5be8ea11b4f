/*
 * Supplies scalar, angle, vector, rotation and box maths on top of glm, with angles in degrees.
 * The angle functions reduce a turn through DeltaAngle, which rests on Repeat, while directions
 * pass through NormalizedOrZero, whose exact zero vector the rotation builders test for. Nothing
 * is stored between calls: a damped motion's velocity belongs to the caller, who passes the same
 * variable back on each step.
 */
#include "engine/core/math.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace cubeburst {
namespace {

constexpr float kNearZero = 1e-5f;

template <class V>
V NormalizedOrZero(V v) {
    const float length = Length(v);
    return length > kNearZero && std::isfinite(length) ? v / length : V();
}

// An infinite maxLength leaves the vector alone, which is how SmoothDamp's default maxSpeed sets
// no limit.
template <class V>
V Shortened(V v, float maxLength) {
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}

float WrapDegrees(float angle) {
    // Rounding must not turn a level view into 359.99998 degrees.
    if (std::abs(angle) < 1e-4f) return 0;
    const float wrapped = Repeat(angle, 360);
    // Repeat may return exactly 360 after rounding, which has to become 0.
    return wrapped < 360 ? wrapped : 0;
}

// Expects a unit direction. Near the vertical, the cross product with kUp would almost vanish, so
// kForward takes its place.
Vec3 AnyPerpendicular(Vec3 direction) {
    return Normalized(Cross(std::abs(direction.y) < 0.9f ? kUp : kForward, direction));
}

} // namespace

bool Approximately(float a, float b) {
    return std::abs(b - a) <= 1e-6f * std::max({std::abs(a), std::abs(b), 1.0f});
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) return 0;
    // Clamping has to come before the cast, because converting an out-of-range double to int is
    // undefined; 3e9 gives 2147483647.
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}
int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}
int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

float InverseLerp(float from, float to, float value) {
    return Clamp01(Divide(value - from, to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + Sign(target - current) * maxStep;
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    // Floor makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
    // absorbs rounding error, so length itself is a possible result.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// Runs up and back down over twice the length: for value 7 and length 5, Repeat gives 7, which
// lies 2 from the peak, so the result is 3.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    Vec3 motion(velocity, 0, 0);
    const Vec3 result = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), motion, smoothTime,
                                   deltaTime, maxSpeed);
    velocity = motion.x;
    return result.x;
}

// From 350 to 10, Repeat gives 20; from 10 to 350 it gives 340, which becomes -20. An exact half
// turn comes out as +180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
    // Moves the target to its equivalent nearest current, so 350 heading for 10 aims at 370 and
    // the result may pass 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                      deltaTime);
}

Vec2 Normalized(Vec2 v) {
    return NormalizedOrZero(v);
}
Vec3 Normalized(Vec3 v) {
    return NormalizedOrZero(v);
}
Vec2 ClampLength(Vec2 v, float maxLength) {
    return Shortened(v, maxLength);
}
Vec3 ClampLength(Vec3 v, float maxLength) {
    return Shortened(v, maxLength);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const Vec3 axis = Normalized(onto);
    return axis * Dot(v, axis);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}

// Using atan2 keeps precision near 0 and 180 degrees, where an arccosine loses it, and needs no
// unit vectors. A zero vector gives 0.
float Angle(Vec3 a, Vec3 b) {
    const float sine = Length(Cross(a, b));
    const float cosine = Dot(a, b);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    if (Distance(current, target) <= maxStep) return target;
    return current + Normalized(target - current) * maxStep;
}

// Evaluates the spring's exact solution rather than adding up small steps. From 0 to 10 at rest,
// with smoothTime 1 and deltaTime 0.5, decay is about 0.368, next about 2.64 and the new velocity
// about 7.36.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    // Limiting the offset limits the pull, so this step's goal is current - offset, which may lie
    // short of target.
    const Vec3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + stiffness * offset) * deltaTime;
    const Vec3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - stiffness * drift) * decay;

    // A positive dot product means next lies beyond target as seen from current; the motion then
    // stops there with its velocity cleared.
    const bool overshot = Dot(target - current, next - target) > 0;
    if (!overshot) return next;
    velocity = {};
    return target;
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quat Euler(float pitch, float yaw, float roll) {
    return glm::angleAxis(yaw * kDegToRad, kUp) * glm::angleAxis(pitch * kDegToRad, kRight) *
           glm::angleAxis(roll * kDegToRad, kForward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Straight up or down, yaw and roll are the same turn; all of it is called yaw.
    const bool vertical = level < 1e-4f;
    const float pitch = std::atan2(-forward.y, level);
    const float yaw =
        vertical ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(forward.x, forward.z);
    // The y parts of the turned right and up axes are the sine and cosine of roll, both scaled by
    // the cosine of pitch. They vanish when looking straight up or down, hence the separate case.
    const float roll = vertical ? 0 : std::atan2(axes[0].y, axes[1].y);
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
            WrapDegrees(roll * kRadToDeg)};
}

Quat AngleAxis(float angle, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3() ? Quat() : glm::angleAxis(angle * kDegToRad, axis);
}

// `up` is only a hint and need not be perpendicular, as the true up axis is rebuilt from forward
// and right. If it is parallel to forward, right vanishes and FromToRotation picks the turn.
Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3()) return {};
    const Vec3 right = Normalized(Cross(up, forward));
    if (right == Vec3()) return FromToRotation(kForward, forward);
    return glm::normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vec3 axis = Cross(from, to);
    if (Length(axis) > kNearZero) return AngleAxis(Angle(from, to), axis);
    // Parallel directions leave no axis: equal ones need no turn, and opposite ones take a half
    // turn about any perpendicular.
    return Dot(from, to) < 0 ? AngleAxis(180, AnyPerpendicular(from)) : Quat();
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation, so a negative dot product flips `to` to
    // blend the short way.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

// With 90 degrees between them and maxAngle 30, the fraction is 1/3. Equal rotations divide by
// zero, and the fallback of 1 then returns `to`.
Quat RotateTowards(Quat from, Quat to, float maxAngle) {
    return Slerp(from, to, Divide(maxAngle, Angle(from, to), 1));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) &&
           glm::all(glm::lessThanEqual(other.min, max));
}

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

// Adds up how far each half-edge reaches along the world axes, ignoring sign; a cube with extents
// of 1 turned 45 degrees about y reaches about 1.414 in x and z. The matrix must be affine, since
// w is dropped.
Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = matrix * Vec4(Center(), 1);
    const Vec3 extents = Extents();
    Vec3 reach;
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents[axis];
    return {center - reach, center + reach};
}

// A point is visible while each clip coordinate lies within -w..w, so row 3 plus or minus an axis
// row is a plane. The normals are not scaled to unit length: only the sign of a plane test is
// meaningful, not its size as a distance.
std::array<Vec4, 6> ViewPlanes(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    std::array<Vec4, 6> planes;
    for (int axis = 0; axis < 3; ++axis) {
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
    return planes;
}

namespace {

/// Whether the box's corner farthest along each plane's normal (`side` 1), or the nearest
/// (`side` -1), lies on the plane's inner side.
bool CornersInside(std::span<const Vec4> planes, const Bounds& box, float side) {
    const Vec3 center = box.Center();
    const Vec3 extents = box.Extents();
    return std::ranges::all_of(planes, [&](Vec4 plane) {
        // The last term is the box's half-width along the normal. For a plane facing +x through
        // the origin and a box centred at x = -1 with extent 2, side 1 gives 1 and side -1 gives
        // -3.
        return Dot(Vec3(plane), center) + plane.w + side * Dot(glm::abs(Vec3(plane)), extents) >= 0;
    });
}

} // namespace

// Planes are tested one by one, so a box outside near a corner of the volume can still pass.
bool ReachesInside(std::span<const Vec4> planes, const Bounds& box) {
    return CornersInside(planes, box, 1);
}

bool LiesInside(std::span<const Vec4> planes, const Bounds& box) {
    return CornersInside(planes, box, -1);
}

} // namespace cubeburst
