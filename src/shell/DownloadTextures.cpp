/*
 * Fetches a picture in a routine, decodes it as PNG and sets a texture of its size on a material.
 * Each failed step logs and ends the routine, leaving the material as it was. setPicture is
 * independent of the download.
 */
#include "shell/DownloadTextures.h"

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PngImage.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "shell/ContentServer.h"

void DownloadTextures::Start() {
  // An empty address turns the check off without a log line.
  if (MY_URL.empty()) return;
  StartRoutine("Fetch", Fetch());
}

eng::Routine DownloadTextures::Fetch() {
  if (!content::IsAllowed(MY_URL)) co_return;  // logged
  www_ = eng::Http::Download(MY_URL);
  co_await eng::Wait::Until([this] { return www_->done; });
  if (!www_->ok()) {
    eng::Log::Info("picture check: download failed: " + www_->error);
    co_return;
  }
  eng::PngImage picture;
  std::string error;
  // The reply's text holds the raw bytes of the picture, and error is filled for the log when they
  // do not decode.
  if (!picture.Decode(www_->text, error)) {
    eng::Log::Warning("downloaded picture not shown: " + error);
    co_return;
  }
  const eng::Texture* texture = eng::Textures::Create(MY_URL, static_cast<float>(picture.width),
                                                      static_cast<float>(picture.height));
  if (Test)
    if (eng::Material* material = Test->material()) material->SetMainTexture(texture);
}

void DownloadTextures::setPicture(const std::string& name, bool external) {
  // With external set only the log line is written, and TestImage keeps its sprite.
  if (external) {
    eng::Log::Info("Loading from outside");
    return;
  }
  eng::Log::Info("Loading from inside");
  if (TestImage) TestImage->sprite = eng::Sprites::Find(name);
}

MMA_REGISTER_COMPONENT(DownloadTextures) {
  b.Field("MY_URL", &DownloadTextures::MY_URL)
      .Field("TestImage", &DownloadTextures::TestImage)
      .Field("Test", &DownloadTextures::Test);
}
