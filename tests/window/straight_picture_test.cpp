/*
 * Builds one scene that exercises the renderer's passes, draws it with two renderers that share a
 * hidden window, and compares the results. The suite opens the window and both renderers once, and
 * the tests reuse them through static members. One test compares the two pictures channel by
 * channel; the other reads the window's own framebuffer to check its alpha.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "hidden_window.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/window/window.hpp"

namespace engine {
namespace {

// The page draws the picture straight on its canvas; the window draws it off-screen and copies
// it. Both ways must give the same picture, and the straight one must leave the canvas opaque.
class StraightPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The straight renderer is made only after the off-screen one succeeds, so a non-null
        // straight_ means both exist. On failure the reason stays in window_.problem for SetUp to
        // report.
        window_ = test::HiddenWindow::Open(/*depth=*/true);
        if (!window_.window) return;
        std::string error;
        GlRendererConfig copied;
        copied.samples = 0;
        offScreen_ = GlRenderer::Create(copied, error);
        // Copied from the other config so that the two renderers differ in the one flag under
        // test.
        GlRendererConfig straight = copied;
        straight.straightOnFramebuffer = true;
        if (offScreen_) straight_ = GlRenderer::Create(straight, error);
        if (!straight_) window_.problem = "renderer: " + error;
    }
    static void TearDownTestSuite() {
        // The renderers go before the window, because GL objects can be deleted only while their
        // context exists.
        straight_.reset();
        offScreen_.reset();
        window_ = {};
    }
    void SetUp() override {
        if (window_.skip) GTEST_SKIP() << window_.problem;
        ASSERT_TRUE(straight_) << window_.problem;
    }

    static Image Render(GlRenderer& renderer, const RenderList& list) {
        const glm::ivec2 size = window_.window->FramebufferSize();
        renderer.BeginFrame(size.x, size.y);
        renderer.Draw(list);
        Image image;
        EXPECT_TRUE(renderer.ReadPixels(image));
        return image;
    }

    static inline test::HiddenWindow window_;
    static inline std::unique_ptr<GlRenderer> offScreen_, straight_;
};

MeshInstance Mesh(MeshId id, glm::vec3 position, float scale, glm::vec4 color) {
    MeshInstance m;
    m.mesh = id;
    // Scales first, then moves: with scale 1.2 at x = 2, a mesh point at x = 1 lands at 1.2 + 2 =
    // 3.2.
    m.model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
    m.color = color;
    return m;
}

// Sky, ground, shadowed and translucent meshes, a particle and the interface: every pass.
RenderList EveryPass() {
    RenderList list;
    list.camera.position = {0.0f, 9.0f, 11.0f};
    list.camera.view =
        glm::lookAt(list.camera.position, glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(0, 1, 0));
    list.camera.projection = glm::perspective(glm::radians(50.0f), 9.0f / 16.0f, 0.1f, 100.0f);
    list.sky.top = {0.1f, 0.2f, 0.8f};
    list.sky.horizon = {0.9f, 0.9f, 0.7f};
    MeshInstance ground = Mesh(MeshId::Plane, {0, 0, -10}, 1.0f, {0.4f, 0.75f, 0.35f, 1});
    // Multiplied on the right, so the stretch acts on the plane's own axes and leaves its position
    // at z = -10.
    ground.model = glm::scale(ground.model, {14, 1, 40});
    list.meshes.push_back(ground);
    // The first two boxes stand 0.8 apart, less than their shadow radius of 1, and the third is
    // 3.2 from its neighbour, giving both crowded and separate casters.
    for (float x : {-2.0f, -1.2f, 2.0f}) {
        MeshInstance box = Mesh(MeshId::Box, {x, 0.6f, 0.0f}, 1.2f, {0.9f, 0.12f, 0.1f, 1});
        box.castsShadow = true;
        box.shadowRadius = 1.0f;
        list.meshes.push_back(box);
    }
    list.meshes.push_back(Mesh(MeshId::Sphere, {0.0f, 1.0f, 2.0f}, 1.0f, {1, 1, 1, 0.4f}));
    list.particles.push_back(
        {{0.5f, 3.0f, -1.0f}, 0.7f, {0.1f, 0.9f, 1.0f, 1.0f}, ParticleShape::Disc});
    list.AddQuad({{0, 900, 540, 60}, 0, {0, 0, 0, 0.25f}, PictureId::RoundedRect, 1, 0});
    UiText text;
    text.rect = {70, 905, 200, 50};
    text.fontSize = 40;
    text.color = {1.0f, 0.85f, 0.1f, 1};
    list.AddText(text, "1,250");
    return list;
}

TEST_F(StraightPictureTest, GivesTheOffScreenPicture) {
    const RenderList list = EveryPass();
    const Image copied = Render(*offScreen_, list);
    const Image straight = Render(*straight_, list);
    ASSERT_EQ(straight.width, copied.width);
    ASSERT_EQ(straight.height, copied.height);
    std::size_t differ = 0;
    // The sizes were asserted equal above, so one index serves both. A difference of 1 is allowed
    // for rounding: 100 against 101 passes, 100 against 102 counts.
    for (std::size_t i = 0; i < copied.rgba.size(); ++i)
        differ += std::abs(copied.rgba[i] - straight.rgba[i]) > 1;
    EXPECT_EQ(differ, 0u) << "of " << copied.rgba.size() << " channels";
}

// The shadows' coverage is gathered in alpha; a canvas left with it would let the page's
// background show through wherever there is no shadow.
TEST_F(StraightPictureTest, LeavesTheFramebufferOpaque) {
    // The returned image is dropped; the call is needed for what it leaves in framebuffer 0, which
    // is then read directly.
    Render(*straight_, EveryPass());
    const glm::ivec2 size = window_.window->FramebufferSize();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::size_t seeThrough = 0;
    // Starts at 3 and steps by 4 to visit just the alpha bytes.
    for (std::size_t i = 3; i < pixels.size(); i += 4) seeThrough += pixels[i] != 255;
    EXPECT_EQ(seeThrough, 0u) << "of " << pixels.size() / 4 << " pixels";
}

}  // namespace
}  // namespace engine
