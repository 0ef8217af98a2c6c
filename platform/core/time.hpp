#pragma once
// Frame time. Scaled time drives the game (tweens, routines, physics); unscaled time measures
// real seconds (tap windows, real-time interface sequences).

namespace engine {

class Time {
public:
    // Starts a frame of raw length dt (seconds). A stall longer than a third of a second is
    // clamped
    // so that one slow frame does not explode the simulation.
    void BeginFrame(float rawDt);

    float DeltaTime() const { return deltaTime_; }                  // scaled, this frame
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // clamped real seconds
    double Now() const { return now_; }                             // scaled seconds since start
    long long FrameCount() const { return frame_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    float PhysicsStep() const { return physicsStep_; }  // seconds, usually 0.02
    void SetPhysicsStep(float seconds) { physicsStep_ = seconds; }

    int TargetFrameRate() const {
        return targetFrameRate_;
    }  // frames per second, -1: platform default
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Wall-clock seconds between the last two drawn frames, as the window or the page measured
    // them; 0 where nobody draws (headless). A scripted run steps a fixed dt, so only this tells
    // how fast the frames really come.
    float WallDeltaTime() const { return wallDeltaTime_; }
    void SetWallDeltaTime(float seconds) { wallDeltaTime_ = seconds > 0 ? seconds : 0; }

    // Physics steps owed for this frame's scaled time.
    int TakePhysicsSteps();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float wallDeltaTime_ = 0;
    double now_ = 0;
    long long frame_ = 0;
    float timeScale_ = 1;
    float physicsStep_ = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    int targetFrameRate_ = -1;
    double physicsDebt_ = 0;
};

}  // namespace engine
