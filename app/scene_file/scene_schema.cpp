/*
 * Turns a parsed JSON scene document into a SceneData, gathering faults in a list instead of
 * stopping at the first. ReadSceneData wraps the root in a SceneReader and passes it to one
 * function after another, which open nested readers and write into the structure by reference.
 * They share one SceneIssues, and comparing its count before and after a stretch of reading tells
 * whether it added a fault. Checks across groups come last and are skipped where a group they need
 * had faults. The structure is returned even then, so a caller has to consult the issues first.
 */
#include "app/scene_file/scene_schema.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/scene_file/echo_text.hpp"
#include "app/scene_file/interface_layout.hpp"

namespace app {
namespace {

// Names are matched as the file spells them. CheckPileTeams relies on there being two entries
// here: it words its messages as if a wrong team can be just the other one.
const std::vector<std::pair<std::string_view, game::TeamId>> kTeams = {
    {"Player", game::TeamId::Player}, {"Enemy", game::TeamId::Enemy}};

// Read in both directions: ReadCounter goes from name to type, CounterTypeName from type back to
// name. The latter returns the view's data pointer as a C string, so each name has to stay a whole
// string literal with its terminating zero.
const std::vector<std::pair<std::string_view, ui::CounterType>> kCounters = {
    {"MaxWarriorsCost", ui::CounterType::MaxWarriorsCost},
    {"IncomeMultCost", ui::CounterType::IncomeMultCost},
    {"MaxWarriorsLevel", ui::CounterType::MaxWarriorsLevel},
    {"IncomeMultLevel", ui::CounterType::IncomeMultLevel},
    {"Money", ui::CounterType::Money},
    {"SpawnCount", ui::CounterType::SpawnCount},
    {"MergeCost", ui::CounterType::MergeCost},
    {"MaxWarriorsGain", ui::CounterType::MaxWarriorsGain},
    {"IncomeMultGain", ui::CounterType::IncomeMultGain},
    {"CrowdCount", ui::CounterType::CrowdCount},
    {"PackProgress", ui::CounterType::PackProgress}};

const std::vector<std::pair<std::string_view, WeaponKind>> kWeapons = {
    {"sword", WeaponKind::Sword},   {"greatsword", WeaponKind::GreatSword},
    {"axe", WeaponKind::Axe},       {"spear", WeaponKind::Spear},
    {"hammer", WeaponKind::Hammer}, {"club", WeaponKind::Club}};

const std::vector<std::pair<std::string_view, TextAlign>> kAligns = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};

const std::vector<std::pair<std::string_view, PictureKind>> kPictures = {
    {"roundedRect", PictureKind::RoundedRect},
    {"circle", PictureKind::Circle},
    {"ring", PictureKind::Ring},
    {"coin", PictureKind::Coin},
    {"finger", PictureKind::Finger},
    {"star", PictureKind::Star},
    {"rayBurst", PictureKind::RayBurst},
    {"heart", PictureKind::Heart},
    {"skull", PictureKind::Skull}};

// By ui::SoundEffect.
constexpr const char* kSoundKeys[] = {
    "spawn",       "fieldTap", "fullCrowdTap", "merge",         "strike",
    "criticalHit", "death",    "coinArrival",  "upgradeBought", "controlPress",
    "packCleared", "victory",  "defeat",       "refused",       "bossComing"};
// ReadFeedback uses the same index for a key here and for its slot in the volumes, so the order
// has to follow the enumeration. The assertion catches a missing or extra key but not two keys
// swapped, which would give each sound the other's volume.
static_assert(std::size(kSoundKeys) == ui::kSoundEffectCount, "a key for every sound effect");

// The position of a key is the ControlId it stands for: ControlKey indexes by the id and
// ReadControls fills ui.controls at the same index. Since the array's size is fixed, leaving a key
// out would still compile and put a null pointer at the end, so a new control needs its key added
// here in the matching place.
constexpr const char* kControlKeys[kControlCount] = {
    "fight", "merge", "upgradeMaxWarriors", "upgradeIncome", "retry", "continue", "mute"};

// Upper bounds keep a hand-edited or hostile file from loading and then stalling the game or
// exhausting memory; each sits far past what a designer sets.
//
// Scene sizes are kept within a range that no float arithmetic of the game can overflow.
constexpr double kMaxLength = 1000;
// The largest crowd on either side: a pack, or the player's pile. What really bounds a scene is
// the memory of the field at its fullest (CheckFieldMemory); this only keeps the sum in range.
constexpr double kMaxCrowd = 20000;
// The field's memory estimate, fitted to the peak memory of crowdforge-sim on packs of 1,000 to
// 4,000 less that of an empty field: one warrior with its objects, components, body, trigger,
// animator and tweens; each death effect it parks at birth; each particle of those effects,
// alive from the death for the effect's lifetime (with its copy in the frame's list). A pack is
// made on one spot and glides out to its cells; when a physics step comes before the glides
// start (a long first frame), Box2D's broad phase lists every two bodies of it as a pair, in a
// buffer it keeps: 8 bytes a pair at most, counting its growth (a pack of 10,000 measured
// 680 MB so, 159 MB otherwise). The weapons' and glides' filters keep the trigger pairs few.
constexpr double kWarriorBytes = 12 * 1024;
constexpr double kEffectBytes = 1024;
constexpr double kParticleBytes = 96;
constexpr double kPackPairBytes = 8;
// Designer-set timers, in seconds. The bottom end is about a frame: nothing shorter is seen.
constexpr double kMinDuration = 0.01;
constexpr double kMaxDuration = 60;
// Health, damage and cash: far past any balance, small enough that products stay finite.
constexpr double kMaxAmount = 1e9;
// Catalogue length; a pack's tiers run below it (a tier past a shorter catalogue's end still
// gives its top tier).
constexpr size_t kMaxTiers = 100;

// These two rules are shared by many fields, so changing a bound above moves the limit of every
// field that names the rule. Timers that may be 0, such as clickTime and fadeOutSeconds, use their
// own range up to kMaxDuration instead.
const NumberRule kDuration = Between(kMinDuration, kMaxDuration);
const NumberRule kAmount = Between(0, kMaxAmount);

// Shared by the two upgrade tracks, which differ in what a step's Value may be; the price rules
// are the same for both. The caller's valueRule carries a predicate together with the wording of
// the range it accepts.
void ReadUpgradeTrack(SceneReader& r, std::string_view key, UpgradeTrackData& track,
                      const NumberRule& valueRule) {
    r.Object(key, [&](SceneReader& t) {
        std::vector<UpgradeStepData> steps;
        std::vector<bool> badCost;  // already reported: not to be reported again as unpriced
        t.Array(
            "upgrades",
            [&](const Json& e, const std::string& path) {
                // A step is added to the list even when its fields are faulty, so that list
                // positions stay equal to the positions in the file and the path built for a later
                // message points at the right entry.
                UpgradeStepData step;
                SceneReader s(e, path, t.Issues());
                s.Read("Value", step.value, {valueRule}, true);
                const bool given = s.Has("Cost");
                // An entry is marked only when a Cost was present and did not read. A step with no
                // Cost stays unmarked, so the loop below judges whatever price the structure
                // starts with. Both vectors grow by one on each call, which keeps badCost[i]
                // speaking of steps[i].
                badCost.push_back(!s.Read("Cost", step.cost, {kAmount}) && given);
                steps.push_back(step);
            },
            {1, 200, "steps"}, true);
        // A step priced 0 can never be bought, so every step before the last needs a price.
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            // The last step is exempt because nothing follows it to be bought. With costs 10, 0, 0
            // the middle step is reported and the final one passes. Adding 1 to i, rather than
            // subtracting 1 from the size, keeps an empty list from wrapping round to a huge
            // unsigned bound.
            if (steps[i].cost <= 0 && !badCost[i]) {
                t.Issues().Add(t.PathOf("upgrades") + "[" + std::to_string(i) + "].Cost",
                               "must be greater than 0 on every step but the last (a step "
                               "priced 0 can never be bought), got " +
                                   DescribeFloat(steps[i].cost));
            }
        }
        // The list replaces what the track held instead of adding to it, and it does so even when
        // faults were reported. The later checks read this list, which is why they wait for the
        // group to be free of faults.
        track.upgrades = std::move(steps);
    });
}

