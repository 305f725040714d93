/*
 * Evaluates a block of CO2 ejector modules and checks its operating point against an envelope.
 * Slot names are turned into file paths, and the files into one model per distinct name; the two
 * flow calculations then sum the model results and share a final step that derives the entrainment
 * ratio and adds the warnings. The names, the folder and the envelope have to be set before that,
 * and the models loaded by LoadEjectorData or by a load from storage. A failed load leaves its
 * message in FModelError, which later evaluations raise again.
 */
#include "linecomponents/components/MultiEjector.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FileBytes.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"
#include "refrigerant/RefrigWrapper.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

// A wrapper of the process-wide list for the lifetime of a scope, given back on every path.
class TTemporaryWrapper
{
public:
  explicit TTemporaryWrapper(const std::string& RNumber) : FWrapper(GetRefrigWrapperList().CreateRefrigerantWrapper())
  {
    FWrapper->SetRNumber(RNumber);
  }
  ~TTemporaryWrapper() { GetRefrigWrapperList().Delete(FWrapper->RefID()); }
  TTemporaryWrapper(const TTemporaryWrapper&) = delete;
  // A copy would delete the same RefID a second time when it goes out of scope.
  TTemporaryWrapper& operator=(const TTemporaryWrapper&) = delete;
  TRefrigWrapper& operator*() const { return *FWrapper; }

private:
  TRefrigWrapper* FWrapper;
};

constexpr const char* EmptySlot = "Dummy";

// Warning codes of an evaluation outside the envelope.
constexpr int WarnSuctionEnvelope = 92;
constexpr int WarnMotiveEnvelope = 93;
constexpr int WarnLift = 94;

}  // namespace

void CheckEjectorModuleName(const std::string& Name)
{
  // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
  // string would end before it.
  if (Name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || Name.find("..") != std::string::npos)
    throw EEjectorModuleFile("Ejector module name \"" + Name +
                             "\" cannot name a module file: it holds a path "
                             "separator or \"..\"");
}

std::string EjectorModuleFileName(const std::string& Folder, const std::string& Name)
{
  // The name is checked before the folder, so a bad name is reported even while no folder is set.
  CheckEjectorModuleName(Name);
  if (Folder.empty())
    throw EEjectorModuleFile("The folder of the ejector module files is not set; module \"" + Name +
                             "\" cannot be loaded");
  std::string path = Folder;
  // Both "data" and "data/" with the name "M1" give "data/M1.dat".
  if (path.back() != '/')
    path += '/';
  return path + Name + ".dat";
}

// ---- TMultiEjectorEnvelope ---------------------------------------------------------------------

// A load keeps a value whose key is missing.
template <class V>
void TMultiEjectorEnvelope::Fields(V&& Field)
{
  Field("P_suction_min", &TMultiEjectorEnvelope::FP_suction_min);
  Field("P_suction_max", &TMultiEjectorEnvelope::FP_suction_max);
  Field("X_suction_min", &TMultiEjectorEnvelope::FX_suction_min);
  Field("DTsh_suction_max", &TMultiEjectorEnvelope::FDTsh_suction_max);
  Field("DP_lift_min", &TMultiEjectorEnvelope::FDP_lift_min);
  Field("DP_lift_max", &TMultiEjectorEnvelope::FDP_lift_max);
  Field("Psat_motive_min", &TMultiEjectorEnvelope::FPsat_motive_min);
  Field("Psat_motive_max", &TMultiEjectorEnvelope::FPsat_motive_max);
  // The segment end is copied but not stored, because AfterLoad derives it again from the loaded
  // polygon.
  Field(NotStored, &TMultiEjectorEnvelope::FFarRight_x);
  Field(NotStored, &TMultiEjectorEnvelope::FFarRight_y);
  // The saved polygon already holds its saturation points: it replaces the current one as it is.
  Field("NEnvPts", CountedList(&TMultiEjectorEnvelope::FMotiveEnvelope, TMissingElement::IsSkipped,
                               TElementValue{"Penv_", &TPoint2D::x}, TElementValue{"Tenv_", &TPoint2D::y}));
}

// Fields is a template defined only in this source file, so the base classes that use it are
// instantiated here; the header declares them extern.
template class TCopied<TMultiEjectorEnvelope>;
template class TStored<TMultiEjectorEnvelope>;

