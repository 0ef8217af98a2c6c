// A scene's screen and cameras are its own: scenes made one after another in one process, or
// side by side, share none of them.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/render/camera.hpp"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::Scene;

Camera& AddMainCamera(Scene& scene) {
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.SetMain(true);
    return camera;
}

TEST(SceneScreen, ALaterSceneStartsAfresh) {
    auto first = std::make_unique<Scene>();
    AddMainCamera(*first);
    first->Start();
    first->GetScreen().SetSize(720, 720);
    Canvas::SetInterfaceArea(*first, {{100, 0}, {620, 720}});
    ASSERT_NE(Camera::Main(*first), nullptr);
    first.reset();

    Scene second;
    second.Start();
    EXPECT_EQ(Camera::Main(second), nullptr) << "the first scene's camera reached the second";
    EXPECT_EQ(second.GetScreen().Size(), Camera::kReferenceScreen);
    const engine::Rect area = Canvas::InterfaceArea(second);
    EXPECT_EQ(area.min, glm::vec2(0, 0));
    EXPECT_EQ(area.max, glm::vec2(Camera::kReferenceScreen));
}

TEST(SceneScreen, ScenesSideBySideKeepTheirOwn) {
    Scene wide, tall;
    Camera& wideCamera = AddMainCamera(wide);
    Camera& tallCamera = AddMainCamera(tall);
    wide.Start();
    tall.Start();
    wide.GetScreen().SetSize(1920, 1080);
    EXPECT_EQ(Camera::Main(wide), &wideCamera);
    EXPECT_EQ(Camera::Main(tall), &tallCamera);
    EXPECT_EQ(tall.GetScreen().Size(), Camera::kReferenceScreen);
    // The straight-ahead point lands mid-screen of each camera's own screen.
    const glm::vec3 ahead(0, 0, 5);
    EXPECT_NEAR(wideCamera.WorldToScreen(ahead).x, 960, 1e-3f);
    EXPECT_NEAR(tallCamera.WorldToScreen(ahead).x, 540, 1e-3f);
}

}  // namespace
