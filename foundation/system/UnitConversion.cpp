/*
 * Keeps three lists in one registry object that is made on first use, and hands out list positions
 * as identifiers. A family has to be registered before a type of it can be constructed, because
 * the type's constructor looks the family up; the finished type is then given to
 * RegisterConversionType, which numbers and owns it. Removal empties places instead of closing
 * gaps, so identifiers already handed out keep their meaning.
 */
#include "foundation/system/UnitConversion.h"

#include <cstdio>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace trellisor {

namespace {

// Prefix of hexadecimal numbers in messages.
constexpr const char* HexDisplayPrefix = "$";

struct TConvRegistry
{
  std::shared_mutex FamilyLock;
  std::vector<std::unique_ptr<TConvFamilyInfo>> Families;  // a place may be empty
  std::shared_mutex TypeLock;
  std::vector<std::unique_ptr<TConvTypeInfo>> Types;
  std::shared_mutex UnitLock;
  std::vector<std::unique_ptr<TConvUnitInfo>> Units;

  ~TConvRegistry()
  {
    {
      std::unique_lock Lock(TypeLock);
      for (auto& Entry : Types)
        Entry.reset();
      Types.clear();
    }
    {
      std::unique_lock Lock(FamilyLock);
      for (auto& Entry : Families)
        Entry.reset();
      Families.clear();
    }
    {
      std::unique_lock Lock(UnitLock);
      Units.clear();
    }
  }
};

TConvRegistry& Registry()
{
  static TConvRegistry Instance;
  return Instance;
}

// Pads to eight digits, so family 255 reads "[$000000FF]".
std::string FamilyText(TConvFamily AConvFamily)
{
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "[%s%.8X]", HexDisplayPrefix, static_cast<unsigned>(AConvFamily));
  return Buffer;
}

// Identifiers are 16 bits wide; a list cannot grow past what they can number.
void CheckRoomFor(std::size_t Count, const char* What)
{
  // A count of 65535 still passes and gives the last identifier, 65535; with 65536 entries in the
  // list the next registration raises.
  if (Count > std::numeric_limits<std::uint16_t>::max())
    throw EConversionError(std::string("Too many conversion ") + What);
}

}  // namespace

TConvFamilyInfo::TConvFamilyInfo(TConvFamily AConvFamily, const std::string& ADescription)
  : FDescription(ADescription), FConvFamily(AConvFamily)
{}

TConvTypeInfo::TConvTypeInfo(TConvFamily AConvFamily, const std::string& ADescription)
{
  const TConvFamilyInfo* Family = nullptr;
  if (!GetConvFamilyInfo(AConvFamily, Family))
    throw EConversionError("Unknown conversion family " + FamilyText(AConvFamily));
  FConvFamily = AConvFamily;
  FDescription = ADescription;
}

TConvUnitInfo::TConvUnitInfo(const std::string& AUnitStr) : FUnitStr(AUnitStr) {}

bool GetConvFamilyInfo(TConvFamily AConvFamily, const TConvFamilyInfo*& AConvFamilyInfo)
{
  TConvRegistry& R = Registry();
  std::shared_lock Lock(R.FamilyLock);
  AConvFamilyInfo = nullptr;
  // Growth of the list moves only the owning pointers, not the entries, so an address answered
  // here survives later registrations.
  if (AConvFamily < R.Families.size())
    AConvFamilyInfo = R.Families[AConvFamily].get();
  return AConvFamilyInfo != nullptr;
}

TConvFamily RegisterConversionFamily(const std::string& ADescription)
{
  TConvRegistry& R = Registry();
  std::unique_lock Lock(R.FamilyLock);
  CheckRoomFor(R.Families.size(), "families");
  // The position is read under the same exclusive lock that covers the append, so two threads
  // cannot get the same identifier.
  const auto Family = static_cast<TConvFamily>(R.Families.size());
  R.Families.push_back(std::make_unique<TConvFamilyInfo>(Family, ADescription));
  return Family;
}

void UnregisterConversionFamily(TConvFamily AConvFamily)
{
  TConvRegistry& R = Registry();
  {
    // This lock ends with its block, before TypeLock is taken. In between, types of the removed
    // family can still be in their list.
    std::unique_lock Lock(R.FamilyLock);
    if (AConvFamily < R.Families.size())
      R.Families[AConvFamily].reset();
  }
  std::unique_lock Lock(R.TypeLock);
  // Destructors of concrete unit classes run here under TypeLock, so they must not register or
  // unregister types themselves.
  for (auto& Entry : R.Types)
    if (Entry && Entry->ConvFamily() == AConvFamily)
      Entry.reset();
}

TConvType RegisterConversionType(std::unique_ptr<TConvTypeInfo> AConvTypeInfo)
{
  TConvRegistry& R = Registry();
  std::unique_lock Lock(R.TypeLock);
  CheckRoomFor(R.Types.size(), "types");
  // AConvTypeInfo must hold an object, since its identifier is written before ownership moves into
  // the list.
  AConvTypeInfo->FConvType = static_cast<TConvType>(R.Types.size());
  R.Types.push_back(std::move(AConvTypeInfo));
  return R.Types.back()->ConvType();
}

void RegisterConversionUnit(const std::string& AUnitStr)
{
  TConvRegistry& R = Registry();
  std::unique_lock Lock(R.UnitLock);
  R.Units.push_back(std::make_unique<TConvUnitInfo>(AUnitStr));
}

}  // namespace trellisor
