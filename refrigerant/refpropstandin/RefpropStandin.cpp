// Stand-in for the closed REFPROP property library: exports the entry points of RefpropApi.h in the
// library's molar units and answers them from the fluid core that also serves the ASEREP stand-in,
// so the same fluid computes alike through either backend.
//
// Fluid files: "Fluids/<name>.fld" hold one pure fluid in the core's fluid-file format;
// "Mixtures/<name>.mix" name their component files (looked for in the "Fluids" folder) with their
// mass shares, in the same format. SETUPdll and SETMIXdll also want the mixture coefficient file
// ("hmx.bnc") to exist; the pair parameters of the mixture model come from "MixturePairs.tsv" beside it.
//
// What this library does not resolve: the compositions of coexisting phases. Every liquid and vapour
// composition it answers is the overall one, so its molar quality equals the mass quality; the
// densities of coexisting phases of a blend are answered as not-a-number. Entry points the backend
// never calls answer ierr 1 ("... is not offered by the stand-in"), or not-a-number where the entry
// point has no error code.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refrigerant/RefpropApi.h"
#include "refrigerant/standin/FluidCore.h"

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#define STANDIN_DECLARE(Name, Required, Params) STANDIN_EXPORT void Name Params;

namespace trellisor {
REFPROP_ENTRY_POINTS(STANDIN_DECLARE)
#undef STANDIN_DECLARE
// Not a library entry point: how often SATSPLNdll was asked for splines since the library was
// loaded, so that tests see whether the backend asks for them.
STANDIN_EXPORT int StandinSplineRequests();

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double RGas = 8.314462618;  // J/(mol K)
// The version query answers the version times 10000.
constexpr TrpInt VersionCode = 100000;
// Molar qualities of single-phase states.
constexpr double LiquidQuality = -998;
constexpr double VapourQuality = 998;

// One fluid at one composition, with its reference-state offsets (J/kg, J/(kg K)) added to the
// core's enthalpy and entropy.
struct TFluid
{
  std::unique_ptr<TStandinFluid> Core;
  double M = 0;  // g/mol
  double HOffset = 0;
  double SOffset = 0;
};

struct TLibrary
{
  std::string Folder;  // SETPATHdll's folder with "/", or empty
  std::string Reference = "DEF";
  std::vector<TStandinComponent> Components;
  std::vector<TStandinMixturePair> Pairs;
  // Fluids by composition (mole fractions of the components).
  std::map<std::vector<double>, TFluid> Fluids;
  int SplineRequests = 0;
};

TLibrary& Library()
{
  static TLibrary L;
  return L;
}

std::string Text(const char* Buffer, TrpInt Length)
{
  if (!Buffer || Length <= 0)
    return {};
  std::string S(Buffer, strnlen(Buffer, static_cast<size_t>(Length)));
  const size_t Last = S.find_last_not_of(' ');
  return Last == std::string::npos ? std::string() : S.substr(0, Last + 1);
}

void PutText(char* Buffer, TrpInt Length, const std::string& S)
{
  if (!Buffer || Length <= 0)
    return;
  const size_t N = std::min(S.size(), static_cast<size_t>(Length - 1));
  std::memcpy(Buffer, S.data(), N);
  Buffer[N] = '\0';
}

void Fail(TrpInt* ierr, char* herr, TrpInt herr_len, const std::string& Message)
{
  if (ierr)
    *ierr = 1;
  PutText(herr, herr_len, "[stand-in] " + Message);
}

void Succeed(TrpInt* ierr, char* herr, TrpInt herr_len)
{
  if (ierr)
    *ierr = 0;
  PutText(herr, herr_len, "");
}

bool NotOffered(TrpInt* ierr, char* herr, TrpInt herr_len, const char* Name)
{
  Fail(ierr, herr, herr_len, std::string(Name) + " is not offered by the stand-in");
  return false;
}

// Builds the fluid of one composition and its reference offsets; false with a message on failure.
bool MakeFluid(const std::vector<double>& Z, const std::vector<double>& MassFractions, std::string& Message)
{
  TLibrary& L = Library();
  TStandinFluidData Data;
  Data.Components = L.Components;
  Data.MassFractions = MassFractions;
  Data.Pairs = L.Pairs;
  for (const TStandinComponent& C : L.Components)
    Data.Name += (Data.Name.empty() ? "" : "+") + C.Name;
  TFluid F;
  try {
    F.Core = std::make_unique<TStandinFluid>(std::move(Data));
  } catch (const std::exception& E) {
    Message = E.what();
    return false;
  }
  F.M = F.Core->MolarMass() * 1000;
  // The core's enthalpy and entropy are on the IIR reference, which is also the default here.
  double TRef = NaN;
  if (L.Reference == "NBP") {
    if (!F.Core->BubbleT(101325, TRef))
      TRef = NaN;
  } else if (L.Reference == "ASH") {
    TRef = 233.15;
  } else if (L.Reference != "DEF" && L.Reference != "IIR") {
    Message = "unknown reference state " + L.Reference;
    return false;
  }
  if (!std::isnan(TRef)) {
    // At the saturated liquid's density, as the backend takes enthalpy and entropy from the densities
    // the saturation entry points answer.
    TStandinState S;
    TStandinProps Pr;
    if (!F.Core->StateTX(TRef, 0, S) || !F.Core->PropsTV(TRef, S.V, Pr)) {
      Message = "no saturated liquid at the reference temperature";
      return false;
    }
    F.HOffset = -Pr.H;
    F.SOffset = -Pr.S;
  }
  L.Fluids[Z] = std::move(F);
  return true;
}

// The fluid of the composition Z of the components set up; nullptr when there is none.
const TFluid* FluidOf(const double* Z)
{
  TLibrary& L = Library();
  const size_t Nc = L.Components.size();
  if (Nc == 0 || !Z)
    return nullptr;
  std::vector<double> Key(Z, Z + Nc);
  const auto It = L.Fluids.find(Key);
  if (It != L.Fluids.end())
    return &It->second;
  double Sum = 0;
  for (size_t I = 0; I < Nc; ++I) {
    if (!(Key[I] >= 0))
      return nullptr;
    Sum += Key[I] * L.Components[I].MolarMass;
  }
  if (!(Sum > 0))
    return nullptr;
  std::vector<double> W(Nc);
  for (size_t I = 0; I < Nc; ++I)
    W[I] = Key[I] * L.Components[I].MolarMass / Sum;
  std::string Message;
  if (!MakeFluid(Key, W, Message))
    return nullptr;
  return &L.Fluids[Key];
}

// Installs new components; the fluid of the set-up composition is built at once, from the very mass
// fractions given, so that it computes exactly as the same file does in the ASEREP stand-in.
bool SetComponents(std::vector<TStandinComponent> Components, std::vector<TStandinMixturePair> Pairs,
                   const std::vector<double>& MassFractions, const std::string& Reference, std::vector<double>& Z,
                   std::string& Message)
{
  TLibrary& L = Library();
  L.Components = std::move(Components);
  L.Pairs = std::move(Pairs);
  L.Reference = Reference;
  L.Fluids.clear();
  double Sum = 0;
  for (size_t I = 0; I < L.Components.size(); ++I)
    Sum += MassFractions[I] / L.Components[I].MolarMass;
  Z.assign(L.Components.size(), 0);
  for (size_t I = 0; I < L.Components.size(); ++I)
    Z[I] = MassFractions[I] / L.Components[I].MolarMass / Sum;
  if (!MakeFluid(Z, MassFractions, Message)) {
    L.Components.clear();
    return false;
  }
  return true;
}

bool FileExists(const std::string& Path)
{
  std::error_code Ec;
  return std::filesystem::is_regular_file(Path, Ec);
}

// --- units: the core works in SI mass units ---

double VolumeOf(const TFluid& F, double D) { return 1 / (D * F.M); }
double DensityOf(const TFluid& F, double V) { return 1 / (V * F.M); }
double MolarH(const TFluid& F, double H) { return (H + F.HOffset) * F.M / 1000; }
double MolarS(const TFluid& F, double S) { return (S + F.SOffset) * F.M / 1000; }
double MassH(const TFluid& F, double H) { return H * 1000 / F.M - F.HOffset; }
double MassS(const TFluid& F, double S) { return S * 1000 / F.M - F.SOffset; }
double MolarCapacity(const TFluid& F, double C) { return C * F.M / 1000; }

void CopyComposition(const double* Z, double* Out)
{
  if (!Out)
    return;
  for (int I = 0; I < REFPROP_NC_MAX; ++I)
    Out[I] = Z ? Z[I] : 0;
}

// The outputs every flash shares; a null pointer is an output the flash does not have.
struct TFlashOut
{
  double *t = nullptr, *p = nullptr, *D = nullptr, *Dl = nullptr, *Dv = nullptr, *x = nullptr, *y = nullptr,
         *q = nullptr, *e = nullptr, *h = nullptr, *s = nullptr, *cv = nullptr, *cp = nullptr, *w = nullptr;
};

void Put(double* Out, double Value)
{
  if (Out)
    *Out = Value;
}

void Answer(const TFluid& F, const double* Z, const TStandinState& S, const TFlashOut& O)
{
  Put(O.t, S.T);
  Put(O.p, S.P / 1000);
  Put(O.D, DensityOf(F, S.V));
  Put(O.h, MolarH(F, S.H));
  Put(O.s, MolarS(F, S.S));
  Put(O.e, MolarH(F, S.H - S.P * S.V));
  CopyComposition(Z, O.x);
  CopyComposition(Z, O.y);
  if (S.Phase == TStandinPhase::TwoPhase) {
    Put(O.q, S.X);
    double Dl = NaN, Dv = NaN;
    TStandinState L, V;
    if (!F.Core->IsBlend() && F.Core->StateTX(S.T, 0, L) && F.Core->StateTX(S.T, 1, V)) {
      Dl = DensityOf(F, L.V);
      Dv = DensityOf(F, V.V);
    }
    Put(O.Dl, Dl);
    Put(O.Dv, Dv);
    // Caloric derivatives and the speed of sound are not defined for a two-phase mixture.
    Put(O.cv, NaN);
    Put(O.cp, NaN);
    Put(O.w, NaN);
    return;
  }
  Put(O.q, S.X <= 0 ? LiquidQuality : VapourQuality);
  Put(O.Dl, DensityOf(F, S.V));
  Put(O.Dv, DensityOf(F, S.V));
  TStandinProps Pr;
  const bool Ok = F.Core->PropsTV(S.T, S.V, Pr);
  Put(O.cv, Ok ? MolarCapacity(F, Pr.Cv) : NaN);
  Put(O.cp, Ok ? MolarCapacity(F, Pr.Cp) : NaN);
  Put(O.w, Ok ? Pr.SoundSpeed : NaN);
}

void Flash(const double* Z, TrpInt* ierr, char* herr, TrpInt herr_len, const TFlashOut& O,
           const std::function<bool(const TFluid&, TStandinState&)>& Solve)
{
  const TFluid* F = FluidOf(Z);
  if (!F)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  TStandinState S;
  if (!Solve(*F, S) || !std::isfinite(S.T) || !std::isfinite(S.V))
    return Fail(ierr, herr, herr_len, "no state found for the given inputs");
  Answer(*F, Z, S, O);
  Succeed(ierr, herr, herr_len);
}

// First root of G on [A, B], scanned in Steps equal parts and then halved; false when G changes sign
// nowhere.
bool FirstRoot(const std::function<double(double)>& G, double A, double B, int Steps, double& Root)
{
  double X0 = A, G0 = G(A);
  for (int I = 1; I <= Steps; ++I) {
    const double X1 = A + (B - A) * I / Steps;
    const double G1 = G(X1);
    if (std::isfinite(G0) && std::isfinite(G1) && (G0 <= 0) != (G1 <= 0)) {
      double Lo = X0, Hi = X1, GLo = G0;
      for (int K = 0; K < 200 && Hi - Lo > 1e-14 * std::max(1.0, std::fabs(Lo)); ++K) {
        const double Mid = 0.5 * (Lo + Hi);
        const double GMid = G(Mid);
        if (!std::isfinite(GMid))
          return false;
        if ((GMid <= 0) == (GLo <= 0)) {
          Lo = Mid;
          GLo = GMid;
        } else
          Hi = Mid;
      }
      Root = 0.5 * (Lo + Hi);
      return true;
    }
    X0 = X1;
    G0 = G1;
  }
  return false;
}

double Property(const TStandinState& S, char Kind) { return Kind == 'H' ? S.H : S.S; }

// The state at temperature T whose enthalpy or entropy (Kind 'H' or 'S') is Value, on the side of
// the lower density: a pure fluid's two-phase states by the lever rule, all others by pressure from
// low to high.
bool StateAtT(const TFluid& F, double T, char Kind, double Value, TStandinState& Out)
{
  if (!F.Core->IsBlend() && T < F.Core->TCrit()) {
    TStandinState L, V;
    if (F.Core->StateTX(T, 0, L) && F.Core->StateTX(T, 1, V)) {
      const double YL = Property(L, Kind), YV = Property(V, Kind);
      if (Value >= YL && Value <= YV)
        return F.Core->StateTX(T, (Value - YL) / (YV - YL), Out);
    }
  }
  auto G = [&](double LnP) {
    TStandinState S;
    return F.Core->StateTP(T, std::exp(LnP), S) ? Value - Property(S, Kind) : NaN;
  };
  double LnP;
  if (!FirstRoot(G, std::log(100.0), std::log(F.Core->PHigh()), 200, LnP))
    return false;
  return F.Core->StateTP(T, std::exp(LnP), Out);
}

// The state of volume V whose enthalpy or entropy is Value, by temperature.
bool StateAtV(const TFluid& F, double V, char Kind, double Value, TStandinState& Out)
{
  auto G = [&](double T) {
    TStandinState S;
    return F.Core->StateTV(T, V, S) ? Property(S, Kind) - Value : NaN;
  };
  double T;
  if (!FirstRoot(G, F.Core->TLow(), F.Core->THigh(), 200, T))
    return false;
  return F.Core->StateTV(T, V, Out);
}

// A saturation result: Side 1 the saturated liquid, 2 the saturated vapour; the other phase is
// answered at the overall composition.
bool SaturatedPair(const TFluid& F, double T, double& Dl, double& Dv)
{
  TStandinState L, V;
  if (!F.Core->StateTX(T, 0, L) || !F.Core->StateTX(T, 1, V))
    return false;
  Dl = DensityOf(F, L.V);
  Dv = DensityOf(F, V.V);
  return true;
}

void SetNaN(std::initializer_list<double*> Outs)
{
  for (double* O : Outs)
    Put(O, NaN);
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void SETPATHdll(char* hpath, TrpInt hpath_len)
{
  std::string Folder = Text(hpath, hpath_len);
  if (!Folder.empty() && Folder.back() != '/')
    Folder += '/';
  Library().Folder = Folder;
}

void SETUPdll(TrpInt* nc, char* hfiles, char* hfmix, char* hrf, TrpInt* ierr, char* herr, TrpInt hfiles_len,
              TrpInt hfmix_len, TrpInt hrf_len, TrpInt herr_len)
{
  if (!nc)
    return Fail(ierr, herr, herr_len, "no component count");
  if (*nc == -1) {
    // The version query leaves the fluid set up as it is.
    if (ierr)
      *ierr = VersionCode;
    return;
  }
  if (*nc != 1)
    return Fail(ierr, herr, herr_len, "the stand-in sets up one fluid file or one mixture file");
  const std::string Path = Text(hfiles, hfiles_len);
  if (!FileExists(Text(hfmix, hfmix_len)))
    return Fail(ierr, herr, herr_len, "mixture coefficient file not found");
  TStandinFileContent Content;
  try {
    Content = ReadStandinFileContent(Path);
    if (Content.Parts.empty())
      RequireEquationOfState(Content.Pure, Path);
  } catch (const std::exception& E) {
    return Fail(ierr, herr, herr_len, E.what());
  }
  if (!Content.Parts.empty())
    return Fail(ierr, herr, herr_len, Path + " is not a pure-fluid file");
  std::vector<double> Z;
  std::string Message;
  if (!SetComponents({Content.Pure}, {}, {1.0}, Text(hrf, hrf_len), Z, Message))
    return Fail(ierr, herr, herr_len, Message);
  Succeed(ierr, herr, herr_len);
}

void SETMIXdll(char* hmxnme, char* hfmix, char* hrf, TrpInt* ncc, char* hfiles, double* x, TrpInt* ierr, char* herr,
               TrpInt hmxnme_len, TrpInt hfmix_len, TrpInt hrf_len, TrpInt hfiles_len, TrpInt herr_len)
{
  const std::string Coefficients = Text(hfmix, hfmix_len);
  if (!FileExists(Coefficients))
    return Fail(ierr, herr, herr_len, "mixture coefficient file not found");
  TStandinFileContent Mixture;
  try {
    Mixture = ReadStandinFileContent(Text(hmxnme, hmxnme_len));
  } catch (const std::exception& E) {
    return Fail(ierr, herr, herr_len, E.what());
  }
  if (Mixture.Parts.empty() || Mixture.Parts.size() > REFPROP_NC_MAX)
    return Fail(ierr, herr, herr_len, "a mixture file names 1 to 20 component files");
  // Component files lie in the fluid folder, beside the mixture coefficient file.
  const std::string Fluids = Library().Folder.empty() ? std::filesystem::path(Coefficients).parent_path().string() + "/"
                                                      : Library().Folder + "Fluids/";
  std::vector<TStandinComponent> Components;
  std::vector<double> Shares;
  std::string Files;
  double Sum = 0;
  for (const auto& [Part, Share] : Mixture.Parts) {
    if (!IsPlainFluidName(Part))
      return Fail(ierr, herr, herr_len, Part + " is outside the fluid folder");
    TStandinFileContent Component;
    try {
      Component = ReadStandinFileContent(Fluids + Part);
      if (Component.Parts.empty())
        RequireEquationOfState(Component.Pure, Fluids + Part);
    } catch (const std::exception& E) {
      return Fail(ierr, herr, herr_len, E.what());
    }
    if (!Component.Parts.empty())
      return Fail(ierr, herr, herr_len, Part + " is not a pure-fluid file");
    Component.Pure.Name = Part;
    Components.push_back(Component.Pure);
    Shares.push_back(Share);
    Sum += Share;
    Files += (Files.empty() ? "" : "|") + Fluids + Part;
  }
  for (double& W : Shares)
    W /= Sum;
  std::vector<TStandinMixturePair> Pairs;
  try {
    Pairs = PairsAmong(ReadStandinMixturePairs(std::filesystem::path(Coefficients).parent_path().string() + "/" +
                                               StandinMixturePairsFile),
                       Components);
  } catch (const std::exception& E) {
    return Fail(ierr, herr, herr_len, E.what());
  }
  std::vector<double> Z;
  std::string Message;
  if (!SetComponents(std::move(Components), std::move(Pairs), Shares, Text(hrf, hrf_len), Z, Message))
    return Fail(ierr, herr, herr_len, Message);
  if (ncc)
    *ncc = static_cast<TrpInt>(Z.size());
  if (x)
    for (int I = 0; I < REFPROP_NC_MAX; ++I)
      x[I] = I < static_cast<int>(Z.size()) ? Z[I] : 0;
  PutText(hfiles, hfiles_len, Files);
  Succeed(ierr, herr, herr_len);
}

int StandinSplineRequests() { return Library().SplineRequests; }

void SATSPLNdll(double* z, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  ++Library().SplineRequests;
  // The core needs no splines: only check that the composition is one the library can compute.
  if (!FluidOf(z))
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  Succeed(ierr, herr, herr_len);
}

// --- constants and limits -------------------------------------------------------------------------

void WMOLdll(double* z, double* wm)
{
  const TFluid* F = FluidOf(z);
  Put(wm, F ? F->M : NaN);
}

void CRITPdll(double* z, double* tc, double* pc, double* dc, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  Put(tc, F->Core->TCrit());
  Put(pc, F->Core->PCrit() / 1000);
  Put(dc, DensityOf(*F, F->Core->VCrit()));
  Succeed(ierr, herr, herr_len);
}

void LIMITXdll(char* htyp, double* t, double* D, double* p, double* z, double* tmin, double* tmax, double* Dmax,
               double* pmax, TrpInt* ierr, char* herr, TrpInt htyp_len, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  TStandinState L;
  if (!F->Core->StateTX(F->Core->TLow(), 0, L))
    return Fail(ierr, herr, herr_len, "no liquid at the lowest temperature");
  Put(tmin, F->Core->TLow());
  Put(tmax, F->Core->THigh());
  Put(Dmax, DensityOf(*F, L.V));
  Put(pmax, F->Core->PHigh() / 1000);
  Succeed(ierr, herr, herr_len);
}

void INFOdll(TrpInt* icomp, double* wmm, double* ttrp, double* tnbpt, double* tc, double* pc, double* Dc, double* Zc,
             double* acf, double* dip, double* Rgas)
{
  const std::vector<TStandinComponent>& C = Library().Components;
  if (!icomp || *icomp < 1 || *icomp > static_cast<TrpInt>(C.size()))
    return SetNaN({wmm, ttrp, tnbpt, tc, pc, Dc, Zc, acf, dip, Rgas});
  const TStandinComponent& K = C[*icomp - 1];
  Put(wmm, K.MolarMass * 1000);
  Put(ttrp, K.TTriple);
  Put(tnbpt, K.TNbp);
  Put(tc, K.Tc);
  Put(pc, K.Pc / 1000);
  Put(Dc, K.RhoC / (K.MolarMass * 1000));
  Put(Zc, K.Pc * K.MolarMass / (K.RhoC * RGas * K.Tc));
  Put(acf, K.Acentric);
  Put(dip, 0);
  Put(Rgas, RGas);
}

// --- homogeneous states at (t, D) -----------------------------------------------------------------

namespace {

bool PropsAt(const double* t, const double* D, const double* z, const TFluid*& F, TStandinProps& Pr)
{
  F = FluidOf(z);
  return F && t && D && F->Core->PropsTV(*t, VolumeOf(*F, *D), Pr);
}

}  // namespace

void PRESSdll(double* t, double* D, double* z, double* p)
{
  const TFluid* F;
  TStandinProps Pr;
  Put(p, PropsAt(t, D, z, F, Pr) ? Pr.P / 1000 : NaN);
}

void ENTHALdll(double* t, double* D, double* z, double* h)
{
  const TFluid* F;
  TStandinProps Pr;
  Put(h, PropsAt(t, D, z, F, Pr) ? MolarH(*F, Pr.H) : NaN);
}

void ENTROdll(double* t, double* D, double* z, double* s)
{
  const TFluid* F;
  TStandinProps Pr;
  Put(s, PropsAt(t, D, z, F, Pr) ? MolarS(*F, Pr.S) : NaN);
}

void CVCPdll(double* t, double* D, double* z, double* cv, double* cp)
{
  const TFluid* F;
  TStandinProps Pr;
  const bool Ok = PropsAt(t, D, z, F, Pr);
  Put(cv, Ok ? MolarCapacity(*F, Pr.Cv) : NaN);
  Put(cp, Ok ? MolarCapacity(*F, Pr.Cp) : NaN);
}

void THERMdll(double* t, double* D, double* z, double* p, double* e, double* h, double* s, double* cv, double* cp,
              double* w, double* hjt)
{
  const TFluid* F;
  TStandinProps Pr;
  if (!PropsAt(t, D, z, F, Pr))
    return SetNaN({p, e, h, s, cv, cp, w, hjt});
  const double V = VolumeOf(*F, *D);
  Put(p, Pr.P / 1000);
  Put(e, MolarH(*F, Pr.H - Pr.P * V));
  Put(h, MolarH(*F, Pr.H));
  Put(s, MolarS(*F, Pr.S));
  Put(cv, MolarCapacity(*F, Pr.Cv));
  Put(cp, MolarCapacity(*F, Pr.Cp));
  Put(w, Pr.SoundSpeed);
  Put(hjt, NaN);
}

void THERM3dll(double* t, double* D, double* z, double* xkappa, double* beta, double* xisenk, double* xkt,
               double* betas, double* bs, double* xkkt, double* thrott, double* pint, double* spht)
{
  const TFluid* F;
  TStandinProps Pr;
  SetNaN({xkappa, beta, xkt, betas, bs, xkkt, thrott, pint, spht});
  Put(xisenk, PropsAt(t, D, z, F, Pr) ? Pr.Kappa : NaN);
}

void TRNPRPdll(double* t, double* D, double* z, double* eta, double* tcx, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F || !t || !D)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  const double V = VolumeOf(*F, *D);
  double Mu = NaN, Lambda = NaN;
  const bool Ok = F->Core->Viscosity(*t, V, Mu) && F->Core->Conductivity(*t, V, Lambda);
  if (!Ok || !std::isfinite(Mu) || !std::isfinite(Lambda))
    return Fail(ierr, herr, herr_len, "no transport properties for this state");
  Put(eta, Mu * 1e6);
  Put(tcx, Lambda);
  Succeed(ierr, herr, herr_len);
}

void SURFTdll(double* t, double* Dl, double* z, double* sigma, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  // The surface tension of the saturated liquid at t, whatever density is given.
  const TFluid* F = FluidOf(z);
  double Sigma = NaN;
  if (!F || !t || !F->Core->SurfaceTension(*t, Sigma) || !std::isfinite(Sigma))
    return Fail(ierr, herr, herr_len, "no surface tension at this temperature");
  Put(sigma, Sigma);
  Succeed(ierr, herr, herr_len);
}

// --- saturation -----------------------------------------------------------------------------------

void SATTdll(double* t, double* z, TrpInt* kph, double* p, double* Dl, double* Dv, double* x, double* y, TrpInt* ierr,
             char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F || !t || !kph)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  double P = NaN, DL = NaN, DV = NaN;
  const bool Ok = (*kph == 1 ? F->Core->BubbleP(*t, P) : F->Core->DewP(*t, P)) && SaturatedPair(*F, *t, DL, DV);
  if (!Ok)
    return Fail(ierr, herr, herr_len, "no saturation state at this temperature");
  Put(p, P / 1000);
  Put(Dl, DL);
  Put(Dv, DV);
  CopyComposition(z, x);
  CopyComposition(z, y);
  Succeed(ierr, herr, herr_len);
}

