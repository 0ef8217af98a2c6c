/*
 * Checks which mesh renderers of a scene end up in the render list, in what order and with which
 * world matrix, colour and shadow. One scene is collected three times with changes in between, so
 * each stage builds on the objects left by the one before. A smaller test checks that a renderer
 * refuses bad values and keeps its old ones.
 */
#include "platform/render/scene_renderer.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
namespace {

// Compares column by column: two matrices match when no pair of columns lies further apart than
// 1e-5, which leaves room for rounding.
bool Near(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c) {
        if (glm::length(a[c] - b[c]) > 1e-5f) return false;
    }
    return true;
}

TEST(SceneRendererTest, CollectsVisibleRenderersOfActiveObjectsWithWorldMatrices) {
    Scene scene;
    auto& warrior = scene.CreateObject("warrior");
    warrior.GetTransform().SetLocalPosition({1, 0, 2});
    warrior.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& body = warrior.AddComponent<MeshRenderer>(MeshId::Cylinder, glm::vec4(0, 0, 1, 1));
    ASSERT_TRUE(body.SetShadowRadius(0.4f));
    auto& head = warrior.AddComponent<MeshRenderer>(MeshId::Sphere);
    head.SetLocalOffset(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));
    auto& hand = scene.CreateObject("hand", &warrior);
    hand.GetTransform().SetLocalPosition({0.5f, 0, 0});
    hand.AddComponent<MeshRenderer>(MeshId::SwordBlade);

    // Four ways to stay out of the list: a hidden object, an active child below it, an active
    // object whose renderer is switched off, and a template.
    auto& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<MeshRenderer>(MeshId::Crown);
    scene.CreateObject("under hidden", &hidden).AddComponent<MeshRenderer>(MeshId::Crown);
    hidden.SetActive(false);
    scene.CreateObject("invisible").AddComponent<MeshRenderer>(MeshId::Cone).SetVisible(false);
    scene.CreateTemplate("template").AddComponent<MeshRenderer>(MeshId::Crown);
    scene.Start();

    RenderList list;
    SceneRenderer::CollectMeshes(scene, list);
    ASSERT_EQ(list.meshes.size(), 3u);
    // Scale applies first and the move second, so the position stays (1, 0, 2) and is not doubled.
    const glm::mat4 warriorWorld =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 2)), glm::vec3(2.0f));

    EXPECT_EQ(list.meshes[0].mesh, MeshId::Cylinder);
    EXPECT_TRUE(Near(list.meshes[0].model, warriorWorld));
    EXPECT_EQ(list.meshes[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(list.meshes[0].castsShadow);
    EXPECT_FLOAT_EQ(list.meshes[0].shadowRadius, 0.4f);

    EXPECT_EQ(list.meshes[1].mesh, MeshId::Sphere);
    // The head was never given a radius, and without one a renderer casts no shadow.
    EXPECT_FALSE(list.meshes[1].castsShadow);
    // The offset is in the object's space, so the object's scale stretches it too.
    EXPECT_TRUE(Near(list.meshes[1].model,
                     warriorWorld * glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0))));

    EXPECT_EQ(list.meshes[2].mesh, MeshId::SwordBlade);
    EXPECT_NEAR(list.meshes[2].model[3].x, 2.0f, 1e-5f);  // 1 + 0.5 * scale 2

    // Moving the object moves its meshes next frame; showing the hidden one brings both back.
    warrior.GetTransform().SetLocalPosition({5, 0, 0});
    hidden.SetActive(true);
    // Emptied before collecting again, so the count below covers this collection alone.
    list.Clear();
    SceneRenderer::CollectMeshes(scene, list);
    // The three from before plus the two crowns; the cone switched off and the template stay out.
    ASSERT_EQ(list.meshes.size(), 5u);
    EXPECT_NEAR(list.meshes[0].model[3].x, 5.0f, 1e-5f);

    // What joins later is drawn in its place in the scene, not at the end; what is destroyed
    // is gone.
    scene.CreateObject("shield", &warrior).AddComponent<MeshRenderer>(MeshId::Cone);
    scene.Destroy(hand);
    // Destroy only marks the object until a frame ends. No frame is stepped here, so the removal
    // is carried out by hand.
    scene.FlushDestroyed();
    list.Clear();
    SceneRenderer::CollectMeshes(scene, list);
    ASSERT_EQ(list.meshes.size(), 5u);
    EXPECT_EQ(list.meshes[1].mesh, MeshId::Sphere);
    EXPECT_EQ(list.meshes[2].mesh, MeshId::Cone);
    EXPECT_EQ(list.meshes[3].mesh, MeshId::Crown);
}

TEST(MeshRendererTest, RejectsBadMeshIdsAndShadowRadii) {
    MeshRenderer renderer(MeshId::Box);
    // Count is one past the last real mesh. A refused id leaves the box in place.
    EXPECT_FALSE(renderer.SetMesh(MeshId::Count));
    EXPECT_FALSE(renderer.SetMesh(static_cast<MeshId>(200)));
    EXPECT_EQ(renderer.Mesh(), MeshId::Box);
    // NaN needs a case of its own because it compares false with everything, so a test for
    // negative values would not catch it.
    for (float bad :
         {-0.1f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(renderer.SetShadowRadius(bad)) << bad;
    }
    EXPECT_EQ(renderer.ShadowRadius(), 0.0f);
    EXPECT_TRUE(renderer.SetShadowRadius(0.0f));
}

}  // namespace
}  // namespace engine
