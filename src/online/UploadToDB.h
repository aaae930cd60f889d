#pragma once
// Asks the scene's progress sync for an upload when its object starts.
#include "platform/Component.h"

class UploadDB;

class UploadToDB : public eng::Component {
  MMA_COMPONENT(UploadToDB)

  UploadDB* udb = nullptr;

  void Start() override;
  void UpdateToDatabase() {}
};
