/*
 * Describes a bundle offer's nine fields to reflection. The granted weapons and skins are bound as
 * lists of asset pointers, and the icon is marked as a sprite name.
 */
#include "progression/PackageStore.h"

namespace hb {

HB_REGISTER(PackageStore)

void PackageStore::describe(Describe<PackageStore>& d) {
  d.field("id", &PackageStore::id)
      .field("name", &PackageStore::name)
      .field("description", &PackageStore::description)
      .field("cost", &PackageStore::cost)
      .field("namePackage", &PackageStore::namePackage)
      .field("icon", &PackageStore::icon, spriteName)
      .field("weapons", &PackageStore::weapons)
      .field("skins", &PackageStore::skins)
      .field("checkBuy", &PackageStore::checkBuy);
}

}  // namespace hb
