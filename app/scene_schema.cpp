/*
 * Turns a scene document into a SceneData and gathers faults as text, going on after one is found
 * so that a single pass can report several. ReadSceneData visits the top-level groups in turn, and
 * helper functions open nested SceneReaders and fill the struct they are handed. Those readers
 * share one SceneIssues, and comparing its message count before and after a group shows whether
 * that group read cleanly. Checks that compare different groups run last and depend on those
 * flags. PileCapacity supplies the number behind the crowd check.
 */
#include "app/scene_schema.hpp"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// These tables are built when the program starts, so ReadSceneData must not be called from another
// file's static initializer, where they may still be empty. An enum value without a row in its
// table has no name that a scene could use for it.
const std::vector<std::pair<std::string_view, SceneTeam>> kTeams = {{"Player", SceneTeam::Player},
                                                                    {"Enemy", SceneTeam::Enemy}};

// CounterTypeName returns a pointer into these names, so they must stay string literals, which end
// in a zero byte and live for the whole run. It takes the first row whose value matches, so a
// second name for the same value would be readable but never returned.
const std::vector<std::pair<std::string_view, SceneCounter>> kCounters = {
    {"MaxWarriorsCost", SceneCounter::MaxWarriorsCost},
    {"IncomeMultCost", SceneCounter::IncomeMultCost},
    {"MaxWarriorsLevel", SceneCounter::MaxWarriorsLevel},
    {"IncomeMultLevel", SceneCounter::IncomeMultLevel},
    {"Money", SceneCounter::Money},
    {"SpawnCount", SceneCounter::SpawnCount},
    {"MergeCost", SceneCounter::MergeCost}};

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

// The index is the numeric value of ControlId, used by ControlKey and by the controls loop in
// ReadInterface, so the order here has to follow the enum. A list longer than kControlCount does
// not compile, but a shorter one leaves null pointers that the parent comparison for counters
// would read.
constexpr const char* kControlKeys[kControlCount] = {"fight",         "merge", "upgradeMaxWarriors",
                                                     "upgradeIncome", "retry", "continue"};

// Scene sizes are kept within a range that no float arithmetic of the game can overflow.
constexpr double kMaxLength = 1000;

// Steps are gathered in a local list that replaces track.upgrades as a whole, so steps already in
// the track do not mix with those of the file. Only the rule for Value differs between the two
// tracks; the cost rule and the list checks are shared.
void ReadUpgradeTrack(SceneReader& r, std::string_view key, UpgradeTrackData& track,
                      const NumberRule& valueRule) {
    r.Object(key, [&](SceneReader& t) {
        std::vector<UpgradeStepData> steps;
        const bool present = t.Array(
            "upgrades",
            [&](const Json& e, const std::string& path) {
                UpgradeStepData step;
                SceneReader s(e, path, t.Issues());
                s.Read("Value", step.value, {valueRule}, true);
                s.Read("Cost", step.cost, {AtLeast(0)});
                steps.push_back(step);
            },
            true);
        // The test on present is needed because steps is also empty when the callback never ran.
        if (present && steps.empty())
            t.Issues().Add(t.PathOf("upgrades"), "must hold at least one step, got none");
        // A step priced 0 can never be bought, so every step before the last needs a price.
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            // The loop bound is i + 1 < size() because size() - 1 would wrap to a huge number on
            // an empty list. With costs 50, 0, 0 only index 1 is reported: index 0 has a price,
            // and index 2 is the last step, where 0 is allowed.
            if (steps[i].cost <= 0) {
                t.Issues().Add(t.PathOf("upgrades") + "[" + std::to_string(i) + "].Cost",
                               "must be greater than 0 on every step but the last (a step "
                               "priced 0 can never be bought), got " +
                                   DescribeFloat(steps[i].cost));
            }
        }
        track.upgrades = std::move(steps);
    });
}

