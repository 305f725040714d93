#pragma once
// The member identifiers of a stored enumeration (EnumStorage.h stores a value by its identifier).
// An enumeration joins by specialising TEnumTypeInfo beside its own declaration, with its identifiers
// in ordinal order, so that wherever the enumeration is seen its stored names are seen too:
//
//   template <>
//   struct TEnumTypeInfo<TSystemType> {
//     static constexpr std::string_view Names[] = {"stNone", "stDry", ...};
//   };

#include <string_view>
#include <type_traits>

namespace trellisor {

template <class E>
struct TEnumTypeInfo;

template <class E>
concept StoredEnumeration = std::is_enum_v<E> && requires
{
  TEnumTypeInfo<E>::Names;
};

}  // namespace trellisor
