#include "tools/icons/app_icons.hpp"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/run/frame_builder.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/units/unit.hpp"
#include "platform/render/gl/png_writer.hpp"
#include "tools/icons/mesh_painter.hpp"

namespace tools {
namespace {

struct IconFile {
    const char* name;
    int size;
    float distance;  // of the eye from the warrior, in the warrior's heights
};

// The maskable icon stands farther back, so a round cut keeps the whole figure.
constexpr IconFile kIcons[] = {
    {"icon-192.png", 192, 3.0f},
    {"icon-512.png", 512, 3.0f},
    {"icon-maskable-512.png", 512, 4.0f},
    {"apple-touch-icon.png", 180, 3.2f},
};
constexpr IconFile kFavicon{"favicon.ico", 32, 2.2f};

// Time for the first warriors of level 1 to stand in their formation.
constexpr int kSettleFrames = 180;

struct Subject {
    glm::vec3 feet;
    float height;
};

std::optional<Subject> FirstWarrior(app::GameSession& session) {
    const game::UnitPile* pile = session.Objects().playerPile.Get();
    if (!pile) return std::nullopt;
    for (const auto& ref : pile->_units) {
        if (const game::Unit* unit = ref.Get()) {
            // A figure is about 0.3 tall before its tier scale.
            return Subject{unit->GetTransform().Position(),
                           0.3f * unit->GetTransform().LocalScale().y};
        }
    }
    return std::nullopt;
}

// Seen from the lit side, a little from above, the enemy crowd far beyond.
engine::CameraView Framing(const Subject& subject, float distance) {
    const float h = subject.height;
    const glm::vec3 target = subject.feet + glm::vec3(0, 0.5f * h, 0);
    const glm::vec3 eye = subject.feet + glm::vec3(-0.3f * h, 1.5f * h, distance * h);
    engine::CameraView view;
    view.position = eye;
    view.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(45.0f), 1.0f, 0.2f * h, 400.0f);
    return view;
}

void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), from, from + size);
}

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An icon file holding one PNG picture, which every current browser reads.
bool WriteIco(const engine::Image& image, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        error = "cannot encode '" + path + "'";
        return false;
    }
    std::vector<std::uint8_t> ico;
    PutLittle(ico, 0, 2);  // reserved
    PutLittle(ico, 1, 2);  // an icon
    PutLittle(ico, 1, 2);  // one picture
    ico.push_back(static_cast<std::uint8_t>(image.width));
    ico.push_back(static_cast<std::uint8_t>(image.height));
    PutLittle(ico, 0, 2);   // no palette, reserved
    PutLittle(ico, 1, 2);   // colour planes
    PutLittle(ico, 32, 2);  // bits a pixel
    PutLittle(ico, static_cast<std::uint32_t>(png.size()), 4);
    PutLittle(ico, 22, 4);  // where the picture starts: after this header
    ico.insert(ico.end(), png.begin(), png.end());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    if (!file.flush()) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace

bool WriteAppIcons(const std::string& folder, std::string& error) {
    app::SceneLoad load = app::LoadDefaultScene();
    if (!load.data) {
        error = "the default scene does not load";
        return false;
    }
    app::GameSession session(std::move(*load.data), 7, 1.0f / 60);
    session.Start();
    for (int i = 0; i < kSettleFrames; ++i) session.Frame();
    const std::optional<Subject> subject = FirstWarrior(session);
    if (!subject) {
        error = "level 1 starts with no warrior of the player's to draw";
        return false;
    }
    engine::RenderList list;
    app::FrameBuilder::ApplyLook(session.Data(), list);
    app::FrameBuilder::CollectMeshesAndParticles(session.GetScene(), list);
    const engine::MeshLibrary meshes;

    for (const IconFile& icon : kIcons) {
        list.camera = Framing(*subject, icon.distance);
        if (!engine::WritePng(PaintMeshes(list, meshes, icon.size), folder + "/" + icon.name,
                              error))
            return false;
    }
    list.camera = Framing(*subject, kFavicon.distance);
    return WriteIco(PaintMeshes(list, meshes, kFavicon.size, 8), folder + "/" + kFavicon.name,
                    error);
}

}  // namespace tools
