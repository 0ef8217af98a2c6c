#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>

#include "game/units/fight_targets.hpp"
#include "game/units/unit.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace {

// The rule as stated: in list order, a candidate wins when its ground distance is strictly
// below the best so far, which starts at the largest float.
size_t Reference(glm::vec3 from, const std::vector<glm::vec3>& at) {
    float best = std::numeric_limits<float>::max();
    size_t target = at.size();
    for (size_t i = 0; i < at.size(); ++i) {
        const float dx = from.x - at[i].x;
        const float dz = from.z - at[i].z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d < best) {
            best = d;
            target = i;
        }
    }
    return target;
}

struct Side {
    explicit Side(const std::vector<glm::vec3>& at) {
        for (glm::vec3 p : at) {
            engine::SceneObject& o = scene.CreateObject("Warrior");
            o.GetTransform().SetPosition(p);
            units.emplace_back(o.AddComponent<game::Unit>());
        }
        targets.Gather(units);
    }
    size_t Nearest(glm::vec3 from) const {
        const game::Unit* u = targets.Nearest(from).unit;
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].Get() == u) return i;
        return units.size();
    }
    engine::Scene scene;
    std::vector<engine::Ref<game::Unit>> units;
    game::FightTargets targets;
};

TEST(FightTargets, PicksWhatTheOneByOneRuleWouldPick) {
    // Two squares one float apart whose roots round to the same distance: still a tie, so the
    // first stays; comparing squares alone would take the second.
    const float a = 0x1.333352p-2f;
    const float b = 0x1.33335p-2f;
    ASSERT_LT(b * b + 0.01f, a * a + 0.01f);
    ASSERT_EQ(std::sqrt(b * b + 0.1f * 0.1f), std::sqrt(a * a + 0.1f * 0.1f));
    {
        Side side({{a, 0, 0.1f}, {b, 0, 0.1f}});
        EXPECT_EQ(side.Nearest({0, 0, 0}), 0u);
    }
    // Crowds on a coarse grid (many exact ties), longer than one scan block, from many points.
    engine::Random random(11);
    for (int round = 0; round < 200; ++round) {
        const int n = random.Range(1, 70);
        std::vector<glm::vec3> at;
        for (int i = 0; i < n; ++i)
            at.push_back({0.25f * static_cast<float>(random.Range(-6, 7)),
                          random.Range(-1.0f, 1.0f),
                          0.25f * static_cast<float>(random.Range(-6, 7))});
        Side side(at);
        const glm::vec3 from{0.25f * static_cast<float>(random.Range(-6, 7)), 0,
                             0.125f * static_cast<float>(random.Range(-12, 13))};
        ASSERT_EQ(side.Nearest(from), Reference(from, at)) << "round " << round;
    }
}

// Crowds large enough to be looked up on a grid must get the plain rule's answer, distance and
// all: lattices full of exact ties and coincident warriors, spread crowds asked from far off
// (the nearest cells all empty), two clumps with nothing between, a single file, one spot.
TEST(FightTargets, LargeSidesPickWhatTheOneByOneRuleWouldPick) {
    using Place = glm::vec3 (*)(engine::Random&, int i);
    struct Case {
        const char* name;
        Place place;
        float reach;  // queries come from within this of the origin
        float step;   // on a lattice this fine (many exact ties), or anywhere for 0
    };
    const Case cases[] = {
        {"lattice",
         [](engine::Random& r, int) {
             return glm::vec3{0.25f * static_cast<float>(r.Range(-8, 9)), r.Range(-1.0f, 1.0f),
                              0.25f * static_cast<float>(r.Range(-8, 9))};
         },
         3, 0.125f},
        {"spread, asked from afar",
         [](engine::Random& r, int) {
             return glm::vec3{r.Range(-5.0f, 5.0f), 0, r.Range(-5.0f, 5.0f)};
         },
         60, 0},
        {"two clumps",
         [](engine::Random& r, int i) {
             const float at = i % 2 ? 40.0f : -40.0f;
             return glm::vec3{at + r.Range(-1.0f, 1.0f), 0, r.Range(-1.0f, 1.0f) - at};
         },
         50, 0},
        {"single file",
         [](engine::Random& r, int) {
             return glm::vec3{1.5f, 0, 0.5f * static_cast<float>(r.Range(-40, 41))};
         },
         25, 0.25f},
        {"one spot",
         [](engine::Random&, int) {
             return glm::vec3{2, 0, -1};
         },
         4, 0},
        {"one far off",
         [](engine::Random& r, int i) {
             return i == 7 ? glm::vec3{1e30f, 0, 0} : glm::vec3{r.Range(-5.0f, 5.0f), 0, 0};
         },
         8, 0},
    };
    engine::Random random(23);
    for (const Case& c : cases) {
        for (int round = 0; round < 6; ++round) {
            const int n = random.Range(50, 400);
            std::vector<glm::vec3> at;
            for (int i = 0; i < n; ++i) at.push_back(c.place(random, i));
            Side side(at);
            for (int q = 0; q < 40; ++q) {
                glm::vec3 from{c.reach * random.Range(-1.0f, 1.0f), 0,
                               c.reach * random.Range(-1.0f, 1.0f)};
                if (c.step > 0) from = c.step * glm::round(from / c.step);
                if (q < 10) from = at[static_cast<size_t>(random.Range(0, n))];  // on a warrior
                if (q == 10) from.x = std::numeric_limits<float>::quiet_NaN();
                if (q == 11) from.z = -1e30f;
                const size_t expected = Reference(from, at);
                const auto choice = side.targets.Nearest(from);
                ASSERT_EQ(side.Nearest(from), expected)
                    << c.name << ", round " << round << ", query " << q;
                if (expected == at.size()) continue;
                const float dx = from.x - at[expected].x;
                const float dz = from.z - at[expected].z;
                ASSERT_EQ(choice.distance, std::sqrt(dx * dx + dz * dz)) << c.name;
            }
        }
    }
}

TEST(FightTargets, SkipsTheGoneAndFindsNobodyInAnEmptySide) {
    Side side({{1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(game::FightTargets().Nearest({0, 0, 0}).unit, nullptr);
    side.scene.Start();
    side.scene.Destroy(side.units[0]->Owner());
    side.scene.Step(0.01f);
    side.targets.Gather(side.units);
    const auto choice = side.targets.Nearest({0, 0, 0});
    EXPECT_EQ(choice.unit, side.units[1].Get());
    EXPECT_EQ(choice.distance, 2.0f);
}

}  // namespace