// The player's limits and the levels come from this one group, so CheckPileCapacity and
// CheckFieldMemory both depend on it having read without faults.
void ReadGameManager(SceneReader& r, GameManagerData& gm) {
    r.Object(
        "GameManager",
        [&](SceneReader& g) {
            // Collected apart and moved in afterwards, so levels already present in gm are
            // replaced and do not end up in front of those from the file.
            std::vector<LevelData> levels;
            // The level wrap after the last level replays the level at index 4.
            g.Array(
                "levels",
                [&](const Json& e, const std::string& path) {
                    LevelData level;
                    SceneReader l(e, path, g.Issues());
                    l.Array(
                        "packs",
                        [&](const Json& pe, const std::string& packPath) {
                            // A pack is a list of tiers plus a count of warriors. The tiers are
                            // indexes into the UnitCollection catalogue, which is read later, so
                            // here they can be held only to the general bound of 0 to 99 and not
                            // to the catalogue's real length.
                            PackData pack;
                            SceneReader p(pe, packPath, g.Issues());
                            p.Read("units", pack.units,
                                   {Between(0, static_cast<double>(kMaxTiers - 1))},
                                   {1, 100, "tiers"}, true);
                            // This bounds one pack by itself. Whether the enemy pile has room for
                            // it, and whether it fits in memory beside the player's crowd, is
                            // settled by the checks at the end of ReadSceneData.
                            p.Read("count", pack.count, {Between(1, kMaxCrowd)}, true);
                            level.packs.push_back(std::move(pack));
                        },
                        {1, 100, "packs"}, true);
                    levels.push_back(std::move(level));
                },
                {5, 200, "levels", "the wrap after the last level replays the fifth"}, true);
            gm.levels = std::move(levels);
            g.Read("moveOffset", gm.moveOffset, {GreaterThan(0), AtMost(kMaxLength)});
            g.Read("moveDuration", gm.moveDuration, {kDuration});
            // Below 1 a tap would slow spawning; near 0 it would stop it.
            g.Read("clickSpeedUp", gm.clickSpeedUp, {Between(1, 100)});
            g.Read("clickTime", gm.clickTime, {Between(0, kMaxDuration)});
            g.Read("unitCash", gm.unitCash, {Between(0, 1e6)});
            g.Read("mergeCost", gm.mergeCost, {kAmount});
            // The full-crowd reaction points at the crowd's top warrior, so the crowd must be
            // allowed at least one.
            ReadUpgradeTrack(g, "maxWarriors", gm.maxWarriors,
                             {[](double v) { return v >= 1 && v <= kMaxCrowd; },
                              "from 1 to " + DescribeNumber(kMaxCrowd) +
                                  " (the crowd must be allowed one warrior)"});
            // The same reader as for maxWarriors, but 0 is accepted here: an income of nothing is
            // allowed, while a negative one is refused.
            ReadUpgradeTrack(g, "incomeMult", gm.incomeMult,
                             {[](double v) { return v >= 0 && v <= 1000; },
                              "from 0 to 1000 (a kill must not take cash)"});
        },
        true);
}

// Kept apart from the opening of the object because effects turn up in two shapes: under a key of
// their own, as with mergeFx, and as elements of the deathFx array. Both go through here and so
// have the same limits.
void ReadParticleFxFields(SceneReader& f, ParticleFxData& fx) {
    f.ReadColor("color", fx.color);
    f.Read("particles", fx.particles, {Between(0, 500)});
    f.Read("speed", fx.speed, {Between(0, 100)});
    // Every death and every merge leaves a burst alive this long.
    f.Read("lifetime", fx.lifetime, {Between(kMinDuration, 10)});
    f.Read("size", fx.size, {GreaterThan(0), AtMost(5)});
}

void ReadParticleFx(SceneReader& r, std::string_view key, ParticleFxData& fx) {
    r.Object(key, [&](SceneReader& f) { ReadParticleFxFields(f, fx); });
}

// For an effect that is an array element: there is no key to open, so a reader is built directly
// on the value with the path the array supplies, and faults go to the caller's list.
void ReadParticleFxValue(const Json& v, const std::string& path, SceneIssues& issues,
                         ParticleFxData& fx) {
    SceneReader f(v, path, issues);
    ReadParticleFxFields(f, fx);
}

void ReadMaterial(SceneReader& r, std::string_view key, MaterialData& m) {
    r.Object(key, [&](SceneReader& s) { s.ReadColor("color", m.color); });
}