// Leaves the test segment alone. After points are added, its end has to be updated through
// PreparePtInEnvelope or a load before PtInMotiveEnvelope can rely on it.
void TMultiEjectorEnvelope::AddPtToMotiveEnvelope(double P, double T) { FMotiveEnvelope.push_back({P, T}); }

void TMultiEjectorEnvelope::GetMotivePt(int Index, double& P, double& T) const
{
  if (Index < 0 || Index >= MaxMotivePoints())
    throw std::out_of_range("Motive envelope point " + std::to_string(Index) + " outside 0.." +
                            std::to_string(MaxMotivePoints() - 1));
  const TPoint2D& pt = FMotiveEnvelope[static_cast<std::size_t>(Index)];
  P = pt.x;
  T = pt.y;
}

bool TMultiEjectorEnvelope::PtInSuctionEnvelope(double Pe, double DTsh) const
{
  // Plain comparisons: one with a value that is not a number is false and so does not fail the test.
  if (Pe < FP_suction_min || Pe > FP_suction_max)
    return false;
  // Negated so that a superheat that is not a number passes, while one equal to the limit fails.
  return !(DTsh >= FDTsh_suction_max);
}

bool TMultiEjectorEnvelope::PtInMotiveEnvelope(double P, double T) const
{
  return PtInPolygon2D(FMotiveEnvelope, P, T, FFarRight_x, FFarRight_y);
}

// Needs both Psat limits set beforehand. A second call appends the two bubble points again, so
// call it once per polygon, after the other points are in.
void TMultiEjectorEnvelope::PreparePtInEnvelope()
{
  {
    // The inner scope returns the wrapper to the process-wide list as soon as both temperatures
    // are known.
    const TTemporaryWrapper co2("R744");
    AddPtToMotiveEnvelope(FPsat_motive_min, (*co2).TBubP(FPsat_motive_min));
    AddPtToMotiveEnvelope(FPsat_motive_max, (*co2).TBubP(FPsat_motive_max));
  }
  // Comes last because the segment end depends on the largest pressure and temperature, which the
  // new bubble points may raise.
  UpdateTestSegment();
}

void TMultiEjectorEnvelope::UpdateTestSegment()
{
  // Starts afresh instead of from the previous end, so a loaded polygon that is smaller than the
  // earlier one gets its own maximum. With a largest pressure of 9e6 Pa the end lies at 1.9e7 Pa.
  FFarRight_x = EmptyExtent.MaxX;
  FFarRight_y = EmptyExtent.MaxY;
  for (const TPoint2D& pt : FMotiveEnvelope) {
    if (pt.x > FFarRight_x)
      FFarRight_x = pt.x;
    if (pt.y > FFarRight_y)
      FFarRight_y = pt.y;
  }
  // Right of every point, so the far end always lies outside the polygon.
  FFarRight_x += 1e7;
}

// ---- TMultiEjector -----------------------------------------------------------------------------

std::unique_ptr<TMultiEjector> TMultiEjector::Create() { return std::make_unique<TMultiEjector>(); }

// Maps the 1-based slot to the array index: 1 gives 0, 6 gives 5, and 0 or 7 raises.
std::size_t TMultiEjector::SlotIndex(int Index)
{
  if (Index < 1 || Index > static_cast<int>(std::tuple_size_v<TEjectorModuleList>))
    throw std::out_of_range("Ejector module slot " + std::to_string(Index) + " outside 1..6");
  return static_cast<std::size_t>(Index - 1);
}

std::string TMultiEjector::GetModule(int Index) const { return FModules[SlotIndex(Index)]; }

// Changes the name only. The models stay those of the last load until LoadEjectorData runs again.
void TMultiEjector::SetModule(int Index, const std::string& Value)
{
  const std::size_t slot = SlotIndex(Index);
  CheckEjectorModuleName(Value);
  FModules[slot] = Value;
}

void TMultiEjector::LoadEjectorData()
{
  // The old models and the old error go first, so a failed load cannot leave models that belong to
  // earlier module names.
  FBinModels.Clear();
  FModelError.clear();
  try {
    BuildModels();
  } catch (const std::exception& error) {
    // Kept, so that an evaluation without the models names the reason instead of failing on them.
    FModelError = error.what();
    // Passed on to direct callers; AfterLoad is the caller that swallows it.
    throw;
  }
}

