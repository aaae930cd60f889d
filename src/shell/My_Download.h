#pragma once
// Numbered image sequences from the content server: for each sub-folder, "Seq0.jpg", "Seq1.jpg"...
// until the first missing number, written into that data-folder sub-folder when it exists (the
// content archive makes them), with the bar growing per picture and "DONE" at the end.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Http.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

class My_Download : public eng::Component {
  MMA_COMPONENT(My_Download)

  std::string ProjectFolderString;
  std::vector<std::string> SubFolderOnServer;
  std::vector<int> SubfolderFileCount;
  eng::Image* ProgressDownloadBar = nullptr;
  eng::Text* ProgressText = nullptr;
  float intervalldownloadbar = 0;
  eng::RectTransform* rt = nullptr;
  float StartRectSizeX = 0;
  std::string GeneratedURL;
  int DownloadingInt = 0;
  int FolderCounter = 0;

  void Start() override;
  void StartDownload();

 private:
  eng::Routine Test();
  void SetBarWidth(float width);
  void PerImageWidth();
  eng::HttpRequest www_;
};
