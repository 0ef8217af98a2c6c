#pragma once
// Everything the scene file sets, as plain records, after loading and validation.
//
// Records are grouped the way the file is: by the component that owns the values. The embedded
// default scene sets every key and a file only overrides it, so a value outside an array comes
// from that scene and its field carries no copy of it here. Records that make up an array's
// elements (a file replaces an array whole) keep built-in defaults for the keys an element leaves
// out. docs/scene-format.md describes every key; a test holds its values to these.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/units/team_id.hpp"
#include "ui/counter_type.hpp"
#include "ui/sound_effect.hpp"

namespace app {

using Color = glm::vec4;  // r, g, b, a in [0, 1]

// --- GameManager -------------------------------------------------------------------------------

struct PackData {
    std::vector<int> units;  // tier pool; a tier listed k times is k times as likely
    int count = 0;
};

struct LevelData {
    std::vector<PackData> packs;
};

struct UpgradeStepData {
    float value = 0;
    float cost = 0;  // price of the next step; the last step's is never charged
};

struct UpgradeTrackData {
    std::vector<UpgradeStepData> upgrades;
};

struct GameManagerData {
    std::vector<LevelData> levels;
    float moveOffset{};    // world units per march
    float moveDuration{};  // seconds per march
    float clickSpeedUp{};  // spawn cooldown divisor after a tap
    float clickTime{};     // unscaled seconds a tap's speed-up lasts
    float unitCash{};      // cash per kill before the income multiplier
    float mergeCost{};
    UpgradeTrackData maxWarriors;
    UpgradeTrackData incomeMult;
};

// --- UnitCollection ----------------------------------------------------------------------------

// A particle burst: a unit's death effect or a pile's merge effect.
struct ParticleFxData {
    Color color{1, 1, 1, 1};  // start colour (death effects take the unit's colour instead)
    int particles = 12;
    float speed = 2;        // world units per second
    float lifetime = 0.6f;  // seconds; the effect removes itself after it
    float size = 0.06f;     // world units
};

struct MaterialData {
    Color color{1, 1, 1, 1};
};

struct ColliderData {
    float radius = 0.1f;  // body footprint: a circle of this radius...
    float depth = 0;      // ...or, when > 0, a box 2·radius wide and this deep (along z)
};

enum class WeaponKind { Sword, GreatSword, Axe, Spear, Hammer, Club };

struct WeaponData {
    WeaponKind kind = WeaponKind::Sword;
    float damage = 0;                          // taken from a touched unit of another side
    game::TeamId team = game::TeamId::Player;  // the side the weapon belongs to
    float length = 0.22f;                      // in the warrior's local space (before its scale)
    float radius = 0.035f;                     // trigger volume at the weapon's tip, local
    glm::vec3 offset{0.075f, 0.17f, 0.02f};    // the weapon's pivot (the shoulder), local
    Color color{0.8f, 0.8f, 0.85f, 1};
};

struct UnitTemplateData {
    std::string name = "Warrior";
    float scale = 1;                       // uniform scale of the whole warrior
    MaterialData material;                 // the template material (a boss always keeps it)
    Color trimColor{0.2f, 0.2f, 0.2f, 1};  // belt, helmet and boots; never tinted
    bool isBoss = false;
    ColliderData collider;
    float mass = 1;
    WeaponData weapon;
    std::vector<ParticleFxData> deathFx;
    glm::vec3 fxOffset{0, 0.2f, 0};  // world axes, from the unit to its death effects
    Color color{1, 1, 1, 1};         // death effects' start colour when the pile gives none
};

struct UnitSettingsData {
    float hitPoints = 1;
    float attackDamage = 1;
    float critChance = 10;  // percent, compared with a draw in [0, 100]
    float critDamageMult = 2;
    float attackRadius = 0.5f;  // world units, horizontal
    float moveSpeed = 1;        // multiplied by the physics step length to give the velocity
    UnitTemplateData unitTemplate;
};

struct UnitCollectionData {
    std::vector<UnitSettingsData> units;  // index = tier
};

// --- Piles -------------------------------------------------------------------------------------

struct PileData {
    glm::vec2 rectSize{};  // width along local x, depth along local z
    MaterialData material;
    std::vector<Color> tierColors;  // body colour by tier index; tiers past its end take material
    Color color{};
    bool useColor{};
    game::TeamId team{};
    glm::vec3 position{};  // world position of the pile (its units root starts there)
    float yaw{};           // degrees about y; 0 faces +z
    ParticleFxData mergeFx;
};

struct PileMovementData {
    float countdownTimer{};  // seconds before each step (never shorter than stepDuration)
    float stepDistance{};
    float stepDuration{};
    float minDistanceToAutoFight{};
    float minDistanceToGameOver{};
};

// --- Interface ---------------------------------------------------------------------------------

struct GameUIData {
    int requiredTweens{};
    int requiredSequences{};
    float maxOffset{};  // interface units from the crowd's height to the full-crowd marker
    int minBucks{};
    int maxBucks{};
    int bucksDivider{};
    float bucksAnimTime{};
    float bucksRadius{};
};

// An interface rectangle, in reference pixels of its parent.
struct RectData {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0, 0};  // anchored position
    glm::vec2 size{100, 100};  // size beyond what the anchors span
};

