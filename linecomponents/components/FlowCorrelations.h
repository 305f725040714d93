#pragma once
// Single- and two-phase flow correlations of the line components: Reynolds numbers, Darcy friction
// factors, the Friedel two-phase frictional gradient, void fractions and the static head of a
// two-phase section and the loss parts of a pipe bend.
//
// Units: pressures in Pa, densities kg/m3, viscosities Pa s, surface tension N/m, mass flux G in
// kg/(m2 s), lengths in m.

#include "foundation/components/CommonTypes.h"

#include <cstdint>

namespace trellisor {

// Program-wide settings of the correlations.

// Void-fraction model of a rising section in TwoPhaseStaticHead; anything outside 0..28, the shipped
// -1 included, means model 28.
inline constexpr int VoidFractionModel = -1;
// Friction-factor formula of the two-phase gradient (see FrictionFactorByType).
inline constexpr std::uint8_t FrictionFactorType = 0;
inline constexpr double DriftFluxC0 = 1.0;          // void model 9
inline constexpr double DriftFluxVgjFactor = 1.53;  // void model 9
inline constexpr double SlugFlowC0 = 1.2;           // void models 17 to 19
inline constexpr double VoidFroudeBase = 0.045;     // void model 22
inline constexpr double VoidFroudeFactor = 1.0;     // void model 22
// Void_facC that line components take for ammonia ("R717") and for every other refrigerant.
inline constexpr double VoidFacCAmmonia = 0.71;
inline constexpr double VoidFacCDefault = 0.8;

inline constexpr int VoidFractionModelCount = 29;

double ReynoldsNumber(double mu, double rho, double w, double D);
double ReynoldsFromMassFlux(double mu, double G, double D);

// Darcy friction factor. Type 0 (and above 4) Colebrook-White in the explicit Goudar-Sonnad form,
// 1 smooth pipe, 2 Blasius, 3 a fitted explicit form, 4 fully rough. Laminar below ReLaminarLimit,
// blended smoothly into the turbulent value up to ReTurbulentLimit. eps is the relative roughness.
double FrictionFactorByType(std::uint8_t Type, double Re, double eps);
double CalcFrictionFactor(std::uint8_t Type, double& Re, double D, double Roughness, double w, double rho, double mu);

// A two-phase section by named fields, for callers whose own argument lists run in another order
// than the correlations' (a fitting lists surface tension first, the pipe diameter first).
struct TTwoPhaseSection
{
  double D = 0;           // m
  double HeightDrop = 0;  // m, positive for a falling section
  double Roughness = 0;   // m
  double G = 0;           // kg/(m2 s)
  double Quality = 0;
  double rho_L = 0;  // kg/m3
  double rho_G = 0;
  double mu_L = 0;  // Pa s
  double mu_G = 0;
  double sigma = 0;  // N/m
};

// Frictional pressure gradient in Pa/m (Friedel); HeightDrop above 0.01 m is a falling section.
double FriedelFrictionGradient(double D, double HeightDrop, double Roughness, double G, double Quality, double rho_L,
                               double rho_G, double mu_L, double mu_G, double sigma);
double TwoPhaseFrictionGradient(double D, double HeightDrop, double Roughness, double G, double Quality, double rho_L,
                                double rho_G, double mu_L, double mu_G, double sigma);
double TwoPhaseFrictionGradient(const TTwoPhaseSection& Section);

// Void fraction by model 0..28; an index outside that range means model 28. The models other than 0
// divide by the quality, so a quality of exactly 0 gives no defined value there.
double VoidFraction(int Model, double D, double G, double Quality, double rho_L, double rho_G, double mu_L, double mu_G,
                    double sigma, double P_sat, double P_crit, double Void_facC);

// The static head of a two-phase section and the mixture it was taken over.
struct TTwoPhaseStaticHead
{
  double Head = 0;  // Pa
  double VoidFraction = 0;
  double MixtureDensity = 0;  // kg/m3
};

// Static pressure gained over a section that falls by HeightDrop metres (negative for a rise); a
// rising section takes its void fraction from Model (see VoidFraction).
TTwoPhaseStaticHead TwoPhaseStaticHead(double D, double HeightDrop, double G, double Quality, double rho_L,
                                       double rho_G, double mu_L, double mu_G, double sigma, double P_sat,
                                       double P_crit, double Void_facC, int Model = VoidFractionModel);

// Loss-coefficient parts of a pipe bend; RD is bend radius over inner diameter.
double BendAngleLoss(TBendAngle Angle, double RD);
double BendReynoldsFactor(double RD, double Re);  // always within [1, 2.6]
double BendFrictionLoss(double Re);

}  // namespace trellisor
