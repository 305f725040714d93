/*
 * Computes the optimum gas-cooler pressure from the outlet temperature and keeps the high-pressure
 * conditions of a transcritical CO2 system, for operation and for dimensioning valves. Both
 * classes describe their stored values in Fields, which the TStoredOpCond base works through.
 * While PgcOpt is on, a read through Pgc() computes the optimum again and stores it; setting a
 * pressure turns PgcOpt off. The receiver pressure of TTCHighPressureOpCond follows the same
 * pattern, but its optimum comes from a handler the owner installs.
 */
#include "linecomponents/conditions/TCHighPressureOpCond.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "platform/NumberText.h"

namespace trellisor {

double OptimalGasCoolerPressure(double t, double T1, double DT, double T2, double Slope, double Quad)
{
  // CO2 saturation pressure in bar over the temperature in degC, fitted near the critical point.
  auto Psat = [](double u) { return 35.2757338 + 0.95394372 * u + 0.00787310225 * u * u; };
  constexpr double CriticalPressure = 73.77;  // bar
  // The branches join without a jump: at T1 the line starts from Psat(T1 + DT), and at T2 both the
  // line and the parabola give CriticalPressure. The middle branch is reached only for T1 < t <
  // T2, so its divisor is positive. With T1 20, DT 5 and T2 30, p1 is about 64.05, and t = 25
  // gives about 68.91 bar.
  if (t <= T1)
    return Psat(t + DT);
  if (t < T2) {
    const double p1 = Psat(T1 + DT);
    return p1 + (t - T1) * (CriticalPressure - p1) / (T2 - T1);
  }
  // With t 40, T2 30, Slope 2.5 and Quad 0.01 this is 73.77 + 25 - 1 = 97.77 bar.
  return CriticalPressure + Slope * (t - T2) - Quad * (t - T2) * (t - T2);
}

double OptimalGasCoolerPressurePa(double Tgco)
{
  const auto& p = OptPgcParams;
  return OptimalGasCoolerPressure(Tgco - 273.15, p[0], p[1], p[2], p[3], p[4]) * 1e5;
}

namespace {

// The stored gas-cooler pressure, or (optimum asked for, or a stored value below 1 Pa) the optimum for
// Tgco, which then becomes the stored value.
double StoredOrOptimalPgc(bool PgcOpt, double& Pgc, double Tgco)
{
  // Written as !(Pgc >= 1) so that a NaN pressure, which fails the comparison, also takes the
  // optimum.
  if (PgcOpt || !(Pgc >= 1))
    Pgc = OptimalGasCoolerPressurePa(Tgco);
  return Pgc;
}

// The stored gas-cooler pressure of a part, or the optimum StoredOrOptimalPgc gives in its place; the
// part stays as it is.
template <class T>
double OptimalPgcFor(const T& Part)
{
  double pgc = Part.StoredPgc();
  return StoredOrOptimalPgc(Part.PgcOpt(), pgc, Part.Tgco());
}

}  // namespace

// ---- TTCHighPressureOpCond -----------------------------------------------------------------------

TTCHighPressureOpCond::TTCHighPressureOpCond(TRefrigWrapper* ARefrig)
  : TComponentOpCond(ARefrig), FTPIntermediate(std::make_unique<TSaturatedOpCond>(ARefrig))
{
  AssignDefault(DefaultOpCond());
}

// A missing "Pgc" takes the optimum for the Tgco held before the load when PgcOpt was just read set.
template <class V>
void TTCHighPressureOpCond::Fields(V&& Field)
{
  using TD = TDefaultOperatingConditions;
  Field("", SaturatedState(&TTCHighPressureOpCond::FTPIntermediate, "Intermediate", StandardDefault(&TD::TIntermediate),
                           tcrDew));
  Field("PgcOpt", &TTCHighPressureOpCond::FPgcOpt, StandardDefault(&TD::OptimalGascoolerPressure));
  Field("PIntOpt", &TTCHighPressureOpCond::FPIntOpt, StandardDefault(&TD::OptimalReceiverPressure));
  // PgcOpt stands ahead of this entry because the fallback reads it. With PgcOpt off and a held
  // pressure of at least 1 Pa, a missing "Pgc" keeps that pressure.
  Field("Pgc", &TTCHighPressureOpCond::FPgc, [](const TTCHighPressureOpCond& C) { return OptimalPgcFor(C); });
  Field("Tgco", &TTCHighPressureOpCond::FTgco, StandardDefault(&TD::GasCoolerOut));
  Field("EtaHX_HP", &TTCHighPressureOpCond::FEtaHX, StandardDefault(&TD::EtaHX_GC));
  Field("DTscIntermediate", &TTCHighPressureOpCond::FDTscIntermediate, StandardDefault(&TD::DTscIntermediate));
  // The stored key carries the leading F; renaming it would make existing data load the default.
  Field("FDTgco", &TTCHighPressureOpCond::FDTgco, StandardDefault(&TD::DTGasCoolerOut));
  Field("SystemVariant", &TTCHighPressureOpCond::FSystemVariant, svBooster);
}

// Fields is a template defined only in this source file, so the base methods that use it are
// instantiated here, after its definition.
template class TStoredOpCond<TTCHighPressureOpCond>;

void TTCHighPressureOpCond::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                            const std::string& Key)
{
  TStoredOpCond::LoadFromStorage(AStorage, Section, Key);
  // Has to run after the base load, which would overwrite the value. Without "EtaHX_HP" the value
  // comes from "EtaHX", and the default applies only when both keys are missing.
  if (!AStorage.ValueExists(Section, Key + "EtaHX_HP"))
    FEtaHX = AStorage.ReadDouble(Section, Key + "EtaHX", DefaultOpCond().EtaHX_GC());
}

void TTCHighPressureOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FTPIntermediate->AssignDefault(DefOpCond.TIntermediate(), tcrDew);
  FPgcOpt = DefOpCond.OptimalGascoolerPressure();
  FPIntOpt = DefOpCond.OptimalReceiverPressure();
  FTgco = DefOpCond.GasCoolerOut();
  FEtaHX = DefOpCond.EtaHX_GC();
  FDTscIntermediate = DefOpCond.DTscIntermediate();
  FDTgco = DefOpCond.DTGasCoolerOut();
  // Comes last because the optimum depends on FPgcOpt and FTgco. With the flag off, a held
  // pressure of at least 1 Pa stays.
  FPgc = Pgc();
}

double TTCHighPressureOpCond::Pgc() { return StoredOrOptimalPgc(FPgcOpt, FPgc, FTgco); }

void TTCHighPressureOpCond::SetPgc(double Value)
{
  FPgc = Value;
  // Without this the next Pgc() would replace the value. A value below 1 Pa is replaced all the
  // same.
  FPgcOpt = false;
}

double TTCHighPressureOpCond::PIntermediate()
{
  // The optimum goes to the part directly, since SetPIntermediate would clear FPIntOpt and freeze
  // it. The handler may read Pgc() of this object but must not call PIntermediate(), which would
  // recurse without end while FPIntOpt is set. Without a handler the stored pressure is returned
  // as it is.
  if ((FPIntOpt || !(FTPIntermediate->P() >= 1)) && FOnGetPReceiverOpt) {
    double pOpt = NoValue;
    FOnGetPReceiverOpt(this, pOpt);
    FTPIntermediate->SetP(pOpt);
  }
  return FTPIntermediate->P();
}

void TTCHighPressureOpCond::SetPIntermediate(double Value)
{
  FTPIntermediate->SetP(Value);
  FPIntOpt = false;
}

void TTCHighPressureOpCond::SetTIntermediate(double Value)
{
  FTPIntermediate->SetT(Value);
  FPIntOpt = false;
}

void TTCHighPressureOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  FTPIntermediate->ToDebugText(AStrings);
  AddDebugFlag(AStrings, "PgcOpt", FPgcOpt);
  AddDebugFlag(AStrings, "PIntOpt", FPIntOpt);
  AddDebugValue(AStrings, "Pgc", FPgc);
  AddDebugValue(AStrings, "Tgco", FTgco);
  AddDebugValue(AStrings, "EtaHX", FEtaHX);
  AddDebugValue(AStrings, "DTscIntermediate", FDTscIntermediate);
  AddDebugValue(AStrings, "FDTgco", FDTgco);
  AddEnumToDebug(FSystemVariant, AStrings, "SystemVariant");
}

// ---- TTCDimGCOpCond ------------------------------------------------------------------------------

