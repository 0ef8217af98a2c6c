/*
 * Checks an RGBA image's size against its pixels before handing it to stb, which takes a bare
 * pointer and cannot check the length itself.
 */
#include "platform/render/gl/png_writer.hpp"

#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    // Width and height of -1 would otherwise give an expected size of 4, hence the sign tests.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        error = "cannot write '" + path + "': image is empty or its pixels do not match " +
                std::to_string(image.width) + "x" + std::to_string(image.height);
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
