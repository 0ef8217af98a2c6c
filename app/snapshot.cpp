/*
 * Turns the state of a game session into one JSON object and writes it as a single line of compact
 * text. TakeSnapshot reads the clock, seed and scene objects into the tree, and WriteSnapshotLine
 * walks that tree recursively, rounding floating-point values on the way out. A world object that
 * is absent gives null or a count of zero, so the keys are the same in every snapshot.
 */
#include "app/snapshot.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/scene_assembly.hpp"

namespace app {
namespace {

Json Vec3(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// Looks at direct children of the world root only, and skips a piece already marked for
// destruction even while it still hangs there.
int CountTrackPieces(const AssembledScene& objects) {
    engine::SceneObject* root = objects.worldRoot.Get();
    if (!root) return 0;
    int n = 0;
    for (engine::Transform* child : root->GetTransform().Children())
        if (child->Owner().Name() == kTrackPieceName && !child->Owner().IsDestroyPending()) ++n;
    return n;
}

void Write(const Json& v, std::string& out) {
    switch (v.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                out += Json(it.key()).dump();
                out += ':';
                Write(it.value(), out);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                Write(v[i], out);
            }
            out += ']';
            break;
        }
        // Only floating-point values are rounded; integers such as the frame count take the
        // default branch and keep all their digits.
        case Json::value_t::number_float:
            out += FormatSnapshotNumber(v.get<double>());
            break;
        default:
            out += v.dump();
            break;
    }
}

}  // namespace

std::string FormatSnapshotNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.4f", value);
    // snprintf returns the length the whole text needs, so a number too long for the buffer, such
    // as 1e60, becomes null instead of being cut short.
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return "null";
    // Trailing zeros of the fraction go, and the point with them when nothing is left.
    while (n > 0 && buf[n - 1] == '0') --n;
    // The point has stopped the loop above, so 100.0000 ends as 100, not 1.
    if (n > 0 && buf[n - 1] == '.') --n;
    buf[n] = '\0';
    // A tiny negative such as -0.00001 prints as -0.0000 and is trimmed to -0.
    if (std::strcmp(buf, "-0") == 0) return "0";
    return std::string(buf, static_cast<size_t>(n));
}

Json TakeSnapshot(GameSession& session) {
    engine::Scene& scene = session.GetScene();
    const AssembledScene& objects = session.Objects();
    Json s = Json::object();
    s["frame"] = scene.GetTime().FrameCount();
    s["time"] = scene.GetTime().Now();
    s["seed"] = session.Seed();
    // The game manager's state; null until its component is part of the scene.
    s["level_index"] = nullptr;
    s["levels_played"] = nullptr;
    s["pack_index"] = nullptr;
    s["level_label"] = nullptr;
    s["is_fight"] = nullptr;
    s["move"] = nullptr;
    s["game_stopped"] = nullptr;
    s["current_position"] = nullptr;
    engine::SceneObject* root = objects.worldRoot.Get();
    s["root_z"] = root ? Json(root->GetTransform().Position().z) : Json(nullptr);
    s["track_pieces"] = CountTrackPieces(objects);
    engine::SceneObject* enemyRoot = objects.enemyUnitsRoot.Get();
    s["enemy_root"] = enemyRoot ? Vec3(enemyRoot->GetTransform().LocalPosition()) : Json(nullptr);
    s["player_pile"] = Json::array();
    s["player_units"] = Json::array();
    s["enemy_units"] = Json::array();
    return s;
}

std::string WriteSnapshotLine(const Json& snapshot) {
    std::string out;
    Write(snapshot, out);
    return out;
}

}  // namespace app
