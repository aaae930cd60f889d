/*
 * Puts a PNG from a web address onto the image of its own object. GetImage vets the address and
 * starts a routine that downloads the picture, checks its byte count, decodes it and checks its
 * sides. The sprite and colour change after the last check has passed. The request is kept in the
 * member www_ because the routine waits on it across frames.
 */
#include "online/GetImageScript.h"

#include "online/GameServer.h"
#include "online/ServerProtocol.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sha256.h"
#include "platform/Sprite.h"

void GetImageScript::GetImage(std::string AvatarUrl) {
  if (AvatarUrl.empty()) return;
  std::string error;
  const auto address = eng::Http::ParseUrl(AvatarUrl, error);
  if (!address || (address->scheme != "https" && !online::IsLoopbackHost(address->host))) {
    online::LogWarning("Avatar picture refused: not an https address");
    return;
  }
  // Without an image on this object there is nothing to fill, so no download starts.
  ThisImage = gameObject()->GetComponent<eng::Image>();
  if (ThisImage) StartRoutine("Get_Other_Player_Image", Get_Other_Player_Image(std::move(AvatarUrl)));
}

eng::Routine GetImageScript::Get_Other_Player_Image(std::string url) {
  www_ = eng::Http::Download(url);
  co_await eng::Wait::Until([this] { return www_->done; });
  if (!www_->ok()) co_return online::LogWarning("Avatar picture download failed");
  // The cap is tested before decoding, so an oversized body never reaches the PNG decoder; exactly
  // 524288 bytes still pass.
  if (www_->text.size() > kMaxBytes) co_return online::LogWarning("Avatar picture refused: over the size cap");
  eng::PngImage picture;
  std::string error;
  if (!picture.Decode(www_->text, error)) co_return online::LogWarning("Avatar picture refused: " + error);
  if (picture.width > kMaxSide || picture.height > kMaxSide)
    co_return online::LogWarning("Avatar picture refused: larger than the bound");
  // The image found before the wait may be gone by now, so it is looked up again.
  ThisImage = gameObject()->GetComponent<eng::Image>();
  if (!ThisImage) co_return;
  MyAvatar = std::move(picture);
  // One sprite per picture, named by its digest, covering it whole.
  ThisImage->sprite = eng::Sprites::Add("Avatars/" + eng::Sha256Hex(www_->text).substr(0, 16),
                                        static_cast<float>(MyAvatar.width), static_cast<float>(MyAvatar.height));
  ThisImage->gameObject()->SetActive(true);
  ThisImage->color = eng::Color{1, 1, 1, 1};
}

MMA_REGISTER_COMPONENT(GetImageScript) {
  b.Field("ThisImage", &GetImageScript::ThisImage);
  b.Method("GetImage", &GetImageScript::GetImage);
}