void SATPdll(double* p, double* z, TrpInt* kph, double* t, double* Dl, double* Dv, double* x, double* y, TrpInt* ierr,
             char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F || !p || !kph)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  double T = NaN, DL = NaN, DV = NaN;
  const double P = *p * 1000;
  const bool Ok = (*kph == 1 ? F->Core->BubbleT(P, T) : F->Core->DewT(P, T)) && SaturatedPair(*F, T, DL, DV);
  if (!Ok)
    return Fail(ierr, herr, herr_len, "no saturation state at this pressure");
  Put(t, T);
  Put(Dl, DL);
  Put(Dv, DV);
  CopyComposition(z, x);
  CopyComposition(z, y);
  Succeed(ierr, herr, herr_len);
}

void SATDdll(double* D, double* z, TrpInt* kph, TrpInt* kr, double* t, double* p, double* Dl, double* Dv, double* x,
             double* y, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F || !D || !kph)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  TStandinState S;
  double DL = NaN, DV = NaN;
  if (!F->Core->StateVX(VolumeOf(*F, *D), *kph == 1 ? 0 : 1, S) || !SaturatedPair(*F, S.T, DL, DV))
    return Fail(ierr, herr, herr_len, "no saturation state at this density");
  (*kph == 1 ? DL : DV) = *D;
  Put(t, S.T);
  Put(p, S.P / 1000);
  Put(Dl, DL);
  Put(Dv, DV);
  if (kr)
    *kr = *kph;
  CopyComposition(z, x);
  CopyComposition(z, y);
  Succeed(ierr, herr, herr_len);
}

