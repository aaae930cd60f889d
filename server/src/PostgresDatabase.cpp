#include "Database.h"

namespace server {

std::unique_ptr<Database> OpenPostgres(const std::string&) {
  throw DbError("this build has no PostgreSQL support");
}

}  // namespace server
