#pragma once
// Reduced-order model of one CO2 ejector module type: a radial-basis-function interpolant over five
// operating values whose result is expanded on a few output modes. One binary parameter file per module
// type holds the fitted model.
//
// Module file, little-endian, no signature or version: Int32 N, M, P, K, basis kind; then doubles:
// PHI (K rows of N), UN (M rows of P), B (M rows of K), U_MIN (N), U_MAX (N), UN_MIN (P), UN_MAX (P),
// SMP (1), U_MEAN (N), UN_MEAN (P). U_MEAN and UN_MEAN follow SMP, apart from the other vectors.
// Inputs in order: motive pressure (bar), motive enthalpy (kJ/kg), suction pressure (bar), suction
// enthalpy (kJ/kg), outlet pressure (bar). Outputs 1 to 9 are parts of the motive mass flow, outputs
// 10 to N parts of the suction mass flow, in kg/s for one module.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/FloatMatrix.h"
#include "linecomponents/numeric/FloatVector.h"
#include "platform/Error.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

// A module file that cannot be the model its header describes: the header is not all in the file,
// a count in it is outside 1..2^28 - 1, or the matrix blocks it announces are not all in the file.
class EEjectorBinModel : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

class TEjectorBinModel : public TCopied<TEjectorBinModel>
{
public:
  // Loads a module file; nothing happens when no file exists at FileName. A file cut short after its
  // matrix blocks leaves the values that are missing at 0 (and the shape parameter as it was); a file
  // that cannot be the model its header describes (EEjectorBinModel) raises that and leaves the model
  // as it was, file name and counts included.
  void LoadParameters(const std::string& FileName);
  // Pressures in Pa, enthalpies in J/kg; mass flows of Count modules in kg/s. Negative results are
  // passed on unchanged.
  void CalcMassFlows(double P_motive, double H_motive, double P_suction, double H_suction, double P_outlet,
                     double& m_motive, double& m_suction) const;
  // Assign (TCopied) copies the numbers and arrays deeply; the file name is not copied.

  std::int32_t im_N() const { return Fim_N; }
  void Setim_N(std::int32_t Value) { Fim_N = Value; }
  std::int32_t im_M() const { return Fim_M; }
  void Setim_M(std::int32_t Value) { Fim_M = Value; }
  std::int32_t im_P() const { return Fim_P; }
  void Setim_P(std::int32_t Value) { Fim_P = Value; }
  std::int32_t im_K() const { return Fim_K; }
  void Setim_K(std::int32_t Value) { Fim_K = Value; }
  std::int32_t im_RBF() const { return Fim_RBF; }
  void Setim_RBF(std::int32_t Value) { Fim_RBF = Value; }
  std::int32_t Count() const { return FCount; }
  void SetCount(std::int32_t Value) { FCount = Value; }
  const std::string& FileName() const { return FFileName; }

  IQyFloatMatrix Fre_PHI_K;  // N x K output modes
  IQyFloatMatrix Fre_UN;     // P x M RBF centres in scaled input space, centre i in column i
  IQyFloatMatrix Fre_B;      // K x M RBF weights, those of centre i in column i
  IQyFloatVector Fre_U_MIN;  // N, output scaling
  IQyFloatVector Fre_U_MAX;
  IQyFloatVector Fre_U_MEAN;
  IQyFloatVector Fre_UN_MIN;  // P, input scaling
  IQyFloatVector Fre_UN_MAX;
  IQyFloatVector Fre_UN_MEAN;
  double Fre_SMP = 0.0;  // shape parameter c of the basis functions

private:
  std::int32_t Fim_N = 0;    // outputs
  std::int32_t Fim_M = 0;    // RBF centres
  std::int32_t Fim_P = 0;    // inputs (5 are supplied)
  std::int32_t Fim_K = 0;    // output modes
  std::int32_t Fim_RBF = 0;  // basis kind 1..4
  std::int32_t FCount = 0;   // identical modules this model stands for
  std::string FFileName;

  friend class TFieldList;
  // The numbers Assign copies (StoredFields.h); AfterAssign copies the arrays beside them.
  template <class V>
  static void Fields(V&& Field);
  void AfterAssign(const TEjectorBinModel& Source);
};

extern template class TCopied<TEjectorBinModel>;

// The multi-ejector's models, one per distinct module type; owns them.
class TEjectorBinModelList
{
public:
  void Assign(const TEjectorBinModelList& ABinModelList);
  TEjectorBinModel* Add(std::unique_ptr<TEjectorBinModel> Model);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TEjectorBinModel* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }

private:
  std::vector<std::unique_ptr<TEjectorBinModel>> FItems;
};

// How many module slots of a multi-ejector carry one module name, while the model list is built.
struct TEjectorModuleInfo
{
  std::int32_t Count = 0;
};

}  // namespace trellisor
