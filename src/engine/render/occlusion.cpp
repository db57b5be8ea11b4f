#include "engine/render/occlusion.h"

#include <array>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace cubeburst {
namespace {

/// Triangles are cut where they leave this many half screens around the middle, so that far-off
/// corners keep the numbers small enough to be exact about the pixels that matter.
constexpr float kGuard = 4;
/// What hides a box must be nearer than its nearest corner by this many metres, and this part of
/// the distance to it.
constexpr float kMargin = 0.25f;
constexpr float kMarginShare = 0.01f;

constexpr std::size_t kMostCorners = 9; // a quad cut by five planes
using Polygon = std::array<Vec4, kMostCorners>;

/// Keeps the part of the polygon where `glm::dot(plane, corner)` is not negative.
int Cut(const Polygon& from, int count, Vec4 plane, Polygon& to) {
    int kept = 0;
    const Vec4* a = &from[count - 1];
    float sideA = glm::dot(plane, *a);
    for (int i = 0; i < count; ++i) {
        const Vec4& b = from[i];
        const float sideB = glm::dot(plane, b);
        if ((sideA >= 0) != (sideB >= 0)) to[kept++] = *a + (b - *a) * (sideA / (sideA - sideB));
        if (sideB >= 0) to[kept++] = b;
        a = &b;
        sideA = sideB;
    }
    return kept;
}

/// A bit for each side of the screen that a corner lies beyond, then one for each side of the
/// guard band, and then one for the near plane.
unsigned OutsideOf(Vec4 corner) {
    const float guard = kGuard * corner.w;
    return static_cast<unsigned>(corner.x > corner.w) | (corner.x < -corner.w) << 1 |
           (corner.y > corner.w) << 2 | (corner.y < -corner.w) << 3 | (corner.x > guard) << 4 |
           (corner.x < -guard) << 5 | (corner.y > guard) << 6 | (corner.y < -guard) << 7 |
           (corner.z < -corner.w) << 8;
}

/// Exact for the numbers that the guard band leaves.
int RoundUp(float value) {
    const auto truncated = static_cast<int>(value);
    return truncated + (static_cast<float>(truncated) < value);
}
int RoundDown(float value) {
    const auto truncated = static_cast<int>(value);
    return truncated - (static_cast<float>(truncated) > value);
}

/// Raises the pixels from `first` to `last` to a nearness that starts at `start` and changes by
/// `step` from one to the next, but is never below `least`. Which is nearer is past guessing, so
/// it takes no branch. It may read and write up to three pixels past `last`, which it leaves as
/// they are.
void FillRow(float* row, int first, int last, float start, float step, float least) {
#if defined(__SSE2__)
    const __m128 lanes = _mm_setr_ps(0, 1, 2, 3);
    const __m128 fourSteps = _mm_set1_ps(4 * step);
    const __m128 floor = _mm_set1_ps(least);
    __m128 here = _mm_add_ps(_mm_set1_ps(start + step * static_cast<float>(first)),
                             _mm_mul_ps(_mm_set1_ps(step), lanes));
    for (int x = first; x <= last; x += 4) {
        // Past the end, a lane takes no nearness, which leaves its pixel as it was.
        const __m128 inside = _mm_cmple_ps(lanes, _mm_set1_ps(static_cast<float>(last - x)));
        const __m128 nearer = _mm_and_ps(inside, _mm_max_ps(here, floor));
        _mm_storeu_ps(row + x, _mm_max_ps(_mm_loadu_ps(row + x), nearer));
        here = _mm_add_ps(here, fourSteps);
    }
#else
    for (int x = first; x <= last; ++x)
        row[x] = std::max(row[x], std::max(start + step * x, least));
#endif
}

} // namespace

void Occlusion::Begin(const Mat4& placing) {
    viewProjection = placing;
    // A camera that sees no terrain left nothing to wipe.
    if (!empty) std::ranges::fill(nearness, 0.f);
    empty = true;
}

