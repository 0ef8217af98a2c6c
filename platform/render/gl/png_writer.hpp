#pragma once

#include <string>

#include "platform/render/image.hpp"

namespace engine {

// False with a reason when the image is empty or the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
