/*
 * Passes control to the linked UploadDB's UpdateDB on start; without a link nothing happens.
 */
#include "online/UploadToDB.h"

#include "online/UploadDB.h"

void UploadToDB::Start() {
  if (udb) udb->UpdateDB();
}

MMA_REGISTER_COMPONENT(UploadToDB) {
  b.Field("udb", &UploadToDB::udb);
  b.Method("UpdateToDatabase", &UploadToDB::UpdateToDatabase);
}
