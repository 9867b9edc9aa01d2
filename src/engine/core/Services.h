#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace hb {

/// The engine services of one game, found by their type: the sprite and sound banks, the mixer,
/// the asset registry, the storage folder and its preferences, the text resources, the device. The
/// app makes one, puts in what it has set up (the storage of --data-dir, the text folder of the
/// data root) and hands it to its scene; the tools and the loop reach the same services through it.
/// A scene made without one has its own, so that two scenes side by side share nothing.
///
/// The services are kept by type without this file knowing them: core stays below the data,
/// graphics and audio layers whose classes it holds.
///
///   SpriteLibrary& sprites = scene.service<SpriteLibrary>();    // made on first ask
///   services.put(std::make_shared<Storage>());                  // set up by the app
class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services() {
    // Last made, first gone: a service may lean on one made before it (prefs on storage).
    while (!items_.empty()) items_.pop_back();
  }

  /// The T of this game, made on first ask: from these services when T takes them (a service
  /// that leans on another, as the preferences on the storage), else default-made.
  template <class T>
  T& get() {
    if (T* t = find<T>()) return *t;
    if constexpr (std::is_constructible_v<T, Services&>)
      return put(std::make_shared<T>(*this));
    else
      return put(std::make_shared<T>());
  }
  /// The T of this game, or null when nobody asked for or put one.
  template <class T>
  T* find() const {
    for (const Item& i : items_)
      if (i.type == std::type_index(typeid(T))) return static_cast<T*>(i.service.get());
    return nullptr;
  }
  /// Uses `service` as this game's T from now on (replacing one there was).
  template <class T>
  T& put(std::shared_ptr<T> service) {
    T& raw = *service;
    for (Item& i : items_)
      if (i.type == std::type_index(typeid(T))) {
        i.service = std::move(service);
        return raw;
      }
    items_.push_back({std::type_index(typeid(T)), std::move(service)});
    return raw;
  }
  /// This game's T (made on first ask) for something that may outlive the scene, such as the
  /// sound device's thread.
  template <class T>
  std::shared_ptr<T> share() {
    get<T>();
    for (const Item& i : items_)
      if (i.type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(i.service);
    return nullptr;
  }

 private:
  struct Item {
    std::type_index type;
    std::shared_ptr<void> service;
  };
  std::vector<Item> items_;
};

}  // namespace hb