void Occlusion::Add(const Mesh& mesh, std::size_t firstIndex, std::size_t indexCount,
                    const Mat4& model) {
    // For the sides of the guard band and the near plane, in the order of their bits.
    static const std::array<Vec4, 5> cuts{Vec4(-1, 0, 0, kGuard), Vec4(1, 0, 0, kGuard),
                                          Vec4(0, -1, 0, kGuard), Vec4(0, 1, 0, kGuard),
                                          Vec4(0, 0, 1, 1)};
    constexpr int kFirstCut = 4;
    const Mat4 placing = viewProjection * model;
    const std::uint32_t* index = mesh.indices.data() + firstIndex;
    for (const std::uint32_t* end = index + indexCount; index + 6 <= end; index += 6) {
        // The quad's triangles share its first corner and its diagonal.
        Polygon corners;
        unsigned allOutside = ~0u;
        unsigned anyOutside = 0;
        int count = 0;
        for (const std::uint32_t corner : {index[0], index[1], index[2], index[5]}) {
            corners[count] = placing * Vec4(mesh.vertices[corner].position, 1);
            const unsigned outside = OutsideOf(corners[count++]);
            allOutside &= outside;
            anyOutside |= outside;
        }
        if (allOutside != 0) continue; // wholly beyond one side
        for (std::size_t cut = 0; cut < cuts.size() && count >= 3; ++cut) {
            if ((anyOutside & (1u << (kFirstCut + cut))) == 0) continue;
            Polygon kept;
            count = Cut(corners, count, cuts[cut], kept);
            corners = kept;
        }
        if (count < 3) continue;
        std::array<Vec3, kMostCorners> onScreen;
        for (int i = 0; i < count; ++i) {
            const float nearness = 1 / corners[i].w;
            onScreen[i] = {(corners[i].x * nearness + 1) * (kSize.x / 2.f),
                           (corners[i].y * nearness + 1) * (kSize.y / 2.f), nearness};
        }
        Fill(std::span(onScreen).first(count));
    }
}

void Occlusion::Fill(std::span<Vec3> corners) {
    // Twice the area, and the slopes of the nearness, from the sums over the edges.
    float area = 0;
    Vec2 slopes(0);
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec3 a = corners[j];
        const Vec3 b = corners[i];
        area += (a.x - b.x) * (a.y + b.y);
        slopes.x += (a.y - b.y) * (a.z + b.z);
        slopes.y += (a.z - b.z) * (a.x + b.x);
    }
    if (std::abs(area) < 1e-6f) return;
    const Vec2 along = -slopes / area;

    Vec2 low(kInfinity), high(-kInfinity);
    float least = kInfinity;
    for (const Vec3& corner : corners) {
        low = glm::min(low, Vec2(corner));
        high = glm::max(high, Vec2(corner));
        least = std::min(least, corner.z);
    }
    // Only pixels that lie wholly inside are filled, or what shows through a slit narrower than
    // a pixel, between two walls, would be lost.
    const int left = std::max(0, RoundUp(low.x));
    const int right = std::min(kSize.x - 1, RoundDown(high.x) - 1);
    const int bottom = std::max(0, RoundUp(low.y));
    const int top = std::min(kSize.y - 1, RoundDown(high.y) - 1);
    if (left > right || bottom > top) return;

    // Where each edge crosses the middle of the bottom row, counted from the middle of the
    // leftmost pixel and moved inwards by as much as the edge moves across half a pixel, and
    // how far that moves from one row to the next. Going round the polygon the way that leaves
    // the inside on the left, an edge that goes down bounds the rows' starts and one that goes
    // up their ends; one that goes across bounds no row that the polygon reaches.
    struct Crossing {
        float at = 0;
        float step = 0;
    };
    std::array<Crossing, kMostCorners> from, to;
    from.fill({-kInfinity, 0});
    to.fill({kInfinity, 0});
    const bool forward = area > 0; // as listed, the corners go round the inside to the left
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec3 start = corners[forward ? j : i];
        const Vec3 end = corners[forward ? i : j];
        if (start.y == end.y) continue;
        const float slope = (end.x - start.x) / (end.y - start.y);
        const bool starts = start.y > end.y;
        const float inwards = (starts ? 1 : -1) * (1 + std::abs(slope)) / 2;
        const float at = start.x + slope * (bottom + 0.5f - start.y) - (left + 0.5f);
        (starts ? from : to)[i] = {at + inwards, slope};
    }

    // Each pixel keeps the least nearness that the plane takes anywhere inside it, but never less
    // than the polygon's own least.
    const float slack = (std::abs(along.x) + std::abs(along.y)) / 2;
    const Vec3 origin = corners[0];
    float rowNearness = origin.z + along.x * (left + 0.5f - origin.x) +
                        along.y * (bottom + 0.5f - origin.y) - slack;
    const auto width = static_cast<float>(right - left);
    for (int row = 0; row <= top - bottom; ++row) {
        float rowFrom = 0;
        float rowTo = width;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            rowFrom = std::max(rowFrom, from[i].at);
            rowTo = std::min(rowTo, to[i].at);
            from[i].at += from[i].step;
            to[i].at += to[i].step;
        }
        if (rowFrom <= rowTo) {
            FillRow(&nearness[(bottom + row) * kSize.x + left], RoundUp(rowFrom), RoundDown(rowTo),
                    rowNearness, along.x, least);
        }
        rowNearness += along.y;
    }
    empty = false;
}

