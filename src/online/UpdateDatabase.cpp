/*
 * Passes the call on to the linked UploadDB and does nothing when none is set.
 */
#include "online/UpdateDatabase.h"

#include "online/UploadDB.h"

void UpdateDatabase::UpdateToDatabase() {
  if (udb) udb->UpdateDB();
}

MMA_REGISTER_COMPONENT(UpdateDatabase) {
  b.Field("udb", &UpdateDatabase::udb);
  b.Method("UpdateToDatabase", &UpdateDatabase::UpdateToDatabase);
}
