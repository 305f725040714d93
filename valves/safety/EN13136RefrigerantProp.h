#pragma once
// The refrigerant table of EN 13136 that safety-valve sizing reads: per refrigerant the isentropic
// exponent kappa, the critical pressure ratio and the flow function C. Part of the program, not of
// any database.

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TEN13136RefrigerantProp
{
public:
  TEN13136RefrigerantProp(const std::string& ARNumber, double AKappa, double APbPo, double AC);

  std::string RNumber;
  double Kappa;  // isentropic exponent
  double PbPo;   // critical pressure ratio
  double C;      // flow function
};

class TEN13136RefrigerantPropList
{
public:
  // The 135 rows of the standard's table, in its order.
  TEN13136RefrigerantPropList();

  int Count() const { return static_cast<int>(FItems->size()); }
  const TEN13136RefrigerantProp& Items(int Index) const { return *FItems->at(Index); }
  // The first row of that R-number, letter case ignored; null when the table has none.
  const TEN13136RefrigerantProp* FindProp(const std::string& RNumber) const;

private:
  // The rows never change, so every list refers to the one table of the process, made once.
  const std::vector<std::unique_ptr<TEN13136RefrigerantProp>>* FItems;
};

}  // namespace trellisor
