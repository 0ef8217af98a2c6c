#include "game/crowd/unit_pile.hpp"

#include <limits>

#include <glm/geometric.hpp>

#include "game/flow/game_manager.hpp"
#include "game/units/unit.hpp"
#include "platform/core/scene.hpp"
#include "platform/tween/tweens.hpp"

namespace game {

UnitPile::UnitPile(const UnitPile& other)
    : engine::ComponentOf<UnitPile>(other),
      _unitsRoot(other._unitsRoot),
      _rectSize(other._rectSize),
      _material(other._material),
      _tierMaterials(other._tierMaterials),
      _color(other._color),
      _useColor(other._useColor),
      _team(other._team),
      _mergeFx(other._mergeFx) {}

void UnitPile::RemapRefs(const engine::CloneMap& map) {
    _unitsRoot.Remap(map);
    _mergeFx.Remap(map);
}

void UnitPile::Init(GameManager* manager) {
    _gameManager.Reset(manager);
    if (_nodes.empty()) Seed();
}

void UnitPile::Seed() {
    const UnitNodeRect rect{-_rectSize.x / 2, -_rectSize.y / 2, _rectSize.x, _rectSize.y};
    auto seed = std::make_unique<UnitNode>(rect, *_map);
    UnitNode* cell = seed.get();
    (*_map)[glm::vec2(0, 0)] = std::move(seed);
    _nodes.push_back(cell);
}

bool UnitPile::CanSpawn() const {
    for (const UnitNode* node : _nodes)
        if (node->HasFreeNode()) return true;
    return false;
}

bool UnitPile::Place(Unit& unit) {
    // The first cell with room, searched from the first one that had room last time: a cell
    // never gets room back (its four neighbours exist once it holds a unit, and they only fill
    // up or stay blocked), so the cells before it need no second look.
    UnitNode* target = nullptr;
    for (; _firstOpen < _nodes.size(); ++_firstOpen) {
        if (_nodes[_firstOpen]->HasFreeNode()) {
            target = _nodes[_firstOpen]->GetFreeNode();
            break;
        }
    }
    unit.SetTeam(_team);
    if (!target) return false;

    target->AddObj(unit);
    _nodes.push_back(target);
    _units.emplace_back(unit);
    return true;
}

void UnitPile::SendToSlots() {
    for (size_t i = 0; i < _nodes.size(); ++i) _nodes[i]->UpdatePosition(static_cast<int>(i));
}

void UnitPile::ShowJoined(const Unit& unit) {
    if (unit.Team() == TeamId::Player && _mergeFx) {
        GetScene().Clone(*_mergeFx, unit.GetTransform().Position(),
                         _mergeFx->GetTransform().Rotation());
    }
}

bool UnitPile::AddToPile(Unit& unit) {
    if (!Place(unit)) return false;
    // Every unit is sent to its slot again on every add.
    SendToSlots();
    ShowJoined(unit);
    return true;
}

std::vector<Unit*> UnitPile::AddAllToPile(const std::vector<Unit*>& units) {
    std::vector<Unit*> placed;
    std::vector<Unit*> left;
    for (Unit* unit : units) (Place(*unit) ? placed : left).push_back(unit);
    SendToSlots();
    for (const Unit* unit : placed) ShowJoined(*unit);
    return left;
}

std::vector<engine::Ref<Unit>> UnitPile::Flush() {
    std::vector<engine::Ref<Unit>> units = std::move(_units);
    _units.clear();
    _nodes.clear();
    _firstOpen = 0;
    _map->clear();
    Seed();
    return units;
}

void UnitPile::ForceUnits(bool force) {
    for (size_t i = 0; i < _units.size(); ++i)
        if (Unit* unit = _units[i].Get()) unit->ForceRunAnimation(force);
}

void UnitPile::ForceUnitsWalk(const std::vector<engine::Ref<Unit>>& units, bool force) {
    for (size_t i = 0; i < units.size(); ++i)
        if (Unit* unit = units[i].Get()) unit->ForceWalkAnimation(force);
}

Unit* UnitPile::GetTopUnit() const {
    // Along the pile's facing, not along world z: the camera looks over the crowd's back, so the
    // crowd's front is its top on screen whichever way the pile is turned.
    const glm::vec3 forward = GetTransform().Forward();
    Unit* best = nullptr;
    float bestAhead = std::numeric_limits<float>::lowest();
    for (const auto& ref : _units) {
        Unit* unit = ref.Get();
        if (!unit) continue;
        const float ahead = glm::dot(unit->GetTransform().Position(), forward);
        if (ahead > bestAhead) {
            bestAhead = ahead;
            best = unit;
        }
    }
    return best;
}

void UnitPile::MakeStep(float stepDistance, float stepDuration) {
    engine::Transform* root = _unitsRoot.Get();
    if (!root) return;
    // The pile's own list is empty while it steps: its units went to the manager's list.
    GameManager* manager = _gameManager.Get();
    if (manager) ForceUnitsWalk(manager->EnemyUnits(), true);
    GetScene()
        .GetTweens()
        .MoveAxisTo(*root, engine::Axis::Z, root->LocalPosition().z + stepDistance, stepDuration,
                    engine::Space::Local)
        .OnComplete([manager = engine::Ref<GameManager>(manager)] {
            if (GameManager* gm = manager.Get()) ForceUnitsWalk(gm->EnemyUnits(), false);
        });
}

void UnitPile::ResetStartPosition() {
    if (engine::Transform* root = _unitsRoot.Get()) {
        GetScene().GetTweens().KillTarget(*root, false);
        root->SetLocalPosition({0, 0, 0});
    }
    OnPositionSeted.Raise();
}

}  // namespace game
