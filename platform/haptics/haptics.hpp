#pragma once
// Haptics: short vibrations of the device, where it has any.
//
// - A pulse is a length in milliseconds; the device plays it at once, cutting one under way.
// - The device is a backend: none by default (headless runs, tests, the window), the
//   browser's vibration on the page (platform/haptics/web/). A device without vibration drops
//   every pulse.
//
// Includes only the standard library; nothing of the scene, so any module may use it.

#include <memory>

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(int milliseconds) = 0;
};

class Haptics {
public:
    Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;
    ~Haptics();

    // Null: no device.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    // A pulse of at least 1 ms; shorter ones are dropped.
    void Pulse(int milliseconds);

private:
    std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace engine
