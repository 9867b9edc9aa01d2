/*
 * Switches the static Storage and Prefs over to a test's temporary folder.
 */
#include "support/DataFolder.h"

#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"

namespace hb::support {

DataFolder::~DataFolder() {
  // Members are destroyed after this body, so dir_ still exists for the flush.
  if (inUse_) Prefs::flush();
}

::testing::AssertionResult DataFolder::use() {
  std::string why;
  if (!Storage::setFolder(path(), &why))
    return ::testing::AssertionFailure() << "cannot use " << path() << ": " << why;
  inUse_ = true;
  Prefs::reload();
  return ::testing::AssertionSuccess();
}

}  // namespace hb::support
