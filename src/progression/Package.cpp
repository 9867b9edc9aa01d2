/*
 * Describes a costume set, its name and costumes, to reflection.
 */
#include "progression/Package.h"

namespace hb {

HB_REGISTER(Package)

void Package::describe(Describe<Package>& d) {
  d.field("namePackage", &Package::namePackage).field("cotsume", &Package::cotsume);
}

}  // namespace hb
