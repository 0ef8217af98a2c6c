#include "platform/render/picture_bounds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/figure_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
namespace {

// A camera at the origin looking down -z: a figure far to the left is out of view.
TEST(PictureCull, LeavesOutTheMeshesBelowBoundsOutOfViewAndNothingElse) {
    Scene scene;
    auto figure = [&](const std::string& name, glm::vec3 at, float half) -> SceneObject& {
        SceneObject& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(at);
        root.AddComponent<PictureBounds>(ClipBox{glm::vec3(0.0f), glm::vec3(half)});
        SceneObject& limb = scene.CreateObject(name + ".limb", &root);
        limb.AddComponent<MeshRenderer>();
        scene.CreateObject(name + ".hand", &limb).AddComponent<MeshRenderer>();
        return root;
    };
    figure("seen", {0, 0, -5}, 0.5f);
    SceneObject& gone = figure("gone", {-20, 0, -5}, 0.5f);
    scene.CreateObject("gone.sparks", &gone).AddComponent<ParticleEffect>();
    // Right after the hidden figure in scene order, and just as far out, but bounded by nothing.
    SceneObject& unbounded = scene.CreateObject("unbounded");
    unbounded.GetTransform().SetPosition({-20, 0, -5});
    unbounded.AddComponent<MeshRenderer>();
    figure("reaching in", {-20, 0, -5}, 30.0f);
    scene.Start();

    PictureCull cull(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    std::vector<std::string> kept;
    scene.ForEachInPicture([&](const Component& c) {
        if (!cull.LeavesOut(c)) kept.push_back(c.Owner().Name());
    });
    const std::vector<std::string> expected = {
        "seen.limb", "seen.hand",        "gone.sparks",
        "unbounded", "reaching in.limb", "reaching in.hand",
    };
    EXPECT_EQ(kept, expected);
}

// A figure draws the meshes below it itself: they are left out whether or not a view culls, the
// figure goes with its bounds, and what follows outside the figure is listed again.
TEST(PictureCull, LeavesOutTheMeshesAFigureDraws) {
    Scene scene;
    auto figure = [&](const std::string& name, glm::vec3 at) {
        SceneObject& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(at);
        root.AddComponent<PictureBounds>(ClipBox{glm::vec3(0.0f), glm::vec3(0.5f)});
        root.AddComponent<FigureRenderer>();
        SceneObject& limb = scene.CreateObject(name + ".limb", &root);
        limb.AddComponent<MeshRenderer>();
        scene.CreateObject(name + ".sparks", &limb).AddComponent<ParticleEffect>();
    };
    figure("seen", {0, 0, -5});
    figure("gone", {-20, 0, -5});
    scene.CreateObject("after").AddComponent<MeshRenderer>();
    scene.Start();

    struct Case {
        const char* name;
        PictureCull cull;
        std::vector<std::string> kept;
    };
    Case cases[] = {
        {"in a view",
         PictureCull(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f)),
         {"seen", "seen.sparks", "gone.sparks", "after"}},
        {"without a view", PictureCull(), {"seen", "seen.sparks", "gone", "gone.sparks", "after"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> kept;
        scene.ForEachInPicture([&](const Component& component) {
            if (!c.cull.LeavesOut(component)) kept.push_back(component.Owner().Name());
        });
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
}  // namespace engine
