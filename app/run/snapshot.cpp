/*
 * Turns the state of a running game into one line of JSON. TakeSnapshot builds the object by
 * passing it through AddFlow, AddWorld, AddLedger and AddInterface and adds a few last keys
 * itself; WriteSnapshotLine then prints it through Write, which formats fractions with
 * FormatSnapshotNumber. Missing objects are expected: their top-level keys are still set, to null,
 * zero or an empty list, so the set of those keys is the same whatever state the game is in.
 */
#include "app/run/snapshot.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/assembly/scene_assembly.hpp"
#include "app/run/script.hpp"
#include "app/run/warrior_on_screen.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "economic/economic_manager.hpp"
#include "economic/economic_type.hpp"
#include "game/crowd/unit_pile.hpp"
#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/render/camera.hpp"
#include "tutorials/tutorial1.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"
#include "ui/game_ui.hpp"

namespace app {
namespace {

Json Vec3(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

int CountTrackPieces(const AssembledScene& objects) {
    engine::SceneObject* root = objects.worldRoot.Get();
    if (!root) return 0;
    int n = 0;
    // Pieces are told from the root's other children by name alone. Those already marked for
    // destruction are left out, though they are still listed among the children.
    for (engine::Transform* child : root->GetTransform().Children())
        if (child->Owner().Name() == kTrackPieceName && !child->Owner().IsDestroyPending()) ++n;
    return n;
}

// Each hint: whether it is still up, and whether its finger shows (null for the first, which
// has none).
Json Tutorials(const InterfaceObjects& ui) {
    // Null means that there is no such object, false that it exists but is inactive, itself or
    // through a parent.
    auto active = [](const engine::Component* c) {
        return c ? Json(c->Owner().IsActiveInHierarchy()) : Json(nullptr);
    };
    auto finger = [](const engine::Ref<engine::SceneObject>& f) {
        return f ? Json(f->IsActiveInHierarchy()) : Json(nullptr);
    };
    const tutorials::Tutorial2* two = ui.tutorial2.Get();
    const tutorials::Tutorial3* three = ui.tutorial3.Get();
    // The first hint is reached only through the second, so without the second both are null.
    const tutorials::Tutorial1* one = two ? two->_tutorialOne.Get() : nullptr;
    return {
        {"t1", {{"active", active(one)}, {"finger", nullptr}}},
        {"t2", {{"active", active(two)}, {"finger", two ? finger(two->_finger) : Json(nullptr)}}},
        {"t3",
         {{"active", active(three)}, {"finger", three ? finger(three->_finger) : Json(nullptr)}}}};
}

// Flying cash icons: shown clones of the hub's coin template under the hub.
int LiveCoins(const InterfaceObjects& ui) {
    const ui::GameUI* hub = ui.hub.Get();
    const engine::SceneObject* coin = hub ? hub->_bucksTemplate.Get() : nullptr;
    if (!coin) return 0;
    int n = 0;
    for (const engine::Transform* child : hub->GetTransform().Children()) {
        const engine::SceneObject& o = child->Owner();
        // Clones are recognised by sharing the template's name, so a renamed clone would drop out
        // of the count. The template itself, if it sits under the hub, is counted only while it is
        // active.
        if (o.Name() == coin->Name() && o.IsActiveInHierarchy() && !o.IsDestroyPending()) ++n;
    }
    return n;
}

// Used for the warriors of a pile or manager that does not exist, so that they come out as an
// empty list.
const std::vector<engine::Ref<game::Unit>> kNone;
constexpr const char* kLedgerObject = "Economic.EconomicManager";

Json Warrior(game::Unit& unit, const game::GameManager* gm, const engine::Camera* camera) {
    Json w = Json::object();
    w["tier"] = gm ? gm->TierOf(unit) : -1;
    w["team"] = unit.Team() == game::TeamId::Player ? "Player" : "Enemy";
    w["hp"] = unit._currentHitPoints;
    w["local"] = Vec3(unit.GetTransform().LocalPosition());
    w["world"] = Vec3(unit.GetTransform().Position());
    w["is_boss"] = unit.IsBoss();
    w["layer"] = unit.Owner().LayerName();
    // Both screen fields are set in either case, so each warrior has the same keys with or without
    // a camera.
    if (camera) {
        const WarriorOnScreen placed = PlaceOnScreen(*camera, unit);
        w["screen"] = Json::array({placed.feet.x, placed.feet.y});
        w["screen_height"] = placed.height;
    } else {
        w["screen"] = nullptr;
        w["screen_height"] = nullptr;
    }
    return w;
}

// Warriors that died this frame are still listed until the end of the frame; they are shown as
// they stand.
Json Warriors(const std::vector<engine::Ref<game::Unit>>& units, const game::GameManager* gm,
              const engine::Camera* camera) {
    Json list = Json::array();
    // References whose warrior no longer exists are passed over, so the list can be shorter than
    // `units`.
    for (const auto& ref : units)
        if (game::Unit* unit = ref.Get()) list.push_back(Warrior(*unit, gm, camera));
    return list;
}

// Walks the value recursively because only fractions need a format of their own; the library's
// dump prints the rest, and keys go through it too for their quotes and escapes. No spaces or line
// breaks are added.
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
        // Whole numbers have types of their own and go to the default branch, so a large integer
        // keeps all its digits.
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
    // snprintf returns the length it needed, so 64 or more means the text was cut: 2e57 takes 63
    // characters and fits, 2e58 takes 64 and gives null.
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return "null";
    // Trailing zeros of the fraction go, and the point with them when nothing is left.
    while (n > 0 && buf[n - 1] == '0') --n;
    // The loop cannot pass the point, so 100.0000 has become "100." with its own zeros intact, and
    // dropping the point leaves 100. For 2.5000 the loop stops at 2.5 and nothing is dropped here.
    if (n > 0 && buf[n - 1] == '.') --n;
    buf[n] = '\0';
    // A small negative value rounds to zero but keeps its sign: -0.00001 prints as -0.0000 and is
    // cut to -0 by the steps above.
    if (std::strcmp(buf, "-0") == 0) return "0";
    return std::string(buf, static_cast<size_t>(n));
}

namespace {

// Where the game stands: its clock, level and pack, and what the manager is doing.
void AddFlow(Json& s, GameSession& session) {
    engine::Scene& scene = session.GetScene();
    game::GameManager* gm = session.Objects().gameManager.Get();
    s["frame"] = scene.GetTime().FrameCount();
    s["time"] = scene.GetTime().Now();
    s["seed"] = session.Seed();
    // Reads one value from the manager, or gives null without one, so the key is present either
    // way.
    auto fromManager = [&](auto get) { return gm ? Json(get(*gm)) : Json(nullptr); };
    s["level_index"] = fromManager([](auto& m) { return m.LevelIndex(); });
    s["levels_played"] = fromManager([](auto& m) { return m.CurrentLevelIndex(); });
    s["pack_index"] = fromManager([](auto& m) { return m.CurrentPackIndex(); });
    engine::TextLabel* label = gm ? gm->_textMeshLevel.Get() : nullptr;
    s["level_label"] = label ? Json(label->Text()) : Json(nullptr);
    s["is_fight"] = fromManager([](auto& m) { return m.IsFight(); });
    s["move"] = fromManager([](auto& m) { return m.IsMoving(); });
    s["game_stopped"] = fromManager([](auto& m) { return m.IsGameStopped(); });
    s["current_position"] = fromManager([](auto& m) { return m.CurrentPosition(); });
}

// The track, the piles and every warrior.
void AddWorld(Json& s, const AssembledScene& objects) {
    game::GameManager* gm = objects.gameManager.Get();
    engine::SceneObject* root = objects.worldRoot.Get();
    s["root_z"] = root ? Json(root->GetTransform().Position().z) : Json(nullptr);
    s["track_pieces"] = CountTrackPieces(objects);
    game::UnitPile* enemyPile = objects.enemyPile.Get();
    engine::Transform* enemyRoot = enemyPile ? enemyPile->UnitsRoot() : nullptr;
    s["enemy_root"] = enemyRoot ? Vec3(enemyRoot->LocalPosition()) : Json(nullptr);
    game::UnitPile* playerPile = objects.playerPile.Get();
    const engine::Camera* camera = objects.camera.Get();
    // The first list is read from the pile and the other two from the manager; each is empty when
    // its owner is absent.
    s["player_pile"] = Warriors(playerPile ? playerPile->_units : kNone, gm, camera);
    s["player_units"] = Warriors(gm ? gm->PlayerUnits() : kNone, gm, camera);
    s["enemy_units"] = Warriors(gm ? gm->EnemyUnits() : kNone, gm, camera);
}

// The cash and the two upgrade tracks.
void AddLedger(Json& s, engine::Scene& scene, const game::GameManager* gm) {
    // The ledger is made on first use; looking it up never makes one.
    engine::SceneObject* ledgerObject = scene.FindObject(kLedgerObject);
    const economic::EconomicManager* ledger =
        ledgerObject ? ledgerObject->GetComponent<economic::EconomicManager>() : nullptr;
    // The balance is looked up by manager, so it takes both the ledger and the manager to read
    // one; the ledger may also answer with none.
    std::optional<double> cash = ledger && gm ? ledger->GetCashValue(*gm) : std::nullopt;
    s["cash"] = cash ? Json(*cash) : Json(nullptr);
    Json tracks = Json::object();
    const std::pair<const char*, economic::EconomicType> kinds[] = {
        {"max_warriors", economic::EconomicType::MaxWarriors},
        {"income_mult", economic::EconomicType::IncomeMult}};
    for (const auto& [name, type] : kinds) {
        const int t = static_cast<int>(type);
        // A track is null as a whole without ledger or manager, or while its level is negative;
        // its value and cost are then not asked for.
        if (!ledger || !gm || ledger->GetCurrentLevel(t) < 0) {
            tracks[name] = nullptr;
            continue;
        }
        // The ledger's tracks are the manager's own.
        const economic::EconomicEntry& entry =
            type == economic::EconomicType::MaxWarriors ? gm->_maxWarriors : gm->_incomeMult;
        tracks[name] = {{"level", ledger->GetCurrentLevel(t)},
                        {"value", ledger->GetCurrentValue(t)},
                        {"cost", ledger->GetCurrentCost(t)},
                        {"is_max", entry.IsMax()}};
    }
    s["tracks"] = tracks;
}

// The first label of each counter type, by the type's name; null for a type with none.
Json Counters(const InterfaceObjects& ui) {
    Json counters = Json::object();
    // Goes through the types, not the hub's counters, so each type gets its key, in the same
    // order, even when the hub is absent or has no label for it.
    for (int i = 0; i < static_cast<int>(ui::CounterType::Count); ++i) {
        const auto type = static_cast<ui::CounterType>(i);
        const ui::CounterText* first = nullptr;
        if (const ui::GameUI* hub = ui.hub.Get()) {
            for (const ui::CounterText& c : hub->_counters) {
                // An entry whose label is missing does not count as the first; the search goes on
                // to the next of the same type.
                if (c.Type == type && c.Text) {
                    first = &c;
                    break;
                }
            }
        }
        counters[CounterTypeName(type)] = first ? Json(first->Text->Text()) : Json(nullptr);
    }
    return counters;
}

// What the interface shows: counters, controls, screens, hints, the marker and the popup.
void AddInterface(Json& s, const InterfaceObjects& ui, const game::GameManager* gm) {
    s["counters"] = Counters(ui);
    // Every control that exists: whether it can be pressed, and whether it is on screen.
    Json buttons = Json::object();
    Json controls = Json::object();
    for (int i = 0; i < kControlCount; ++i) {
        engine::Button* b = ui.controls[i].Get();
        // Here a missing control is left out of both objects instead of being set to null.
        if (!b) continue;
        const char* name = ControlScriptName(static_cast<ControlId>(i));
        buttons[name] = b->Interactable();
        controls[name] = b->IsActive();
    }
    s["buttons"] = buttons;
    s["controls"] = controls;
    auto shown = [](const engine::Ref<engine::SceneObject>& o) {
        return o ? Json(o->IsActiveInHierarchy()) : Json(nullptr);
    };
    s["screens"] = {{"main", shown(ui.mainScreen)},
                    {"win", shown(ui.winWindow)},
                    {"lose", shown(ui.looseWindow)}};
    // Null while no loss waits for its retry.
    const game::LoseAdvice advice = gm ? gm->Advice() : game::LoseAdvice::None;
    s["lose_advice"] = advice == game::LoseAdvice::None
                           ? Json(nullptr)
                           : Json(std::string(game::AdviceName(advice)));
    s["tutorials"] = Tutorials(ui);
    s["marker"] = shown(ui.maxMarker);
    const ui::GameUI* hub = ui.hub.Get();
    const engine::FadeGroup* popup = hub ? hub->_popup.Get() : nullptr;
    const engine::TextLabel* popupText = hub ? hub->_popupText.Get() : nullptr;
    s["popup"] = {{"shown", popup ? Json(popup->Owner().IsActiveInHierarchy()) : Json(nullptr)},
                  {"text", popupText ? Json(popupText->Text()) : Json(nullptr)}};
}

}  // namespace

// The keys come out in the order they are set, which scripts and replays compare.
Json TakeSnapshot(GameSession& session) {
    const AssembledScene& objects = session.Objects();
    const game::GameManager* gm = objects.gameManager.Get();
    Json s = Json::object();
    // Each helper appends its keys to `s`, so swapping two of these calls changes the printed
    // line.
    AddFlow(s, session);
    AddWorld(s, objects);
    AddLedger(s, session.GetScene(), gm);
    AddInterface(s, objects.interface, gm);
    const engine::Camera* camera = objects.camera.Get();
    s["camera"] = camera ? Vec3(camera->GetTransform().Position()) : Json(nullptr);
    // This list is shared by the class, not held by one hub, so the count needs no hub and is
    // never null.
    s["sequences"] = ui::GameUI::Sequences.size();
    s["coins"] = LiveCoins(objects.interface);
    const GameSession::EventCounts& e = session.Events();
    s["events"] = {{"game_over", e.gameOver},         {"reset_game", e.resetGame},
                   {"game_win", e.gameWin},           {"end_pack", e.endPack},
                   {"fight_start", e.fightStart},     {"merge", e.merge},
                   {"max_unit_count", e.maxUnitCount}};
    return s;
}

// The line comes without its line break, which the caller adds. A line break inside a label's text
// is escaped by dump, so a snapshot never spans two lines.
std::string WriteSnapshotLine(const Json& snapshot) {
    std::string out;
    Write(snapshot, out);
    return out;
}

}  // namespace app
