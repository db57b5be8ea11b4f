#include "engine/physics/detail/piece_tree.h"

namespace cubeburst {
namespace {

/// Room around a moving piece, so that most of its moves leave the tree as it is.
constexpr float kMobileSlack = 0.2f;
constexpr float kFixedSlack = 0.001f;

} // namespace

void PieceTree::Place(Piece& piece) {
    btDbvtVolume volume =
        btDbvtVolume::FromMM(ToBullet(piece.bounds.min), ToBullet(piece.bounds.max));
    if (piece.leaf && piece.leaf->volume.Contain(volume)) return;

    volume.Expand(ToBullet(Vec3(piece.owner->isMobile ? kMobileSlack : kFixedSlack)));
    if (piece.leaf) {
        tree.update(piece.leaf, volume);
    } else {
        piece.leaf = tree.insert(volume, &piece);
    }
}

void PieceTree::Remove(Piece& piece) {
    if (piece.leaf) tree.remove(std::exchange(piece.leaf, nullptr));
}

Vec3 PieceTree::Reciprocal(Vec3 direction) {
    constexpr float kHuge = 1e20f;
    return {Divide(1, direction.x, kHuge), Divide(1, direction.y, kHuge),
            Divide(1, direction.z, kHuge)};
}

} // namespace cubeburst
