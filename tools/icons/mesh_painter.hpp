#pragma once
// Paints a render list's sky and meshes into an image on the CPU, lit the way the GL renderer
// lights them: the build draws the page's icons with it, where no GPU is at hand.
//
// Opaque meshes only, with a depth buffer and near-plane clipping; no shadows, particles or
// interface. `supersample` paints at that many times the size and averages it down, for
// smooth edges.

#include "platform/render/image.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/render_list.hpp"

namespace tools {

engine::Image PaintMeshes(const engine::RenderList& list, const engine::MeshLibrary& meshes,
                          int size, int supersample = 4);

}  // namespace tools