namespace {

// SATHdll and SATSdll: the saturated state on side kph whose enthalpy or entropy is given; one root.
void SaturatedBy(char Kind, double* Value, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1,
                 double* D1, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const TFluid* F = FluidOf(z);
  if (!F || !Value || !kph)
    return Fail(ierr, herr, herr_len, "no fluid set up for this composition");
  TStandinState S;
  const double X = *kph == 1 ? 0 : 1;
  const bool Ok = Kind == 'H' ? F->Core->StateHX(MassH(*F, *Value), X, S) : F->Core->StateSX(MassS(*F, *Value), X, S);
  if (!Ok)
    return Fail(ierr, herr, herr_len, "no saturation state for this value");
  if (nroot)
    *nroot = 1;
  if (k1)
    *k1 = *kph;
  Put(t1, S.T);
  Put(p1, S.P / 1000);
  Put(D1, DensityOf(*F, S.V));
  Succeed(ierr, herr, herr_len);
}

}  // namespace

void SATHdll(double* h, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1, double* D1,
             TrpInt* k2, double* t2, double* p2, double* D2, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  if (k2)
    *k2 = 0;
  SetNaN({t2, p2, D2});
  SaturatedBy('H', h, z, kph, nroot, k1, t1, p1, D1, ierr, herr, herr_len);
}

