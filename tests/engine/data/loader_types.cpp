/*
 * Registers the probe types and ties each JSON key to a member; a key that is not listed here is
 * refused as unknown, as the loader tests check with 'hpp' and 'cost'.
 */
#include "engine/data/loader_types.h"

namespace hb::test {

HB_REGISTER(DataProbeSlot)
void DataProbeSlot::describe(Describe<DataProbeSlot>& d) {
  d.field("count", &DataProbeSlot::count).field("where", &DataProbeSlot::where);
}

HB_REGISTER(DataProbeItem)
void DataProbeItem::describe(Describe<DataProbeItem>& d) {
  d.field("id", &DataProbeItem::id)
      .field("price", &DataProbeItem::price)
      .field("upgrade", &DataProbeItem::upgrade)
      .field("prefab", &DataProbeItem::prefab);
}

HB_REGISTER(DataProbe)
void DataProbe::describe(Describe<DataProbe>& d) {
  // hpAtCreate and partnerAtCreate are not listed, so a file cannot set them and their values come
  // from onCreate.
  d.field("hp", &DataProbe::hp)
      .field("speed", &DataProbe::speed)
      .field("label", &DataProbe::label)
      .field("offset", &DataProbe::offset)
      .field("tint", &DataProbe::tint)
      .field("target", &DataProbe::target)
      .field("partner", &DataProbe::partner)
      .field("parts", &DataProbe::parts)
      .field("item", &DataProbe::item)
      .field("slot", &DataProbe::slot)
      .field("mask", &DataProbe::mask);
}

}  // namespace hb::test
