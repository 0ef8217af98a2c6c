// What joins a running scene is spliced into the hook lists, not walked: whatever joins, the
// hooks must run exactly in the order a walk of the whole scene gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace {

using Log = std::vector<std::string>;

// Every kind logs its interface-draw hook (a pass over every listed component); each has its own
// mix of the frame and physics hooks, and all but one log their first-active hook.
struct Tagged : engine::Component {
    Tagged(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void OnInterfaceDraw() override { Add("draw"); }
    void Add(const char* what) { log->push_back(tag + ":" + what); }
    // These flags tell Walked which hooks a kind has. They must agree with the hooks that kind
    // overrides, or the expected order lists entries that never run or lacks ones that do.
    virtual bool HasFrame() const { return false; }
    virtual bool HasPhysics() const { return false; }
    virtual bool HasFirst() const { return true; }
    Log* log;
    std::string tag;
};
struct Plain : engine::ComponentOf<Plain, Tagged> {
    using ComponentOf::ComponentOf;
    void OnFirstActive() override { Add("first"); }
};
struct Both : engine::ComponentOf<Both, Tagged> {
    using ComponentOf::ComponentOf;
    void OnFirstActive() override { Add("first"); }
    void OnFrame() override { Add("frame"); }
    void OnPhysicsStep() override { Add("physics"); }
    bool HasFrame() const override { return true; }
    bool HasPhysics() const override { return true; }
};
struct FrameOnly : engine::ComponentOf<FrameOnly, Tagged> {
    using ComponentOf::ComponentOf;
    void OnFirstActive() override { Add("first"); }
    void OnFrame() override { Add("frame"); }
    bool HasFrame() const override { return true; }
};
struct PhysicsOnly : engine::ComponentOf<PhysicsOnly, Tagged> {
    using ComponentOf::ComponentOf;
    void OnFirstActive() override { Add("first"); }
    void OnPhysicsStep() override { Add("physics"); }
    bool HasPhysics() const override { return true; }
};
// No first-active hook of its own: it must still be started, or its frame hook never runs.
struct Quiet : engine::ComponentOf<Quiet, Tagged> {
    using ComponentOf::ComponentOf;
    void OnFrame() override { Add("frame"); }
    bool HasFrame() const override { return true; }
    bool HasFirst() const override { return false; }
};

//   e           (nothing listed before what joins under it)
//     e1
//   a [Both]
//     a1 [Plain]
//       a11 [Both]
//     a2
//   b [Quiet]
//     b1 [FrameOnly, PhysicsOnly]
//   c [PhysicsOnly]
//   template t [Both], child t1 [FrameOnly]
struct World {
    engine::Scene scene;
    Log log;
    engine::SceneObject *e, *e1, *a, *a1, *a11, *a2, *b, *b1, *c, *t;
    // Numbers what is added after setup. The test knows new components by the n that starts their
    // tags, so no tag given in the constructor may start with n.
    int made = 0;