void SATSdll(double* s, double* z, TrpInt* kph, TrpInt* nroot, TrpInt* k1, double* t1, double* p1, double* D1,
             TrpInt* k2, double* t2, double* p2, double* D2, TrpInt* k3, double* t3, double* p3, double* D3,
             TrpInt* ierr, char* herr, TrpInt herr_len)
{
  if (k2)
    *k2 = 0;
  if (k3)
    *k3 = 0;
  SetNaN({t2, p2, D2, t3, p3, D3});
  SaturatedBy('S', s, z, kph, nroot, k1, t1, p1, D1, ierr, herr, herr_len);
}

// --- flashes --------------------------------------------------------------------------------------

void TPFLSHdll(double* t, double* p, double* z, double* D, double* Dl, double* Dv, double* x, double* y, double* q,
               double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {nullptr, nullptr, D, Dl, Dv, x, y, q, e, h, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return t && p && F.Core->StateTP(*t, *p * 1000, S); });
}

void TDFLSHdll(double* t, double* D, double* z, double* p, double* Dl, double* Dv, double* x, double* y, double* q,
               double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {nullptr, p, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return t && D && F.Core->StateTV(*t, VolumeOf(F, *D), S); });
}

void THFLSHdll(double* t, double* h, double* z, TrpInt* kr, double* p, double* D, double* Dl, double* Dv, double* x,
               double* y, double* q, double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {nullptr, p, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return t && h && StateAtT(F, *t, 'H', MassH(F, *h), S); });
}

