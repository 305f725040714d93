#pragma once
// Base of the built-in pure-fluid property models (the only one is carbon dioxide, TRefrigR744).
//
// A subclass supplies ten primitives: vapour pressure and its temperature derivative, pressure, enthalpy
// and entropy as functions of (T, V), the saturated-liquid volume and four transport functions. This class
// derives everything else from them by explicit iterations bounded by MaxIter.
//
// Units as in the property interface (K, Pa, m3/kg, J/kg, J/(kg K)); RMOL in kg/kmol. A failed operation
// returns NoValue, the marker of the whole model. A guess parameter (TGuess, VGuess, PGuess) at or below 0 means "no guess". xLiqGas chooses
// the root where a state can be liquid or gas: 0 the liquid, anything else the gas.

#include "foundation/components/CommonTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace trellisor {

// Composition by component, index 1 ... 12 (index 0 unused).
using TConcentrationVector = std::array<double, 13>;

enum class TCategories
{
  Pure,
  Synthetic,
  Mixture,
  Natural,
  Azeotropic,
  Zeotropic,
  CalcAsAzeotropic
};

// A set of TCategories, member n at bit n.
class TCategorySet
{
public:
  TCategorySet() = default;
  TCategorySet(std::initializer_list<TCategories> Members)
  {
    for (TCategories m : Members)
      FBits |= Bit(m);
  }
  bool Contains(TCategories Member) const { return (FBits & Bit(Member)) != 0; }

private:
  static std::uint8_t Bit(TCategories Member) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Member)); }
  std::uint8_t FBits = 0;
};

enum THSReference
{
  hsDefault,
  hsASHRAE,
  hsIIR,
  hsSatLiq,
  hsTP,
  hsNBP
};

struct THSReferenceInfo
{
  THSReference HSReference = hsDefault;
  // The user's reference state for hsSatLiq and hsTP.
  double H = 0;
  double S = 0;
  double T = 0;
  double P = 0;
};

// Initial settings of the diagrams drawn for a fluid; no property operation reads them.
struct TInitDiagramVals
{
  double PInitMin = 0, PInitMax = 0, TInitMax = 0, TInitStep = 0, TInitNumInt = 0, SInitStep = 0, HInitStep = 0,
         HInitNumInt = 0, HInitNul = 0;
  std::uint8_t NumIsochorInit = 0;
  double XDistInit = 0;
  bool OnlySupHeatInit = false;
  THSReferenceInfo InitHSReference;
};

struct TInitDiagramValsTs
{
  double PInitMax = 0, TInitMin = 0, TInitMax = 0, TInitNumInt = 0, VInitMinFac = 0, HInitStep = 0, SInitStep = 0,
         SInitNumInt = 0, SInitNul = 0;
  std::uint8_t NumIsochorInit = 0, NumIsobarInit = 0;
  double XDistInit = 0;
  THSReferenceInfo InitHSReference;
};

struct TInitDiagramValsHs
{
  double HInitStep = 0, HInitNumInt = 0, PInitMax = 0, PInitMin = 0, TInitMax = 0, TInitNumInt = 0, VInitMinFac = 0,
         SInitStep = 0, SInitNumInt = 0, SInitNul = 0;
  std::uint8_t NumIsochorInit = 0, NumIsobarInit = 0;
  double XDistInit = 0, XMaxInit = 0;
  bool InitFocusSupHeat = false;
  THSReferenceInfo InitHSReference;
};

class TRefrigerant
{
public:
  TRefrigerant();
  virtual ~TRefrigerant() = default;
  TRefrigerant(const TRefrigerant&) = delete;
  TRefrigerant& operator=(const TRefrigerant&) = delete;