    World() {
        e = &scene.CreateObject("e");
        e1 = &scene.CreateObject("e1", e);
        a = &scene.CreateObject("a");
        a->AddComponent<Both>(&log, "a");
        a1 = &scene.CreateObject("a1", a);
        a1->AddComponent<Plain>(&log, "a1");
        a11 = &scene.CreateObject("a11", a1);
        a11->AddComponent<Both>(&log, "a11");
        a2 = &scene.CreateObject("a2", a);
        b = &scene.CreateObject("b");
        b->AddComponent<Quiet>(&log, "b");
        b1 = &scene.CreateObject("b1", b);
        b1->AddComponent<FrameOnly>(&log, "b1f");
        b1->AddComponent<PhysicsOnly>(&log, "b1p");
        c = &scene.CreateObject("c");
        c->AddComponent<PhysicsOnly>(&log, "c");
        t = &scene.CreateTemplate("t");
        t->AddComponent<Both>(&log, "t");
        scene.CreateObject("t1", t).AddComponent<FrameOnly>(&log, "t1");
        // The step and the draw come before any case, so that a case joins a scene already
        // running; clearing the log then drops the first-active entries of the objects above.
        scene.Start();
        Frame();
        scene.RunInterfaceDraw();  // from now on the draw list is spliced as well
        log.clear();
    }
    void Frame() { scene.Step(0.02f); }  // one physics step
    // A new object under parent (top level when null) with one component of each kind.
    engine::SceneObject& Make(engine::SceneObject* parent) {
        const std::string n = "n" + std::to_string(made++);
        engine::SceneObject& o = scene.CreateObject(n, parent);
        o.AddComponent<Plain>(&log, n + "p");
        o.AddComponent<Both>(&log, n + "b");
        return o;
    }
    engine::SceneObject& MakeQuiet(engine::SceneObject* parent) {
        const std::string n = "n" + std::to_string(made++);
        engine::SceneObject& o = scene.CreateObject(n, parent);
        o.AddComponent<Quiet>(&log, n + "q");
        return o;
    }
    template <class T>
    void Attach(engine::SceneObject& o) {
        o.AddComponent<T>(&log, "n" + std::to_string(made++));
    }
    // Each call adds two components, a Both and, on the child, a FrameOnly. They are renamed here,
    // before the next frame can log them.
    engine::SceneObject& Clone(engine::SceneObject* parent) {
        engine::SceneObject& o = scene.Clone(*t, parent);
        // Tags of their own, so that the check tells the copies apart.
        std::vector<Tagged*> parts;
        o.GetComponentsInChildren(parts, true);
        for (Tagged* part : parts) part->tag = "n" + std::to_string(made++);
        return o;
    }
};

// The order a walk of the whole scene gives, of the active components with that hook.
Log Walked(World& w, const std::function<bool(const Tagged&)>& has, const char* hook) {
    Log out;
    // Reads the scene itself, not the hook lists: objects in walk order and, within each,
    // components in the order they are held. The entries must have the same tag:hook form that
    // Tagged::Add writes.
    w.scene.ForEachObject([&](engine::SceneObject& o) {
        for (const auto& c : o.Components())
            if (auto* t = dynamic_cast<Tagged*>(c.get()); t && t->IsActive() && has(*t))
                out.push_back(t->tag + ":" + hook);
    });
    return out;
}

// Keeps the order of one hook's entries: for frame, n0b:frame stays and n0b:physics goes. Hooks
// are compared one at a time because a walk does not say how different hooks interleave.
Log Only(const Log& log, const std::string& hook) {
    Log out;
    for (const std::string& entry : log)
        if (entry.ends_with(":" + hook)) out.push_back(entry);
    return out;
}

struct JoinCase {
    const char* name;
    std::function<void(World&)> join;  // between two frames
};

const JoinCase kJoins[] = {
    {"subtree under a deep parent with later siblings", [](World& w) { w.Make(w.a1); }},
    {"under a root without components, after its children", [](World& w) { w.Make(w.b); }},
    {"at the top level", [](World& w) { w.Make(nullptr); }},
    {"where nothing listed comes before", [](World& w) { w.Make(w.e1); }},
    {"several places in one frame",
     [](World& w) {
         // Made out of scene order: n0 goes under b, n1 under a1 and, later, n3 under e, yet the
         // walk meets n3 first, then n1, then n0.
         w.Make(w.b);
         w.Make(w.a1);
         w.Make(nullptr);
         w.Make(w.e);
         w.Attach<PhysicsOnly>(*w.c);
         w.Make(w.a2);
     }},
    {"under an object made the same frame",
     [](World& w) {
         engine::SceneObject& x = w.Make(w.a2);
         // The inner call makes a child of x and the outer one a grandchild, so the parent of a
         // new object may itself be new.
         w.Make(&w.Make(&x));
         w.Attach<FrameOnly>(x);  // after its children were made: still before them
         w.Make(&x);
     }},
    {"a clone of a tree", [](World& w) { w.Clone(w.a); }},
    {"destroyed the same frame",
     [](World& w) {
         engine::SceneObject& gone = w.Make(w.a1);
         w.Make(w.a1);
         w.scene.Destroy(gone);
         w.scene.Destroy(*w.a11);  // what came just before them
         // Carries out both removals now, so the joining step finds the objects already gone.
         w.scene.FlushDestroyed();
     }},
    {"attached to listed objects",
     [](World& w) {
         w.Attach<Both>(*w.a1);  // before its child's components
         w.Attach<Plain>(*w.a1);
         w.Attach<FrameOnly>(*w.a2);
         w.Attach<PhysicsOnly>(*w.b);
         w.Attach<Both>(*w.e);
     }},
    {"moved to another parent",
     [](World& w) {
         w.Make(w.a1);
         // Moves components that are already listed: the order becomes a11, b1, then the object
         // just made under a1, which is a later sibling of a11.
         w.b1->SetParent(w.a11);
         w.Make(w.b);
     }},
    {"hidden, then shown",
     [](World& w) {
         engine::SceneObject& x = w.Clone(w.b);
         engine::SceneObject& y = w.Make(w.a1);
         x.SetActive(false);
         y.SetActive(false);
         // This step passes while both are hidden, so their first-active hooks are still due. y
         // lies under a1 and x under b, so those of y come first although x is shown first.
         w.Frame();
         x.SetActive(true);
         y.SetActive(true);
     }},
    {"none with a first-active hook",
     [](World& w) {
         // The expected first-active list is empty here; the joining shows only in the frame and
         // draw order.
         w.MakeQuiet(w.a1);
         w.MakeQuiet(nullptr);
         w.Attach<Quiet>(*w.c);
     }},
    {"some with a first-active hook and some without",
     [](World& w) {
         w.MakeQuiet(w.a1);
         w.Make(w.b);
         w.MakeQuiet(w.e);
     }},
    {"shown again, none with a first-active hook",
     [](World& w) {
         engine::SceneObject& x = w.MakeQuiet(w.a2);
         engine::SceneObject& y = w.MakeQuiet(nullptr);
         // Both run a frame first, so what follows is a return, not a first start. x stays hidden
         // through a whole frame, while y is hidden and shown between two frames.
         w.Frame();
         x.SetActive(false);
         w.Frame();
         x.SetActive(true);
         y.SetActive(false);
         y.SetActive(true);
     }},
    {"more places than are spliced",
     [](World& w) {
         // Even turns make a new root with one child, odd turns a child of a2: 60 objects, spread
         // over 20 roots and a2.
         for (int i = 0; i < 40; ++i) w.Make(i % 2 ? w.a2 : &w.Make(nullptr));
     }},
    {"more objects than are spliced",
     [](World& w) {
         for (int i = 0; i < 300; ++i) w.Make(w.b);
     }},
    {"a seeded mix over several frames",
     [](World& w) {
         engine::Random random(20);
         // References, because objects destroyed along the way stay in this list. When Get() gives
         // null, Make and Clone work at the top level, while attaching and destroying are skipped.
         std::vector<engine::Ref<engine::SceneObject>> objects;
         w.scene.ForEachObject([&](engine::SceneObject& o) { objects.emplace_back(o); });
         for (int frame = 0; frame < 12; ++frame) {
             for (int op = 0; op < 6; ++op) {
                 engine::SceneObject* at =
                     objects[random.Range(0, static_cast<int>(objects.size()))].Get();
                 switch (random.Range(0, 5)) {
                     case 0:
                         objects.emplace_back(w.Make(at));
                         break;
                     case 1:
                         if (at) w.Attach<FrameOnly>(*at);
                         break;
                     case 2:
                         objects.emplace_back(w.Clone(at));
                         break;
                     case 3:
                         if (at) w.scene.Destroy(*at);
                         break;
                     default:
                         objects.emplace_back(w.Make(nullptr));
                         break;
                 }
             }
             w.Frame();
         }
     }},
};

// GoogleTest finds this through the namespace of the argument and prints the case name instead of
// raw bytes.
void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneOrderJoins : public testing::TestWithParam<JoinCase> {};

TEST_P(SceneOrderJoins, HooksRunInTheOrderOfAWalk) {
    World w;
    GetParam().join(w);
    // Cases that step frames themselves have already run some first-active hooks. Those are taken
    // out of the expected list, so a hook that runs a second time fails the test.
    const Log before = w.log;
    w.log.clear();
    w.Frame();  // spliced in; first-active hooks of what is new in scene order
    const auto any = [](const Tagged&) { return true; };
    Log firsts;
    // The tag check leaves out the original components, whose hooks ran during setup, before the
    // log was cleared.
    for (const std::string& entry : Walked(
             w, [](const Tagged& t) { return t.HasFirst(); }, "first"))
        if (entry.starts_with("n") && !std::ranges::count(before, entry)) firsts.push_back(entry);
    EXPECT_EQ(Only(w.log, "first"), firsts);

    // A second step, before which nothing new joins, checks the lists that the joining left
    // behind. With one physics step, one frame and one draw, the entries of each hook must match a
    // single walk.
    w.log.clear();
    w.Frame();
    w.scene.RunInterfaceDraw();
    EXPECT_EQ(Only(w.log, "physics"),
              Walked(
                  w, [](const Tagged& t) { return t.HasPhysics(); }, "physics"));
    EXPECT_EQ(Only(w.log, "frame"), Walked(
                                        w, [](const Tagged& t) { return t.HasFrame(); }, "frame"));
    EXPECT_EQ(Only(w.log, "draw"), Walked(w, any, "draw"));
}

// Test names may not hold spaces or punctuation, so these are dropped: "at the top level" becomes
// atthetoplevel. Case names must still differ after that, as GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Cases, SceneOrderJoins, testing::ValuesIn(kJoins),
                         [](const testing::TestParamInfo<JoinCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