void TSFLSHdll(double* t, double* s, double* z, TrpInt* kr, double* p, double* D, double* Dl, double* Dv, double* x,
               double* y, double* q, double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {nullptr, p, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return t && s && StateAtT(F, *t, 'S', MassS(F, *s), S); });
}

void PDFLSHdll(double* p, double* D, double* z, double* t, double* Dl, double* Dv, double* x, double* y, double* q,
               double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {t, nullptr, nullptr, Dl, Dv, x, y, q, e, h, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return p && D && F.Core->StatePV(*p * 1000, VolumeOf(F, *D), S); });
}

void PHFLSHdll(double* p, double* h, double* z, double* t, double* D, double* Dl, double* Dv, double* x, double* y,
               double* q, double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {t, nullptr, D, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return p && h && F.Core->StatePH(*p * 1000, MassH(F, *h), S); });
}

void PSFLSHdll(double* p, double* s, double* z, double* t, double* D, double* Dl, double* Dv, double* x, double* y,
               double* q, double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {t, nullptr, D, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return p && s && F.Core->StatePS(*p * 1000, MassS(F, *s), S); });
}

void HSFLSHdll(double* h, double* s, double* z, double* t, double* p, double* D, double* Dl, double* Dv, double* x,
               double* y, double* q, double* e, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {t, p, D, Dl, Dv, x, y, q, e, nullptr, nullptr, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return h && s && F.Core->StateHS(MassH(F, *h), MassS(F, *s), S); });
}

