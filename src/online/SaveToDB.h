#pragma once
// The way out of a store or customisation scene: when something was bought there ("_ChangedData"
// is 1) it asks the scene's progress sync for an upload first. Until the sync talks to the server
// the upload ends with its request, so the scene loads right after it.
#include <string>

#include "platform/Component.h"

class UploadDB;

class SaveToDB : public eng::Component {
  MMA_COMPONENT(SaveToDB)

  UploadDB* udb = nullptr;

  void SaveThenLoadScene(std::string SceneName);
};
