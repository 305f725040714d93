#pragma once
// Numbered calculation messages. Calculations do not stop at a limit: they record an entry (code, the
// value found, the limit it broke) and go on. The codes belong to the components that raise them.

#include <string>
#include <vector>

namespace trellisor {

struct TWarnErrorValue
{
  int Code = 0;
  double Value = 0;
  double Limit = 0;
  // The sub-part the entry arose in (a valve station's module); empty when the component raised it.
  std::string LocationName;
};

TWarnErrorValue MakeWarnErrorValue(int ACode, double AValue, double ALimit);

// A list of entries held by value. It accepts the same code any number of times; refusing duplicates is
// the business of the product that owns the list.
class TWarnList
{
public:
  void Add(const TWarnErrorValue& AValue) { FItems.push_back(AValue); }
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  const TWarnErrorValue& Items(int Index) const;
  std::vector<TWarnErrorValue>::const_iterator begin() const { return FItems.begin(); }
  std::vector<TWarnErrorValue>::const_iterator end() const { return FItems.end(); }

  void AddWarnErrors(const TWarnList& AList);
  void Assign(const TWarnList& AList);
  bool HasWarning(int AWarning) const;
  // True when any of the codes is listed.
  bool HasWarnings(const std::vector<int>& AWarnings) const;
  // True when the list holds exactly one entry, with that code.
  bool OnlyWarning(int AWarning) const;
  int GetCode(int Index) const { return Items(Index).Code; }
  double GetDataVal(int Index) const { return Items(Index).Value; }
  double GetDataComp(int Index) const { return Items(Index).Limit; }
  // The codes in list order joined by ";": "4;28;4".
  std::string AsString() const;

private:
  std::vector<TWarnErrorValue> FItems;
};

}  // namespace trellisor
