#include "app/run/frame_builder.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/core/scene.hpp"
#include "platform/interface/interface_drawer.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/picture_bounds.hpp"
#include "platform/render/scene_renderer.hpp"

namespace app {

void FrameBuilder::Build(engine::Scene& scene, const SceneData& data, glm::ivec2 screen,
                         glm::ivec2 picture, engine::RenderList& list) {
    list.Clear();
    // Without a main camera the previous view stays: a frame between scenes shows no jump.
    if (engine::Camera* camera = engine::Camera::Main(scene)) list.camera = camera->View();
    ApplyLook(data, list);
    CollectMeshesAndParticles(scene, list, true);
    engine::InterfaceDrawer::Draw(scene, list);
    FitInterface(list, screen, picture);
}

void FrameBuilder::ApplyLook(const SceneData& data, engine::RenderList& list) {
    const LookData& look = data.look;
    list.sky.top = glm::vec3(look.skyTop);
    list.sky.horizon = glm::vec3(look.skyHorizon);
    list.light.direction = look.lightDirection;
    list.light.color = glm::vec3(look.lightColor);
    list.light.ambient = glm::vec3(look.ambient);
    list.light.shadowColor = glm::vec3(look.shadowColor);
    list.light.shadowStrength = look.shadowStrength;
}

// One pass for both lists (each in scene order, as the blending wants), over the scene's list of
// what the picture draws: the scene of a large crowd is long, and its components many.
void FrameBuilder::CollectMeshesAndParticles(engine::Scene& scene, engine::RenderList& list,
                                             bool inView) {
    engine::PictureCull cull = inView
                                   ? engine::PictureCull(list.camera.projection * list.camera.view)
                                   : engine::PictureCull();
    scene.ForEachInPicture([&](engine::Component& c) {
        if (cull.LeavesOut(c)) return;
        if (engine::SceneRenderer::AppendMesh(c, list)) return;
        if (engine::SceneRenderer::AppendFigure(c, list)) return;
        // ParticleEffect is final: an exact type match is a cheap dynamic_cast.
        if (typeid(c) == typeid(engine::ParticleEffect))
            static_cast<engine::ParticleEffect&>(c).AppendTo(list.particles);
    });
}

void FrameBuilder::FitInterface(engine::RenderList& list, glm::ivec2 screen, glm::ivec2 picture) {
    if (screen == picture || screen.x <= 0 || screen.y <= 0) return;
    const glm::vec2 scale = glm::vec2(picture) / glm::vec2(screen);
    // Text and outlines keep their shape: they take the smaller of the two scales (the picture
    // is 9:16 like the screen, so the two differ by rounding only).
    const float uniform = std::min(scale.x, scale.y);
    auto fit = [&](engine::UiRect& r) {
        r.x *= scale.x;
        r.y *= scale.y;
        r.width *= scale.x;
        r.height *= scale.y;
    };
    for (engine::UiQuad& quad : list.quads) {
        fit(quad.rect);
        quad.outlineWidth *= uniform;
    }
    for (engine::UiText& text : list.texts) {
        fit(text.rect);
        text.fontSize *= uniform;
        text.outlineWidth *= uniform;
    }
}

}  // namespace app
