#pragma once
// The storage round trip the component fuzz targets check: a component either raises EConvertError
// on load (a stored function or connection code that is no number), or what it saves loads into a
// fresh one that saves the same bytes.

#include "FuzzSupport.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/FrigontaComponent.h"
#include "platform/NumberText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trellisor {

inline std::vector<std::uint8_t> SavedBytes(const TFrigontaComponent& Component, const std::string& Section,
                                            const std::string& Key)
{
  TDataStorage storage(false, "fuzz");
  Component.SaveToStorage(storage, Section, Key);
  std::vector<std::uint8_t> bytes;
  storage.SaveToStream(bytes);
  return bytes;
}

// Loads Component (of exactly class T) under Section and Key; false when the load raised.
template <class T>
bool LoadStably(const TDataStorage& Storage, const std::string& Section, const std::string& Key, T& Component)
{
  try {
    Component.LoadFromStorage(Storage, Section, Key);
  } catch (const EConvertError&) {
    return false;
  }
  T reloaded;
  TDataStorage first(false, "fuzz");
  Component.SaveToStorage(first, Section, Key);
  reloaded.LoadFromStorage(first, Section, Key);
  FUZZ_CHECK(SavedBytes(reloaded, Section, Key) == SavedBytes(Component, Section, Key));
  return true;
}

}  // namespace trellisor
