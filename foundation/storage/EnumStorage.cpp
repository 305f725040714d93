/*
 * Saves and loads TACComponentFunction as its number under the plain key, without the "_str" name
 * item the templates write.
 */
#include "foundation/storage/EnumStorage.h"

namespace trellisor {

void LoadEnumFromStorage(TACComponentFunction& Value, const TDataStorage& Storage, const std::string& Section,
                         const std::string& Ident, TACComponentFunction Default) {
  Value = static_cast<TACComponentFunction>(Storage.ReadInteger(Section, Ident, Default));
}

void SaveEnumToStorage(TACComponentFunction Value, TDataStorage& Storage, const std::string& Section,
                       const std::string& Ident) {
  // Renumbering the enumeration's members would change the meaning of files already saved.
  Storage.WriteInteger(Section, Ident, Value);
}

}  // namespace trellisor
