#pragma once
// Enumeration fields are stored by member name, not by number, so that files survive reordered
// enumerations. Each enumeration carries its member identifiers in TEnumTypeInfo (its "type
// information"); the functions below turn a value into its identifier and back, store it in a
// TDataStorage and add it to a debug listing.
//
// Key conventions: a field is saved under Key + field name + "_str" by name; the plain integer key
// Key + field name is only read, as the fallback for files that stored the ordinal.
//
// The identifiers themselves stand beside each enumeration (EnumTypeInfo.h).

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumTypeInfo.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace trellisor {

// The member identifier of Value; the empty text for a value outside the members.
template <StoredEnumeration E>
std::string EnumToString(E Value)
{
  const auto& Names = TEnumTypeInfo<E>::Names;
  const auto Ordinal = static_cast<long long>(Value);
  if (Ordinal < 0 || Ordinal >= static_cast<long long>(std::size(Names)))
    return std::string();
  return std::string(Names[Ordinal]);
}

// The member whose identifier equals Name without regard to case; Default (the first member unless
// given) for any other text, so the result is always a member.
template <StoredEnumeration E>
E EnumFromString(std::string_view Name, std::type_identity_t<E> Default = static_cast<E>(0))
{
  const auto& Names = TEnumTypeInfo<E>::Names;
  for (std::size_t I = 0; I < std::size(Names); ++I)
    if (SameText(Name, Names[I]))
      return static_cast<E>(I);
  return Default;
}

// Value from the text item Ident + "_str" when it is not empty, else from the integer item Ident,
// else Default. An unknown name or an integer outside the members gives Default.
template <StoredEnumeration E>
void LoadEnumFromStorage(E& Value, const TDataStorage& Storage, const std::string& Section, const std::string& Ident,
                         std::type_identity_t<E> Default)
{
  const std::string Text = Storage.ReadString(Section, Ident + "_str", "");
  if (!Text.empty()) {
    Value = EnumFromString<E>(Text, Default);
    return;
  }
  const int Ordinal = Storage.ReadInteger(Section, Ident, static_cast<int>(Default));
  const bool IsMember = Ordinal >= 0 && Ordinal < static_cast<int>(std::size(TEnumTypeInfo<E>::Names));
  Value = IsMember ? static_cast<E>(Ordinal) : Default;
}

// Writes only the text item Ident + "_str".
template <StoredEnumeration E>
void SaveEnumToStorage(E Value, TDataStorage& Storage, const std::string& Section, const std::string& Ident)
{
  Storage.WriteString(Section, Ident + "_str", EnumToString(Value));
}

// Appends "Name = identifier".
template <StoredEnumeration E>
void AddEnumToDebug(E Value, TStringList& Strings, const std::string& Name)
{
  Strings.Add(Name + " = " + EnumToString(Value));
}

}  // namespace trellisor
