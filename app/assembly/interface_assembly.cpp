/*
 * Turns the scene data into a working interface in two passes. BuildInterface makes a canvas root
 * with the hub on it, hangs the main, win and lose screens below, fills them with labels, controls
 * and counters, and then adds tutorials, reward templates, damage numbers, popup and joystick. The
 * builders write references into the hub and into the returned InterfaceObjects, which is how
 * later steps reach what earlier ones made. WireControls has to follow once a manager exists,
 * because the win screen, damage numbers and two of the tutorials get their manager reference only
 * there.
 */
#include "app/assembly/interface_assembly.hpp"

#include "app/assembly/button_tint.hpp"
#include "app/scene_file/scene_schema.hpp"
#include "economic/upgrade_button.hpp"
#include "game/flow/game_manager.hpp"
#include "platform/interface/canvas.hpp"
#include "platform/interface/fade_group.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/interface_rect.hpp"
#include "tutorials/tutorial1.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"
#include "ui/confetti_animation_gui.hpp"
#include "ui/finger_tap.hpp"
#include "ui/loose_screen.hpp"
#include "ui/on_enable_scale.hpp"
#include "ui/profit_text.hpp"
#include "ui/rotate_animation_gui.hpp"
#include "ui/scale_punch.hpp"
#include "ui/top_band.hpp"
#include "ui/win_screen.hpp"
#include "utils/joy_movement.hpp"

namespace app {
namespace {

constexpr float kPressPunch = 0.12f;  // scale added at the peak of a pressed control's punch

// Centre is the fallback as well as a value of its own: whatever is neither left nor right ends up
// centred.
engine::TextAlign ToAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return engine::TextAlign::Left;
        case TextAlign::Right:
            return engine::TextAlign::Right;
        default:
            return engine::TextAlign::Center;
    }
}

// The common first step for the interface elements below. It always adds the rect, which is why
// callers fetch InterfaceRect from the result without checking for null.
engine::SceneObject& Element(engine::Scene& scene, const std::string& name,
                             engine::SceneObject& parent, const RectData& r) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::InterfaceRect>();
    rect.SetLayout(r.anchorMin, r.anchorMax, r.pivot, r.size);
    rect.SetAnchoredPosition(r.position);
    return o;
}

// Puts the label on an object that already exists, so the caller decides which rect bounds the
// text. The outline is scaled from the authored font size, not from the size after shrinking: a
// font size of 50 gives an outline of 3.
engine::TextLabel& AddText(engine::SceneObject& o, const TextData& t) {
    auto& label = o.AddComponent<engine::TextLabel>();
    label.SetText(t.text);
    label.SetFontSize(t.fontSize);
    label.SetColor(t.color);
    label.SetAlign(ToAlign(t.align));
    label.SetShrinkToFit(true);
    // Dark edges keep white text readable over the bright world.
    label.SetOutline({0, 0, 0, 0.6f}, t.fontSize * 0.06f);
    return label;
}

engine::TextLabel& Label(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                         const LabelData& data) {
    return AddText(Element(scene, name, parent, data.rect), data.text);
}

// A main-screen element held to the top edge belongs to the top band, which popups keep clear of.
bool OnTopEdge(const RectData& r) {
    // Tests the lower anchor, so an element stretched over the full height (0 to 1) does not
    // count, while one with both vertical anchors at 1 does.
    return r.anchorMin.y >= 1;
}

// With the anchors at opposite corners and no extra size, the rect fills its parent, whatever that
// is. It therefore also serves for parts inside small elements, such as the tip of a tutorial
// finger.
const RectData kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

engine::InterfaceImage& AddPicture(engine::SceneObject& o, const PictureData& p);

// The cast goes by position alone. A picture inserted or moved in one list must be inserted or
// moved in the other too, or the pictures after it show the wrong shape without any error.
engine::PictureId ToPicture(PictureKind kind) {
    // The two lists name the same pictures in the same order.
    return static_cast<engine::PictureId>(static_cast<int>(kind));
}