// Reads the looks, body and weapon of one catalogue tier. The deathFx list read here also feeds
// the memory estimate, through WarriorBytes.
void ReadTemplate(SceneReader& r, UnitTemplateData& t) {
    r.Object("template", [&](SceneReader& s) {
        s.Read("name", t.name);
        // Collider sizes are divided by the scale; the weapon's trigger grows with it.
        s.Read("scale", t.scale, {Between(0.01, 10)});
        ReadMaterial(s, "material", t.material);
        s.ReadColor("trimColor", t.trimColor);
        s.Read("isBoss", t.isBoss);
        s.Object("collider", [&](SceneReader& c) {
            // Bodies far wider than the pile's 0.25 cells overlap by the hundred, and the
            // physics world pairs every overlap on every step, colliding or not.
            c.Read("radius", t.collider.radius, {Between(0.01, 0.5)});
            c.Read("depth", t.collider.depth, {Between(0, 2)});
        });
        s.Read("mass", t.mass, {Between(0.01, 10000)});
        s.Object("weapon", [&](SceneReader& w) {
            w.ReadEnum("kind", t.weapon.kind, kWeapons);
            w.Read("damage", t.weapon.damage, {kAmount});
            w.ReadEnum("team", t.weapon.team, kTeams);
            w.Read("length", t.weapon.length, {GreaterThan(0), AtMost(2)});
            w.Read("radius", t.weapon.radius, {GreaterThan(0), AtMost(0.1)});
            w.Read("offset", t.weapon.offset, {Between(-10, 10)});
            w.ReadColor("color", t.weapon.color);
        });
        // The callback below appends, so a list given in the file has to start from empty or it
        // would be added to the effects already there. When the key is absent the existing effects
        // stay. An empty array in the file therefore means no effects at all, which differs from
        // leaving the key out.
        if (s.Has("deathFx")) t.deathFx.clear();
        // Every warrior carries its own copy of each effect, and a death plays them all.
        s.Array("deathFx",
                [&](const Json& e, const std::string& path) {
                    ParticleFxData fx;
                    ReadParticleFxValue(e, path, s.Issues(), fx);
                    // At most 4 effects of 500 particles can be given, so one warrior can be
                    // charged for up to 2,000 particles in the memory estimate.
                    t.deathFx.push_back(fx);
                },
                {0, 4, "effects"});
        s.Read("fxOffset", t.fxOffset, {Between(-100, 100)});
        s.ReadColor("color", t.color);
    });
}

// The position of an entry in the array is its tier, the number that the packs' units refer to.
// Inserting an entry in the middle therefore shifts the meaning of every higher tier number used
// by the levels.
void ReadUnitCollection(SceneReader& r, UnitCollectionData& uc) {
    r.Object(
        "UnitCollection",
        [&](SceneReader& c) {
            std::vector<UnitSettingsData> units;
            c.Array(
                "units",
                [&](const Json& e, const std::string& path) {
                    UnitSettingsData u;
                    SceneReader s(e, path, c.Issues());
                    s.Read("hitPoints", u.hitPoints, {GreaterThan(0), AtMost(kMaxAmount)});
                    s.Read("attackDamage", u.attackDamage, {kAmount});
                    s.Read("critChance", u.critChance, {Between(-100, 100)});
                    s.Read("critDamageMult", u.critDamageMult, {Between(0, 1000)});
                    s.Read("attackRadius", u.attackRadius, {GreaterThan(0), AtMost(100)});
                    // A crawling warrior would never reach its target, and the fight never end.
                    s.Read("moveSpeed", u.moveSpeed, {Between(1, 10000)});
                    ReadTemplate(s, u.unitTemplate);
                    units.push_back(std::move(u));
                },
                {1, kMaxTiers, "tiers"}, true);
            uc.units = std::move(units);
        },
        true);
}

// Serves both piles, told apart by the key. Either team name is accepted at this point;
// CheckPileTeams afterwards holds each pile to its own.
void ReadPile(SceneReader& r, std::string_view key, PileData& p) {
    r.Object(
        key,
        [&](SceneReader& s) {
            // A side of 0 is allowed and PileCapacity counts such a pile as holding one warrior.
            // At the other end, 50 by 50 gives 200 by 200 cells of 0.25, or 40,000 places, twice
            // the largest crowd a scene may ask for.
            s.Read("rectSize", p.rectSize, {AtLeast(0), AtMost(50)});
            ReadMaterial(s, "material", p.material);
            // As with deathFx, a given list replaces the colours already held and an absent one
            // leaves them alone.
            if (s.Has("tierColors")) p.tierColors.clear();
            s.Array("tierColors",
                    [&](const Json& e, const std::string& path) {
                        // A colour that does not read is left out, so the ones after it move up an
                        // index. The resulting list matches the file's positions only when all of
                        // its colours were valid.
                        if (auto c = ReadColorValue(e, path, s.Issues()))
                            p.tierColors.push_back(*c);
                    },
                    {0, 64, "colours"});
            s.ReadColor("color", p.color);
            s.Read("useColor", p.useColor);
            s.ReadEnum("team", p.team, kTeams);
            s.Read("position", p.position, {Between(-kMaxLength, kMaxLength)});
            s.Read("yaw", p.yaw, {Between(-360, 360)});
            ReadParticleFx(s, "mergeFx", p.mergeFx);
        },
        true);
}

void ReadPileMovement(SceneReader& r, PileMovementData& m) {
    r.Object(
        "PileMovement",
        [&](SceneReader& s) {
            s.Read("countdownTimer", m.countdownTimer, {kDuration});
            s.Read("stepDistance", m.stepDistance, {Between(-kMaxLength, kMaxLength)});
            s.Read("stepDuration", m.stepDuration, {kDuration});
            const bool fight = s.Read("minDistanceToAutoFight", m.minDistanceToAutoFight,
                                      {Between(0, kMaxLength)});
            const bool over =
                s.Read("minDistanceToGameOver", m.minDistanceToGameOver, {Between(0, kMaxLength)});
            // The two distances are compared only if both reads succeeded, so a value already
            // reported is not blamed a second time. Equal distances are refused as well: with 5
            // and 5 the fight would not come first, while 6 and 5 passes.
            if (fight && over && m.minDistanceToAutoFight <= m.minDistanceToGameOver) {
                s.Issues().Add(s.PathOf("minDistanceToAutoFight"),
                               "must be greater than minDistanceToGameOver (" +
                                   DescribeFloat(m.minDistanceToGameOver) +
                                   ") so the crowds fight before the level is lost, got " +
                                   DescribeFloat(m.minDistanceToAutoFight));
            }
        },
        true);
}

// Apart from the bucks fields, the limits here are simple ranges. The bucks fields depend on one
// another and are compared once they have all been read.
void ReadGameUI(SceneReader& r, GameUIData& ui) {
    r.Object(
        "GameUI",
        [&](SceneReader& s) {
            s.Read("requiredTweens", ui.requiredTweens, {Between(0, 100000)});
            s.Read("requiredSequences", ui.requiredSequences, {Between(0, 100000)});
            s.Read("maxOffset", ui.maxOffset, {Between(-10000, 10000)});
            // Every kill flies up to maxBucks icons, each an object with its own tweens.
            s.Read("minBucks", ui.minBucks, {Between(0, 100)});
            s.Read("maxBucks", ui.maxBucks, {Between(0, 100)});
            s.Read("bucksDivider", ui.bucksDivider, {Between(1, 1e6)});
            // The flight lasts bucksAnimTime - 0.5 seconds.
            s.Read("bucksAnimTime", ui.bucksAnimTime, {GreaterThan(0.5), AtMost(10)});
            s.Read("bucksRadius", ui.bucksRadius, {Between(0, 10000)});
            // This looks at the values the structure holds, whether or not the file gave both. A
            // file that sets only minBucks is thus measured against the maxBucks already in place.
            // Equal values pass and give a fixed number of icons.
            if (ui.maxBucks < ui.minBucks) {
                s.Issues().Add(s.PathOf("maxBucks"), "must be at least minBucks (" +
                                                         std::to_string(ui.minBucks) + "), got " +
                                                         std::to_string(ui.maxBucks));
            }
        },
        true);
}