  // Properties.
  int MaxIter() const { return FMaxIter; }
  void SetMaxIter(int Value) { FMaxIter = Value; }
  int InternalNumber() const { return FInternalNumber; }
  double TCK() const { return FTCK; }
  double TMIN() const { return FTMIN; }
  double TMax() const { return FTMax; }
  double PCK() const { return FPCK; }
  double PMax() const { return FPMax; }
  double PMin() { return PDewT(FTMIN); }
  double VCK() const { return FVCK; }
  double RMOL() const { return FRMOL; }
  const std::string& RNumber() const { return FRNumber; }
  const std::string& Formula() const { return FFormula; }
  const std::string& ChemicalName() const { return FChemicalName; }
  std::string FullName() { return GetFullName(); }
  const std::string& RefTer() const { return FRefTer; }
  const std::string& RefFys() const { return FRefFys; }
  double GWP() const { return FGWP; }
  TCategorySet Category() const { return FCategory; }
  const TInitDiagramVals& InitDiagramVals() const { return FInitDiagramVals; }
  const TInitDiagramValsTs& InitDiagramValsTs() const { return FInitDiagramValsTs; }
  const TInitDiagramValsHs& InitDiagramValsHs() const { return FInitDiagramValsHs; }
  int NumComponents() const { return FNumComponents; }
  bool SupportLiq() const { return FSupportLiq; }
  const TConcentrationVector& VapourComposition() const { return FVapourComposition; }
  void SetVapourComposition(const TConcentrationVector& Value) { FVapourComposition = Value; }
  const TConcentrationVector& LiquidComposition() const { return FLiquidComposition; }
  void SetLiquidComposition(const TConcentrationVector& Value) { FLiquidComposition = Value; }
  const TConcentrationVector& Concentrations() const { return FConcentrations; }
  void SetConcentrations(const TConcentrationVector& Value) { FConcentrations = Value; }
  double HRef() { return GetHRef(); }
  double SRef() { return GetSRef(); }
  double TRef() { return GetTRef(); }
  double H0() { return GetH0(); }
  double S0() { return GetS0(); }
  const THSReferenceInfo& HSReferenceInfo() const { return FHSReferenceInfo; }

  // Enthalpy and entropy at the critical point.
  double HCK();
  double SCK();
  static double Power(double X, double Y);
  static double Log10(double X);

  virtual std::string GetFullName();
  virtual void SetHRef(double Value);
  virtual void SetSRef(double Value);
  virtual void SetTRef(double Value);
  virtual double GetHRef();
  virtual double GetSRef();
  virtual double GetTRef();
  virtual void SetH0(double Value);
  virtual void SetS0(double Value);
  virtual double GetH0();
  virtual double GetS0();
  // Sets the enthalpy and entropy offsets so that the chosen reference state holds.
  virtual void SetHSReferenceInfo(const THSReferenceInfo& Value);
  virtual TConcentrationVector ConcentrationsWeight();

  // --- Primitives of the subclass ---
  virtual double PDewT(double T) = 0;
  virtual double DPDewDT(double T) = 0;
  virtual double PTV(double T, double V, std::uint8_t xLiqGas) = 0;
  virtual double HTV(double T, double V, std::uint8_t xLiqGas) = 0;
  virtual double STV(double T, double V, std::uint8_t xLiqGas) = 0;
  virtual double MuGasTP(double T, double P) = 0;
  virtual double CondGasTP(double T, double P) = 0;
  virtual double VBubT(double T) = 0;
  virtual double MuBubT(double T) = 0;
  virtual double CondBubT(double T) = 0;

  // --- Derived operations ---
  // Latent heat by the Clapeyron equation.
  virtual double RT(double T);
  virtual double TDewP(double P, double TGuess = -1);
  virtual double VDewT(double T, double VGuess = -1);
  virtual double VDewP(double P, double TGuess = -1, double VGuess = -1);
  virtual double HDewT(double T, double VGuess = -1);
  virtual double HDewP(double P, double TGuess = -1, double VGuess = -1);
  virtual double SDewT(double T, double VGuess = -1);
  virtual double SDewP(double P, double TGuess = -1, double VGuess = -1);
  virtual double TDewV(double V, double TGuess = -1);
  virtual double CpDewT(double T);
  virtual double MuDewT(double T);
  virtual double CondDewT(double T);
  virtual void TPVDewS(double S, double& T, double& P, double& V, double TGuess = -1);
  virtual void TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess = -1,
                    double VGuess = -1);
  virtual void TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess = -1,
                    double VGuess = -1);
  virtual void TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess = -1,
                    double VGuess = -1);
  virtual double TVP(double V, double P, std::uint8_t xLiqGas, double TGuess = -1);
  virtual double TSV(double S, double V, std::uint8_t xLiqGas, double TGuess = -1);
  virtual double THV(double H, double V, std::uint8_t xLiqGas, double TGuess = -1);
  virtual double PHT(double H, double T, std::uint8_t xLiqGas, double PGuess = -1);
  virtual double VTP(double T, double P, std::uint8_t xLiqGas, double VGuess = -1);
  virtual double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess = -1);
  virtual double HTP(double T, double P, std::uint8_t xLiqGas, double VGuess = -1);
  virtual double STP(double T, double P, std::uint8_t xLiqGas, double VGuess = -1);
  virtual double CpGasTP(double T, double P, double VGuess = -1);
  virtual double CvGasTV(double T, double V);
  virtual double SoundVelocityTVP(double T, double V, double P);
  virtual double IsentExpTV(double T, double V);
  virtual double HBubT(double T, double VGuess = -1);
  virtual double HBubP(double P, double TGuess = -1, double VGuess = -1);
  virtual double SBubT(double T, double VGuess = -1);
  virtual double SBubP(double P, double TGuess = -1, double VGuess = -1);
  virtual double TBubP(double P, double TGuess = -1);
  virtual double VBubP(double P, double TGuess = -1);
  virtual double PBubT(double T);
  virtual double TBubV(double V, double TGuess = -1);
  virtual double TBubH(double H, double TGuess = -1);
  virtual double TBubS(double S, double TGuess = -1);
  virtual double VLiqTP(double T, double P, double VGuess = -1);
  virtual void TVLiqSP(double S, double P, double& T, double& V, double TGuess = -1, double VGuess = -1);
  virtual double CpBubT(double T, double VGuess = -1);
  virtual double DSDT(double T, double V);
  virtual double DSDV(double T, double V);
  virtual double DPDT(double T, double V);
  virtual double DPDV(double T, double V);
  virtual double DHDT(double T, double V);
  virtual double DHDV(double T, double V);
  virtual void TXPH(double P, double H, double& T, double& X, double TGuess = -1);
  virtual void TXPS(double P, double S, double& T, double& X, double TGuess = -1);
  virtual void PXTH(double T, double H, double& P, double& X);
  // Quality is undefined from T and P of a pure fluid: always NoValue.
  virtual double XTP(double T, double P);
  virtual double HPX(double P, double X, double Guess = -1);
  virtual double SPX(double P, double X, double Guess = -1);
  virtual double VPX(double P, double X, double Guess = -1);

