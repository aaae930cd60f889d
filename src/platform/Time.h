#pragma once
// The game clocks. The world advances them each frame; everything reads them here.
namespace eng::Time {

float time();                 // scaled game time since the scene world began
float deltaTime();            // scaled frame time; the fixed step during fixed updates
float unscaledDeltaTime();
float unscaledTime();
float realtimeSinceStartup();  // headless, this is the unscaled game clock
float fixedDeltaTime();
float fixedTime();
float timeScale();
void SetTimeScale(float scale);
long frameCount();
long fixedStepCount();

}  // namespace eng::Time
