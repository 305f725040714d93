#pragma once
// The refrigerant master records of the catalogues: designation, names, type, safety class and the
// water-solubility and drying data that filter driers are sized with.

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TStringList;

class TNorveltRefrigerant
{
public:
  TNorveltRefrigerant() = default;
  explicit TNorveltRefrigerant(const std::string& ARNum);
  // A copy is made with Create(ARefrig): it leaves Allowed true, which a copy constructor would hide.
  TNorveltRefrigerant(const TNorveltRefrigerant&) = delete;
  TNorveltRefrigerant& operator=(const TNorveltRefrigerant&) = delete;

  static std::unique_ptr<TNorveltRefrigerant> Create();
  static std::unique_ptr<TNorveltRefrigerant> Create(const std::string& ARNum);
  static std::unique_ptr<TNorveltRefrigerant> Create(const TNorveltRefrigerant& ARefrig);

  // Copies everything but Allowed.
  void Assign(const TNorveltRefrigerant& ARefrig);
  // All seven drying values above 0.01 (a value that is not a number passes).
  bool HasWaterSolubiltyData() const;
  // "R290" or "R290 (Propane)".
  std::string TotalName() const;

  const std::string& RNumber() const { return FRNumber; }
  void SetRNumber(const std::string& Value) { FRNumber = Value; }
  const std::string& PopularName() const { return FPopularName; }
  void SetPopularName(const std::string& Value) { FPopularName = Value; }
  const std::string& Flammable() const { return FFlammable; }
  void SetFlammable(const std::string& Value) { FFlammable = Value; }
  // "HC", "HFO", "HFC", "HCFC" or another text.
  const std::string& RefType() const { return FRefType; }
  void SetRefType(const std::string& Value) { FRefType = Value; }
  // The name lists take only allowed records; the look-ups find all.
  bool Allowed() const { return FAllowed; }
  void SetAllowed(bool Value) { FAllowed = Value; }
  const std::string& SafetyClass() const { return FSafetyClass; }
  void SetSafetyClass(const std::string& Value) { FSafetyClass = Value; }
  // Water solubility in ppm at the temperatures TMaxPPMWater1 and TMaxPPMWater2.
  double MaxPPMWater1() const { return FMaxPPMWater1; }
  void SetMaxPPMWater1(double Value) { FMaxPPMWater1 = Value; }
  double TMaxPPMWater1() const { return FTMaxPPMWater1; }
  void SetTMaxPPMWater1(double Value) { FTMaxPPMWater1 = Value; }
  double MaxPPMWater2() const { return FMaxPPMWater2; }
  void SetMaxPPMWater2(double Value) { FMaxPPMWater2 = Value; }
  double TMaxPPMWater2() const { return FTMaxPPMWater2; }
  void SetTMaxPPMWater2(double Value) { FTMaxPPMWater2 = Value; }
  // Water contents (ppm) of the standard drier rating.
  double InitialPPMARI() const { return FInitialPPMARI; }
  void SetInitialPPMARI(double Value) { FInitialPPMARI = Value; }
  double FinalPPMARI() const { return FFinalPPMARI; }
  void SetFinalPPMARI(double Value) { FFinalPPMARI = Value; }
  double AdsorbedPPMARI() const { return FAdsorbedPPMARI; }
  void SetAdsorbedPPMARI(double Value) { FAdsorbedPPMARI = Value; }
  double k1_drying() const { return Fk1_drying; }
  void Setk1_drying(double Value) { Fk1_drying = Value; }
  double k2_drying() const { return Fk2_drying; }
  void Setk2_drying(double Value) { Fk2_drying = Value; }
  double GWP() const { return FGWP; }
  void SetGWP(double Value) { FGWP = Value; }
  const std::string& Composition() const { return FComposition; }
  void SetComposition(const std::string& Value) { FComposition = Value; }

private:
  std::string FRNumber;
  std::string FPopularName;
  std::string FFlammable;
  std::string FRefType;
  bool FAllowed = true;
  std::string FSafetyClass;
  double FMaxPPMWater1 = 0;
  double FTMaxPPMWater1 = 0;
  double FMaxPPMWater2 = 0;
  double FTMaxPPMWater2 = 0;
  double FInitialPPMARI = 0;
  double FFinalPPMARI = 0;
  double FAdsorbedPPMARI = 0;
  double Fk1_drying = 0;
  double Fk2_drying = 0;
  double FGWP = 0;
  std::string FComposition;
};