// Builds one full-size screen with its backdrop, pictures and texts. The child names matter:
// BuildInterface later looks up "Title", "Line" and "Picture." plus the picture's name to attach
// the entrance effects. A text left empty in the data creates no object, so such a lookup can come
// back with null.
engine::SceneObject& Screen(engine::Scene& scene, const char* name, engine::SceneObject& canvas,
                            const ScreenData& data, bool blocksField) {
    engine::SceneObject& screen = Element(scene, name, canvas, kFullScreen);
    // A screen that holds taps needs the image even when its colour is fully transparent, because
    // the image is what takes the input. A transparent screen that lets taps through gets no image
    // at all.
    if (data.color.a > 0 || blocksField) {
        auto& backdrop = screen.AddComponent<engine::InterfaceImage>();
        backdrop.SetColor(data.color);
        backdrop.SetRoundness(0);
        // The play screen's backdrop must let taps through to the field; a result window's
        // holds them.
        backdrop.SetTakesInput(blocksField);
    }
    for (const PictureData& p : data.pictures)
        AddPicture(Element(scene, "Picture." + p.name, screen, p.rect), p);
    if (!data.title.text.text.empty()) Label(scene, "Title", screen, data.title);
    if (!data.line.text.text.empty()) Label(scene, "Line", screen, data.line);
    return screen;
}

// Pictures are decoration and take no input, so a tap on one is left for whatever else lies under
// it. The image is returned for callers that need a reference to it.
engine::InterfaceImage& AddPicture(engine::SceneObject& o, const PictureData& p) {
    auto& image = o.AddComponent<engine::InterfaceImage>();
    image.SetPicture(ToPicture(p.picture));
    image.SetColor(p.color);
    image.SetTakesInput(false);
    return image;
}

// The flying cash icon and the profit text: templates the hub clones under itself, placed by
// points of the hub's space (origin bottom left), so they anchor at the bottom left.
void BuildRewardTemplates(engine::Scene& scene, const InterfaceData& ui, ui::GameUI& hub) {
    // Works on its own copy of the rect, so the scene data keeps its authored anchors. With both
    // anchors on one point the size is the element's full size and no longer depends on the
    // parent's.
    auto anchored = [](RectData r) {
        r.anchorMin = r.anchorMax = {0, 0};
        return r;
    };
    engine::SceneObject& holder = scene.CreateTemplate("InterfaceTemplates");
    engine::SceneObject& bucks = Element(scene, "FlyingBucks", holder, anchored(ui.bucks.rect));
    AddPicture(bucks, ui.bucks);
    bucks.SetActive(false);  // each icon is shown by its own step of the flight
    hub._bucksTemplate = bucks;

    engine::SceneObject& profit =
        Element(scene, "ProfitText", holder, anchored(ui.profitText.rect));
    auto& group = profit.AddComponent<engine::FadeGroup>();
    group.SetAlpha(0);  // the text fades itself in
    group.SetBlocksInput(false);
    auto& text = AddText(profit, ui.profitText.text);
    auto& component = profit.AddComponent<ui::ProfitText>();
    component._text = text;
    component._canvasGroup = group;
    // The rect was added by Element above, so this lookup finds it. The text component gets its
    // label, fade group and rect here and does not have to search for them.
    component._rect = profit.GetComponent<engine::InterfaceRect>();
    hub._profitText = component;
}

// Critical hits' numbers: a pool on the canvas, cloned from a template anchored at the bottom
// left like the profit text, and placed by points of the canvas's space.
ui::DamageNumbers& BuildDamageNumbers(engine::Scene& scene, engine::SceneObject& root,
                                      const DamageNumbersData& data) {
    // A copy again, since the data is const and only the anchors differ from what was authored.
    RectData rect = data.label.rect;
    rect.anchorMin = rect.anchorMax = {0, 0};
    engine::SceneObject& holder = scene.CreateTemplate("DamageNumberTemplate");
    engine::SceneObject& number = Element(scene, "DamageNumber", holder, rect);
    auto& group = number.AddComponent<engine::FadeGroup>();
    group.SetBlocksInput(false);
    // The authored text is a format, not something to show. It goes into the pool's format field
    // below, and the template's own label starts out blank.
    AddText(number, data.label.text).SetText("");
    number.SetActive(false);

    auto& numbers = root.AddComponent<ui::DamageNumbers>();
    numbers._template = number;
    numbers._format = data.label.text.text;
    numbers._count = data.count;
    numbers._time = data.time;
    numbers._rise = data.rise;
    numbers._pop = data.pop;
    numbers._height = data.height;
    return numbers;
}

