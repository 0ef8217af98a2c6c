/*
 * Builds three full-screen hint layers on the main screen, each with its own tutorial component.
 * The second is given a reference to the first, so the first must exist before it, and the third
 * is given the hub. The fingers of the last two come from one helper.
 */
#include "app/assembly/tutorials_assembly.hpp"

#include "app/assembly/interface_elements.hpp"
#include "tutorials/tutorial1.hpp"
#include "tutorials/tutorial2.hpp"
#include "tutorials/tutorial3.hpp"
#include "ui/finger_tap.hpp"

namespace app {
namespace {

engine::SceneObject& Finger(engine::Scene& scene, engine::SceneObject& hint,
                            const PictureData& finger, const LabelData& label) {
    // The picture's rect goes on this outer object, which holds both the tipping picture and the
    // label, so hiding it hides both.
    engine::SceneObject& o = Element(scene, "Finger", hint, finger.rect);
    // Only the picture tips: a label tipping with it would sweep over whatever lies near.
    engine::SceneObject& tip = Element(scene, "Tip", o, kFullScreen);
    AddPicture(tip, finger);
    tip.AddComponent<ui::FingerTap>();
    if (!label.text.text.empty()) Label(scene, "Label", o, label);
    o.SetActive(false);  // the hint shows it
    return o;
}

}  // namespace

void BuildTutorials(engine::Scene& scene, engine::SceneObject& main, const TutorialsData& data,
                    ui::GameUI& hub, InterfaceObjects& built) {
    engine::SceneObject& first = Element(scene, "Tutorial1", main, kFullScreen);
    auto& one = first.AddComponent<tutorials::Tutorial1>();
    one._fadeOutSeconds = data.fadeOutSeconds;
    // An empty text leaves out the label, but the layer and its component are still made, since
    // the second hint refers to them.
    if (!data.first.text.text.empty()) Label(scene, "Label", first, data.first);

    engine::SceneObject& second = Element(scene, "Tutorial2", main, kFullScreen);
    auto& two = second.AddComponent<tutorials::Tutorial2>();
    two._tutorialOne = one;
    two._finger = Finger(scene, second, data.secondFinger, data.secondLabel);

    engine::SceneObject& third = Element(scene, "Tutorial3", main, kFullScreen);
    auto& three = third.AddComponent<tutorials::Tutorial3>();
    three._gameUI = hub;
    three._finger = Finger(scene, third, data.thirdFinger, data.thirdLabel);
    // The first hint is not handed back; it is linked through the second.
    built.tutorial2 = two;
    built.tutorial3 = three;
}

}  // namespace app
