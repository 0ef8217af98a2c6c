#pragma once
// The page's icons, drawn from the game's own scene: the player's first warrior close up on the
// track, the enemy crowd beyond. Written into a folder as the manifest and the page name them:
// icon-192.png, icon-512.png, icon-maskable-512.png (the figure inside the middle 80 %, which
// a launcher may cut to a circle), apple-touch-icon.png (180 px) and favicon.ico (32 px).

#include <string>

namespace tools {

// False with the reason when the scene cannot be built or a file cannot be written.
bool WriteAppIcons(const std::string& folder, std::string& error);

}  // namespace tools
