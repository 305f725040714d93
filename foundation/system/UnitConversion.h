#pragma once
// Process-wide registry of measurement conversions: families, the units (types) of each family and
// a plain list of unit texts. The program registers nothing of its own; the lists stay empty unless
// a caller registers entries. Each list has its own multi-reader, single-writer lock, and no
// operation holds two of them at a time.

#include "platform/Error.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace trellisor {

// Identifiers are positions in the registry's lists.
using TConvFamily = std::uint16_t;
using TConvType = std::uint16_t;

class EConversionError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

class TConvFamilyInfo
{
public:
  TConvFamilyInfo(TConvFamily AConvFamily, const std::string& ADescription);
  virtual ~TConvFamilyInfo() = default;

  const std::string& Description() const { return FDescription; }
  TConvFamily ConvFamily() const { return FConvFamily; }

private:
  std::string FDescription;
  TConvFamily FConvFamily;
};

// One unit of a family. A concrete unit class supplies the conversion into the family's common
// unit and back.
class TConvTypeInfo
{
public:
  // Raises EConversionError "Unknown conversion family [$0000000A]" (family 10) when AConvFamily
  // is not registered.
  TConvTypeInfo(TConvFamily AConvFamily, const std::string& ADescription);
  virtual ~TConvTypeInfo() = default;

  virtual double ToCommon(double AValue) const = 0;
  virtual double FromCommon(double AValue) const = 0;

  const std::string& Description() const { return FDescription; }
  TConvFamily ConvFamily() const { return FConvFamily; }
  // Set when the type is registered.
  TConvType ConvType() const { return FConvType; }

private:
  friend TConvType RegisterConversionType(std::unique_ptr<TConvTypeInfo> AConvTypeInfo);

  std::string FDescription;
  TConvFamily FConvFamily;
  TConvType FConvType = 0;
};

class TConvUnitInfo
{
public:
  explicit TConvUnitInfo(const std::string& AUnitStr);
  virtual ~TConvUnitInfo() = default;

  const std::string& UnitStr() const { return FUnitStr; }

private:
  std::string FUnitStr;
};

// True, with the entry, when AConvFamily is inside the family list and its place is not empty.
// The entry stays owned by the registry and valid until its family is unregistered.
bool GetConvFamilyInfo(TConvFamily AConvFamily, const TConvFamilyInfo*& AConvFamilyInfo);

// Registration, for callers that bring their own conversions. Each answers the new identifier.
TConvFamily RegisterConversionFamily(const std::string& ADescription);
// Empties the family's place (identifiers of later families stay as they are) and the places of its
// types.
void UnregisterConversionFamily(TConvFamily AConvFamily);
TConvType RegisterConversionType(std::unique_ptr<TConvTypeInfo> AConvTypeInfo);
void RegisterConversionUnit(const std::string& AUnitStr);

}  // namespace trellisor