// A confetti burst over `parent`, transparent until it plays.
ui::ConfettiAnimationGUI& BuildConfetti(engine::Scene& scene, engine::SceneObject& parent,
                                        const PopupConfettiData& data) {
    // Fills whichever parent it is given: the popup's panel in one call, the whole win window in
    // the other. Each call also makes its own piece template, so the two bursts share tuning
    // values but no objects.
    engine::SceneObject& confettiRoot = Element(scene, "Confetti", parent, kFullScreen);
    auto& confettiGroup = confettiRoot.AddComponent<engine::FadeGroup>();
    confettiGroup.SetAlpha(0);  // a burst makes it visible
    confettiGroup.SetBlocksInput(false);
    engine::SceneObject& holder = scene.CreateTemplate("ConfettiPiece");
    engine::SceneObject& piece = Element(scene, "Piece", holder, data.piece.rect);
    AddPicture(piece, data.piece).SetTakesInput(false);
    auto& confetti = confettiRoot.AddComponent<ui::ConfettiAnimationGUI>();
    confetti._animationTime = data.time;
    confetti._confettiCount = data.count;
    confetti._range = data.range;
    confetti._confettiDrop = data.drop;
    confetti._root = confettiGroup;
    confetti._confettiTemplate = piece.GetComponent<engine::InterfaceImage>();
    confetti._confettiSprites = {engine::PictureId::Star, engine::PictureId::Circle,
                                 engine::PictureId::Heart};
    return confetti;
}

// Children are made from back to front: the tint, then the rays, then the panel, whose confetti is
// added after its text, icon and button. Changing the order of these steps would change what
// covers what. The root is switched off only at the end, when the hub already holds the references
// it needs to show the popup.
void BuildPopup(engine::Scene& scene, engine::SceneObject& canvas, const PopupData& data,
                ui::GameUI& hub, InterfaceObjects& built) {
    engine::SceneObject& root = Element(scene, "Popup", canvas, kFullScreen);
    auto& group = root.AddComponent<engine::FadeGroup>();
    // A timed popup lets taps through; the hub makes one with a button hold them.
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    engine::SceneObject& tintObject = Element(scene, "Tint", root, kFullScreen);
    auto& tint = tintObject.AddComponent<engine::InterfaceImage>();
    tint.SetColor(data.tint);
    tint.SetRoundness(0);
    // Celebrations for callers of ShowPopup: rays turning behind the panel, confetti over it.
    engine::SceneObject& rays = Element(scene, "Rays", root, data.rays.picture.rect);
    AddPicture(rays, data.rays.picture).SetTakesInput(false);
    auto& rotate = rays.AddComponent<ui::RotateAnimationGUI>();
    rotate._speed = data.rays.speed;
    rays.SetActive(false);  // its animation's Play shows it
    engine::SceneObject& panel = Element(scene, "Panel", root, data.rect);
    panel.AddComponent<engine::InterfaceImage>().SetColor(data.color);
    hub._popupText = Label(scene, "Text", panel, data.text);
    engine::SceneObject& icon = Element(scene, "Icon", panel, data.icon.rect);
    hub._popupIcon = AddPicture(icon, data.icon);
    engine::SceneObject& buttonObject = Element(scene, "Button", panel, data.button.rect);
    auto& image = buttonObject.AddComponent<engine::InterfaceImage>();
    image.SetColor(data.button.color);
    // The button is made even when its label is empty, so the hub's button reference is filled in
    // for timed popups as well.
    auto& button = buttonObject.AddComponent<engine::Button>();
    if (!data.button.label.text.text.empty())
        Label(scene, "Label", buttonObject, data.button.label);

    ui::ConfettiAnimationGUI& confetti = BuildConfetti(scene, panel, data.confetti);
    // Callers see the rays first and the confetti second. Both are held through the common
    // animation base type, so they can be played without knowing which is which.
    built.popupAnimations = {engine::Ref<ui::AbstractAnimationGUI>(&rotate),
                             engine::Ref<ui::AbstractAnimationGUI>(&confetti)};

    hub._popup = group;
    hub._popupTint = tint;
    hub._popupButton = button;
    root.SetActive(false);
}

