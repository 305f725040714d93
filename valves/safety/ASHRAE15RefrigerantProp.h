#pragma once
// The refrigerant table of ASHRAE 15 that safety-valve sizing reads: per refrigerant the relief
// factor f (kg/(s m2)) and the kind of system the factor applies to. Part of the program, not of any
// database.

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

enum TASHRAE15SystemType : int
{
  astLimitedChargeCascade,
  astOther
};

class TASHRAE15RefrigerantProp
{
public:
  TASHRAE15RefrigerantProp(const std::string& ARNumber, double ARefFac, TASHRAE15SystemType ASysType);

  std::string RNumber;
  double RefFac;  // relief factor f
  TASHRAE15SystemType SysType;
};

class TASHRAE15RefrigerantPropList
{
public:
  // The 62 rows of the standard's table, in its order.
  TASHRAE15RefrigerantPropList();

  int Count() const { return static_cast<int>(FItems->size()); }
  const TASHRAE15RefrigerantProp& Items(int Index) const { return *FItems->at(Index); }
  // The first row of that R-number, letter case ignored; null when the table has none.
  const TASHRAE15RefrigerantProp* FindProp(const std::string& RNumber) const;

private:
  // The rows never change, so every list refers to the one table of the process, made once.
  const std::vector<std::unique_ptr<TASHRAE15RefrigerantProp>>* FItems;
};

}  // namespace trellisor
