#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_file.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/interface_rect.hpp"
#include "platform/interface/text_label.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/damage_numbers.hpp"

namespace {

// The default scene, started; strikes are reported to its manager as the units report them.
struct DamageNumbersFixture : ::testing::Test {
    DamageNumbersFixture() {
        app::SceneLoad load = app::LoadDefaultScene();
        session = std::make_unique<app::GameSession>(std::move(*load.data), 5, 1.0f / 60);
        session->Start();
        numbers = session->Objects().interface.damageNumbers.Get();
    }
    void Strike(bool critical, float damage = 45) {
        // The second flag marks a boss's blow, which would also shake the camera; it stays false,
        // so no shake tweens enter the counts.
        session->Objects().gameManager->OnStrike.Raise({critical, false, damage, {0, 0.2f, -3}});
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session->Frame();
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> out;
        for (engine::Transform* child : numbers->GetTransform().Children()) {
            engine::SceneObject& o = child->Owner();
            // Idle numbers stay among the children but inactive, so both the name and the active
            // flag are checked.
            if (o.Name() == "DamageNumber" && o.IsActiveSelf())
                out.push_back(o.GetComponent<engine::TextLabel>()->Text());
        }
        return out;
    }

    std::unique_ptr<app::GameSession> session;
    ui::DamageNumbers* numbers = nullptr;
};

TEST_F(DamageNumbersFixture, ACriticalHitPopsItsNumberAndAPlainStrikeShowsNone) {
    ASSERT_NE(numbers, nullptr);
    Strike(false);
    EXPECT_EQ(numbers->Showing(), 0);
    Strike(true, 44.6f);
    // 44.6 is rounded to 45, and the exclamation mark is part of the text.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"45!"});
    Wait(numbers->_time + 0.1f);
    EXPECT_EQ(numbers->Showing(), 0) << "gone once its time is up";
}

// A big fight reuses the pool: never more numbers than it holds, and no tween left running for
// the ones that started over.
TEST_F(DamageNumbersFixture, ABigFightShowsAtMostThePoolAndLeavesNothingRunning) {
    ASSERT_GT(numbers->_count, 0);
    const size_t tweensBefore = session->GetScene().GetTweens().ActiveCount();
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 50; ++i) Strike(true, static_cast<float>(i));
        session->Frame();
        // This holds after the first frame only if the pool has at most 50 numbers, since just 50
        // strikes have been raised by then.
        EXPECT_EQ(numbers->Showing(), numbers->_count);
    }
    Wait(numbers->_time + 0.1f);
    EXPECT_EQ(numbers->Showing(), 0);
    // Other tweens of the session may come and go meanwhile, hence a slack of 4 instead of
    // equality; one leaked tween per strike would add 1000.
    EXPECT_LE(session->GetScene().GetTweens().ActiveCount(), tweensBefore + 4);
}

// However high up the track a critical hit lands, its number stays under the top band through
// its life, at the peak of its pop too. A number that barely rises and doubles in size shows a
// bound that leaves the pop out.
TEST(DamageNumbersUnderTheBand, ANumberHighUpStaysUnderTheTopBandAtItsPeak) {
    app::SceneLoad load =
        app::LoadSceneOverrides(app::Json::parse(R"({"DamageNumbers": {"rise": 4, "pop": 1}})"));
    ASSERT_TRUE(load.Ok());
    app::GameSession session(std::move(*load.data), 5, 1.0f / 60);
    session.Start();
    ui::DamageNumbers& numbers = *session.Objects().interface.damageNumbers;
    const std::optional<float> floor = numbers._topBand.Floor();
    ASSERT_TRUE(floor);
    for (const float z : {-3.0f, -40.0f}) {
        SCOPED_TRACE(z);
        numbers.Show({0, 0.5f, z}, 45);
        engine::InterfaceRect* shown = nullptr;
        for (engine::Transform* child : numbers.GetTransform().Children())
            if (child->Owner().Name() == "DamageNumber" && child->Owner().IsActiveSelf())
                shown = child->Owner().GetComponent<engine::InterfaceRect>();
        ASSERT_NE(shown, nullptr);
        float highest = -1e9f;
        for (int frame = 0; frame * (1.0f / 60) < numbers._time; ++frame) {
            session.Frame();
            highest = std::max(highest, shown->ScreenRect().max.y);
        }
        EXPECT_LE(highest, *floor + 0.01f);
        if (z < -10) {
            EXPECT_GT(highest, *floor - 10) << "far up, the band is what holds it";
        }
        for (int frame = 0; frame < 12; ++frame) session.Frame();  // gone
    }
}

}  // namespace
