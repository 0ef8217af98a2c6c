#pragma once

namespace engine {

// Vertex shader for one triangle covering the viewport, drawn with glDrawArrays(GL_TRIANGLES, 0, 3)
// and no attributes. Passes vUv in 0..1 and puts the triangle on the far plane.
inline constexpr const char* kFullscreenVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

}  // namespace engine
