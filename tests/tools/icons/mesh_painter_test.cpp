#include "tools/icons/mesh_painter.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// An eye at the origin looking along +z, lit by ambient light alone: a face turned sideways
// shows 0.8 of its colour, whatever its side.
struct PainterFixture : ::testing::Test {
    PainterFixture() {
        list.camera.view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        list.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
        list.light.color = glm::vec3(0);
        list.light.ambient = glm::vec3(1);
        list.sky.top = {0, 0, 1};
        list.sky.horizon = {0, 1, 0};
    }
    void Box(glm::vec3 at, float size, glm::vec4 color) {
        engine::MeshInstance box;
        box.model = glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(size));
        box.color = color;
        list.meshes.push_back(box);
    }
    static glm::ivec3 At(const engine::Image& image, int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    engine::RenderList list;
    engine::MeshLibrary meshes;
};

TEST_F(PainterFixture, AMeshInFrontIsLitOverTheSkyGradient) {
    Box({0, 0, 5}, 1, {1, 0, 0, 1});
    const engine::Image image = tools::PaintMeshes(list, meshes, 64, 2);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
    EXPECT_EQ(At(image, 32, 32), glm::ivec3(204, 0, 0));  // 0.8 of red
    EXPECT_GT(At(image, 1, 1).z, 240);                    // the sky's top
    EXPECT_GT(At(image, 1, 62).y, 240);                   // down to its horizon
}

// The nearer box wins, whichever comes first in the list.
TEST_F(PainterFixture, TheNearerMeshHidesTheFartherInEitherOrder) {
    for (bool nearFirst : {true, false}) {
        list.meshes.clear();
        if (nearFirst) Box({0, 0, 4}, 1, {1, 0, 0, 1});
        Box({0, 0, 8}, 3, {0, 1, 0, 1});
        if (!nearFirst) Box({0, 0, 4}, 1, {1, 0, 0, 1});
        const engine::Image image = tools::PaintMeshes(list, meshes, 64, 1);
        EXPECT_EQ(At(image, 32, 32), glm::ivec3(204, 0, 0)) << nearFirst;
    }
}

// A ground reaching behind the eye is cut at the near plane, not dropped, and a see-through
// mesh is left out.
TEST_F(PainterFixture, AGroundUnderTheEyeIsCutAtTheNearPlaneAndGlassIsLeftOut) {
    engine::MeshInstance ground;
    ground.mesh = engine::MeshId::Plane;
    ground.model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, -1, 0)), glm::vec3(200));
    ground.color = {1, 1, 0, 1};
    list.meshes.push_back(ground);
    Box({0, 0, 5}, 1, {1, 0, 0, 0.5f});
    const engine::Image image = tools::PaintMeshes(list, meshes, 64, 1);
    EXPECT_EQ(At(image, 32, 62), glm::ivec3(255, 255, 0));  // faces up: fully lit
    EXPECT_GT(At(image, 32, 1).z, 240);                     // sky above the horizon
    EXPECT_NE(At(image, 32, 28), glm::ivec3(204, 0, 0));    // no glass box
}

}  // namespace