// Levels and packs are two arrays deep, and each element gets its own SceneReader built from the
// path the array hands over, so a message can name the exact pack. They all write to the same
// SceneIssues, which lets ReadSceneData judge the whole group by one count.
void ReadGameManager(SceneReader& r, GameManagerData& gm) {
    r.Object(
        "GameManager",
        [&](SceneReader& g) {
            std::vector<LevelData> levels;
            const bool present = g.Array(
                "levels",
                [&](const Json& e, const std::string& path) {
                    LevelData level;
                    SceneReader l(e, path, g.Issues());
                    const bool hasPacks = l.Array(
                        "packs",
                        [&](const Json& pe, const std::string& packPath) {
                            PackData pack;
                            SceneReader p(pe, packPath, g.Issues());
                            // A rule on the numbers cannot catch an empty list, since there is no
                            // number to test, so the length is checked separately once Read has
                            // returned true.
                            if (p.Read("units", pack.units, {AtLeast(0)}, true) &&
                                pack.units.empty()) {
                                g.Issues().Add(p.PathOf("units"),
                                               "must hold at least one tier, got none");
                            }
                            p.Read("count", pack.count, {AtLeast(1)}, true);
                            level.packs.push_back(std::move(pack));
                        },
                        true);
                    if (hasPacks && level.packs.empty())
                        g.Issues().Add(l.PathOf("packs"), "must hold at least one pack, got none");
                    // A level with faults is still added, so a bad pack does not shorten the list
                    // and set off the message about too few levels as well.
                    levels.push_back(std::move(level));
                },
                true);
            // The level wrap after the last level replays the level at index 4.
            if (present && levels.size() < 5) {
                // Index 4 is the fifth entry, so four levels are refused and five are accepted.
                g.Issues().Add(g.PathOf("levels"),
                               "must hold at least 5 levels (the wrap after the last level replays "
                               "the fifth), got " +
                                   std::to_string(levels.size()));
            }
            gm.levels = std::move(levels);
            g.Read("moveOffset", gm.moveOffset, {GreaterThan(0), AtMost(kMaxLength)});
            g.Read("moveDuration", gm.moveDuration, {GreaterThan(0)});
            g.Read("clickSpeedUp", gm.clickSpeedUp, {GreaterThan(0)});
            g.Read("clickTime", gm.clickTime, {AtLeast(0)});
            g.Read("unitCash", gm.unitCash, {AtLeast(0)});
            g.Read("mergeCost", gm.mergeCost, {AtLeast(0)});
            // The full-crowd reaction points at the crowd's top warrior, so the crowd must be
            // allowed at least one.
            ReadUpgradeTrack(g, "maxWarriors", gm.maxWarriors,
                             {[](double v) { return v >= 1; },
                              "must be at least 1 (the crowd must be allowed one warrior)"});
            ReadUpgradeTrack(g, "incomeMult", gm.incomeMult,
                             {[](double v) { return v >= 0; },
                              "must be at least 0 (a kill must not take cash)"});
        },
        true);
}

// Handles an effect stored under a key. ReadParticleFxValue repeats the same five keys and rules
// for an effect that is an array element, so a change to one has to be made in the other, or pile
// effects and death effects will accept different values.
void ReadParticleFx(SceneReader& r, std::string_view key, ParticleFxData& fx) {
    r.Object(key, [&](SceneReader& f) {
        f.ReadColor("color", fx.color);
        f.Read("particles", fx.particles, {Between(0, 500)});
        f.Read("speed", fx.speed, {AtLeast(0)});
        f.Read("lifetime", fx.lifetime, {GreaterThan(0)});
        f.Read("size", fx.size, {GreaterThan(0)});
    });
}

// An array element has no key to give to Object, so this variant takes the value and its path and
// builds the reader itself. ReadTemplate uses it for the entries of deathFx.
void ReadParticleFxValue(const Json& v, const std::string& path, SceneIssues& issues,
                         ParticleFxData& fx) {
    SceneReader f(v, path, issues);
    f.ReadColor("color", fx.color);
    f.Read("particles", fx.particles, {Between(0, 500)});
    f.Read("speed", fx.speed, {AtLeast(0)});
    f.Read("lifetime", fx.lifetime, {GreaterThan(0)});
    f.Read("size", fx.size, {GreaterThan(0)});
}

void ReadMaterial(SceneReader& r, std::string_view key, MaterialData& m) {
    r.Object(key, [&](SceneReader& s) { s.ReadColor("color", m.color); });
}