TTCDimGCOpCond::TTCDimGCOpCond(TRefrigWrapper* ARefrig, bool AIsMinTgco)
  : TComponentOpCond(ARefrig), FIsMinTgco(AIsMinTgco), FTPIntermediate(std::make_unique<TSaturatedOpCond>(ARefrig))
{
  AssignDefault(DefaultOpCond());
}

double TTCDimGCOpCond::DefaultTgco() const
{
  return FIsMinTgco ? DefaultOpCond().GasCoolerOutMin() : DefaultOpCond().GasCoolerOutMax();
}

double TTCDimGCOpCond::DefaultTIntermediate() const
{
  return FIsMinTgco ? DefaultOpCond().TIntermediateMax() : DefaultOpCond().TIntermediateMin();
}

template <class V>
void TTCDimGCOpCond::Fields(V&& Field)
{
  // The defaults for the receiver state and Tgco are member functions because they differ with
  // FIsMinTgco, which comes from the constructor and is not stored.
  Field("", SaturatedState(&TTCDimGCOpCond::FTPIntermediate, "Interm", &TTCDimGCOpCond::DefaultTIntermediate, tcrDew));
  Field("PgcOpt", &TTCDimGCOpCond::FPgcOpt, StandardDefault(&TDefaultOperatingConditions::OptimalGascoolerPressure));
  Field("Pgc", &TTCDimGCOpCond::FPgc, [](const TTCDimGCOpCond& C) { return OptimalPgcFor(C); });
  Field("Tgco", &TTCDimGCOpCond::FTgco, &TTCDimGCOpCond::DefaultTgco);
  // The defaults of this and the next three entries are repeated in AssignDefault and have to
  // change together.
  Field("mPct", &TTCDimGCOpCond::FMassflowPct, 100);
  Field("SelCrit", &TTCDimGCOpCond::FSelectionCriteria, 80);
  Field("ResM", &TTCDimGCOpCond::FResidualMassflow, true);
  Field("MaxNum", &TTCDimGCOpCond::FMaxNumValves, 1);
}

template class TStoredOpCond<TTCDimGCOpCond>;

void TTCDimGCOpCond::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  // Read ahead of the list: the optimum a missing "Pgc" takes is that of the stored Tgco.
  FTgco = AStorage.ReadDouble(Section, Key + "Tgco", DefaultTgco());
  // The list reads Tgco again at its own place, with the same result.
  TStoredOpCond::LoadFromStorage(AStorage, Section, Key);
}

void TTCDimGCOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FPgcOpt = DefOpCond.OptimalGascoolerPressure();
  // The high-pressure valve is dimensioned for the coldest gas-cooler outlet with the warmest
  // receiver, the gas bypass valve the other way round.
  if (FIsMinTgco) {
    FTgco = DefOpCond.GasCoolerOutMin();
    FTPIntermediate->AssignDefault(DefOpCond.TIntermediateMax(), tcrDew);
  } else {
    FTgco = DefOpCond.GasCoolerOutMax();
    FTPIntermediate->AssignDefault(DefOpCond.TIntermediateMin(), tcrDew);
  }
  // Comes after both branches, since the optimum is taken at the FTgco they set.
  FPgc = Pgc();
  FMassflowPct = 100;
  FSelectionCriteria = 80;
  FResidualMassflow = true;
  FMaxNumValves = 1;
}

double TTCDimGCOpCond::Pgc() { return StoredOrOptimalPgc(FPgcOpt, FPgc, FTgco); }

void TTCDimGCOpCond::SetPgc(double Value)
{
  FPgc = Value;
  FPgcOpt = false;
}

void TTCDimGCOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  FTPIntermediate->ToDebugText(AStrings);
  AddDebugFlag(AStrings, "PgcOpt", FPgcOpt);
  AddDebugValue(AStrings, "Pgc", FPgc);
  AddDebugValue(AStrings, "Tgco", FTgco);
  AStrings.Add("mPct = " + IntToStr(FMassflowPct));
  AStrings.Add("SelCrit = " + IntToStr(FSelectionCriteria));
  AddDebugFlag(AStrings, "ResM", FResidualMassflow);
  AStrings.Add("MaxNum = " + IntToStr(FMaxNumValves));
}

}  // namespace trellisor
