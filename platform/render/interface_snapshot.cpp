/*
 * Keeps a copy of the last interface and picture size, and reports whether the next one differs.
 */
#include "platform/render/interface_snapshot.hpp"

namespace engine {

bool InterfaceSnapshot::Take(const RenderList& list, int pictureWidth, int pictureHeight) {
    // taken_ is tested first, so after Forget even an identical list counts as changed.
    const bool same = taken_ && pictureWidth == width_ && pictureHeight == height_ &&
                      list.ui == ui_ && list.quads == quads_ && list.texts == texts_ &&
                      list.textBytes == textBytes_;
    if (same) return false;
    taken_ = true;
    width_ = pictureWidth;
    height_ = pictureHeight;
    // Assigning keeps the capacity, so a steady interface allocates nothing.
    quads_ = list.quads;
    texts_ = list.texts;
    ui_ = list.ui;
    textBytes_ = list.textBytes;
    return true;
}

}  // namespace engine