// The joystick covers the screen so the base lands where any hold begins; its pictures take
// no input, so holds still reach the play field and the controls.
void BuildJoystick(engine::Scene& scene, engine::SceneObject& canvas, const JoystickData& data,
                   InterfaceObjects& built) {
    engine::SceneObject& area = Element(scene, "Joystick", canvas, kFullScreen);
    RectData baseRect = data.base.rect;
    baseRect.anchorMin = baseRect.anchorMax = {0.5f, 0.5f};  // anchored at the area's origin
    engine::SceneObject& base = Element(scene, "Base", area, baseRect);
    AddPicture(base, data.base).SetTakesInput(false);
    RectData knobRect = data.knob.rect;
    knobRect.anchorMin = knobRect.anchorMax = {0.5f, 0.5f};
    // The knob is a child of the base, so it travels with the base when that is moved to the start
    // of a hold, and its anchored position is an offset from the base's centre.
    engine::SceneObject& knob = Element(scene, "Knob", base, knobRect);
    AddPicture(knob, data.knob).SetTakesInput(false);
    auto& joy = area.AddComponent<utils::JoyMovement>();
    joy._joystick = base.GetComponent<engine::InterfaceRect>();
    joy._center = knob.GetComponent<engine::InterfaceRect>();
    joy._maxValue = data.maxValue;
    // Hides the base together with the knob under it. The area stays active because it carries the
    // joystick component.
    base.SetActive(false);
    built.joystick = joy;
}

// Makes two nested objects: the outer one holds the place and the label, the inner one holds the
// picture and the tapping motion. The outer one is returned, so a hint shows or hides picture and
// label in one step.
engine::SceneObject& Finger(engine::Scene& scene, engine::SceneObject& hint,
                            const PictureData& finger, const LabelData& label) {
    engine::SceneObject& o = Element(scene, "Finger", hint, finger.rect);
    // Only the picture tips: a label tipping with it would sweep over whatever lies near.
    engine::SceneObject& tip = Element(scene, "Tip", o, kFullScreen);
    AddPicture(tip, finger);
    tip.AddComponent<ui::FingerTap>();
    if (!label.text.text.empty()) Label(scene, "Label", o, label);
    o.SetActive(false);  // the hint shows it
    return o;
}

// The three hints lie over the main screen and depend on each other's order: the second needs a
// reference to the first, so the first is made before it. Only the second and third are recorded
// in the result, since those are the ones WireControls gives a manager.
void BuildTutorials(engine::Scene& scene, engine::SceneObject& main, const TutorialsData& data,
                    ui::GameUI& hub, InterfaceObjects& built) {
    engine::SceneObject& first = Element(scene, "Tutorial1", main, kFullScreen);
    auto& one = first.AddComponent<tutorials::Tutorial1>();
    one._fadeOutSeconds = data.fadeOutSeconds;
    if (!data.first.text.text.empty()) Label(scene, "Label", first, data.first);

    engine::SceneObject& second = Element(scene, "Tutorial2", main, kFullScreen);
    auto& two = second.AddComponent<tutorials::Tutorial2>();
    two._tutorialOne = one;
    two._finger = Finger(scene, second, data.secondFinger, data.secondLabel);

    engine::SceneObject& third = Element(scene, "Tutorial3", main, kFullScreen);
    auto& three = third.AddComponent<tutorials::Tutorial3>();
    three._gameUI = hub;
    three._finger = Finger(scene, third, data.thirdFinger, data.thirdLabel);
    built.tutorial2 = two;
    built.tutorial3 = three;
}

}  // namespace