void DHFLSHdll(double* D, double* h, double* z, double* t, double* p, double* Dl, double* Dv, double* x, double* y,
               double* q, double* e, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(
    z, ierr, herr, herr_len, {t, p, nullptr, Dl, Dv, x, y, q, e, nullptr, s, cv, cp, w},
    [&](const TFluid& F, TStandinState& S) { return D && h && StateAtV(F, VolumeOf(F, *D), 'H', MassH(F, *h), S); });
}

void DSFLSHdll(double* D, double* s, double* z, double* t, double* p, double* Dl, double* Dv, double* x, double* y,
               double* q, double* e, double* h, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(
    z, ierr, herr, herr_len, {t, p, nullptr, Dl, Dv, x, y, q, e, h, nullptr, cv, cp, w},
    [&](const TFluid& F, TStandinState& S) { return D && s && StateAtV(F, VolumeOf(F, *D), 'S', MassS(F, *s), S); });
}

void TQFLSHdll(double* t, double* q, double* z, TrpInt* kq, double* p, double* D, double* Dl, double* Dv, double* x,
               double* y, double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  // Molar and mass quality are the same here (see the top of the file).
  Flash(z, ierr, herr, herr_len, {nullptr, p, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return t && q && F.Core->StateTX(*t, *q, S); });
}

