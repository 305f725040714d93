#pragma once
// Hand-built compressor products for the product tests: polynomial sets and envelopes that outlive
// the products referring to them (as the catalogue's do), and products whose lead compressor has
// plain steps at given speeds and frequencies, the slower ones at a proportionally smaller capacity.

#include "compressors/products/CCComponent.h"
#include "compressors/tests/CompressorTestCycle.h"

#include <memory>
#include <vector>

namespace trellisor {

inline constexpr TPolyCorrectionFactors NoCorrection{1, 1, 1, 1, 1, 1};

class TProductData
{
public:
  // A set with Scale times the test set's capacity and power, and an injection temperature.
  TCapacityPolynomials* Set(double Speed, double Frequency, double Scale = 1)
  {
    auto S = TestSet(Speed, Frequency);
    for (double& C : S->Polynomials().Q)
      C *= Scale;
    for (double& C : S->Polynomials().W)
      C *= Scale;
    S->Polynomials().T_int = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    FSets.push_back(std::move(S));
    return FSets.back().get();
  }
  // A rectangle that holds every test point (-60..40 °C evaporating, -20..90 °C condensing).
  TCompressorEnvelope* Envelope()
  {
    auto E = std::make_unique<TCompressorEnvelope>();
    E->SetLowHighLimit({-60, -20, 40, 90});
    E->SetMinMaxLimit({-55, -15, 35, 85});
    E->SetDTshMax(50);
    E->SetTsucValid(false);
    E->SetDTscMax(30);
    FEnvelopes.push_back(std::move(E));
    return FEnvelopes.back().get();
  }
  std::unique_ptr<TCapacityStep> Step(TCapacityPolynomials* ASet, TCapacityStepKind Kind,
                                      TCompressorEnvelope* AEnvelope = nullptr)
  {
    auto S = std::make_unique<TCapacityStep>();
    S->CoeffLimit().SetCoeff(ASet);
    S->CoeffLimit().SetLimit(AEnvelope != nullptr ? AEnvelope : Envelope());
    S->SetStepKind(Kind);
    return S;
  }
  // Plain steps at the speeds (rpm) and frequencies (Hz); capacity in proportion to the speed.
  std::unique_ptr<TCompressor> Compressor(const std::vector<double>& Speeds, const std::vector<double>& Frequencies,
                                          TPowerSupply Supply = psVSD)
  {
    auto C = std::make_unique<TCompressor>();
    C->SetPowerSupply(Supply);
    C->SetEco_Inj_Coef(1);
    for (std::size_t I = 0; I < Speeds.size(); ++I)
      C->CapacitySteps(cskMain).Add(
        Step(Set(Speeds[I], Frequencies[I], Speeds.back() == 0 ? 1 : Speeds[I] / Speeds.back()), cskMain));
    return C;
  }
  // Gives the product a lead compressor with these plain steps and no correction of its results.
  void Fill(TCCComponent& AProduct, const std::vector<double>& Speeds, const std::vector<double>& Frequencies,
            TPowerSupply Supply = psVSD)
  {
    AProduct.SetCorrectionFactors(NoCorrection);
    AProduct.AddCompressor(Compressor(Speeds, Frequencies, Supply));
  }

private:
  std::vector<std::unique_ptr<TCapacityPolynomials>> FSets;
  std::vector<std::unique_ptr<TCompressorEnvelope>> FEnvelopes;
};

}  // namespace trellisor