void TMultiEjector::BuildModels()
{
  // Distinct names in order of first appearance, each with the number of slots that carry it.
  std::vector<std::pair<std::string, TEjectorModuleInfo>> names;
  // Slots "A", "Dummy", "a", "B" give A with count 2 and B with count 1. With every slot "Dummy"
  // the list stays empty, the folder is never looked at and the load succeeds without models.
  for (const std::string& name : FModules) {
    if (SameText(name, EmptySlot))
      continue;
    auto known = names.begin();
    while (known != names.end() && !SameText(known->first, name))
      ++known;
    if (known == names.end())
      names.push_back({name, TEjectorModuleInfo{1}});
    else
      ++known->second.Count;
  }
  // Every file is checked before the first is read, so a failure leaves no partial model list.
  std::vector<std::string> files;
  for (const auto& [name, info] : names) {
    files.push_back(EjectorModuleFileName(FEjectorDataFolder, name));
    if (!FileExists(files.back()))
      throw EEjectorModuleFile("Ejector module \"" + name + "\": the module file \"" + files.back() +
                               "\" does not exist");
  }
  // Models are collected locally and handed to FBinModels only once all are read, since
  // LoadParameters may still raise on a file that exists.
  std::vector<std::unique_ptr<TEjectorBinModel>> models;
  for (std::size_t i = 0; i < names.size(); ++i) {
    models.push_back(std::make_unique<TEjectorBinModel>());
    models.back()->LoadParameters(files[i]);
    models.back()->SetCount(names[i].second.Count);
  }
  for (auto& model : models)
    FBinModels.Add(std::move(model));
}

void TMultiEjector::CalcMdot(double P_motive, double T_motive, double H_motive, double P_suction, double ADT_sh_suction,
                             double H_suction, double P_outlet)
{
  ClearWarnings();
  // Raised before the flows are reset, so after this error m_motive and m_suction still hold the
  // previous evaluation.
  if (!FModelError.empty())
    throw EEjectorModuleFile(FModelError);
  Fm_motive = 0;
  Fm_suction = 0;
  for (int i = 0; i < FBinModels.Count(); ++i) {
    double motive = 0;
    double suction = 0;
    // The flows returned here already cover all Count modules of the model, which is why they are
    // summed without a factor.
    FBinModels.Items(i)->CalcMassFlows(P_motive, H_motive, P_suction, H_suction, P_outlet, motive, suction);
    Fm_motive += motive;
    Fm_suction += suction;
  }
  // Written as a negation so that a sum that is not a number also becomes 0. The test is on the
  // total, so a negative flow of one model still reduces the sum.
  if (!(Fm_suction >= 0))
    Fm_suction = 0;
  if (!(Fm_motive >= 0))
    Fm_motive = 0;
  FinishEvaluation(P_motive, T_motive, P_suction, ADT_sh_suction, P_outlet);
}

void TMultiEjector::CalcPartialMdot(const TEjectorOpenModules& OpenModules, double P_motive, double T_motive,
                                    double H_motive, double P_suction, double ADT_sh_suction, double H_suction,
                                    double P_outlet)
{
  ClearWarnings();
  if (!FModelError.empty())
    throw EEjectorModuleFile(FModelError);
  Fm_motive = 0;
  Fm_suction = 0;
  // Bounded by both sizes: entries without a model are ignored, as are models without an entry.
  const int count = std::min(FBinModels.Count(), static_cast<int>(OpenModules.size()));
  for (int i = 0; i < count; ++i) {
    const std::int32_t open = OpenModules[static_cast<std::size_t>(i)];
    if (open == 0)
      continue;
    const TEjectorBinModel& model = *FBinModels.Items(i);
    // The model's flows stand for all its modules, so they are scaled by the open part: 2 open of
    // Count 3 takes two thirds of them.
    const double share = CheckedDivide(open, model.Count());
    double motive = 0;
    double suction = 0;
    model.CalcMassFlows(P_motive, H_motive, P_suction, H_suction, P_outlet, motive, suction);
    Fm_motive += motive * share;
    Fm_suction += suction * share;
  }
  FinishEvaluation(P_motive, T_motive, P_suction, ADT_sh_suction, P_outlet);
}

