/*
 * Plays a clip as a timer: Play reads its length, Update counts unscaled seconds towards it, and
 * isPlaying drops when the length is reached.
 */
#include "platform/VideoPlayer.h"

#include "platform/FullScreenVideo.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace eng {

bool VideoPlayer::Play() {
  const auto seconds = Mp4Duration(url);
  time = 0;
  isPlaying = seconds.has_value();
  length = seconds.value_or(0);
  if (!isPlaying) Log::Warning("video not played: cannot read the length of " + url);
  return isPlaying;
}

void VideoPlayer::Stop() { isPlaying = false; }

void VideoPlayer::Update() {
  if (!isPlaying) return;
  // Unscaled time, so a timeScale of 0 does not hold the clip.
  time += Time::unscaledDeltaTime();
  if (time >= length) isPlaying = false;
}

MMA_REGISTER_COMPONENT(VideoPlayer) {
  b.Field("url", &VideoPlayer::url).Field("isPlaying", &VideoPlayer::isPlaying);
  b.Method("Play", &VideoPlayer::Play).Method("Stop", &VideoPlayer::Stop);
}

}  // namespace eng