// The nested objects collider and weapon are flattened into t by lambdas that capture it by
// reference. Each tier in ReadUnitCollection passes a freshly made template, so values cannot leak
// from one tier into the next.
void ReadTemplate(SceneReader& r, UnitTemplateData& t) {
    r.Object("template", [&](SceneReader& s) {
        s.Read("name", t.name);
        s.Read("scale", t.scale, {GreaterThan(0), AtMost(100)});
        ReadMaterial(s, "material", t.material);
        s.ReadColor("trimColor", t.trimColor);
        s.Read("isBoss", t.isBoss);
        s.Object("collider", [&](SceneReader& c) {
            c.Read("radius", t.collider.radius, {GreaterThan(0)});
            c.Read("depth", t.collider.depth, {AtLeast(0)});
        });
        s.Read("mass", t.mass, {GreaterThan(0)});
        s.Object("weapon", [&](SceneReader& w) {
            w.ReadEnum("kind", t.weapon.kind, kWeapons);
            w.Read("damage", t.weapon.damage, {AtLeast(0)});
            w.ReadEnum("team", t.weapon.team, kTeams);
            w.Read("length", t.weapon.length, {GreaterThan(0)});
            w.Read("radius", t.weapon.radius, {GreaterThan(0)});
            w.Read("offset", t.weapon.offset);
            w.ReadColor("color", t.weapon.color);
        });
        // The callback below only appends, so the starting entries have to go first when the file
        // brings its own list. Without the Has test, a template with no deathFx key would lose the
        // effects it started with.
        if (s.Has("deathFx")) t.deathFx.clear();
        s.Array("deathFx", [&](const Json& e, const std::string& path) {
            ParticleFxData fx;
            ReadParticleFxValue(e, path, s.Issues(), fx);
            t.deathFx.push_back(fx);
        });
        s.Read("fxOffset", t.fxOffset);
        s.ReadColor("color", t.color);
    });
}

// Tiers are appended in the order Array visits them, and the finished list replaces uc.units in
// one move. An empty array gets its own message because no rule on a tier's fields would ever run
// for it.
void ReadUnitCollection(SceneReader& r, UnitCollectionData& uc) {
    r.Object(
        "UnitCollection",
        [&](SceneReader& c) {
            std::vector<UnitSettingsData> units;
            const bool present = c.Array(
                "units",
                [&](const Json& e, const std::string& path) {
                    UnitSettingsData u;
                    SceneReader s(e, path, c.Issues());
                    s.Read("hitPoints", u.hitPoints, {GreaterThan(0)});
                    s.Read("attackDamage", u.attackDamage, {AtLeast(0)});
                    s.Read("critChance", u.critChance);
                    s.Read("critDamageMult", u.critDamageMult, {AtLeast(0)});
                    s.Read("attackRadius", u.attackRadius, {GreaterThan(0)});
                    s.Read("moveSpeed", u.moveSpeed, {GreaterThan(0)});
                    ReadTemplate(s, u.unitTemplate);
                    units.push_back(std::move(u));
                },
                true);
            if (present && units.empty())
                c.Issues().Add(c.PathOf("units"), "must hold at least one tier, got none");
            uc.units = std::move(units);
        },
        true);
}