// Orders designations by the number formed from all their digits (R1234ze(E) gives 1234; none gives 0),
// then by the designations ignoring letter case. Answers negative, 0 or positive.
int CompareRNumbers(const std::string& A, const std::string& B);
// "HC" 1, "HFO" 2, "HFC" 3, "HCFC" 4 (letter case ignored), any other text 0.
int RefTypeOrder(const std::string& ARefType);

// Sort order of TNorveltRefrigerantList::Sort.
class TNorveltRefrigerantComparer
{
public:
  int Compare(const TNorveltRefrigerant& Left, const TNorveltRefrigerant& Right) const;
};

// Sort order of TNorveltRefrigerantList::SortRefType: other types first, then HC, HFO, HFC and HCFC;
// within one type by CompareRNumbers.
class TNorveltRefrigerantComparer2
{
public:
  int Compare(const TNorveltRefrigerant& Left, const TNorveltRefrigerant& Right) const;
};

// Records in catalogue order with the look-ups and name lists. TPointer is the owning
// std::unique_ptr for TNorveltRefrigerantList and a plain pointer for TNorveltRefrigerantRefList.
template <class TPointer>
class TNorveltRefrigerantListBase
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TNorveltRefrigerant& Items(int Index) const;
  typename std::vector<TPointer>::const_iterator begin() const { return FItems.begin(); }
  typename std::vector<TPointer>::const_iterator end() const { return FItems.end(); }

  // First record whose field equals the argument ignoring letter case, -1 when none; Allowed is not
  // looked at.
  int IndexOfRNum(const std::string& RNum) const;
  int IndexOfPopularName(const std::string& PopularName) const;
  int IndexOfTotalName(const std::string& TotalName) const;
  // Raise std::out_of_range when Index is not in the list.
  std::string RNumFromIndex(int Index) const;
  std::string PopularNameFromIndex(int Index) const;
  std::string TotalNameFromIndex(int Index) const;
  // "R134a" when the name is not found.
  std::string RNumFromPopularName(const std::string& PopularName) const;
  std::string RNumFromTotalName(const std::string& TotalName) const;
  std::string TotalNameFromRNum(const std::string& RNum) const;
  // The names of the allowed records, in list order.
  void AddRNumsToList(TStringList& AList) const;
  void AddPopularNamesToList(TStringList& AList) const;
  void AddTotalNameToList(TStringList& AList) const;
  // Both sorts keep the order of equal records.
  void Sort();
  void SortRefType();

protected:
  std::vector<TPointer> FItems;
};

class TNorveltRefrigerantRefList;

// The owning list.
class TNorveltRefrigerantList : public TNorveltRefrigerantListBase<std::unique_ptr<TNorveltRefrigerant>>
{
public:
  int Add(std::unique_ptr<TNorveltRefrigerant> ARefrig);
  // Appends a copy (Allowed true) and answers its index.
  int AddCopy(const TNorveltRefrigerant& ARefrig);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Appends every allowed record whose designation AList lacks. AList refers to the records of this
  // list, which keeps them: it must not outlive this list.
  void AddTotalNameToList(TNorveltRefrigerantRefList& AList) const;
  using TNorveltRefrigerantListBase::AddTotalNameToList;
};

// Records owned by some TNorveltRefrigerantList; this list only refers to them.
class TNorveltRefrigerantRefList : public TNorveltRefrigerantListBase<TNorveltRefrigerant*>
{
public:
  int Add(TNorveltRefrigerant* ARefrig);
  void Clear() { FItems.clear(); }
};

}  // namespace trellisor