InterfaceObjects BuildInterface(engine::Scene& scene, const SceneData& data) {
    const InterfaceData& ui = data.interface;
    InterfaceObjects built;
    engine::SceneObject& root = scene.CreateObject("Interface");
    built.root = root;
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(ui.referenceSize);
    canvas.SetMatchWidthOrHeight(ui.matchWidthOrHeight);
    auto& hub = root.AddComponent<ui::GameUI>();
    built.hub = hub;
    const GameUIData& tuning = data.gameUI;
    hub._requiredTweens = tuning.requiredTweens;
    hub._requiredSequences = tuning.requiredSequences;
    hub._maxOffset = tuning.maxOffset;
    hub._minBucks = tuning.minBucks;
    hub._maxBucks = tuning.maxBucks;
    hub._bucksDivider = tuning.bucksDivider;
    hub._bucksAnimTime = tuning.bucksAnimTime;
    hub._bucksRadius = tuning.bucksRadius;

    // The last argument decides who gets the taps: the main screen leaves them to the field, while
    // the win and lose windows hold them.
    engine::SceneObject& main = Screen(scene, "MainScreen", root, ui.mainScreen, false);
    engine::SceneObject& win = Screen(scene, "WinWindow", root, ui.winWindow, true);
    engine::SceneObject& lose = Screen(scene, "LoseWindow", root, ui.looseWindow, true);
    built.mainScreen = main;
    built.winWindow = win;
    built.looseWindow = lose;

    // Collects the top-edge elements of the main screen as they are made. The hub and the damage
    // numbers receive the band further down, after the counters, which are the last to add to it;
    // an element added after that point would be missing from their copies.
    ui::TopBand band;
    auto toBand = [&band](engine::SceneObject& o, const RectData& r) {
        if (OnTopEdge(r)) band.Add(*o.GetComponent<engine::InterfaceRect>());
    };
    built.levelLabel = Label(scene, "LevelLabel", main, ui.levelLabel);
    toBand(built.levelLabel->Owner(), ui.levelLabel.rect);
    engine::SceneObject& bucks = Element(scene, "BucksIcon", main, ui.bucksIcon.rect);
    toBand(bucks, ui.bucksIcon.rect);
    auto& coin = bucks.AddComponent<engine::InterfaceImage>();
    coin.SetPicture(engine::PictureId::Coin);
    coin.SetTakesInput(false);
    if (!ui.bucksIcon.text.text.empty()) {
        engine::SceneObject& text = Element(scene, "Text", bucks, kFullScreen);
        AddText(text, ui.bucksIcon.text);
    }
    built.bucksIcon = bucks;

    // Plain pointers for use within this function. The counters, the result windows and the
    // continue punch below need the control objects, so this loop has to run before them.
    engine::SceneObject* controlObjects[kControlCount] = {};
    for (int i = 0; i < kControlCount; ++i) {
        const ControlId id = static_cast<ControlId>(i);
        const ControlData& c = ui.controls[i];
        // Retry belongs to the lose window and Continue to the win window, so each appears and
        // disappears with its window. Every other control sits on the main screen.
        engine::SceneObject& parent = id == ControlId::Retry      ? lose
                                      : id == ControlId::Continue ? win
                                                                  : main;
        engine::SceneObject& o =
            Element(scene, std::string("Control.") + ControlKey(id), parent, c.rect);
        auto& image = o.AddComponent<engine::InterfaceImage>();
        image.SetColor(c.color);
        image.SetOutline({0, 0, 0, 0.35f}, 6);
        auto& button = o.AddComponent<engine::Button>();
        auto& tint = o.AddComponent<ButtonTint>();
        tint.button = button;
        tint.image = image;
        // The usable colour equals the colour the image starts with, so the tint changes nothing
        // visible until the button stops being interactable.
        tint.usable = c.color;
        tint.unusable = c.disabledColor;
        if (!c.label.text.text.empty()) Label(scene, "Label", o, c.label);
        // Every press answers at once with a short punch of the control, whatever it does.
        auto& punch = o.AddComponent<ui::ScalePunch>();
        punch._punchForce = kPressPunch;
        button.AddListener(&punch, &ui::ScalePunch::PunchScale);
        if (id == ControlId::Mute) {
            // The speaker fills the control inside a margin; the sound board swaps its picture.
            RectData inset = kFullScreen;
            // The rect is stretched over the control, so a negative size shrinks it. For a control
            // 100 wide with both anchors on one point the size is -30, which leaves an icon 70
            // wide with a margin of 15 on each side.
            inset.size = -0.3f * c.rect.size;
            auto& icon = Element(scene, "Icon", o, inset).AddComponent<engine::InterfaceImage>();
            icon.SetPicture(engine::PictureId::Speaker);
            icon.SetTakesInput(false);
            built.muteIcon = icon;
        }
        built.controls[i] = button;
        controlObjects[i] = &o;
        // Controls of the result windows are left out, because the band describes the main screen
        // only.
        if (&parent == &main) toBand(o, c.rect);
    }

    for (const CounterData& counter : ui.counters) {
        // A counter whose parent key matches no control stays on the main screen. One that names a
        // control becomes that control's child and moves and hides with it.
        engine::SceneObject* parent = &main;
        for (int i = 0; i < kControlCount; ++i)
            if (counter.parent == ControlKey(static_cast<ControlId>(i))) parent = controlObjects[i];
        engine::TextLabel& label =
            AddText(Element(scene, "Counter." + counter.name, *parent, counter.rect), counter.text);
        // A counter placed on a control is not added by itself; the control was already considered
        // for the band in the loop above.
        if (parent == &main) toBand(label.Owner(), counter.rect);
        // The hub files the label by counter type, while the result below keeps it by name.
        hub._counters.push_back({counter.type, label});
        built.counters.emplace_back(counter.name, label);
    }

    engine::SceneObject& marker = Element(scene, "MaxMarker", main, ui.maxMarker.rect);
    AddText(marker, ui.maxMarker.text);
    marker.AddComponent<ui::OnEnableScale>();
    hub._max = marker.GetComponent<engine::InterfaceRect>();

    BuildTutorials(scene, main, ui.tutorials, hub, built);
    BuildRewardTemplates(scene, ui, hub);
    ui::DamageNumbers& numbers = BuildDamageNumbers(scene, root, data.damageNumbers);
    numbers._topBand = band;
    built.damageNumbers = numbers;
    hub._topBand = band;
    BuildPopup(scene, root, ui.popup, hub, built);
    BuildJoystick(scene, root, ui.joystick, built);
    marker.SetActive(false);
    built.maxMarker = marker;

    // The result windows' entrances.
    auto find = [](engine::SceneObject& parent, const std::string& name) -> engine::SceneObject* {
        // Looks at direct children only and takes the first with the name. Null means the scene
        // data did not provide that part.
        for (engine::Transform* child : parent.GetTransform().Children())
            if (child->Owner().Name() == name) return &child->Owner();
        return nullptr;
    };
    auto& loose = lose.AddComponent<ui::LooseScreen>();
    // The names repeat what Screen builds: a picture called crowd in the data becomes
    // "Picture.crowd". Renaming it there without changing it here would cut the link.
    loose._crowd = find(lose, "Picture.crowd");
    loose._blob = find(lose, "Picture.blob");
    loose._levelFail = find(lose, "Title");
    loose._retryButton = controlObjects[static_cast<int>(ControlId::Retry)];
    auto& winScreen = win.AddComponent<ui::WinScreen>();
    built.winScreen = winScreen;
    // The rays turn and confetti bursts over the window each time it is shown, as with the
    // popup's celebrations; the line says what the level paid.
    if (engine::SceneObject* rays = find(win, "Picture.rays")) {
        auto& rotate = rays->AddComponent<ui::RotateAnimationGUI>();
        // The window has no speed of its own for the rays and takes the popup's, so tuning the
        // popup changes both.
        rotate._speed = ui.popup.rays.speed;
        rays->SetActive(false);  // its animation's Play shows it
        winScreen._celebrations.emplace_back(&rotate);
    }
    winScreen._celebrations.emplace_back(&BuildConfetti(scene, win, ui.popup.confetti));
    if (engine::SceneObject* line = find(win, "Line")) {
        winScreen._earnedLine = line->GetComponent<engine::TextLabel>();
        // The authored line doubles as the format for the amount paid. It is stored apart from the
        // label, whose text can then be replaced without losing it.
        winScreen._earnedFormat = ui.winWindow.line.text.text;
    }
    // A punch of zero or less leaves the entrance list empty, and Continue keeps its ordinary
    // press punch.
    if (ui.winWindow.punch > 0) {
        for (engine::SceneObject* part : {find(win, "Title"), find(win, "Picture.star"),
                                          controlObjects[static_cast<int>(ControlId::Continue)]}) {
            if (!part) continue;
            // The continue control already punches when pressed: one punch serves both.
            ui::ScalePunch* punch = part->GetComponent<ui::ScalePunch>();
            if (!punch) punch = &part->AddComponent<ui::ScalePunch>();
            // This also replaces the force set for presses. With a window punch of 0.2, Continue
            // goes from 0.12 to 0.2 both on entrance and when pressed.
            punch->_punchForce = ui.winWindow.punch;
            winScreen._scalePunch.emplace_back(*punch);
        }
    }

    hub._mainScreen = main;
    hub._winWindow = win;
    hub._looseWindow = lose;
    hub._bucksIcon = bucks;
    win.SetActive(false);
    lose.SetActive(false);
    return built;
}