void TMultiEjector::FinishEvaluation(double P_motive, double T_motive, double P_suction, double ADT_sh_suction,
                                     double P_outlet)
{
  // Guards the division when nothing flows. Suction 0.03 and motive 0.05 give 0.6; suction 0.06
  // would give 1.2 and is cut to 1. Negative flows left by CalcPartialMdot can make the ratio
  // negative, and it then becomes 0.
  FEntrainmentRatio = Fm_motive == 0 ? 0 : Fm_suction / Fm_motive;
  if (!(FEntrainmentRatio >= 0))
    FEntrainmentRatio = 0;
  else if (FEntrainmentRatio > 1)
    FEntrainmentRatio = 1;
  FDT_sh_suction = ADT_sh_suction;
  if (!FEnvelope.PtInSuctionEnvelope(P_suction, FDT_sh_suction))
    AddEnvelopeWarning(WarnSuctionEnvelope);
  if (!FEnvelope.PtInMotiveEnvelope(P_motive, T_motive))
    AddEnvelopeWarning(WarnMotiveEnvelope);
  const double dp = P_outlet - P_suction;
  // Unlike the suction test, a lift that is not a number does raise the warning, because the whole
  // range check is negated.
  if (!(FEnvelope.DP_lift_min() <= dp && dp <= FEnvelope.DP_lift_max()))
    AddEnvelopeWarning(WarnLift);
}

// Straight into the list: the duplicate check and WarnIgnore of AddWarning do not apply here.
void TMultiEjector::AddEnvelopeWarning(int ACode) { WarnValue().Add(MakeWarnErrorValue(ACode, NoValue, NoValue)); }

double TMultiEjector::m_dot_LE_max()
{
  const std::string& id = ProductID();
  // The division by 3600 turns an hourly flow into a flow per second: 200 becomes about 0.0556
  // kg/s.
  if (id == "WYQ 1 LE 200")
    Fm_dot_LE_max = 200.0 / 3600;
  else if (id == "WYQ 1 LE 400")
    Fm_dot_LE_max = 400.0 / 3600;
  else if (id == "WYQ 2 LE 600")
    Fm_dot_LE_max = 600.0 / 3600;
  else
    Fm_dot_LE_max = 0;
  return Fm_dot_LE_max;
}

double TMultiEjector::CapacityPct() const
{
  // Tested before dividing, as either factor would make the divisor zero.
  if (IsZero(Fm_motive) || FNumber == 0)
    return 0;
  // With a target of 0.3 kg/s, Number 2 and 0.1 kg/s per block this gives 150, so values above 100
  // are possible.
  return FTarget_m_motive / (FNumber * Fm_motive) * 100;
}

// The modules are checked before anything is loaded (BeforeLoad); the models follow from them
// (AfterLoad).
template <class V>
void TMultiEjector::Fields(V&& Field)
{
  Field("MaxOpeningDP", &TMultiEjector::FMaxOpeningDP, 0.0);
  Field("MaxOperatingGaugePres", &TMultiEjector::FMaxWorkingPressureGauge, 1000.0);
  Field("MaxOperatingTemp", &TMultiEjector::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TMultiEjector::FMinOperatingTemp, -273.15);
  Field("Number", &TMultiEjector::FNumber, 1);
  Field(NotStored, &TMultiEjector::Fm_motive);
  Field(NotStored, &TMultiEjector::Fm_suction);
  Field(NotStored, &TMultiEjector::FEntrainmentRatio);
  // Travels with the copied models, so a copy of a block whose load failed raises the same reason.
  Field(NotStored, &TMultiEjector::FModelError);
  Field(NotStored, &TMultiEjector::FEjectorDataFolder);
  Field(NotStored, &TMultiEjector::FBinModels);
  // Index i is 0-based while the keys run from "Module_1"; a missing key loads as an empty slot.
  for (std::size_t i = 0; i < std::tuple_size_v<TEjectorModuleList>; ++i)
    Field(
      "Module_" + std::to_string(i + 1), [i](auto& E) -> auto& { return E.FModules[i]; }, EmptySlot);
  Field("_Envelope_", &TMultiEjector::FEnvelope);
}

template class TStored<TMultiEjector, TLineComponent>;

void TMultiEjector::BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  // Builds the same keys with the same default as Fields; the two must stay in step, or a name
  // could be loaded unchecked.
  for (std::size_t i = 0; i < std::tuple_size_v<TEjectorModuleList>; ++i)
    CheckEjectorModuleName(AStorage.ReadString(Section, Key + "Module_" + std::to_string(i + 1), EmptySlot));
}

void TMultiEjector::AfterLoad()
{
  try {
    // Runs after the fields are read, since it needs the module names. The folder is not stored,
    // so the host has to set it before the load, or call LoadEjectorData afterwards.
    LoadEjectorData();
  } catch (const std::exception&) {
    // A stored block stays loadable where its module files are missing or unusable; the reason is
    // kept for its evaluation.
  }
}

}  // namespace trellisor