protected:
  // Specific gas constant, J/(kg K).
  double GasConstant() const { return 8314.3 / FRMOL; }

  TConcentrationVector FVapourComposition{};
  TConcentrationVector FLiquidComposition{};
  TConcentrationVector FConcentrations{};
  // Constants added to every enthalpy and entropy (fixed per fluid).
  double FHRef = 0;
  double FSRef = 0;
  // Lower limit of the ideal-gas integrals, K.
  double FTRef = 273.15;
  // Reference-state offsets (SetHSReferenceInfo).
  double FH0 = 0;
  double FS0 = 0;
  double FT0 = 0;
  int FInternalNumber = 0;
  double FTCK = 0;
  double FTMIN = 0;
  double FTMax = 0;
  double FPCK = 0;
  double FPMax = 0;
  double FVCK = 0;
  double FRMOL = 0;
  std::string FRNumber;
  std::string FFormula;
  std::string FChemicalName;
  std::string FRefTer;
  std::string FRefFys;
  double FGWP = 0;
  TCategorySet FCategory;
  int FNumComponents = 1;
  // The equations hold for compressed liquid.
  bool FSupportLiq = false;
  int FMaxIter = 100;
  THSReferenceInfo FHSReferenceInfo;
  TInitDiagramVals FInitDiagramVals;
  TInitDiagramValsTs FInitDiagramValsTs;
  TInitDiagramValsHs FInitDiagramValsHs;

public:
  bool CheckVals = true;

private:
  using TStateTP = double (TRefrigerant::*)(double, double, std::uint8_t, double);
  using TStateTV = double (TRefrigerant::*)(double, double, std::uint8_t);
  // F(T, P) on the dew line at T, or at P.
  double AtDewPressure(double T, TStateTP F, double VGuess);
  double AtDewTemperature(double P, TStateTP F, double TGuess, double VGuess);
  // Damped Newton for the temperature at which F(T, V) reaches Target (THV, TSV).
  double TemperatureOnIsochore(double Target, double V, std::uint8_t xLiqGas, double TGuess, TStateTV F);
  // Newton iteration on the isotherm for the volume at P, shared by the gas and the liquid root.
  double VolumeOnIsotherm(double T, double P, double VStart, double V0, double H, double K, double Weight,
                          int WeightLimit, double Clamp);
  // Full Newton steps from a volume the model's tests accepted, while they reduce the pressure residual.
  double PolishVolume(double V, double F, const std::function<double(double)>& Residual,
                      const std::function<double(double, double)>& Slope);
  // Two-variable Newton on (T, V) with residuals A(T, V) and B(T, V).
  enum class TPair
  {
    SP,
    HP,
    HS
  };
  void SolvePair(TPair Kind, double A, double B, double& T, double& V, double TStart, double VStart, double VTol,
                 double FirstWeight, bool ClampAfterStep);
  // Start volume of the second try of TVSP and TVHP when the gas start found nothing.
  double LiquidRetryVolume();
  // Bisection between TMIN and TCK on an increasing bubble-line function.
  double BisectBubbleLine(double Target, double Tol, const std::function<double(double)>& Line);
};

}  // namespace trellisor