enum class TextAlign { Left, Center, Right };

struct TextData {
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
};

struct LabelData {
    RectData rect;
    TextData text;
};

struct ControlData {
    RectData rect;
    Color color{0.2f, 0.5f, 0.9f, 1};  // usable
    Color disabledColor{0.4f, 0.4f, 0.45f, 1};
    LabelData label;  // its rect is inside the control's
};

struct CounterData {
    std::string name;  // its key in Interface.counters
    ui::CounterType type = ui::CounterType::Money;
    std::string parent;  // a control's name, or empty for the main screen
    RectData rect;
    TextData text;
};

enum class PictureKind {
    RoundedRect,
    Circle,
    Ring,
    Coin,
    Finger,
    Star,
    RayBurst,
    Heart,
    Skull,
};

struct PictureData {
    std::string name;  // its key in the screen's pictures
    RectData rect;
    PictureKind picture = PictureKind::RoundedRect;
    Color color{1, 1, 1, 1};
};

// The level's progress bar: the bar, its fill (cut from the left as packs fall), a pack's mark
// (its colour until the pack falls, then `reachedColor`) and the boss's mark at the end.
struct LevelProgressData {
    PictureData bar;
    PictureData fill;
    PictureData mark;
    PictureData boss;
    Color reachedColor{1, 1, 1, 1};
};

// The note a control that cannot act shows over itself when pressed: its label (laid out in the
// control; its text the format of missing cash, {0} the amount), and the texts for a merge
// without a pair and a track at its last step.
struct RefusalData {
    LabelData note;
    std::string noPair;
    std::string atMax;
};

// A boss's staging: the banner across the screen when a pack brings one, shown `seconds`, and
// its health bar at the top of the screen (the bar, and its fill cut from the left).
struct BossStageData {
    LabelData banner;
    float seconds = 1.5f;
    PictureData bar;
    PictureData fill;
};

struct NamedLabelData {
    std::string name;  // its key in the screen's lines
    LabelData label;
};

struct ScreenData {
    Color color{0, 0, 0, 0};  // full-screen backdrop
    LabelData title;          // empty text: no title
    LabelData line;  // the win window's earnings: its text a format, {0} the cash; empty: none
    // More lines, in key order. The lose window fills "pack" and "crowd" (formats, {0} that
    // side in words) and "advice" (its text is replaced), and shows any other as written.
    std::vector<NamedLabelData> lines;
    std::vector<PictureData> pictures;  // drawn under the title and the control, in key order
    float punch = 0;       // scale added at the peak of the punch a shown window gives its parts
    float pressDelay = 0;  // real seconds a shown window's controls wait before taking a press
};

// The popup any part of the game may show: a panel with a message, an optional icon and an
// optional button, over a tint that covers the screen while it waits for its button.
// Celebrations a caller may play with a popup: a ray burst turning behind the panel and a
// confetti burst.
struct PopupRaysData {
    PictureData picture;
    float speed{};  // degrees per second
};
struct PopupConfettiData {
    PictureData piece;  // one piece, cloned `count` times
    int count{};
    float time{};   // seconds of one burst
    float range{};  // reference pixels around the panel's centre
    float drop{};   // how far each piece falls
};

struct PopupData {
    RectData rect;
    Color color{0.1f, 0.12f, 0.2f, 0.92f};
    Color tint{0, 0, 0, 0.5f};
    LabelData text;
    PictureData icon;
    ControlData button;
    PopupRaysData rays;
    PopupConfettiData confetti;
};

// The on-screen joystick: its base appears where a hold begins and its knob follows within
// maxValue reference pixels each way. Nothing in the game reads it yet.
struct JoystickData {
    PictureData base;
    PictureData knob;
    float maxValue{};
};