// Anchors and pivot are fractions from 0 to 1, while position and size may be negative. For most
// elements the rectangle is taken as it comes; for the main controls CheckPressable works out
// where it really lands.
void ReadRect(SceneReader& r, RectData& rect) {
    r.Object("rect", [&](SceneReader& s) {
        s.Read("anchorMin", rect.anchorMin, {Between(0, 1)});
        s.Read("anchorMax", rect.anchorMax, {Between(0, 1)});
        s.Read("pivot", rect.pivot, {Between(0, 1)});
        s.Read("position", rect.position, {Between(-10000, 10000)});
        s.Read("size", rect.size, {Between(-10000, 10000)});
    });
}

// Reads from the object it is given and opens none of its own, so in the file the text fields sit
// beside "rect" and not under a key. Labels, a screen's named lines and counters all share this
// layout.
void ReadTextFields(SceneReader& s, TextData& text) {
    s.Read("text", text.text);
    s.Read("fontSize", text.fontSize, {GreaterThan(0), AtMost(1000)});
    s.ReadColor("textColor", text.color);
    s.ReadEnum("align", text.align, kAligns);
}

void ReadLabel(SceneReader& r, std::string_view key, LabelData& label) {
    r.Object(key, [&](SceneReader& s) {
        ReadRect(s, label.rect);
        ReadTextFields(s, label.text);
    });
}

// Expects a reader already standing on the picture's object. That lets a caller read further
// fields from the same object, as ReadPopup does with the speed of the rays.
void ReadPicture(SceneReader& p, PictureData& picture) {
    ReadRect(p, picture.rect);
    p.ReadEnum("picture", picture.picture, kPictures);
    p.ReadColor("color", picture.color);
}

// Used for the main controls and for the popup's button alike. The test for being pressable is not
// part of it, since that needs the reference size; ReadControls adds it for the main controls.
void ReadControl(SceneReader& b, ControlData& control) {
    ReadRect(b, control.rect);
    b.ReadColor("color", control.color);
    b.ReadColor("disabledColor", control.disabledColor);
    ReadLabel(b, "label", control.label);
}

// A control's screen is the whole screen, so its rectangle there must hold some of the reference
// screen: a control of no size, or one lying wholly off the screen, could never be pressed (a
// continue control so would keep the win window up for ever).
void CheckPressable(const RectData& rect, glm::vec2 referenceSize, const std::string& path,
                    SceneIssues& issues) {
    const LayoutRect screen{{0, 0}, referenceSize};
    // The rectangle is resolved against the reference screen with the layout code's own Place, so
    // anchors, pivot and size are judged by their joint effect and not field by field.
    const LayoutRect placed = Place(screen, rect);
    const glm::vec2 size = placed.max - placed.min;
    // low and high are the corners of the part shared with the screen. A control placed from x =
    // -120 to x = -20 gets low.x = 0 and high.x = -20, so nothing is shared and it is reported.
    // One that ends exactly at x = 0 gets 0 and 0 and is reported too, while a control partly over
    // the edge passes.
    const glm::vec2 low = glm::max(placed.min, screen.min);
    const glm::vec2 high = glm::min(placed.max, screen.max);
    // Phrased as the condition for passing, so a placement that came out as not-a-number fails the
    // comparisons and ends up reported.
    if (size.x > 0 && size.y > 0 && low.x < high.x && low.y < high.y) return;
    issues.Add(path, "must give the control some of the " + DescribeFloat(referenceSize.x) + " x " +
                         DescribeFloat(referenceSize.y) +
                         " reference screen (else it could never be pressed), got " +
                         DescribeFloat(size.x) + " x " + DescribeFloat(size.y) + " at (" +
                         DescribeFloat(placed.min.x) + ", " + DescribeFloat(placed.min.y) + ")");
}

// One layout serves the main screen and the win and lose windows.
void ReadScreen(SceneReader& r, std::string_view key, ScreenData& screen) {
    r.Object(key, [&](SceneReader& s) {
        s.ReadColor("color", screen.color);
        ReadLabel(s, "title", screen.title);
        ReadLabel(s, "line", screen.line);
        // Lines are appended one at a time below, so those already held are dropped first, but
        // only if the file has the key. Pictures get the same treatment further down.
        if (s.Has("lines")) screen.lines.clear();
        s.Entries("lines", [&](const std::string& name, const Json& v, const std::string& path) {
            NamedLabelData line;
            // The entry's key in the file becomes the line's name; it is not a field inside the
            // entry.
            line.name = name;
            SceneReader l(v, path, s.Issues());
            ReadRect(l, line.label.rect);
            ReadTextFields(l, line.label.text);
            screen.lines.push_back(std::move(line));
        });
        if (s.Has("pictures")) screen.pictures.clear();
        s.Entries("pictures", [&](const std::string& name, const Json& v, const std::string& path) {
            PictureData picture;
            picture.name = name;
            SceneReader p(v, path, s.Issues());
            ReadPicture(p, picture);
            screen.pictures.push_back(std::move(picture));
        });
        s.Read("punch", screen.punch, {Between(0, 10)});
        s.Read("pressDelay", screen.pressDelay, {Between(0, 5)});
    });
}

// Each control is checked as large enough to press once it has no faults of its own; that
// takes a valid reference size (`sizeOk`).
void ReadControls(SceneReader& c, InterfaceData& ui, bool sizeOk) {
    for (int i = 0; i < kControlCount; ++i) {
        ControlData& control = ui.controls[i];
        // Taken anew for each control, so a fault in one of them does not switch off the placement
        // check of the next. Comparing counts works because the list is shared and any fault found
        // inside ReadControl raises it.
        const size_t before = c.Issues().Count();
        c.Object(
            kControlKeys[i], [&](SceneReader& b) { ReadControl(b, control); }, true);
        if (sizeOk && c.Issues().Count() == before)
            CheckPressable(control.rect, ui.referenceSize, c.PathOf(kControlKeys[i]) + ".rect",
                           c.Issues());
    }
}

// A counter sits on the main screen (no parent) or on a control.
CounterData ReadCounter(SceneReader& c, const std::string& name) {
    CounterData counter;
    counter.name = name;
    c.ReadEnum("type", counter.type, kCounters, true);
    // An empty parent is a legitimate value meaning the main screen, so the lookup is skipped for
    // it. A parent that failed to read is skipped too.
    if (c.Read("parent", counter.parent) && !counter.parent.empty()) {
        const bool known = std::any_of(std::begin(kControlKeys), std::end(kControlKeys),
                                       [&](const char* k) { return counter.parent == k; });
        if (!known) {
            // The message spells out the accepted keys from the same table that the lookup uses,
            // so it stays correct when a control is added. The list is built only on this failing
            // path.
            std::string list;
            for (int i = 0; i < kControlCount; ++i)
                list += std::string(i ? ", " : "") + "\"" + kControlKeys[i] + "\"";
            c.Issues().Add(c.PathOf("parent"),
                           "must be empty (the main screen) or a "
                           "control: " +
                               list + ", got \"" + EchoText(counter.parent) + "\"");
        }
    }
    ReadRect(c, counter.rect);
    ReadTextFields(c, counter.text);
    return counter;
}

