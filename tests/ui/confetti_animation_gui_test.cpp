/*
 * Checks the life of a confetti burst frame by frame: pieces fly out from the centre, fall while
 * their root fades, and end back at the centre with the root invisible. The scene's start makes
 * the pieces, Play launches them, and stepping the scene moves them on. Running sequences are kept
 * in GameUI::Sequences, a static list shared by all the tests here, so it has to be emptied around
 * each of them. Other cases interrupt a burst with a second one or with a forced completion, and
 * show one inside a window that starts hidden.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/tween/tweens.hpp"
#include "ui/confetti_animation_gui.hpp"
#include "ui/game_ui.hpp"
#include "ui/win_screen.hpp"

namespace {

using engine::PictureId;
using ui::GameUI;

constexpr float kTime = 1.0f;  // t
constexpr int kPieces = 30;

// A burst of 30 pieces lasting 1 s, 10 around and falling 5, on `rootObject`.
ui::ConfettiAnimationGUI& AddBurst(engine::Scene& scene, engine::SceneObject& rootObject) {
    // The root starts invisible, so an alpha of 1 later can only come from Play.
    auto& root = rootObject.AddComponent<engine::FadeGroup>();
    root.SetAlpha(0);
    engine::SceneObject& piece = scene.CreateTemplate("piece");
    piece.AddComponent<engine::InterfaceImage>();
    auto& confetti = rootObject.AddComponent<ui::ConfettiAnimationGUI>();
    confetti._animationTime = kTime;
    confetti._confettiCount = kPieces;
    confetti._range = 10;
    confetti._confettiDrop = 5;
    confetti._root = root;
    confetti._confettiTemplate = piece.GetComponent<engine::InterfaceImage>();
    confetti._confettiSprites = {PictureId::Star, PictureId::Heart};
    return confetti;
}

// A hub (keeping the listed sequences on real time) and a burst.
class Confetti : public ::testing::Test {
protected:
    // The shared list is emptied first, and the effects' random source is seeded so that the
    // points and drifts repeat from run to run. Start comes last, since it makes the pieces from
    // the settings given by AddBurst.
    Confetti() {
        GameUI::Sequences.clear();
        engine::Random::Effects().Seed(7);
        scene.CreateObject("hub").AddComponent<GameUI>();
        confetti = &AddBurst(scene, scene.CreateObject("confetti"));
        root = confetti->_root.Get();
        scene.Start();
    }
    // The list outlives the fixture. This body runs before the members are destroyed, so the
    // entries go while the scene they belong to still exists.
    ~Confetti() override { GameUI::Sequences.clear(); }

    // The slack of 1e-4 keeps rounding in the summed time from adding a frame: 0.2 s gives 20
    // steps, not 21.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) scene.Step(0.01f);
    }
    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> out;
        for (const auto& piece : confetti->Pool())
            out.push_back(piece->GetTransform().LocalPosition());
        return out;
    }
    // Compares exactly, so a piece that merely comes close to the centre does not count as home.
    // It also holds for an empty pool, so the number of pieces needs its own check.
    bool AllAtCentre() const {
        const auto p = Positions();
        return std::all_of(p.begin(), p.end(), [](glm::vec3 v) { return v == glm::vec3(0); });
    }

    engine::Scene scene;
    engine::FadeGroup* root = nullptr;
    ui::ConfettiAnimationGUI* confetti = nullptr;
};

TEST_F(Confetti, PiecesAreMadeOnceUnderTheRoot) {
    ASSERT_EQ(confetti->Pool().size(), static_cast<size_t>(kPieces));
    for (const auto& piece : confetti->Pool()) EXPECT_EQ(piece->Owner().Parent(), &root->Owner());
    EXPECT_TRUE(AllAtCentre());
}

TEST_F(Confetti, BurstFliesOutFallsFadesAndEndsWithEveryPieceHome) {
    confetti->Play();
    EXPECT_EQ(root->Alpha(), 1.0f);
    Run(0.2f * kTime);
    float widest = 0;
    for (glm::vec3 p : Positions()) {
        EXPECT_LE(glm::length(p), confetti->_range + 1e-3f);
        widest = std::max(widest, glm::length(p));
    }
    // Without this, pieces that never left the centre would pass the range check above.
    EXPECT_GT(widest, 1.0f);
    for (const auto& piece : confetti->Pool()) {
        const PictureId picture = piece->Picture();
        EXPECT_TRUE(picture == PictureId::Star || picture == PictureId::Heart);
    }

    const std::vector<glm::vec3> burst = Positions();
    Run(0.6f * kTime);  // 0.8 t: nearly fallen, drifting up to 30 units either way
    const std::vector<glm::vec3> fallen = Positions();
    float widestDrift = 0;
    for (size_t i = 0; i < burst.size(); ++i) {
        // Each piece is compared with its own earlier height: of the drop of 5, more than 4 must
        // be done by 0.8 s.
        EXPECT_LT(fallen[i].y, burst[i].y - 4.0f);
        const float drift = std::abs(fallen[i].x - burst[i].x);
        EXPECT_LE(drift, kPieces + 1e-3f);
        widestDrift = std::max(widestDrift, drift);
    }
    EXPECT_GT(widestDrift, confetti->_range) << "the drift grows with the number of pieces";
    EXPECT_LT(root->Alpha(), 0.01f);

    // 0.2 + 0.6 + 0.25 makes 1.05 s, just past the 1 s burst, so its last steps have run.
    Run(0.25f * kTime);
    EXPECT_TRUE(AllAtCentre());
    EXPECT_EQ(root->Alpha(), 0.0f);
    EXPECT_TRUE(GameUI::Sequences.empty());
    EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
}

TEST_F(Confetti, SecondBurstDuringTheFallSnapsPiecesHomeAndListsOnlyItself) {
    confetti->Play();
    Run(0.5f * kTime);
    ASSERT_FALSE(AllAtCentre());
    ASSERT_EQ(GameUI::Sequences.size(), 1u + kPieces);  // the burst and every fall

    // No frame runs between this call and the checks, so Play itself must send the pieces home and
    // drop the 30 falls from the list.
    confetti->Play();
    EXPECT_TRUE(AllAtCentre());
    EXPECT_EQ(GameUI::Sequences.size(), 1u);
    EXPECT_EQ(root->Alpha(), 1.0f);
    Run(1.05f * kTime);
    EXPECT_TRUE(AllAtCentre());
    EXPECT_TRUE(GameUI::Sequences.empty());
}

TEST_F(Confetti, SecondBurstBeforeTheFallStartsTheFallsFromTheBurstPoints) {
    confetti->Play();
    Run(0.1f * kTime);
    confetti->Play();
    // The first burst jumped to its points, and their falls run on with the new burst.
    EXPECT_FALSE(AllAtCentre());
    // One entry for the new burst and 30 for the falls that the first one started when it was cut
    // short.
    EXPECT_EQ(GameUI::Sequences.size(), 1u + kPieces);
    Run(1.05f * kTime);
    EXPECT_TRUE(AllAtCentre());
    EXPECT_TRUE(GameUI::Sequences.empty());
}

TEST_F(Confetti, WithoutPiecesABurstOnlyFades) {
    engine::SceneObject& bare = scene.CreateObject("bare");
    auto& group = bare.AddComponent<engine::FadeGroup>();
    auto& empty = bare.AddComponent<ui::ConfettiAnimationGUI>();
    empty._animationTime = kTime;
    empty._root = group;
    // The piece count and template were left unset, so there is nothing to throw and only the
    // root's alpha can change.
    ASSERT_TRUE(empty.Pool().empty());
    empty.Play();
    EXPECT_EQ(group.Alpha(), 1.0f);
    Run(1.05f * kTime);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(GameUI::Sequences.empty());
}

// Completing everything while skipping the steps inside sequences (a level cleared on a loss)
// must not leave pieces in mid-air or dead entries in the shared list.
TEST_F(Confetti, CompletingEverythingWithoutStepsLeavesNothingBehind) {
    confetti->Play();
    Run(0.5f * kTime);
    // No frame follows, so the completion alone has to empty the list and bring the pieces home.
    scene.GetTweens().CompleteAll(false);
    EXPECT_TRUE(GameUI::Sequences.empty());
    EXPECT_TRUE(AllAtCentre());
    EXPECT_EQ(root->Alpha(), 0.0f);
}

// The win window plays its celebrations as it is shown, before the scene reaches the creation
// hook of the burst inside it: the first win of a launch must burst like every other.
TEST(ConfettiInAWindow, TheFirstShowingBurstsLikeEveryOther) {
    GameUI::Sequences.clear();
    engine::Scene scene;
    scene.CreateObject("hub").AddComponent<GameUI>();
    engine::SceneObject& window = scene.CreateObject("win");
    auto& screen = window.AddComponent<ui::WinScreen>();
    ui::ConfettiAnimationGUI& inside = AddBurst(scene, scene.CreateObject("confetti", &window));
    screen._celebrations.emplace_back(&inside);
    // Hidden before the start, so the burst inside has not been set up when the window is first
    // shown.
    window.SetActive(false);
    scene.Start();
    const auto run = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) scene.Step(0.01f);
    };
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        window.SetActive(true);
        run(0.2f * kTime);
        // Still 30 at the second showing: the pieces are reused, not made again.
        ASSERT_EQ(inside.Pool().size(), static_cast<size_t>(kPieces));
        int flying = 0;
        for (const auto& piece : inside.Pool())
            if (piece->GetTransform().LocalPosition() != glm::vec3(0)) ++flying;
        EXPECT_EQ(flying, kPieces);
        window.SetActive(false);
        // Gives the 1 s burst more than its full length before the window is shown again.
        run(1.05f * kTime);
    }
    // There is no fixture here to empty the shared list, so it is done by hand while the scene
    // still exists.
    GameUI::Sequences.clear();
}

}  // namespace
