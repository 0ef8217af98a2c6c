#pragma once
// The pieces every screen of the interface is built from: a placed element, a text, a picture,
// and a screen filling the canvas with its backdrop, pictures, title and line.

#include <string>

#include "app/scene_file/scene_data.hpp"
#include "platform/core/scene.hpp"
#include "platform/interface/interface_image.hpp"
#include "platform/interface/text_label.hpp"

namespace app {

inline const RectData kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

engine::SceneObject& Element(engine::Scene& scene, const std::string& name,
                             engine::SceneObject& parent, const RectData& r);

engine::TextLabel& AddText(engine::SceneObject& o, const TextData& t);

engine::TextLabel& Label(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                         const LabelData& data);

engine::InterfaceImage& AddPicture(engine::SceneObject& o, const PictureData& p);

// A full-canvas screen. `blocksField`: its backdrop holds taps (a result window) rather than
// letting them through to the play field (the main screen).
engine::SceneObject& Screen(engine::Scene& scene, const char* name, engine::SceneObject& canvas,
                            const ScreenData& data, bool blocksField);

// The child of `parent` named `name`, if any.
engine::SceneObject* FindChild(engine::SceneObject& parent, const std::string& name);

}  // namespace app