// The second and third hints each nest a finger and a label in the file, while the structure keeps
// them as separate flat members.
void ReadTutorials(SceneReader& t, TutorialsData& h) {
    t.Read("fadeOutSeconds", h.fadeOutSeconds, {Between(0, kMaxDuration)});
    ReadLabel(t, "first", h.first);
    t.Object("second", [&](SceneReader& x) {
        x.Object("finger", [&](SceneReader& f) { ReadPicture(f, h.secondFinger); });
        ReadLabel(x, "label", h.secondLabel);
    });
    t.Object("third", [&](SceneReader& x) {
        x.Object("finger", [&](SceneReader& f) { ReadPicture(f, h.thirdFinger); });
        ReadLabel(x, "label", h.thirdLabel);
    });
}

void ReadPopup(SceneReader& p, PopupData& popup) {
    ReadRect(p, popup.rect);
    p.ReadColor("color", popup.color);
    p.ReadColor("tint", popup.tint);
    ReadLabel(p, "text", popup.text);
    p.Object("icon", [&](SceneReader& i) { ReadPicture(i, popup.icon); });
    p.Object("button", [&](SceneReader& b) { ReadControl(b, popup.button); });
    p.Object("rays", [&](SceneReader& x) {
        // The picture's fields and speed are read from the same "rays" object, unlike confetti
        // below, where the picture has a "piece" object to itself.
        ReadPicture(x, popup.rays.picture);
        x.Read("speed", popup.rays.speed, {Between(-3600, 3600)});
    });
    p.Object("confetti", [&](SceneReader& x) {
        PopupConfettiData& c = popup.confetti;
        x.Object("piece", [&](SceneReader& piece) { ReadPicture(piece, c.piece); });
        x.Read("count", c.count, {Between(0, 500)});
        x.Read("time", c.time, {kDuration});
        x.Read("range", c.range, {Between(0, 10000)});
        x.Read("drop", c.drop, {Between(-10000, 10000)});
    });
}

// The two pictures are optional extras to the one number; maxValue has to be above 0 while both
// pictures follow the usual picture limits.
void ReadJoystick(SceneReader& j, JoystickData& joystick) {
    j.Object("base", [&](SceneReader& b) { ReadPicture(b, joystick.base); });
    j.Object("knob", [&](SceneReader& k) { ReadPicture(k, joystick.knob); });
    j.Read("maxValue", joystick.maxValue, {GreaterThan(0), AtMost(10000)});
}

// Reads the whole on-screen layout. The reference size has to come first, because the controls are
// checked against it while they are being read.
void ReadInterface(SceneReader& r, InterfaceData& ui) {
    r.Object(
        "Interface",
        [&](SceneReader& s) {
            // The canvas scale is the screen's size over this one.
            const size_t beforeSize = s.Issues().Count();
            s.Read("referenceSize", ui.referenceSize, {Between(1, 100000)});
            // Passed on to ReadControls: with a faulty reference size, every control would be
            // measured against a meaningless screen and one mistake would bring a message for each
            // of them.
            const bool sizeOk = s.Issues().Count() == beforeSize;
            s.Read("matchWidthOrHeight", ui.matchWidthOrHeight, {Between(0, 1)});
            s.Object("screens", [&](SceneReader& sc) {
                ReadScreen(sc, "main", ui.mainScreen);
                ReadScreen(sc, "win", ui.winWindow);
                // The key in the file is "lose", though the member is spelled looseWindow.
                ReadScreen(sc, "lose", ui.looseWindow);
            });
            s.Object("controls", [&](SceneReader& c) { ReadControls(c, ui, sizeOk); });
            // Counters given in the file replace the whole set; they are not merged by name with
            // the ones already there.
            if (s.Has("counters")) ui.counters.clear();
            s.Entries("counters",
                      [&](const std::string& name, const Json& v, const std::string& path) {
                          SceneReader c(v, path, s.Issues());
                          ui.counters.push_back(ReadCounter(c, name));
                      });
            ReadLabel(s, "levelLabel", ui.levelLabel);
            ReadLabel(s, "bucksIcon", ui.bucksIcon);
            ReadLabel(s, "maxMarker", ui.maxMarker);
            s.Object("bucks", [&](SceneReader& b) { ReadPicture(b, ui.bucks); });
            s.Object("boss", [&](SceneReader& b) {
                ReadLabel(b, "banner", ui.boss.banner);
                b.Read("seconds", ui.boss.seconds, {Between(0.1, 10)});
                b.Object("bar", [&](SceneReader& p) { ReadPicture(p, ui.boss.bar); });
                b.Object("fill", [&](SceneReader& p) { ReadPicture(p, ui.boss.fill); });
            });
            s.Object("refusal", [&](SceneReader& f) {
                ReadLabel(f, "note", ui.refusal.note);
                f.Read("noPair", ui.refusal.noPair);
                f.Read("atMax", ui.refusal.atMax);
            });
            s.Object("levelProgress", [&](SceneReader& l) {
                LevelProgressData& bar = ui.levelProgress;
                l.Object("bar", [&](SceneReader& b) { ReadPicture(b, bar.bar); });
                l.Object("fill", [&](SceneReader& f) { ReadPicture(f, bar.fill); });
                l.Object("mark", [&](SceneReader& m) { ReadPicture(m, bar.mark); });
                l.Object("boss", [&](SceneReader& b) { ReadPicture(b, bar.boss); });
                l.ReadColor("reachedColor", bar.reachedColor);
            });
            ReadLabel(s, "profitText", ui.profitText);
            s.Object("tutorials", [&](SceneReader& t) { ReadTutorials(t, ui.tutorials); });
            s.Object("popup", [&](SceneReader& p) { ReadPopup(p, ui.popup); });
            s.Object("joystick", [&](SceneReader& j) { ReadJoystick(j, ui.joystick); });
        },
        true);
}

