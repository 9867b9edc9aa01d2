#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

// Small described types that exercise every kind of field the loaders read.
namespace hb::test {

struct DataProbeSlot {
  HB_TYPE(DataProbeSlot)
 public:
  int count = 0;
  Ref<Object> where;
};

class DataProbeItem : public Asset {
  HB_ASSET(DataProbeItem)
 public:
  std::string id;
  int price = 0;
  DataProbeItem* upgrade = nullptr;
  Ref<Object> prefab;
};

class DataProbe : public Component {
  HB_COMPONENT(DataProbe)
 public:
  int hp = 0;
  float speed = 0;
  std::string label;
  Vec2 offset;
  Color tint;
  Ref<Object> target;
  Ref<DataProbe> partner;
  std::vector<Ref<Object>> parts;
  DataProbeItem* item = nullptr;
  DataProbeSlot slot;
  LayerMask mask;

  // What onCreate saw: fields are read before any callback runs.
  int hpAtCreate = -1;
  bool partnerAtCreate = false;
  void onCreate() override {
    hpAtCreate = hp;
    partnerAtCreate = static_cast<bool>(partner);
  }
};

}  // namespace hb::test