// Runs after BuildInterface, once per interface, since each run adds new upgrade buttons to the
// upgrade controls.
void WireControls(const InterfaceObjects& ui, game::GameManager& manager) {
    using game::GameManager;
    // A control whose reference is empty is skipped, so the remaining ones are still bound.
    auto bind = [&](ControlId id, void (GameManager::*action)()) {
        if (engine::Button* b = ui.controls[static_cast<int>(id)].Get())
            b->AddPersistentListener(&manager, action);
    };
    bind(ControlId::Fight, &GameManager::FightAction);
    bind(ControlId::Merge, &GameManager::MergeAction);
    bind(ControlId::Retry, &GameManager::ResetGame);
    bind(ControlId::Continue, &GameManager::NextLevel);
    // Merge needs this reference besides its listener: the listener starts the action, while the
    // reference lets the manager switch the button on and off.
    manager._mergeButton = ui.controls[static_cast<int>(ControlId::Merge)];
    // Off until the manager's creation step refreshes it: a crowd of one has no pair.
    if (engine::Button* merge = manager._mergeButton.Get()) merge->SetInteractable(false);
    // The upgrade controls buy through their own upgrade buttons, which the manager registers
    // with its tracks.
    auto upgrade = [&](ControlId id) -> economic::UpgradeButton* {
        // The upgrade button goes on the control's own object and targets the engine button there.
        // If the control is absent the result is null, and the manager is given no upgrade button
        // for it.
        engine::Button* b = ui.controls[static_cast<int>(id)].Get();
        if (!b) return nullptr;
        auto& button = b->Owner().AddComponent<economic::UpgradeButton>();
        button._targetButton = b;
        return &button;
    };
    manager._maxWarriorsButton = upgrade(ControlId::UpgradeMaxWarriors);
    manager._incomeMultButton = upgrade(ControlId::UpgradeIncome);
    manager._textMeshLevel = ui.levelLabel;
    // These four were built before the manager existed, so each gets its reference now. The checks
    // let the wiring go on when one of them is absent.
    if (ui::WinScreen* win = ui.winScreen.Get()) win->_gameManager = manager;
    if (ui::DamageNumbers* numbers = ui.damageNumbers.Get()) numbers->_gameManager = manager;
    if (tutorials::Tutorial2* two = ui.tutorial2.Get()) two->_gameManager = manager;
    if (tutorials::Tutorial3* three = ui.tutorial3.Get()) three->_gameManager = manager;
}

}  // namespace app