// The first-play hints. The first shows its label from the start; the other two show their
// finger (with its label) when their moment comes.
struct TutorialsData {
    float fadeOutSeconds{};  // from the first tap to the first hint's retirement
    LabelData first;
    PictureData secondFinger;  // shown when the first hint retires; retires at the first fight
    LabelData secondLabel;     // inside the finger's rect
    PictureData thirdFinger;   // shown when a tap finds the crowd full; retires at the first merge
    LabelData thirdLabel;
};

// The six controls, in the order the runner's `press` names them.
enum class ControlId { Fight, Merge, UpgradeMaxWarriors, UpgradeIncome, Retry, Continue, Mute };
inline constexpr int kControlCount = 7;

struct InterfaceData {
    glm::vec2 referenceSize{};
    float matchWidthOrHeight{};
    ScreenData mainScreen;
    ScreenData winWindow;
    ScreenData looseWindow;
    ControlData controls[kControlCount];
    std::vector<CounterData> counters;  // in key order of the file
    LabelData levelLabel;
    LabelData bucksIcon;  // the cash icon: the flight's destination
    LabelData maxMarker;  // the full-crowd marker
    PictureData bucks;    // one flying cash icon of a kill's cash flight
    LevelProgressData levelProgress;
    RefusalData refusal;
    BossStageData boss;
    LabelData profitText;  // a cash amount rising where it was earned
    PopupData popup;
    TutorialsData tutorials;
    JoystickData joystick;
};

// --- World, camera, physics --------------------------------------------------------------------

struct CameraData {
    glm::vec3 position{};
    glm::vec3 lookAt{};
    float fieldOfView{};  // vertical, degrees
    float nearClip{};
    float farClip{};
};

struct TrackData {
    glm::vec2 size{};    // width (x) and length (z) of one piece's slab
    glm::vec3 offset{};  // slab centre from the piece's origin
    Color color{};
    Color edgeColor{};
    float stripeSpacing{};  // world units between cross stripes; divides moveOffset for a seamless
                            // march
    Color stripeColor{};
    float treeSpacing{};  // world units between trees along each side; 0: none
    Color treeColor{};
    Color trunkColor{};
};

struct LookData {
    glm::vec3 lightDirection{};  // the way the light travels
    Color lightColor{};
    Color ambient{};
    Color shadowColor{};  // the ground under a warrior's blob shadow
    float shadowStrength{};
    Color skyTop{};
    Color skyHorizon{};
    Color ground{};
    Color skinColor{};   // warriors' faces and hands
    Color woodColor{};   // grips and hafts
    Color crownColor{};  // bosses' crowns
    TrackData track;
};

struct PhysicsData {
    float step{};  // seconds per physics step
    glm::vec3 gravity{};
    std::vector<std::string> layers;
    std::string weaponLayer;  // layer of the weapons' trigger volumes; empty: "Default"
    std::vector<std::pair<std::string, std::string>> collisions;  // pairs of layers that touch
};

// The effect that plays where a cleared pack stood.
struct EndPackFxData {
    glm::vec3 position{};
    ParticleFxData effect;
};

struct FpsCounterData {
    bool showCounter{};
};

// --- Feedback ----------------------------------------------------------------------------------

struct SoundBoardData {
    int voices{};                                        // of every sound together
    int voicesPerSound{};                                // of one sound at once
    std::array<float, ui::kSoundEffectCount> volumes{};  // gain by ui::SoundEffect, 0 to 1
};

// A number that pops over a warrior struck by a critical hit.
struct DamageNumbersData {
    int count{};      // numbers showing at once, at most (the oldest starts over)
    float time{};     // seconds one shows
    float rise{};     // screen pixels it rises
    float pop{};      // scale added at the peak of its pop
    float height{};   // world units above the warrior
    LabelData label;  // its text is the format, {0} the damage
};

// The camera's shake when a boss's blow lands.
struct BossBlowShakeData {
    float duration{};  // seconds; 0: none
    float power{};     // world units
};

struct SceneData {
    GameManagerData gameManager;
    UnitCollectionData unitCollection;
    PileData playerPile;
    PileData enemyPile;
    PileMovementData pileMovement;
    GameUIData gameUI;
    InterfaceData interface;
    PhysicsData physics;
    CameraData camera;
    LookData look;
    EndPackFxData endPackFx;
    FpsCounterData fpsCounter;
    SoundBoardData soundBoard;
    DamageNumbersData damageNumbers;
    BossBlowShakeData bossBlowShake;
};

}  // namespace app
