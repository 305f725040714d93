#pragma once
// The root of every product that can be selected, listed or calculated: identity, chosen code numbers,
// spare parts and pilots, and the numbered messages of the last calculation.

#include "foundation/components/CodenumberSelection.h"
#include "foundation/components/SharedText.h"
#include "foundation/components/WarnList.h"
#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace trellisor {

class TDataStorage;

// The name of the data file of load-time corrections, shipped beside the program.
inline constexpr const char* ProductCorrectionsFileName = "ProductCorrections.ini";

// Corrections applied to the identity of every product read from a storage: the code numbers of the
// straight-through housing variants (which decide the " straight" / " angle" suffix of six valve
// families) and the renames of old product IDs of the YUZ line. Both are catalogue data read from
// ProductCorrectionsFileName; matching is exact and case-sensitive.
class TProductCorrections
{
public:
  // Replaces both tables by the file's sections [StraightCodeNumbers] (one code number per key) and
  // [ProductIDRenames] (old ID = new ID). A missing file gives empty tables; a file that exists but
  // cannot be read raises EIniFileException.
  void LoadFromFile(const std::string& FileName);
  bool IsStraightCodeNumber(const std::string& ACodeNumber) const;
  // True with ANewID set when AProductID is an old ID.
  bool RenamedProductID(const std::string& AProductID, std::string& ANewID) const;
  const std::set<std::string>& StraightCodeNumbers() const { return FStraightCodeNumbers; }
  const std::map<std::string, std::string>& ProductIDRenames() const { return FProductIDRenames; }

private:
  std::set<std::string> FStraightCodeNumbers;
  std::map<std::string, std::string> FProductIDRenames;
};

// The tables every product load reads. The first call loads them from the program folder
// (GetAppDir() + ProductCorrectionsFileName); they are only read afterwards, without locks.
const TProductCorrections& ProductCorrections();
// Loads the tables from another file; call it before any product is loaded (start-up, tests).
void InitProductCorrections(const std::string& FileName);

// The root of the products' stored classes (TStoredRoot): SaveToStorage, LoadFromStorage, Assign and
// CreateCopy walk each class's field list. The load never raises here; a derived class that parses
// stored texts says what it raises, and leaves the object as it was when it does.
class TFrigontaComponent : public TStoredRoot<TFrigontaComponent>
{
public:
  TFrigontaComponent();
  TFrigontaComponent(const TFrigontaComponent&) = delete;
  TFrigontaComponent& operator=(const TFrigontaComponent&) = delete;

  virtual void ClearWarnings();
  virtual std::string GetDisplayProductID() const;
  static std::unique_ptr<TFrigontaComponent> Create();
  // The product IDs ignoring letter case: negative, 0 or positive. AAscending is the direction of the
  // keys a derived class compares first (see CompareKv); the product IDs ignore it.
  virtual int Compare(const TFrigontaComponent& Right, bool AAscending = true) const;

  // Always appended, even when the code is there already.
  void AddError(int ACode, double AValue, double ALimit);
  // Not while WarnIgnore is set, and not when the code is there already.
  void AddWarning(int ACode, double AValue, double ALimit);
  void AddInfo(int ACode, double AValue, double ALimit);

  const std::string& ProductID() const { return FProductID; }
  void SetProductID(const std::string& Value) { ChangeProductID(Value); }
  // Held once for all the products of a family (SharedText.h).
  const std::string& ProductFamily() const { return FProductFamily.Str(); }
  void SetProductFamily(const std::string& Value) { FProductFamily = TSharedText(Value); }
  const TSharedText& ProductFamilyText() const { return FProductFamily; }
  void SetProductFamilyText(const TSharedText& Value) { FProductFamily = Value; }
  const std::string& Manufacturer() const { return FManufacturer.Str(); }
  void SetManufacturer(const std::string& Value) { FManufacturer = TSharedText(Value); }
  // Marks a product that does not come from the catalogue database; copied, not stored.
  bool NotInDB() const { return FNotInDB; }
  void SetNotInDB(bool Value) { FNotInDB = Value; }
  TWarnList& ErrValue() { return FUse.Use().ErrValue; }
  const TWarnList& ErrValue() const { return FUse.Get().ErrValue; }
  TWarnList& WarnValue() { return FUse.Use().WarnValue; }
  const TWarnList& WarnValue() const { return FUse.Get().WarnValue; }
  TWarnList& InfoValue() { return FUse.Use().InfoValue; }
  const TWarnList& InfoValue() const { return FUse.Get().InfoValue; }
  const std::string& CustomName() const { return FUse.Get().CustomName; }
  void SetCustomName(const std::string& Value);
  TCodenumberSelectionList& SelectedCodeNumbers() { return FSelectedCodeNumbers; }
  const TCodenumberSelectionList& SelectedCodeNumbers() const { return FSelectedCodeNumbers; }
  TCodenumberSelectionList& SelectedSpareParts() { return FUse.Use().SelectedSpareParts; }
  const TCodenumberSelectionList& SelectedSpareParts() const { return FUse.Get().SelectedSpareParts; }
  TCodenumberSelectionList& SelectedPilots() { return FUse.Use().SelectedPilots; }
  const TCodenumberSelectionList& SelectedPilots() const { return FUse.Get().SelectedPilots; }
  std::string DisplayProductID() const { return GetDisplayProductID(); }

  // Product lists index their products by ID. A product a list has taken is marked; whenever a
  // marked product's ID changes, the process-wide revision below moves on, and every index built
  // before that is rebuilt on its next use. Copies start unmarked, so copying costs no rebuild.
  void MarkListed() { FListed = true; }
  static std::uint64_t ListedProductIDRevision();

private:
  // The corrections of the identity read from a storage (see TProductCorrections).
  void AddFamilyHousingSuffix();
  void RenameProductID();
  // Every change of FProductID goes through here (see MarkListed).
  void ChangeProductID(const std::string& Value);

  // What a product gathers in use, not from the catalogue: the messages of its last calculation, a
  // custom name, the chosen spare parts and pilots. A catalogue of a hundred thousand products
  // holds none of it until a calculation or a selection starts, so it is made on first use.
  struct TUseData
  {
    TWarnList ErrValue;
    TWarnList WarnValue;
    TWarnList InfoValue;
    std::string CustomName;
    TCodenumberSelectionList SelectedSpareParts;
    TCodenumberSelectionList SelectedPilots;

    void Assign(const TUseData& Source);
  };

  std::string FProductID;
  TSharedText FProductFamily;
  TSharedText FManufacturer;
  bool FNotInDB = false;
  bool FListed = false;

protected:
  // While set, AddWarning records nothing.
  bool FWarnIgnore = false;

private:
  TCodenumberSelectionList FSelectedCodeNumbers;
  TMadeOnUse<TUseData> FUse;

  friend class TFieldList;
  // Identity, custom name and selections, stored and copied; the messages copied with the rest of the
  // use data; NotInDB copied only; WarnIgnore neither (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void AfterLoad();
};

extern template class TStoredRoot<TFrigontaComponent>;

}  // namespace trellisor