// Serves both piles, told apart by key. Here the team only has to be a known name; whether it is
// the right one for this pile is decided later by CheckPileTeams.
void ReadPile(SceneReader& r, std::string_view key, PileData& p) {
    r.Object(
        key,
        [&](SceneReader& s) {
            // The cap of 50 keeps the capacity small: 50 / 0.25 = 200 cells a side, so at most 200
            // * 200 = 40000 warriors, far inside an int. Zero is accepted because PileCapacity
            // counts such a pile as holding one.
            s.Read("rectSize", p.rectSize, {AtLeast(0), AtMost(50)});
            ReadMaterial(s, "material", p.material);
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
            s.Read("countdownTimer", m.countdownTimer, {GreaterThan(0)});
            s.Read("stepDistance", m.stepDistance, {Between(-kMaxLength, kMaxLength)});
            s.Read("stepDuration", m.stepDuration, {GreaterThan(0)});
            const bool fight =
                s.Read("minDistanceToAutoFight", m.minDistanceToAutoFight, {AtLeast(0)});
            const bool over =
                s.Read("minDistanceToGameOver", m.minDistanceToGameOver, {AtLeast(0)});
            // Equal distances are refused too: 3 and 3 fail, while 5 and 3 pass. Both reads must
            // have returned true first, so that a distance with a fault of its own does not draw a
            // second message here.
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

void ReadGameUI(SceneReader& r, GameUIData& ui) {
    r.Object(
        "GameUI",
        [&](SceneReader& s) {
            s.Read("requiredTweens", ui.requiredTweens, {Between(0, 100000)});
            s.Read("requiredSequences", ui.requiredSequences, {Between(0, 100000)});
            s.Read("maxOffset", ui.maxOffset);
            s.Read("minBucks", ui.minBucks, {Between(0, 1000)});
            s.Read("maxBucks", ui.maxBucks, {Between(0, 1000)});
            s.Read("bucksDivider", ui.bucksDivider, {GreaterThan(0)});
            // The flight lasts bucksAnimTime - 0.5 seconds.
            s.Read("bucksAnimTime", ui.bucksAnimTime, {GreaterThan(0.5)});
            s.Read("bucksRadius", ui.bucksRadius, {AtLeast(0)});
            // The ranges above cannot catch limits in the wrong order, since 8 and 5 both lie
            // within 0 to 1000. Equal limits pass; minBucks 8 with maxBucks 5 is refused.
            if (ui.maxBucks < ui.minBucks) {
                s.Issues().Add(s.PathOf("maxBucks"), "must be at least minBucks (" +
                                                         std::to_string(ui.minBucks) + "), got " +
                                                         std::to_string(ui.maxBucks));
            }
        },
        true);
}

// Opens a nested object named rect, unlike the text, picture and control helpers below, which take
// their keys from the object they are given. Callers therefore pass the reader of the owning
// element, not one already inside rect.
void ReadRect(SceneReader& r, RectData& rect) {
    r.Object("rect", [&](SceneReader& s) {
        s.Read("anchorMin", rect.anchorMin, {Between(0, 1)});
        s.Read("anchorMax", rect.anchorMax, {Between(0, 1)});
        s.Read("pivot", rect.pivot, {Between(0, 1)});
        // Position and size may be negative, while the anchors and the pivot are held between 0
        // and 1.
        s.Read("position", rect.position, {Between(-10000, 10000)});
        s.Read("size", rect.size, {Between(-10000, 10000)});
    });
}

// Reads from the caller's object instead of opening one, so these four keys lie beside rect in
// both labels and counters. A key added here becomes part of both.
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

// Expects a reader already inside the picture's object, because callers reach it in different
// ways: ReadScreen through named entries, the popup and the joystick through Object. It leaves
// picture.name alone; ReadScreen sets that from the entry's key.
void ReadPicture(SceneReader& p, PictureData& picture) {
    ReadRect(p, picture.rect);
    p.ReadEnum("picture", picture.picture, kPictures);
    p.ReadColor("color", picture.color);
}

// Shared by the entries of Interface.controls and the popup's button. The label is a nested object
// with a rect of its own, separate from the control's rect.
void ReadControl(SceneReader& b, ControlData& control) {
    ReadRect(b, control.rect);
    b.ReadColor("color", control.color);
    b.ReadColor("disabledColor", control.disabledColor);
    ReadLabel(b, "label", control.label);
}

void ReadScreen(SceneReader& r, std::string_view key, ScreenData& screen) {
    r.Object(key, [&](SceneReader& s) {
        s.ReadColor("color", screen.color);
        ReadLabel(s, "title", screen.title);
        // Entries adds to the list, so the old pictures are dropped first, but only if the file
        // has the key. An empty pictures object thus leaves a screen with none, while a missing
        // one keeps what was there.
        if (s.Has("pictures")) screen.pictures.clear();
        s.Entries("pictures", [&](const std::string& name, const Json& v, const std::string& path) {
            PictureData picture;
            picture.name = name;
            SceneReader p(v, path, s.Issues());
            ReadPicture(p, picture);
            screen.pictures.push_back(std::move(picture));
        });
        s.Read("punch", screen.punch, {Between(0, 10)});
    });
}

void ReadInterface(SceneReader& r, InterfaceData& ui) {
    r.Object(
        "Interface",
        [&](SceneReader& s) {
            s.Read("referenceSize", ui.referenceSize, {GreaterThan(0), AtMost(100000)});
            s.Read("matchWidthOrHeight", ui.matchWidthOrHeight, {Between(0, 1)});
            // The file's key for the third screen is lose, although the field it fills is
            // looseWindow.
            s.Object("screens", [&](SceneReader& sc) {
                ReadScreen(sc, "main", ui.mainScreen);
                ReadScreen(sc, "win", ui.winWindow);
                ReadScreen(sc, "lose", ui.looseWindow);
            });
            s.Object("controls", [&](SceneReader& c) {
                // Slot i is filled from key i, which is what allows ui.controls and kControlKeys
                // to share one index. Reordering either alone would swap the buttons' settings
                // without any fault being reported.
                for (int i = 0; i < kControlCount; ++i) {
                    ControlData& control = ui.controls[i];
                    c.Object(
                        kControlKeys[i], [&](SceneReader& b) { ReadControl(b, control); }, true);
                }
            });
            // Same pattern as for the pictures: present but empty removes the counters, missing
            // keeps them.
            if (s.Has("counters")) ui.counters.clear();
            s.Entries(
                "counters", [&](const std::string& name, const Json& v, const std::string& path) {
                    CounterData counter;
                    counter.name = name;
                    SceneReader c(v, path, s.Issues());
                    c.ReadEnum("type", counter.type, kCounters, true);
                    // An empty parent means the main screen and skips the lookup. Other text has
                    // to equal one of kControlKeys exactly, so "fight" passes and "Fight" is
                    // refused.
                    if (c.Read("parent", counter.parent) && !counter.parent.empty()) {
                        const bool known =
                            std::any_of(std::begin(kControlKeys), std::end(kControlKeys),
                                        [&](const char* k) { return counter.parent == k; });
                        if (!known) {
                            // The list of allowed names is built from the table, so the message
                            // stays right when a control is added. The test on i leaves out the
                            // comma before the first name.
                            std::string list;
                            for (int i = 0; i < kControlCount; ++i)
                                list += std::string(i ? ", " : "") + "\"" + kControlKeys[i] + "\"";
                            s.Issues().Add(c.PathOf("parent"),
                                           "must be empty (the main screen) or a "
                                           "control: " +
                                               list + ", got \"" + counter.parent + "\"");
                        }
                    }
                    ReadRect(c, counter.rect);
                    ReadTextFields(c, counter.text);
                    // A counter with a bad type or parent is added all the same; the message
                    // already recorded marks the result as unusable, and reading goes on to find
                    // further faults.
                    ui.counters.push_back(std::move(counter));
                });
            ReadLabel(s, "levelLabel", ui.levelLabel);
            ReadLabel(s, "bucksIcon", ui.bucksIcon);
            ReadLabel(s, "maxMarker", ui.maxMarker);
            s.Object("bucks", [&](SceneReader& b) { ReadPicture(b, ui.bucks); });
            ReadLabel(s, "profitText", ui.profitText);
            s.Object("tutorials", [&](SceneReader& t) {
                TutorialsData& h = ui.tutorials;
                t.Read("fadeOutSeconds", h.fadeOutSeconds, {AtLeast(0)});
                ReadLabel(t, "first", h.first);
                t.Object("second", [&](SceneReader& x) {
                    x.Object("finger", [&](SceneReader& f) { ReadPicture(f, h.secondFinger); });
                    ReadLabel(x, "label", h.secondLabel);
                });
                t.Object("third", [&](SceneReader& x) {
                    x.Object("finger", [&](SceneReader& f) { ReadPicture(f, h.thirdFinger); });
                    ReadLabel(x, "label", h.thirdLabel);
                });
            });
            s.Object("popup", [&](SceneReader& p) {
                ReadRect(p, ui.popup.rect);
                p.ReadColor("color", ui.popup.color);
                p.ReadColor("tint", ui.popup.tint);
                ReadLabel(p, "text", ui.popup.text);
                p.Object("icon", [&](SceneReader& i) { ReadPicture(i, ui.popup.icon); });
                p.Object("button", [&](SceneReader& b) { ReadControl(b, ui.popup.button); });
                p.Object("rays", [&](SceneReader& x) {
                    // The rays keep speed beside the picture's own keys in one object, whereas
                    // confetti puts its picture in a nested object named piece.
                    ReadPicture(x, ui.popup.rays.picture);
                    x.Read("speed", ui.popup.rays.speed, {Between(-3600, 3600)});
                });
                p.Object("confetti", [&](SceneReader& x) {
                    PopupConfettiData& c = ui.popup.confetti;
                    x.Object("piece", [&](SceneReader& piece) { ReadPicture(piece, c.piece); });
                    x.Read("count", c.count, {Between(0, 500)});
                    x.Read("time", c.time, {GreaterThan(0), AtMost(60)});
                    x.Read("range", c.range, {Between(0, 10000)});
                    x.Read("drop", c.drop, {Between(-10000, 10000)});
                });
            });
            s.Object("joystick", [&](SceneReader& j) {
                j.Object("base", [&](SceneReader& b) { ReadPicture(b, ui.joystick.base); });
                j.Object("knob", [&](SceneReader& k) { ReadPicture(k, ui.joystick.knob); });
                j.Read("maxValue", ui.joystick.maxValue, {GreaterThan(0), AtMost(10000)});
            });
        },
        true);
}

void ReadPhysics(SceneReader& r, PhysicsData& p) {
    r.Object(
        "Physics",
        [&](SceneReader& s) {
            s.Read("step", p.step, {GreaterThan(0), AtMost(0.1)});
            s.Read("gravity", p.gravity, {Between(-1000, 1000)});
            // Taken after step and gravity have been read, so a fault in those does not count
            // against the layers. Moving it up would switch off the layer lookups below for an
            // unrelated mistake.
            const size_t before = s.Issues().messages.size();
            if (s.Read("layers", p.layers)) {
                for (size_t i = 0; i < p.layers.size(); ++i) {
                    const std::string path = s.PathOf("layers") + "[" + std::to_string(i) + "]";
                    if (p.layers[i].empty()) s.Issues().Add(path, "must not be empty");
                    // Comparing with the earlier entries puts the message on the later copy. A
                    // name listed three times gives three messages: one for the second entry and
                    // two for the third.
                    for (size_t j = 0; j < i; ++j) {
                        if (p.layers[j] == p.layers[i])
                            s.Issues().Add(path, "repeats the layer \"" + p.layers[i] + "\"");
                    }
                }
                // The game moves warriors between these two by name.
                for (const char* needed : {"Pile", "Playable"}) {
                    // Names are compared exactly, so "pile" does not stand in for "Pile". Each
                    // missing name gets a message of its own.
                    if (std::find(p.layers.begin(), p.layers.end(), needed) == p.layers.end()) {
                        s.Issues().Add(s.PathOf("layers"), std::string("must include \"") + needed +
                                                               "\" (the game puts warriors on it)");
                    }
                }
            }
            // Pairs are checked against the layers only when those read cleanly.
            const bool layersOk = s.Issues().messages.size() == before;
            // An empty weaponLayer is accepted without a lookup. The layersOk test keeps a
            // misspelt or broken layer list from being reported again here as an unknown name.
            if (s.Read("weaponLayer", p.weaponLayer) && layersOk && !p.weaponLayer.empty() &&
                std::find(p.layers.begin(), p.layers.end(), p.weaponLayer) == p.layers.end()) {
                s.Issues().Add(s.PathOf("weaponLayer"),
                               "must be empty or a layer that Physics.layers lists, got \"" +
                                   p.weaponLayer + "\"");
            }
            if (s.Has("collisions")) p.collisions.clear();
            s.Array("collisions", [&](const Json& e, const std::string& path) {
                // The shape is tested in this order because indexing needs an array of two, and
                // get<std::string>() throws on a value that is not a string. A bad entry is
                // reported and skipped, so later pairs are still read.
                if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string()) {
                    s.Issues().Add(path, "must be a pair of layer names, got " + DescribeJson(e));
                    return;
                }
                std::pair<std::string, std::string> pair{e[0].get<std::string>(),
                                                         e[1].get<std::string>()};
                // Both names are looked up, so a pair with two unknown layers gives two messages
                // under the same path.
                for (const std::string* name : {&pair.first, &pair.second}) {
                    if (layersOk &&
                        std::find(p.layers.begin(), p.layers.end(), *name) == p.layers.end())
                        s.Issues().Add(path, "names the layer \"" + *name +
                                                 "\", which Physics.layers does not list");
                }
                p.collisions.push_back(std::move(pair));
            });
        },
        true);
}

void ReadCamera(SceneReader& r, CameraData& c) {
    r.Object(
        "Camera",
        [&](SceneReader& s) {
            s.Read("position", c.position, {Between(-kMaxLength, kMaxLength)});
            s.Read("lookAt", c.lookAt, {Between(-kMaxLength, kMaxLength)});
            // The limit stays below 180 degrees because a perspective projection uses the tangent
            // of half the angle, which grows without bound as that half nears 90.
            s.Read("fieldOfView", c.fieldOfView, {GreaterThan(0), AtMost(179)});
            s.Read("near", c.nearClip, {GreaterThan(0)});
            s.Read("far", c.farClip, {GreaterThan(0)});
            // Equal planes are refused as well, since the usual perspective matrix divides by the
            // distance between them.
            if (c.farClip <= c.nearClip) {
                s.Issues().Add(s.PathOf("far"), "must be greater than near (" +
                                                    DescribeFloat(c.nearClip) + "), got " +
                                                    DescribeFloat(c.farClip));
            }
            // A view direction is the difference between these two points, so identical points
            // leave none. The comparison is exact: points that differ only slightly pass.
            if (c.position == c.lookAt)
                s.Issues().Add(s.PathOf("lookAt"), "must differ from Camera.position");
        },
        true);
}

void ReadLook(SceneReader& r, LookData& l) {
    r.Object(
        "Look",
        [&](SceneReader& s) {
            // A zero vector has no direction and cannot be normalized. Its length is otherwise
            // free within the range: [0, -1, 0] and [0, -10, 0] are both accepted.
            if (s.Read("lightDirection", l.lightDirection, {Between(-1000, 1000)}) &&
                l.lightDirection == glm::vec3(0)) {
                s.Issues().Add(s.PathOf("lightDirection"), "must not be [0, 0, 0]");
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
                t.Read("size", l.track.size, {GreaterThan(0), AtMost(kMaxLength)});
                t.Read("offset", l.track.offset, {Between(-kMaxLength, kMaxLength)});
                t.ReadColor("color", l.track.color);
                t.ReadColor("edgeColor", l.track.edgeColor);
                t.Read("stripeSpacing", l.track.stripeSpacing,
                       {GreaterThan(0), AtMost(kMaxLength)});
                t.ReadColor("stripeColor", l.track.stripeColor);
                // Zero is allowed for the trees but not for stripeSpacing, which must be greater
                // than 0.
                t.Read("treeSpacing", l.track.treeSpacing, {AtLeast(0), AtMost(kMaxLength)});
                t.ReadColor("treeColor", l.track.treeColor);
                t.ReadColor("trunkColor", l.track.trunkColor);
            });
        },
        true);
}

// Each pile must hold the largest crowd that can enter it.
void CheckPileCapacity(const SceneData& d, SceneIssues& issues) {
    const auto& mw = d.gameManager.maxWarriors.upgrades;
    // A track without steps has no largest crowd to compare, so the player's half of the check is
    // skipped and the enemy's half still runs.
    if (!mw.empty()) {
        float top = 0;
        // All the steps are searched because nothing here requires the values to rise: 10, 30, 20
        // gives 30.
        for (const auto& step : mw) top = std::max(top, step.value);
        // Rounding up covers a fractional limit. A pile of 1 by 1 has 16 cells, so a limit of 16
        // fits exactly, while 16.5 becomes 17 and is refused.
        const double largest = std::ceil(static_cast<double>(top));
        const int capacity = PileCapacity(d.playerPile.rectSize);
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
            // Strictly greater keeps the first of several equal packs, so the message names the
            // earliest one. If there are no packs, largestPack stays 0 and no fault follows, since
            // a pile holds at least one.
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

// The messages state the other team's name outright, which is right only while there are two
// teams. A third one would need the actual value described here.
void CheckPileTeams(const SceneData& d, SceneIssues& issues) {
    if (d.playerPile.team != SceneTeam::Player)
        issues.Add("PlayerPile.team", "must be \"Player\", got \"Enemy\"");
    if (d.enemyPile.team != SceneTeam::Enemy)
        issues.Add("EnemyPile.team", "must be \"Enemy\", got \"Player\"");
}

}  // namespace

// The cells form a full grid, so the columns and the rows are counted separately and multiplied.
// CheckPileCapacity compares the result with the largest crowds; yaw plays no part in it.
int PileCapacity(glm::vec2 rectSize) {
    // Written as a negated test so that NaN, for which every ordering comparison is false, also
    // ends up here and gives 1.
    if (!(rectSize.x > 0) || !(rectSize.y > 0)) return 1;
    // The grid compares lattice keys with the rectangle in single precision, half-open.
    auto cells = [](float size) {
        const float min = -size / 2;
        const float max = min + size;
        // The extra step makes the scan run past both edges, so rounding in the division cannot
        // drop a cell; the test in the loop decides what counts. A size of 1 gives a reach of 5
        // and tries keys from -1.25 to 1.25.
        const int reach = static_cast<int>(std::ceil(size / 0.25f)) + 1;
        int n = 0;
        for (int k = -reach; k <= reach; ++k) {
            const float key = static_cast<float>(k) * 0.25f;
            // For a size of 1 the range is -0.5 to 0.5: -0.5, -0.25, 0 and 0.25 count but 0.5 does
            // not, giving 4. For 0.6 the range is -0.3 to 0.3, so -0.25, 0 and 0.25 count, giving
            // 3.
            if (key >= min && key < max) ++n;
        }
        return n;
    };
    return cells(rectSize.x) * cells(rectSize.y);
}

// The value of id is used directly as an index, so it must lie from 0 to kControlCount - 1.
const char* ControlKey(ControlId id) {
    return kControlKeys[static_cast<int>(id)];
}

const char* CounterTypeName(SceneCounter type) {
    for (const auto& [name, value] : kCounters)
        if (value == type) return name.data();
    // A value without a row gives an empty string rather than null, so callers can print the
    // result directly.
    return "";
}

// Groups are read independently, each into its own part of d. Their order decides the order of the
// messages, and the two counts have to stay tight around the groups they judge.
SceneData ReadSceneData(const Json& document, SceneIssues& issues) {
    SceneData d;
    SceneReader r(document, "", issues);
    // Without an object there are no groups to look up, so the starting data is returned at once.
    if (!r.IsObject()) return d;
    // The checks across groups run only on groups that read cleanly, so a fault is never
    // reported twice under two names.
    size_t before = issues.messages.size();
    ReadGameManager(r, d.gameManager);
    const bool gameManagerOk = issues.messages.size() == before;
    ReadUnitCollection(r, d.unitCollection);
    // Counted afresh so that faults in UnitCollection do not hold back the pile checks, which make
    // no use of the unit tiers.
    before = issues.messages.size();
    ReadPile(r, "PlayerPile", d.playerPile);
    ReadPile(r, "EnemyPile", d.enemyPile);
    const bool pilesOk = issues.messages.size() == before;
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
    r.Finish();
    // The team check needs only the piles, while the capacity check also uses the levels and the
    // maxWarriors steps, so a fault in GameManager silences just the second. A wrong team does not
    // silence it, because pilesOk was set before the teams were compared.
    if (pilesOk) CheckPileTeams(d, issues);
    if (gameManagerOk && pilesOk) CheckPileCapacity(d, issues);
    return d;
}

}  // namespace app