// The layers are read first, since both the weapon layer and the collision pairs are names that
// have to be found among them.
void ReadPhysics(SceneReader& r, PhysicsData& p) {
    r.Object(
        "Physics",
        [&](SceneReader& s) {
            // Each frame runs as many steps as fit its time: a tiny step would never end one.
            s.Read("step", p.step, {Between(0.005, 0.1)});
            s.Read("gravity", p.gravity, {Between(-1000, 1000)});
            const size_t before = s.Issues().Count();
            // Every pair of layers is matched against the collision list when the scene is built.
            if (s.Read("layers", p.layers, {0, 32, "layers"})) {
                // Each name is compared with those before it, so the later of two equal names gets
                // the report and the first is left as the rightful one. The work grows with the
                // square of the list, which the limit of 32 layers keeps trivial.
                for (size_t i = 0; i < p.layers.size(); ++i) {
                    const std::string path = s.PathOf("layers") + "[" + std::to_string(i) + "]";
                    if (p.layers[i].empty()) s.Issues().Add(path, "must not be empty");
                    for (size_t j = 0; j < i; ++j) {
                        if (p.layers[j] == p.layers[i])
                            s.Issues().Add(path,
                                           "repeats the layer \"" + EchoText(p.layers[i]) + "\"");
                    }
                }
                // The game moves warriors between these two by name.
                for (const char* needed : {"Pile", "Playable"}) {
                    // The comparison is between a std::string and a C string, so it goes by
                    // content and is sensitive to case: "pile" does not count as "Pile".
                    if (std::find(p.layers.begin(), p.layers.end(), needed) == p.layers.end()) {
                        s.Issues().Add(s.PathOf("layers"), std::string("must include \"") + needed +
                                                               "\" (the game puts warriors on it)");
                    }
                }
            }
            // Pairs are checked against the layers only when those read cleanly.
            const bool layersOk = s.Issues().Count() == before;
            // layersOk was fixed before this read, so a bad weaponLayer does not switch off the
            // checks on the collision pairs. When the file gives no layers and none of the tests
            // above adds a fault, names are looked up in the layers the structure already holds.
            if (s.Read("weaponLayer", p.weaponLayer) && layersOk && !p.weaponLayer.empty() &&
                std::find(p.layers.begin(), p.layers.end(), p.weaponLayer) == p.layers.end()) {
                s.Issues().Add(s.PathOf("weaponLayer"),
                               "must be empty or a layer that Physics.layers lists, got \"" +
                                   EchoText(p.weaponLayer) + "\"");
            }
            if (s.Has("collisions")) p.collisions.clear();
            s.Array(
                "collisions",
                [&](const Json& e, const std::string& path) {
                    // The order of these tests matters: the elements are looked at only after the
                    // value is known to be an array of exactly two, since indexing anything else
                    // would be invalid. The early return leaves a malformed entry out of the list.
                    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string()) {
                        s.Issues().Add(path,
                                       "must be a pair of layer names, got " + DescribeJson(e));
                        return;
                    }
                    std::pair<std::string, std::string> pair{e[0].get<std::string>(),
                                                             e[1].get<std::string>()};
                    // Both names are looked up separately, so a pair with two unknown layers gets
                    // two messages under the same path.
                    for (const std::string* name : {&pair.first, &pair.second}) {
                        if (layersOk &&
                            std::find(p.layers.begin(), p.layers.end(), *name) == p.layers.end())
                            s.Issues().Add(path, "names the layer \"" + EchoText(*name) +
                                                     "\", which Physics.layers does not list");
                    }
                    // The move has to wait until after the loop, which reads the strings through
                    // pointers into this pair. A pair with an unknown name is still stored; the
                    // reported fault is what marks the scene as bad. The limit of 1,024 pairs
                    // equals 32 times 32, every ordered pairing of the most layers allowed.
                    p.collisions.push_back(std::move(pair));
                },
                {0, 1024, "pairs"});
        },
        true);
}

void ReadCamera(SceneReader& r, CameraData& c) {
    r.Object(
        "Camera",
        [&](SceneReader& s) {
            s.Read("position", c.position, {Between(-kMaxLength, kMaxLength)});
            s.Read("lookAt", c.lookAt, {Between(-kMaxLength, kMaxLength)});
            s.Read("fieldOfView", c.fieldOfView, {Between(1, 179)});
            s.Read("near", c.nearClip, {Between(0.01, kMaxLength)});
            s.Read("far", c.farClip, {GreaterThan(0), AtMost(10 * kMaxLength)});
            // Each range alone cannot rule this out, because near may be as large as 1000 while
            // far may be as small as any positive number. Equal distances are refused too, as they
            // leave no depth between the planes.
            if (c.farClip <= c.nearClip) {
                s.Issues().Add(s.PathOf("far"), "must be greater than near (" +
                                                    DescribeFloat(c.nearClip) + "), got " +
                                                    DescribeFloat(c.farClip));
            }
            // A camera that sits on its own target has no direction to look in. The test is for
            // exact equality, so any difference in a single coordinate passes.
            if (c.position == c.lookAt)
                s.Issues().Add(s.PathOf("lookAt"), "must differ from Camera.position");
        },
        true);
}

// Apart from the light direction and the track, this group is colours and one strength, with no
// dependence between the fields.
void ReadLook(SceneReader& r, LookData& l) {
    r.Object(
        "Look",
        [&](SceneReader& s) {
            // Normalised by the renderer: a length near 0 would give no direction at all.
            if (s.Read("lightDirection", l.lightDirection, {Between(-1000, 1000)}) &&
                glm::length(glm::dvec3(l.lightDirection)) < 0.001) {
                // The length is taken in double precision, so squaring small components does not
                // lose them to zero. A direction of [0.0005, 0.0005, 0] has a length of about
                // 0.0007 and is refused, though each component by itself is within range.
                s.Issues().Add(s.PathOf("lightDirection"),
                               "must have a length of at least 0.001, got [" +
                                   DescribeFloat(l.lightDirection.x) + ", " +
                                   DescribeFloat(l.lightDirection.y) + ", " +
                                   DescribeFloat(l.lightDirection.z) + "]");
            }
            s.ReadColor("lightColor", l.lightColor);
            s.ReadColor("ambient", l.ambient);
            s.ReadColor("shadowColor", l.shadowColor);
            s.Read("shadowStrength", l.shadowStrength, {Between(0, 1)});
            s.ReadColor("skyTop", l.skyTop);
            s.ReadColor("skyHorizon", l.skyHorizon);
            s.ReadColor("ground", l.ground);
            s.ReadColor("skinColor", l.skinColor);
            s.ReadColor("woodColor", l.woodColor);
            s.ReadColor("crownColor", l.crownColor);
            s.Object("track", [&](SceneReader& t) {
                // A piece holds a stripe every stripeSpacing and a pair of trees every
                // treeSpacing along its length: these keep it to a few hundred of each.
                t.Read("size", l.track.size, {GreaterThan(0), AtMost(200)});
                t.Read("offset", l.track.offset, {Between(-kMaxLength, kMaxLength)});
                t.ReadColor("color", l.track.color);
                t.ReadColor("edgeColor", l.track.edgeColor);
                t.Read("stripeSpacing", l.track.stripeSpacing, {Between(0.25, 200)});
                t.ReadColor("stripeColor", l.track.stripeColor);
                // A plain range cannot express this: 0 switches the trees off, but values between
                // 0 and 0.5 would crowd them together. The rule therefore brings its own
                // predicate, and its text has to be kept in step with it.
                t.Read("treeSpacing", l.track.treeSpacing,
                       {{[](double v) { return v == 0 || (v >= 0.5 && v <= 200); },
                         "0 (no trees) or from 0.5 to 200"}});
                t.ReadColor("treeColor", l.track.treeColor);
                t.ReadColor("trunkColor", l.track.trunkColor);
            });
        },
        true);
}