void PQFLSHdll(double* p, double* q, double* z, TrpInt* kq, double* t, double* D, double* Dl, double* Dv, double* x,
               double* y, double* e, double* h, double* s, double* cv, double* cp, double* w, TrpInt* ierr, char* herr,
               TrpInt herr_len)
{
  Flash(z, ierr, herr, herr_len, {t, nullptr, D, Dl, Dv, x, y, nullptr, e, h, s, cv, cp, w},
        [&](const TFluid& F, TStandinState& S) { return p && q && F.Core->StatePX(*p * 1000, *q, S); });
}

// --- qualities and compositions -------------------------------------------------------------------

namespace {

// Molar mass (g/mol) of a composition of the components set up; 0 when there are none.
double MolarMassOf(const double* X, bool Mass)
{
  const std::vector<TStandinComponent>& C = Library().Components;
  double Sum = 0;
  for (size_t I = 0; I < C.size() && X; ++I)
    Sum += Mass ? X[I] / (C[I].MolarMass * 1000) : X[I] * C[I].MolarMass * 1000;
  return Mass ? (Sum > 0 ? 1 / Sum : 0) : Sum;
}

void Convert(const double* In, double* Out, double Wmix, bool ToMass)
{
  const std::vector<TStandinComponent>& C = Library().Components;
  for (int I = 0; I < REFPROP_NC_MAX && Out; ++I) {
    const double Mi = I < static_cast<int>(C.size()) ? C[I].MolarMass * 1000 : 0;
    Out[I] = I < static_cast<int>(C.size()) && In ? (ToMass ? In[I] * Mi / Wmix : In[I] / Mi * Wmix) : 0;
  }
}

}  // namespace

void XMASSdll(double* xmol, double* xkg, double* wmix)
{
  const double W = MolarMassOf(xmol, false);
  Put(wmix, W);
  Convert(xmol, xkg, W, true);
}

void XMOLEdll(double* xkg, double* xmol, double* wmix)
{
  const double W = MolarMassOf(xkg, true);
  Put(wmix, W);
  Convert(xkg, xmol, W, false);
}

void QMASSdll(double* qmol, double* xl, double* xv, double* qkg, double* xlkg, double* xvkg, double* wliq, double* wvap,
              TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const double Wl = MolarMassOf(xl, false), Wv = MolarMassOf(xv, false);
  if (!qmol || !(Wl > 0) || !(Wv > 0))
    return Fail(ierr, herr, herr_len, "phase compositions without mass");
  Put(wliq, Wl);
  Put(wvap, Wv);
  Convert(xl, xlkg, Wl, true);
  Convert(xv, xvkg, Wv, true);
  // Written so that 0 and 1 come back exactly.
  Put(qkg, *qmol * Wv / (*qmol * Wv + (1 - *qmol) * Wl));
  Succeed(ierr, herr, herr_len);
}

void QMOLEdll(double* qkg, double* xlkg, double* xvkg, double* qmol, double* xl, double* xv, double* wliq, double* wvap,
              TrpInt* ierr, char* herr, TrpInt herr_len)
{
  const double Wl = MolarMassOf(xlkg, true), Wv = MolarMassOf(xvkg, true);
  if (!qkg || !(Wl > 0) || !(Wv > 0))
    return Fail(ierr, herr, herr_len, "phase compositions without mass");
  Put(wliq, Wl);
  Put(wvap, Wv);
  Convert(xlkg, xl, Wl, false);
  Convert(xvkg, xv, Wv, false);
  Put(qmol, *qkg / Wv / (*qkg / Wv + (1 - *qkg) / Wl));
  Succeed(ierr, herr, herr_len);
}

// --- entry points the backend never calls ---------------------------------------------------------

