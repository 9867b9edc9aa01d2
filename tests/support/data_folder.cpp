/*
 * Ties the storage and preferences of one Services object to a test's temporary folder.
 */
#include "support/data_folder.h"

#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"

namespace hb::support {

DataFolder::~DataFolder() {
  if (services_) services_->get<Prefs>().flush();
}

::testing::AssertionResult DataFolder::use(std::shared_ptr<Services> services) {
  std::string why;
  if (!services->get<Storage>().setFolder(path(), &why))
    return ::testing::AssertionFailure() << "cannot use " << path() << ": " << why;
  // Set only after setFolder succeeds, so a failed first use() leaves the destructor nothing to
  // flush.
  services_ = std::move(services);
  services_->get<Prefs>().reload();
  return ::testing::AssertionSuccess();
}

}  // namespace hb::support