// Estimates one warrior, including all that its death sets off. With two death effects of 20
// particles each, this gives 12,288 + 2 * 1,024 + 96 * 40 = 18,176 bytes.
double WarriorBytes(const UnitTemplateData& t) {
    double particles = 0;
    for (const ParticleFxData& fx : t.deathFx) particles += fx.particles;
    return kWarriorBytes + kEffectBytes * static_cast<double>(t.deathFx.size()) +
           kParticleBytes * particles;
}

// The most a level can put on the field at once: the full crowd, of the heaviest tier it can
// merge up to, against the heaviest pack, every warrior dying at once. Survivors of a fight that
// stay for the next pack come on top; the enemy kills them.
void CheckFieldMemory(const SceneData& d, SceneIssues& issues) {
    // The estimate is the full crowd at the heaviest tier plus the single costliest pack. Packs
    // are compared with each other and not added up.
    const auto& units = d.unitCollection.units;
    const auto& mw = d.gameManager.maxWarriors.upgrades;
    // With no tiers, size() - 1 below would wrap round to the largest size_t and the clamp would
    // let an index into an empty vector through.
    if (units.empty() || mw.empty()) return;
    auto tierBytes = [&](int tier) {
        const size_t top = units.size() - 1;
        // A tier beyond the catalogue counts as its top one: tier 7 in a catalogue of 5 uses index
        // 4. This has to agree with how the game resolves such tiers, or the estimate would be for
        // the wrong warrior.
        return WarriorBytes(units[std::min(static_cast<size_t>(tier), top)].unitTemplate);
    };
    double heaviestTier = 0;
    for (size_t t = 0; t < units.size(); ++t)
        heaviestTier = std::max(heaviestTier, tierBytes(static_cast<int>(t)));
    float top = 0;
    // The largest value of all the steps is taken, not that of the last step, because nothing
    // requires the values to rise along the track.
    for (const auto& step : mw) top = std::max(top, step.value);
    // Values may be fractions, so the limit is rounded up to whole warriors: 12.5 is counted as
    // 13, which errs on the side of more memory.
    const double crowd = std::ceil(static_cast<double>(top));

    double packBytes = 0;
    int packCount = 0;
    std::string where;
    for (size_t l = 0; l < d.gameManager.levels.size(); ++l) {
        const auto& packs = d.gameManager.levels[l].packs;
        for (size_t p = 0; p < packs.size(); ++p) {
            double each = 0;
            // The whole pack is charged at the weight of its heaviest listed tier, however the
            // tiers are shared out among its warriors, so a mixed pack is overestimated rather
            // than underestimated.
            for (int tier : packs[p].units) each = std::max(each, tierBytes(tier));
            const double count = packs[p].count;
            // The first term grows with the count, the second with its square, so large packs are
            // ruled by their pairs. At 10,000 warriors the pairs alone come to 800,000,000 bytes,
            // about 763 MB.
            const double bytes = each * count + kPackPairBytes * count * count;
            // Being strictly greater keeps the earliest of equally costly packs as the one named
            // in the message. It also leaves the place empty when there are no packs, which ends
            // the check quietly below.
            if (bytes > packBytes) {
                packBytes = bytes;
                packCount = packs[p].count;
                where = "GameManager.levels[" + std::to_string(l) + "].packs[" + std::to_string(p) +
                        "].count";
            }
        }
    }
    // Take a crowd of 100 against a pack of 1,000, each warrior costing 15,232 bytes. The crowd
    // needs 1,523,200 and the pack 15,232,000 + 8,000,000, in all 24,755,200 bytes or 23.6 MB,
    // rounded up to 24. The rounding comes before the comparison, so the number in the message is
    // the very one that was judged.
    const double megabytes = std::ceil((crowd * heaviestTier + packBytes) / (1024 * 1024));
    if (where.empty() || megabytes <= kMaxFieldMegabytes) return;
    // The fault is placed on the pack's count although the crowd adds to it too, so the message
    // names GameManager.maxWarriors as the other thing that can be lowered.
    issues.Add(where, "with a crowd of up to " + DescribeNumber(crowd) +
                          " (GameManager.maxWarriors) puts " + DescribeNumber(crowd + packCount) +
                          " warriors on the field at once, an estimated " +
                          DescribeNumber(megabytes) + " MB; a scene may use at most " +
                          DescribeNumber(kMaxFieldMegabytes) + " MB, got " +
                          std::to_string(packCount));
}

// Each pile must hold the largest crowd that can enter it.
void CheckPileCapacity(const SceneData& d, SceneIssues& issues) {
    // The player's side is measured against the highest maxWarriors step, rounded up as in
    // CheckFieldMemory; the enemy's side against the largest single pack in any level.
    const auto& mw = d.gameManager.maxWarriors.upgrades;
    if (!mw.empty()) {
        float top = 0;
        for (const auto& step : mw) top = std::max(top, step.value);
        const double largest = std::ceil(static_cast<double>(top));
        const int capacity = PileCapacity(d.playerPile.rectSize);
        // Equality is enough: a pile with exactly as many cells as warriors passes.
        if (capacity < largest) {
            issues.Add("PlayerPile.rectSize",
                       "holds " + std::to_string(capacity) +
                           " warriors (cells of 0.25), but GameManager.maxWarriors reaches " +
                           DescribeFloat(top) + "; got [" + DescribeFloat(d.playerPile.rectSize.x) +
                           ", " + DescribeFloat(d.playerPile.rectSize.y) + "]");
        }
    }
    int largestPack = 0;
    std::string where;
    for (size_t l = 0; l < d.gameManager.levels.size(); ++l) {
        const auto& packs = d.gameManager.levels[l].packs;
        for (size_t p = 0; p < packs.size(); ++p) {
            // The first pack of the largest size is remembered, so the message points at the
            // earliest of several equal ones. With no packs the size stays 0 and the enemy pile
            // passes at any capacity.
            if (packs[p].count > largestPack) {
                largestPack = packs[p].count;
                where = "GameManager.levels[" + std::to_string(l) + "].packs[" + std::to_string(p) +
                        "]";
            }
        }
    }
    const int enemyCapacity = PileCapacity(d.enemyPile.rectSize);
    if (largestPack > enemyCapacity) {
        issues.Add("EnemyPile.rectSize", "holds " + std::to_string(enemyCapacity) +
                                             " warriors (cells of 0.25), but " + where +
                                             " has a count of " + std::to_string(largestPack) +
                                             "; got [" + DescribeFloat(d.enemyPile.rectSize.x) +
                                             ", " + DescribeFloat(d.enemyPile.rectSize.y) + "]");
    }
}