void Occlusion::Finish() {
    static_assert(kBlock == 8);
    if (empty) return; // Hides asks nothing of the blocks
    for (int by = 0; by < kBlocks.y; ++by) {
        for (int bx = 0; bx < kBlocks.x; ++bx) {
            const float* corner = &nearness[(by * kSize.x + bx) * kBlock];
#if defined(__SSE2__)
            __m128 least = _mm_set1_ps(kInfinity);
            for (int y = 0; y < kBlock; ++y, corner += kSize.x)
                least =
                    _mm_min_ps(least, _mm_min_ps(_mm_loadu_ps(corner), _mm_loadu_ps(corner + 4)));
            least = _mm_min_ps(least, _mm_movehl_ps(least, least));
            least = _mm_min_ss(least, _mm_shuffle_ps(least, least, 1));
            blockNearness[by * kBlocks.x + bx] = _mm_cvtss_f32(least);
#else
            float least = kInfinity;
            for (int y = 0; y < kBlock; ++y, corner += kSize.x)
                least = std::min(least, *std::min_element(corner, corner + kBlock));
            blockNearness[by * kBlocks.x + bx] = least;
#endif
        }
    }
}

bool Occlusion::Hides(const Bounds& bounds) const {
    if (empty) return false;
    Vec2 low(kInfinity), high(-kInfinity);
    float nearest = kInfinity;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point(corner & 1 ? bounds.max.x : bounds.min.x,
                         corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z);
        const Vec4 clip = viewProjection * Vec4(point, 1);
        if (clip.z < -clip.w) return false; // it reaches past the near plane
        const Vec2 pixel = (Vec2(clip) / clip.w + 1.f) * (Vec2(kSize) / 2.f);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
        nearest = std::min(nearest, clip.w);
    }
    const float reach = nearest * (1 - kMarginShare) - kMargin;
    if (reach <= 0) return false;
    // The pixels the box touches, clamped first, as a corner just past the near plane can lie far
    // off to the side.
    const Vec2 margin(2);
    low = glm::clamp(low, -margin, Vec2(kSize) + margin);
    high = glm::clamp(high, -margin, Vec2(kSize) + margin);
    const IVec2 first = glm::max(IVec2(glm::floor(low)), 0);
    const IVec2 last = glm::min(IVec2(glm::floor(high)), kSize - 1);
    if (first.x > last.x || first.y > last.y) return false;
    return CoversAll(first, last, 1 / reach);
}

bool Occlusion::CoversAll(IVec2 first, IVec2 last, float nearness) const {
    for (int by = first.y / kBlock; by <= last.y / kBlock; ++by) {
        for (int bx = first.x / kBlock; bx <= last.x / kBlock; ++bx) {
            const IVec2 blockFirst(bx * kBlock, by * kBlock);
            const IVec2 low = glm::max(first, blockFirst);
            const IVec2 high = glm::min(last, blockFirst + kBlock - 1);
            const bool whole = low == blockFirst && high == blockFirst + kBlock - 1;
            if (whole) {
                if (blockNearness[by * kBlocks.x + bx] <= nearness) return false;
                continue;
            }
            for (int y = low.y; y <= high.y; ++y) {
                const float* row = &this->nearness[y * kSize.x];
                for (int x = low.x; x <= high.x; ++x) {
                    if (row[x] <= nearness) return false;
                }
            }
        }
    }
    return true;
}

} // namespace cubeburst
