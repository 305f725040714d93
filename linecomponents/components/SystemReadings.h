#pragma once
// What a line component reads of the refrigeration system it is calculated in: the system's operating
// conditions and the state points and flows of its last cycle calculation. The system itself (with its
// cycle solvers, which in turn use the multi-ejector component) stands above the components, in
// cycles/RefrigerationSystem.h. SI units as in the cycle results (K, Pa, J/kg, m3/kg, kg/m3, kg/s, W).

#include "foundation/components/CommonTypes.h"

namespace trellisor {

class TOperatingConditions;

struct TLineTypePoints
{
  int StatePoint;
  int BubPoint;
  int DewPoint;
  bool operator==(const TLineTypePoints&) const = default;
};

// The state point a line of this type carries and the bubble and dew points of its pressure level;
// any value outside the members gives (2, 4, 3).
TLineTypePoints LineTypeCyclePoints(TLineType LineType);

class TSystemReadings
{
public:
  virtual ~TSystemReadings() = default;

  virtual TOperatingConditions& OpCond() const = 0;

  // State point Index (0..40) of the last results; another Index raises std::out_of_range.
  virtual double GetT(int Index) const = 0;
  virtual double GetP(int Index) const = 0;
  virtual double GetH(int Index) const = 0;
  virtual double GetX(int Index) const = 0;
  virtual double GetV(int Index) const = 0;
  virtual double GetD(int Index) const = 0;

  virtual double Qe() const = 0;
  virtual double QePL() const = 0;
  // An input of the two-stage capacity part, not a result.
  virtual double Qe_LT() const = 0;
  virtual double MdotLine() const = 0;
  virtual double m_comp() const = 0;
  virtual bool LiquidTCWarning() const = 0;
};

}  // namespace trellisor