// ReadPile accepts either team for either pile, so this is where swapped teams are caught. The
// "got" part of the message can be fixed text because kTeams knows just two names; a third team
// would need it to be worked out.
void CheckPileTeams(const SceneData& d, SceneIssues& issues) {
    if (d.playerPile.team != game::TeamId::Player)
        issues.Add("PlayerPile.team", "must be \"Player\", got \"Enemy\"");
    if (d.enemyPile.team != game::TeamId::Enemy)
        issues.Add("EnemyPile.team", "must be \"Enemy\", got \"Player\"");
}

// Reads three independent groups and fills d directly. None of the checks at the end of
// ReadSceneData uses them, so their faults hold no other check back.
void ReadFeedback(SceneReader& r, SceneData& d) {
    r.Object("SoundBoard", [&](SceneReader& s) {
        SoundBoardData& sound = d.soundBoard;
        // Each voice is a device source, mixed every audio block.
        const bool voices = s.Read("voices", sound.voices, {Between(1, 64)});
        const bool perSound = s.Read("voicesPerSound", sound.voicesPerSound, {Between(1, 64)});
        // Compared only when both numbers were read successfully, so that an out-of-range voices
        // does not also bring a complaint about voicesPerSound. Equal numbers are fine: one sound
        // may then take up every voice.
        if (voices && perSound && sound.voicesPerSound > sound.voices) {
            s.Issues().Add(s.PathOf("voicesPerSound"),
                           "must be at most voices (" + std::to_string(sound.voices) + "), got " +
                               std::to_string(sound.voicesPerSound));
        }
        // Each volume has a key of its own in the file, and the loop index ties that key to its
        // sound effect.
        s.Object("volumes", [&](SceneReader& v) {
            for (int i = 0; i < ui::kSoundEffectCount; ++i)
                v.Read(kSoundKeys[i], sound.volumes[static_cast<size_t>(i)], {Between(0, 1)});
        });
    });
    r.Object("DamageNumbers", [&](SceneReader& s) {
        DamageNumbersData& n = d.damageNumbers;
        // Each an interface object, made at start.
        s.Read("count", n.count, {Between(0, 100)});
        s.Read("time", n.time, {kDuration});
        s.Read("rise", n.rise, {Between(-10000, 10000)});
        s.Read("pop", n.pop, {Between(0, 10)});
        s.Read("height", n.height, {Between(-kMaxLength, kMaxLength)});
        ReadLabel(s, "label", n.label);
    });
    r.Object("BossBlowShake", [&](SceneReader& s) {
        s.Read("duration", d.bossBlowShake.duration, {Between(0, 5)});
        s.Read("power", d.bossBlowShake.power, {Between(0, 10)});
    });
}

}  // namespace

// Counts the grid cells in a pile rectangle centred on the origin, as the product of the counts
// along its two sides. The caller has to keep the sides small enough for the cell count to fit an
// int; ReadPile does so with its limit of 50.
int PileCapacity(glm::vec2 rectSize) {
    // Negating the comparison sends not-a-number to this branch along with zero and negative
    // sides, so none of them reaches the conversion to int below.
    if (!(rectSize.x > 0) || !(rectSize.y > 0)) return 1;
    // The grid compares lattice keys with the rectangle in single precision, half-open.
    auto cells = [](float size) {
        const float min = -size / 2;
        const float max = min + size;
        // A range wider than the rectangle, so the loop surely covers both edges and the test
        // inside decides alone. For a side of 1 it runs from -5 to 5.
        const int reach = static_cast<int>(std::ceil(size / 0.25f)) + 1;
        int n = 0;
        for (int k = -reach; k <= reach; ++k) {
            const float key = static_cast<float>(k) * 0.25f;
            // A side of 1 spans -0.5 to 0.5 and holds the keys -0.5, -0.25, 0 and 0.25, so 4
            // cells; the key 0.5 falls outside. A side of 0.6 holds -0.25, 0 and 0.25, so 3, where
            // dividing by 0.25 and rounding down would say 2. That is why the cells are counted
            // and not calculated.
            if (key >= min && key < max) ++n;
        }
        return n;
    };
    return cells(rectSize.x) * cells(rectSize.y);
}

// The id is used as an index without a range check, so it has to be one of the kControlCount real
// controls. The pointer is to a string literal and stays valid for the whole run.
const char* ControlKey(ControlId id) {
    return kControlKeys[static_cast<int>(id)];
}

const char* CounterTypeName(ui::CounterType type) {
    // A linear search is enough for so short a table. The pointer returned leads into a string
    // literal, so the caller does not own it and may keep it.
    for (const auto& [name, value] : kCounters)
        if (value == type) return name.data();
    // Reached by a type that has no entry in kCounters, so an addition to the enumeration needs a
    // line in that table to get a name.
    return "";
}

SceneData ReadSceneData(const Json& document, SceneIssues& issues) {
    SceneData d;
    SceneReader r(document, "", issues);
    // With no object at the root there are no groups to look for, so the structure goes back as it
    // was constructed.
    if (!r.IsObject()) return d;
    // The checks across groups run only on groups that read cleanly, so a fault is never
    // reported twice under two names.
    size_t before = issues.Count();
    // The count is taken as a difference, so it does not matter whether the caller's list already
    // held issues.
    ReadGameManager(r, d.gameManager);
    const bool gameManagerOk = issues.Count() == before;
    before = issues.Count();
    ReadUnitCollection(r, d.unitCollection);
    const bool unitsOk = issues.Count() == before;
    before = issues.Count();
    ReadPile(r, "PlayerPile", d.playerPile);
    ReadPile(r, "EnemyPile", d.enemyPile);
    // One flag covers both piles: a fault in either skips the team check and the capacity check
    // for both.
    const bool pilesOk = issues.Count() == before;
    ReadPileMovement(r, d.pileMovement);
    ReadGameUI(r, d.gameUI);
    ReadInterface(r, d.interface);
    ReadPhysics(r, d.physics);
    ReadCamera(r, d.camera);
    ReadLook(r, d.look);
    r.Object(
        "EndPackFXPlay",
        [&](SceneReader& s) {
            s.Read("position", d.endPackFx.position, {Between(-kMaxLength, kMaxLength)});
            ReadParticleFx(s, "effect", d.endPackFx.effect);
        },
        true);
    r.Object(
        "FpsCounter", [&](SceneReader& s) { s.Read("showCounter", d.fpsCounter.showCounter); },
        true);
    ReadFeedback(r, d);
    // Stays after the last group has been read from r and before the cross-group checks, which
    // work on d and no longer need the reader.
    r.Finish();
    // Each check asks for just the groups it uses. A fault in UnitCollection, for instance, skips
    // the memory estimate, while the pile capacities are still compared with the levels.
    if (pilesOk) CheckPileTeams(d, issues);
    if (gameManagerOk && pilesOk) CheckPileCapacity(d, issues);
    if (gameManagerOk && unitsOk) CheckFieldMemory(d, issues);
    return d;
}

}  // namespace app