void SETREFdll(char*, TrpInt*, double*, double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt,
               TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "SETREFdll");
}
void SETMODdll(TrpInt*, char*, char*, char*, TrpInt* ierr, char* herr, TrpInt, TrpInt, TrpInt, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "SETMODdll");
}
void GERG04dll(TrpInt*, TrpInt*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "GERG04dll");
}
void REFPROPdll(char*, char*, char*, TrpInt*, TrpInt*, TrpInt*, double*, double*, double*, double*, char*, TrpInt*,
                double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt, TrpInt, TrpInt, TrpInt,
                TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "REFPROPdll");
}
void TPRHOdll(double*, double*, double*, TrpInt*, TrpInt*, double* D, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(D, NaN);
  NotOffered(ierr, herr, herr_len, "TPRHOdll");
}
void THERM2dll(double*, double*, double*, double* p, double* e, double* h, double* s, double* cv, double* cp, double* w,
               double* Zc, double* hjt, double* A, double* G, double* xkappa, double* beta, double* dPdD,
               double* d2PdD2, double* dPdT, double* dDdT, double* dDdP, double* d2PdT2, double* d2PdTD, double* spare3,
               double* spare4)
{
  SetNaN({p,      e,    h,    s,      cv,   cp,   w,    Zc,     hjt,    A,      G,
          xkappa, beta, dPdD, d2PdD2, dPdT, dDdT, dDdP, d2PdT2, d2PdTD, spare3, spare4});
}
void THERM0dll(double*, double*, double*, double* p, double* e, double* h, double* s, double* cv, double* cp, double* w,
               double* A, double* G)
{
  SetNaN({p, e, h, s, cv, cp, w, A, G});
}
void AGdll(double*, double*, double*, double* A, double* G) { SetNaN({A, G}); }
void DPDDdll(double*, double*, double*, double* Out) { Put(Out, NaN); }
void DPDD2dll(double*, double*, double*, double* Out) { Put(Out, NaN); }
void DPDTdll(double*, double*, double*, double* Out) { Put(Out, NaN); }
void DDDPdll(double*, double*, double*, double* Out) { Put(Out, NaN); }
void DDDTdll(double*, double*, double*, double* Out) { Put(Out, NaN); }
void DHD1dll(double*, double*, double*, double* a, double* b, double* c, double* d, double* e, double* f)
{
  SetNaN({a, b, c, d, e, f});
}
void SATEdll(double*, double*, TrpInt*, TrpInt* nroot, TrpInt*, double*, double*, double*, TrpInt*, double*, double*,
             double*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  if (nroot)
    *nroot = 0;
  NotOffered(ierr, herr, herr_len, "SATEdll");
}
void CV2PKdll(TrpInt*, double*, double*, double* cv2p, double* csat, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  SetNaN({cv2p, csat});
  NotOffered(ierr, herr, herr_len, "CV2PKdll");
}
void CSATKdll(TrpInt*, double*, TrpInt*, double*, double*, double* csat, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(csat, NaN);
  NotOffered(ierr, herr, herr_len, "CSATKdll");
}
void DPTSATKdll(TrpInt*, double*, TrpInt*, double*, double*, double* csat, double* dpdt, TrpInt* ierr, char* herr,
                TrpInt herr_len)
{
  SetNaN({csat, dpdt});
  NotOffered(ierr, herr, herr_len, "DPTSATKdll");
}
void TEFLSHdll(double*, double*, double*, TrpInt*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "TEFLSHdll");
}
void PEFLSHdll(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "PEFLSHdll");
}
void ESFLSHdll(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "ESFLSHdll");
}
void DEFLSHdll(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
               double*, double*, double*, double*, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  NotOffered(ierr, herr, herr_len, "DEFLSHdll");
}
void VIRBdll(double*, double*, double* b) { Put(b, NaN); }
void DBDTdll(double*, double*, double* dbt) { Put(dbt, NaN); }
void VIRCdll(double*, double*, double* c) { Put(c, NaN); }
void FGCTYdll(double*, double*, double*, double* f)
{
  for (int I = 0; I < REFPROP_NC_MAX && f; ++I)
    f[I] = NaN;
}
void SURTENdll(double*, double*, double*, double*, double*, double* sigma, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(sigma, NaN);
  NotOffered(ierr, herr, herr_len, "SURTENdll");
}
void DIELECdll(double*, double*, double*, double* de) { Put(de, NaN); }
void MELTTdll(double*, double*, double* p, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(p, NaN);
  NotOffered(ierr, herr, herr_len, "MELTTdll");
}
void MELTPdll(double*, double*, double* t, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(t, NaN);
  NotOffered(ierr, herr, herr_len, "MELTPdll");
}
void SUBLTdll(double*, double*, double* p, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(p, NaN);
  NotOffered(ierr, herr, herr_len, "SUBLTdll");
}
void SUBLPdll(double*, double*, double* t, TrpInt* ierr, char* herr, TrpInt herr_len)
{
  Put(t, NaN);
  NotOffered(ierr, herr, herr_len, "SUBLPdll");
}
void LIMITKdll(char*, TrpInt*, double*, double*, double*, double* tmin, double* tmax, double* Dmax, double* pmax,
               TrpInt* ierr, char* herr, TrpInt, TrpInt herr_len)
{
  SetNaN({tmin, tmax, Dmax, pmax});
  NotOffered(ierr, herr, herr_len, "LIMITKdll");
}
void CCRITdll(double*, double*, double*, double*, double* cs, double* cv2p, double* tau, TrpInt* ierr, char* herr,
              TrpInt herr_len)
{
  SetNaN({cs, cv2p, tau});
  NotOffered(ierr, herr, herr_len, "CCRITdll");
}
void FPVdll(double*, double*, double*, double*, double* f) { Put(f, NaN); }

}  // namespace trellisor
