#pragma once
// Forwards an upload request to its scene's progress sync (the results board calls it after a
// fight once the server is reachable).
#include "platform/Component.h"

class UploadDB;

class UpdateDatabase : public eng::Component {
  MMA_COMPONENT(UpdateDatabase)

  UploadDB* udb = nullptr;

  void UpdateToDatabase();
};
