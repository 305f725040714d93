// Stand-in for the closed ASEREP property library: exports the entry points of AserepApi.h and
// answers them from the fluid core. Built twice: with the ILK, version 4 and version 5 sets, and
// (ASEREP_STANDIN_ILK_ONLY) with the ILK set alone, as older releases of the library had it.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "refrigerant/AserepApi.h"
#include "refrigerant/standin/FluidCore.h"

// C linkage gives each entry point its plain, unmangled symbol, and default visibility keeps that
// symbol in the library's dynamic table even when the build hides symbols by default. Without
// either, a caller that looks the functions up by name would not find them.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

// Turns one entry of the ILK list in AserepApi.h into an exported declaration. The definitions
// further down repeat neither linkage nor visibility; they take both from this earlier
// declaration. A definition whose parameter list differs would count as a separate C++ overload
// with a mangled name, and the exported symbol would stay undefined.
#define STANDIN_DECLARE_ILK(Name, Params) STANDIN_EXPORT TAserepWordBool Name Params;
// The version 4 and version 5 lists pass a third argument, Field, which this expansion drops
// because a declaration needs only the name and the parameters.
#define STANDIN_DECLARE(Name, Field, Params) STANDIN_EXPORT TAserepResult Name Params;

namespace trellisor {
// Must stand before the definitions, since they inherit their linkage from here. The enclosing
// namespace does not show in the exported symbols, because C linkage leaves it out of the name.
ASEREP_ILK_ENTRY_POINTS(STANDIN_DECLARE_ILK)
#ifndef ASEREP_STANDIN_ILK_ONLY
ASEREP_VERSION4_ENTRY_POINTS(STANDIN_DECLARE)
ASEREP_VERSION5_ENTRY_POINTS(STANDIN_DECLARE)
#endif

namespace {

// Success is zero throughout, also for the functions that return TAserepWordBool, so a result must
// be compared with zero and not read as true for success.
constexpr int16_t Ok = 0;
constexpr int16_t Failed = 1;

#if defined(ASEREP_STANDIN_OLD_RELEASE)
// Tested before ASEREP_STANDIN_ILK_ONLY, so a build that defines both symbols reports this text.
// The symbol changes nothing but the text here; which entry points exist depends on
// ASEREP_STANDIN_ILK_ONLY.
const char* const RevisionText = "Trellisor stand-in, ILK interface of release 3.5.0 - build 1";
#elif defined(ASEREP_STANDIN_ILK_ONLY)
const char* const RevisionText = "Trellisor stand-in 2.4.1 - ILK interface only";
#else
const char* const RevisionText = "Trellisor stand-in 5.1.0 - ILK, version 4 and version 5 interfaces";
#endif

// The folder "AserepFluids" beside this library, until the caller names another.
std::string DefaultFluidFolder()
{
  // dladdr finds the loaded object that contains a given address. Passing the address of this very
  // function yields the path of this library and not that of the program which loaded it. A zero
  // return means no object matched, and the folder is then taken relative to the working
  // directory.
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&DefaultFluidFolder), &Info) == 0 || !Info.dli_fname)
    return "AserepFluids/";
  std::string Path = Info.dli_fname;
  const size_t Slash = Path.rfind('/');
  // The + 1 keeps the slash: for "/opt/x/lib.so" the last slash is at index 6, substr(0, 7) gives
  // "/opt/x/" and the result is "/opt/x/AserepFluids/". A path without a slash gives the relative
  // "AserepFluids/".
  return (Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1)) + "AserepFluids/";
}

// Ties the default folder to the construction of the cache, so no lookup can reach the cache
// before a folder has been set.
struct TCacheHolder
{
  TStandinFluidCache Cache;
  TCacheHolder() { Cache.SetFolder(DefaultFluidFolder()); }
};

// The one cache behind all entry points, built at the first call. If that first call comes from
// ILK_Set_Fluids, the default folder is set first and then replaced by the caller's, so the
// caller's choice stands.
TStandinFluidCache& Cache()
{
  static TCacheHolder Holder;
  return Holder.Cache;
}

// Null stands for "no such fluid" and makes the callers fail. They use the pointer within a single
// call and do not keep it, so a later change of folder leaves no old pointer behind in this code.
const TStandinFluid* Find(const char* Refrigerant)
{
  // A null name has to be caught before the lookup is called with it.
  if (!Refrigerant)
    return nullptr;
  return Cache().FindAgain(Refrigerant);
}

// The usual way out for a single number. The caller's variable is written only when the
// computation succeeded and the value is finite, so after a failure it still holds what the caller
// put there. A NaN or an infinity from the fluid core counts as a failure even if the core
// reported success.
int16_t Put(double* Out, bool Success, double Value)
{
  if (!Out || !Success || !std::isfinite(Value))
    return Failed;
  *Out = Value;
  return Ok;
}

// One result from the fluid; Fn(fluid, value) answers whether it has one.
template <class Fn>
int16_t Answer(const char* Refrigerant, double* Out, Fn Compute)
{
  // An unknown fluid ends the call before Compute runs. A null Out is noticed only afterwards, in
  // Put, so Compute must not rely on the output being there.
  const TStandinFluid* F = Find(Refrigerant);
  if (!F)
    return Failed;
  // Compute works on this local, so a value it leaves behind when it fails never reaches the
  // caller.
  double Value = 0;
  const bool Success = Compute(*F, Value);
  return Put(Out, Success, Value);
}

// Two results (T and V) from an equilibrium or single-phase state.
template <class Fn>
int16_t AnswerTV(const char* Refrigerant, double* T, double* V, Fn Compute)
{
  // Checks everything before writing anything, so the caller gets both numbers or neither. Only
  // S.T and S.V are read, which lets Compute be a solver that fills just these two, as the
  // single-phase functions do.
  const TStandinFluid* F = Find(Refrigerant);
  TStandinState S;
  if (!F || !T || !V || !Compute(*F, S) || !std::isfinite(S.T) || !std::isfinite(S.V))
    return Failed;
  *T = S.T;
  *V = S.V;
  return Ok;
}

// Selects which property Homogeneous hands back. Temperature and volume are missing because they
// are the inputs of that evaluation.
enum class TProp
{
  P,
  H,
  S,
  Cp,
  Cv,
  Kappa,
  Sound
};

// Evaluates one property at a given temperature and volume. It makes no phase check of its own: a
// caller that must refuse two-phase states has to test for them first, as AnyPhaseProp does.
bool Homogeneous(const TStandinFluid& F, double T, double V, TProp Kind, double& Out)
{
  // Pressure has its own call and does not need the full property set. Its value is not tested for
  // finiteness here; Put does that.
  if (Kind == TProp::P)
    return F.PressureTV(T, V, Out);
  TStandinProps Pr;
  if (!F.PropsTV(T, V, Pr))
    return false;
  // TProp::P has already returned above, so its case is not reached. With no default branch a
  // compiler can warn when a new TProp value has no case here.
  switch (Kind) {
    case TProp::P: Out = Pr.P; break;
    case TProp::H: Out = Pr.H; break;
    case TProp::S: Out = Pr.S; break;
    case TProp::Cp: Out = Pr.Cp; break;
    case TProp::Cv: Out = Pr.Cv; break;
    case TProp::Kappa: Out = Pr.Kappa; break;
    case TProp::Sound: Out = Pr.SoundSpeed; break;
  }
  // Out may already hold a non-finite number when this answers false, so callers must look at the
  // return value before using it.
  return std::isfinite(Out);
}

// Saturated liquid at its bubble point (Quality 0) or saturated vapour at its dew point (1).
bool Saturated(const TStandinFluid& F, double T, double Quality, TStandinState& S) { return F.StateTX(T, Quality, S); }

// Enthalpy and entropy as the saturated state has them; the other properties at its volume.
bool SaturatedProp(const TStandinFluid& F, double T, double Quality, TProp Kind, double& Out)
{
  // Quality must be 0 or 1. At these ends the state is a single phase, so its volume can be given
  // to Homogeneous below; a quality in between would give the volume of a mixture of liquid and
  // vapour.
  TStandinState S;
  if (!Saturated(F, T, Quality, S))
    return false;
  if (Kind == TProp::H || Kind == TProp::S) {
    Out = Kind == TProp::H ? S.H : S.S;
    return true;
  }
  return Homogeneous(F, T, S.V, Kind, Out);
}

// Pressure is not an input of the property evaluation, so the vapour volume at (T, P) is solved
// first and the property is then taken at (T, V).
bool VapourProp(const TStandinFluid& F, double T, double P, TProp Kind, double& Out)
{
  // Left without a value on purpose of order: the && below reads it only after VolumeTP has
  // reported success.
  double V;
  return F.VolumeTP(T, P, TStandinRoot::Vapour, V) && Homogeneous(F, T, V, Kind, Out);
}

}  // namespace

// --- ILK set -----------------------------------------------------------------------------------

TAserepWordBool ILK_Set_Fluids(const char* FluidPath)
{
  // A null path is refused and the current folder stays in force. Ok says only that the path was
  // handed on, not that fluids were found there.
  if (!FluidPath)
    return Failed;
  Cache().SetFolder(FluidPath);
  return Ok;
}

// Text is input and output at once, so the caller must set *Text before the call: to a buffer that
// is to be filled, or to null to receive a pointer to the constant text. That text belongs to the
// library and must be neither changed nor freed.
TAserepWordBool ILK_Revision(char** Text)
{
  if (!Text)
    return Failed;
#ifdef ASEREP_STANDIN_NULL_REVISION
  // Some releases answered without any text: the pointer stays as the caller set it.
  return Ok;
#endif
  // strncpy adds no terminator when the text fills the count, hence the explicit last character.
  // It also pads a shorter text with zeros up to the count, so the whole buffer is written and
  // must really have that size.
  if (*Text) {
    // The caller's buffer holds ASEREP_REVISION_BUFFER characters.
    std::strncpy(*Text, RevisionText, ASEREP_REVISION_BUFFER - 1);
    (*Text)[ASEREP_REVISION_BUFFER - 1] = '\0';
  } else {
    *Text = const_cast<char*>(RevisionText);
  }
  return Ok;
}

// Constants of the fluid need no state to be solved, so the lambda always answers true. What can
// still fail is an unknown name, a null output or a value that is not finite.
TAserepWordBool ILK_Molmas(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.MolarMass();
    return true;
  });
}
TAserepWordBool ILK_tfreez(const char* R, double* V)
{
  // Does not go through Answer, because the ordinary build writes the value even when it reports
  // failure. With a triple point of 0, *V becomes 0 and the result is Failed; under
  // ASEREP_STANDIN_QUIET_TFREEZ the result is also Failed but *V keeps the caller's number.
  const TStandinFluid* F = Find(R);
  if (!F || !V)
    return Failed;
#ifdef ASEREP_STANDIN_QUIET_TFREEZ
  // Releases that keep to "write only on success" here too leave the caller's value as it was.
  return Put(V, F->TTriple() > 0, F->TTriple());
#endif
  // Blends carry no triple point: answer "unknown" as the older library releases did.
  *V = F->TTriple();
  // The comparison is also false for NaN, so that too is reported as Failed.
  return *V > 0 ? Ok : Failed;
}
TAserepWordBool ILK_tc(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.TCrit();
    return true;
  });
}
TAserepWordBool ILK_pc(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.PCrit();
    return true;
  });
}
TAserepWordBool ILK_vc(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.VCrit();
    return true;
  });
}
// Bubble and dew pressure are asked for separately because they differ for a zeotropic blend at
// the same temperature; for a pure fluid they coincide.
TAserepWordBool ILK_p_B(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.BubbleP(T, X); });
}
TAserepWordBool ILK_p_D(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.DewP(T, X); });
}
TAserepWordBool ILK_t_B(const char* R, double P, double* V)
{
  return Answer(R, V, [P](const TStandinFluid& F, double& X) { return F.BubbleT(P, X); });
}
TAserepWordBool ILK_t_D(const char* R, double P, double* V)
{
  return Answer(R, V, [P](const TStandinFluid& F, double& X) { return F.DewT(P, X); });
}
// Takes no pressure: the volume is that of the liquid at its bubble point. For liquid under a
// higher pressure, v_L_Tp solves the volume at (T, P).
TAserepWordBool ILK_V_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) {
    TStandinState S;
    if (!Saturated(F, T, 0, S))
      return false;
    X = S.V;
    return true;
  });
}
// An equation of state can have several volumes at one temperature and pressure; the root argument
// asks for the one on the vapour side.
TAserepWordBool ILK_V_V(const char* R, double T, double P, double* V)
{
  return Answer(R, V, [T, P](const TStandinFluid& F, double& X) { return F.VolumeTP(T, P, TStandinRoot::Vapour, X); });
}
TAserepWordBool ILK_h_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedProp(F, T, 0, TProp::H, X); });
}
TAserepWordBool ILK_s_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedProp(F, T, 0, TProp::S, X); });
}

// Each use defines a complete entry point. Kind is pasted into the lambda as written, and all of
// these share the route through VapourProp, so a change there affects the six functions below.
#define STANDIN_ILK_VAPOUR_TP(Name, Kind)                                                                    \
  TAserepWordBool Name(const char* R, double T, double P, double* V)                                         \
  {                                                                                                          \
    return Answer(R, V, [T, P](const TStandinFluid& F, double& X) { return VapourProp(F, T, P, Kind, X); }); \
  }
STANDIN_ILK_VAPOUR_TP(ILK_h_V, TProp::H)
STANDIN_ILK_VAPOUR_TP(ILK_s_V, TProp::S)
STANDIN_ILK_VAPOUR_TP(ILK_cv, TProp::Cv)
STANDIN_ILK_VAPOUR_TP(ILK_cp, TProp::Cp)
STANDIN_ILK_VAPOUR_TP(ILK_Kappa, TProp::Kappa)
STANDIN_ILK_VAPOUR_TP(ILK_VS, TProp::Sound)

TAserepWordBool ILK_F_Entha(const char* R, double P, double H, double* V)
{
  // Solves the complete state from pressure and enthalpy and hands back only its temperature.
  // ILK_Tvph makes the same solve and returns the volume as well.
  return Answer(R, V, [P, H](const TStandinFluid& F, double& X) {
    TStandinState S;
    if (!F.StatePH(P, H, S))
      return false;
    X = S.T;
    return true;
  });
}
TAserepWordBool ILK_F_Entro(const char* R, double P, double Sv, double* V)
{
  // The entropy argument is called Sv because S is the state in these lambdas.
  return Answer(R, V, [P, Sv](const TStandinFluid& F, double& X) {
    TStandinState S;
    if (!F.StatePS(P, Sv, S))
      return false;
    X = S.T;
    return true;
  });
}
TAserepWordBool ILK_Visc_V(const char* R, double T, double P, double* V)
{
  // The viscosity call takes temperature and volume, so the pressure is first turned into the
  // vapour volume. Vol is read only if that step succeeded.
  return Answer(R, V, [T, P](const TStandinFluid& F, double& X) {
    double Vol;
    return F.VolumeTP(T, P, TStandinRoot::Vapour, Vol) && F.Viscosity(T, Vol, X);
  });
}
// Depends on temperature alone. The version 4 function visc_L_Tv takes another route, with the
// volume as input, so the two need not agree for compressed liquid.
TAserepWordBool ILK_Visc_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.LiquidViscosity(T, X); });
}

// Like the vapour macro above but with the volume given, so there is no root to choose and no
// solve that could fail beforehand. The caller's volume is used as it is.
#define STANDIN_ILK_TV(Name, Kind)                                                                                \
  TAserepWordBool Name(const char* R, double T, double Vol, double* V)                                            \
  {                                                                                                               \
    return Answer(R, V, [T, Vol](const TStandinFluid& F, double& X) { return Homogeneous(F, T, Vol, Kind, X); }); \
  }
STANDIN_ILK_TV(ILK_h_V_v, TProp::H)
STANDIN_ILK_TV(ILK_s_V_v, TProp::S)
STANDIN_ILK_TV(ILK_cv_v, TProp::Cv)
STANDIN_ILK_TV(ILK_cp_v, TProp::Cp)
STANDIN_ILK_TV(ILK_Kappa_v, TProp::Kappa)
STANDIN_ILK_TV(ILK_p_V_v, TProp::P)
STANDIN_ILK_TV(ILK_VS_V_v, TProp::Sound)

TAserepWordBool ILK_Get_Mixture(const char* R, double* Component)
{
  // Hands out the mass fractions held in the fluid's data. The output must have room for
  // ASEREP_COMP_ARRAY numbers, since the full length is written whatever the number of components.
  const TStandinFluid* F = Find(R);
  if (!F || !Component)
    return Failed;
  const std::vector<double>& W = F->Data().MassFractions;
  // A fluid with more components than the array holds is refused as a whole, before anything is
  // written, since a shortened list would no longer add up to the full mixture.
  if (W.size() > ASEREP_COMP_ARRAY)
    return Failed;
  // Unused places are set to zero: fractions 0.5 and 0.5 fill the first two elements, and the rest
  // become 0 in place of whatever the caller had there.
  for (size_t I = 0; I < ASEREP_COMP_ARRAY; ++I)
    Component[I] = I < W.size() ? W[I] : 0;
  return Ok;
}
TAserepWordBool ILK_Mixture(const char*, char**, double*)
{
  return Failed;  // making new mixtures at run time is not offered by the stand-in
}
TAserepWordBool ILK_T_V_v(const char* R, double P, double Vol, double* V)
{
  // TemperatureVY takes the volume first, then a letter naming the second known quantity, then its
  // value. The entry point takes pressure first, so the order is turned round here. Elsewhere the
  // letters 'H' and 'S' are used in the same way.
  return Answer(R, V, [P, Vol](const TStandinFluid& F, double& X) { return F.TemperatureVY(Vol, 'P', P, X); });
}
TAserepWordBool ILK_cp_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedProp(F, T, 0, TProp::Cp, X); });
}
TAserepWordBool ILK_lambda_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.LiquidConductivity(T, X); });
}
TAserepWordBool ILK_lambda_V(const char* R, double T, double P, double* V)
{
  return Answer(R, V, [T, P](const TStandinFluid& F, double& X) {
    double Vol;
    return F.VolumeTP(T, P, TStandinRoot::Vapour, Vol) && F.Conductivity(T, Vol, X);
  });
}
// Surface tension is a function of temperature only. The version 4 and version 5 surface tension
// functions all forward to this one.
TAserepWordBool ILK_sigma_L(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.SurfaceTension(T, X); });
}
TAserepWordBool ILK_Visc_V_v(const char* R, double T, double Vol, double* V)
{
  return Answer(R, V, [T, Vol](const TStandinFluid& F, double& X) { return F.Viscosity(T, Vol, X); });
}
TAserepWordBool ILK_lambda_V_v(const char* R, double T, double Vol, double* V)
{
  return Answer(R, V, [T, Vol](const TStandinFluid& F, double& X) { return F.Conductivity(T, Vol, X); });
}
// Both outputs are required: AnswerTV fails if either pointer is null, even when the caller wants
// only one of the numbers.
TAserepWordBool ILK_Tvph(const char* R, double P, double H, double* T, double* V)
{
  return AnswerTV(R, T, V, [P, H](const TStandinFluid& F, TStandinState& S) { return F.StatePH(P, H, S); });
}
TAserepWordBool ILK_Tvps(const char* R, double P, double Sv, double* T, double* V)
{
  return AnswerTV(R, T, V, [P, Sv](const TStandinFluid& F, TStandinState& S) { return F.StatePS(P, Sv, S); });
}
// Answers Ok for whatever name it gets, null included, without looking the fluid up; it cannot
// serve as a test that a fluid exists.
TAserepWordBool ILK_RefVersion(const char*) { return Ok; }

#ifndef ASEREP_STANDIN_ILK_ONLY

// --- version 4 set -----------------------------------------------------------------------------

namespace {

// The shared way of returning text in the version 4 set. A null buffer is passed over silently,
// which lets callers use it without a check of their own.
void CopyText(char* Output, const std::string& Text)
{
  if (!Output)
    return;
  // One character is kept back for the terminator, and longer text is cut without notice. For
  // "abc" N is 3 and four bytes are written; unlike strncpy in ILK_Revision, the rest of the
  // buffer is left alone.
  const size_t N = std::min(Text.size(), static_cast<size_t>(ASEREP_TEXT_BUFFER - 1));
  std::memcpy(Output, Text.data(), N);
  Output[N] = '\0';
}

// Unlike the numeric results, the output is written on failure too: an unknown fluid gives an
// empty text and Failed. A known fluid without this key gives an empty text and Ok, so an empty
// text alone does not show an error.
int16_t FluidText(const char* R, char* Output, const char* Key)
{
  const TStandinFluid* F = Find(R);
  if (!F || !Output) {
    CopyText(Output, std::string());
    return Failed;
  }
  const auto It = F->Data().Texts.find(Key);
  CopyText(Output, It == F->Data().Texts.end() ? std::string() : It->second);
  return Ok;
}

// Solves the dew point first, since the transport calls need the volume of the saturated vapour.
// The flag picks viscosity when true and conductivity when false.
bool SaturatedGasTransport(const TStandinFluid& F, double T, bool Viscosity, double& Out)
{
  TStandinState S;
  if (!Saturated(F, T, 1, S))
    return false;
  return Viscosity ? F.Viscosity(T, S.V, Out) : F.Conductivity(T, S.V, Out);
}

}  // namespace

// Answers Ok even for a null buffer, because CopyText ignores it.
TAserepResult library_info(char* Output)
{
  CopyText(Output, "Trellisor stand-in property library: multiparameter equations of state with published transport "
                   "correlations");
  return Ok;
}
// The number also appears in RevisionText, which is a separate literal; both have to change
// together to stay consistent.
TAserepResult library_version(char* Output)
{
  CopyText(Output, "5.1.0");
  return Ok;
}
// The last argument is the key in the fluid's text table and must match it letter for letter. A
// mistyped key would not fail but return an empty text with Ok.
TAserepResult fluid_file_author(const char* R, char* O) { return FluidText(R, O, "author"); }
TAserepResult fluid_file_date(const char* R, char* O) { return FluidText(R, O, "date"); }
TAserepResult fluid_file_gui_version(const char* R, char* O) { return FluidText(R, O, "gui_version"); }
TAserepResult fluid_file_data_source_eos(const char* R, char* O) { return FluidText(R, O, "data_source_eos"); }
TAserepResult fluid_file_data_version_eos(const char* R, char* O) { return FluidText(R, O, "data_version_eos"); }
TAserepResult fluid_file_data_source_trs(const char* R, char* O) { return FluidText(R, O, "data_source_trs"); }
TAserepResult fluid_file_data_version_trs(const char* R, char* O) { return FluidText(R, O, "data_version_trs"); }
TAserepResult fluid_file_fluid_name(const char* R, char* O) { return FluidText(R, O, "fluid_name"); }
TAserepResult fluid_file_description(const char* R, char* O) { return FluidText(R, O, "description"); }

// PropertyType is accepted for the sake of the interface and has no influence on the answer.
TAserepResult fluid_equation_type(const char* R, int32_t PhaseID, int32_t PropertyType, int32_t* EquationType)
{
  const TStandinFluid* F = Find(R);
  if (!F || !EquationType)
    return Failed;
  // Every region and property comes from the one equation of state (3); a fluid file may name
  // another kind per phase with "equation_type_<phase>".
  int32_t Kind = 3;
  // The phase number becomes part of the key: PhaseID 2 looks for "equation_type_2". Phase numbers
  // are not checked for range; one without an entry simply gets the default 3.
  const auto It = F->Data().Texts.find("equation_type_" + std::to_string(PhaseID));
  if (It != F->Data().Texts.end()) {
    try {
      // stoi throws when the text does not begin with a number or the number does not fit an int.
      // The exception is caught here because callers reach this function through a C interface and
      // cannot be expected to handle it. *EquationType is still unwritten then.
      Kind = std::stoi(It->second);
    } catch (const std::exception&) {
      return Failed;
    }
  }
  (void)PropertyType;
  *EquationType = Kind;
  return Ok;
}

// Works on the same cache as ILK_Set_Fluids, so a path set through either name holds for all three
// sets of functions.
TAserepResult set_fluid_path(const char* Path) { return ILK_Set_Fluids(Path); }

// There is one lower temperature limit per fluid, so Tmin_liq and Tmin forward here and the three
// give the same number.
TAserepResult Tmin_dew(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.TLow();
    return true;
  });
}
TAserepResult Tmin_liq(const char* R, double* V) { return Tmin_dew(R, V); }
TAserepResult Tmin(const char* R, double* V) { return Tmin_dew(R, V); }
TAserepResult Tmax(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.THigh();
    return true;
  });
}
// LowestPressure reports whether it has a result, so this can fail for a fluid that is known,
// whereas pmax just reads a limit.
TAserepResult pmin(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) { return F.LowestPressure(X); });
}
TAserepResult pmax(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) {
    X = F.PHigh();
    return true;
  });
}
TAserepResult vmin(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) { return F.LowestVolume(X); });
}
TAserepResult vmax(const char* R, double* V)
{
  return Answer(R, V, [](const TStandinFluid& F, double& X) { return F.HighestVolume(X); });
}
// From here on many version 4 functions only forward to their ILK counterparts. Values and failure
// rules are therefore the same under both names, and a change to an ILK function changes these as
// well.
TAserepResult m_mass(const char* R, double* V) { return ILK_Molmas(R, V); }
TAserepResult T_crit(const char* R, double* V) { return ILK_tc(R, V); }
TAserepResult p_crit(const char* R, double* V) { return ILK_pc(R, V); }
TAserepResult v_crit(const char* R, double* V) { return ILK_vc(R, V); }

TAserepResult v_B_T(const char* R, double T, double* V) { return ILK_V_L(R, T, V); }
TAserepResult v_D_T(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) {
    TStandinState S;
    if (!Saturated(F, T, 1, S))
      return false;
    X = S.V;
    return true;
  });
}
TAserepResult p_B_T(const char* R, double T, double* V) { return ILK_p_B(R, T, V); }
TAserepResult p_D_T(const char* R, double T, double* V) { return ILK_p_D(R, T, V); }

// Quality is 0 for the liquid side and 1 for the vapour side; SaturatedProp relies on it being one
// of the two.
#define STANDIN_SATURATED(Name, Quality, Kind)                                                                     \
  TAserepResult Name(const char* R, double T, double* V)                                                           \
  {                                                                                                                \
    return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedProp(F, T, Quality, Kind, X); }); \
  }
// Evaluates at the critical volume whatever the temperature. No saturated state is solved, so
// these functions do not depend on one existing, as the saturated ones do; it does not exist above
// the critical temperature.
#define STANDIN_CRITICAL_ISOCHORE(Name, Kind)                                                                      \
  TAserepResult Name(const char* R, double T, double* V)                                                           \
  {                                                                                                                \
    return Answer(R, V, [T](const TStandinFluid& F, double& X) { return Homogeneous(F, T, F.VCrit(), Kind, X); }); \
  }
STANDIN_CRITICAL_ISOCHORE(p_C_T, TProp::P)
STANDIN_SATURATED(h_B_T, 0, TProp::H)
STANDIN_SATURATED(h_D_T, 1, TProp::H)
STANDIN_CRITICAL_ISOCHORE(h_C_T, TProp::H)
STANDIN_SATURATED(s_B_T, 0, TProp::S)
STANDIN_SATURATED(s_D_T, 1, TProp::S)
STANDIN_CRITICAL_ISOCHORE(s_C_T, TProp::S)
STANDIN_SATURATED(cp_B_T, 0, TProp::Cp)
STANDIN_SATURATED(cp_D_T, 1, TProp::Cp)
STANDIN_CRITICAL_ISOCHORE(cp_C_T, TProp::Cp)
STANDIN_SATURATED(cv_B_T, 0, TProp::Cv)
STANDIN_SATURATED(cv_D_T, 1, TProp::Cv)
STANDIN_CRITICAL_ISOCHORE(cv_C_T, TProp::Cv)
STANDIN_SATURATED(ka_B_T, 0, TProp::Kappa)
STANDIN_SATURATED(ka_D_T, 1, TProp::Kappa)
STANDIN_CRITICAL_ISOCHORE(ka_C_T, TProp::Kappa)
STANDIN_SATURATED(sn_B_T, 0, TProp::Sound)
STANDIN_SATURATED(sn_D_T, 1, TProp::Sound)
STANDIN_CRITICAL_ISOCHORE(sn_C_T, TProp::Sound)

TAserepResult visc_B_T(const char* R, double T, double* V) { return ILK_Visc_L(R, T, V); }
// Goes through the volume of the saturated vapour, while the liquid counterpart visc_B_T uses a
// function of temperature alone.
TAserepResult visc_D_T(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedGasTransport(F, T, true, X); });
}
TAserepResult visc_C_T(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.Viscosity(T, F.VCrit(), X); });
}
TAserepResult cond_B_T(const char* R, double T, double* V) { return ILK_lambda_L(R, T, V); }
TAserepResult cond_D_T(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return SaturatedGasTransport(F, T, false, X); });
}
TAserepResult cond_C_T(const char* R, double T, double* V)
{
  return Answer(R, V, [T](const TStandinFluid& F, double& X) { return F.Conductivity(T, F.VCrit(), X); });
}
// The liquid, vapour and critical forms give the same number at the same temperature, since
// nothing but the temperature enters.
TAserepResult surf_B_T(const char* R, double T, double* V) { return ILK_sigma_L(R, T, V); }
TAserepResult surf_D_T(const char* R, double T, double* V) { return ILK_sigma_L(R, T, V); }
TAserepResult surf_C_T(const char* R, double T, double* V) { return ILK_sigma_L(R, T, V); }

// Serves both the vapour and the liquid functions below. The volume itself decides where on the
// equation of state the point lies, so no root is passed.
#define STANDIN_TV(Name, Kind)                                                                                    \
  TAserepResult Name(const char* R, double T, double Vol, double* V)                                              \
  {                                                                                                               \
    return Answer(R, V, [T, Vol](const TStandinFluid& F, double& X) { return Homogeneous(F, T, Vol, Kind, X); }); \
  }
STANDIN_TV(p_V_Tv, TProp::P)
STANDIN_TV(h_V_Tv, TProp::H)
STANDIN_TV(s_V_Tv, TProp::S)
STANDIN_TV(cp_V_Tv, TProp::Cp)
STANDIN_TV(cv_V_Tv, TProp::Cv)
STANDIN_TV(ka_V_Tv, TProp::Kappa)
STANDIN_TV(sn_V_Tv, TProp::Sound)
TAserepResult visc_V_Tv(const char* R, double T, double Vol, double* V) { return ILK_Visc_V_v(R, T, Vol, V); }
TAserepResult cond_V_Tv(const char* R, double T, double Vol, double* V) { return ILK_lambda_V_v(R, T, Vol, V); }
// The volume is part of the signature but is left unnamed and unused.
TAserepResult surf_V_Tv(const char* R, double T, double, double* V) { return ILK_sigma_L(R, T, V); }
// Same expansion as the vapour group: p_L_Tv and p_V_Tv return the same pressure for the same
// temperature and volume. Nothing checks here that the volume belongs to a liquid.
STANDIN_TV(p_L_Tv, TProp::P)
STANDIN_TV(h_L_Tv, TProp::H)
STANDIN_TV(s_L_Tv, TProp::S)
STANDIN_TV(cp_L_Tv, TProp::Cp)
STANDIN_TV(cv_L_Tv, TProp::Cv)
STANDIN_TV(ka_L_Tv, TProp::Kappa)
STANDIN_TV(sn_L_Tv, TProp::Sound)
// The correlations take the liquid's own density, so the liquid's transport follows its pressure.
TAserepResult visc_L_Tv(const char* R, double T, double Vol, double* V) { return ILK_Visc_V_v(R, T, Vol, V); }
TAserepResult cond_L_Tv(const char* R, double T, double Vol, double* V) { return ILK_lambda_V_v(R, T, Vol, V); }
TAserepResult surf_L_Tv(const char* R, double T, double, double* V) { return ILK_sigma_L(R, T, V); }

TAserepResult T_B_p(const char* R, double P, double* V) { return ILK_t_B(R, P, V); }
TAserepResult T_D_p(const char* R, double P, double* V) { return ILK_t_D(R, P, V); }
TAserepResult T_C_p(const char* R, double P, double* V)
{
  // Follows the critical isochore to the temperature at which it has the pressure P, the reverse
  // of p_C_T.
  return Answer(R, V, [P](const TStandinFluid& F, double& X) { return F.TemperatureVY(F.VCrit(), 'P', P, X); });
}
TAserepResult T_V_pv(const char* R, double P, double Vol, double* V) { return ILK_T_V_v(R, P, Vol, V); }
TAserepResult T_L_pv(const char* R, double P, double Vol, double* V) { return ILK_T_V_v(R, P, Vol, V); }
TAserepResult v_V_Tp(const char* R, double T, double P, double* V) { return ILK_V_V(R, T, P, V); }
// Differs from v_V_Tp only in the root asked for. At a pressure where both a liquid and a vapour
// volume exist, the two functions give different answers.
TAserepResult v_L_Tp(const char* R, double T, double P, double* V)
{
  return Answer(R, V, [T, P](const TStandinFluid& F, double& X) { return F.VolumeTP(T, P, TStandinRoot::Liquid, X); });
}

// First and Second set the order of the exported parameters, while PArg and YArg pick them by name
// for the solver, which wants pressure first. Tv_V_hp(R, H, P) thus becomes SinglePhasePY(P, 'H',
// H, ...). Swapping First and Second would compile without complaint and exchange the caller's
// numbers, as both are doubles.
#define STANDIN_SINGLE_PY(Name, First, Second, PArg, Kind, YArg, Root)                 \
  TAserepResult Name(const char* R, double First, double Second, double* T, double* V) \
  {                                                                                    \
    return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) {           \
      return F.SinglePhasePY(PArg, Kind, YArg, Root, S.T, S.V);                        \
    });                                                                                \
  }
STANDIN_SINGLE_PY(Tv_V_ps, P, Sv, P, 'S', Sv, TStandinRoot::Vapour)
STANDIN_SINGLE_PY(Tv_V_hp, H, P, P, 'H', H, TStandinRoot::Vapour)
STANDIN_SINGLE_PY(Tv_L_ps, P, Sv, P, 'S', Sv, TStandinRoot::Liquid)
STANDIN_SINGLE_PY(Tv_L_hp, H, P, P, 'H', H, TStandinRoot::Liquid)
TAserepResult Tv_V_hs(const char* R, double H, double Sv, double* T, double* V)
{
  // The solver writes straight into S.T and S.V; the rest of the state stays unset by it, and
  // AnswerTV does not read the rest.
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) {
    return F.SinglePhaseHS(H, Sv, TStandinRoot::Vapour, S.T, S.V);
  });
}
TAserepResult Tv_L_hs(const char* R, double H, double Sv, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) {
    return F.SinglePhaseHS(H, Sv, TStandinRoot::Liquid, S.T, S.V);
  });
}

// --- version 5 set -----------------------------------------------------------------------------

namespace {

// Phase codes of the version 5 phase functions: 1 liquid, 2 gas above the critical temperature,
// 3 superheated vapour, 4 two-phase, 5 and 6 above the critical pressure on the gas-like and on the
// liquid-like side.
int16_t PhaseCode(const TStandinFluid& F, const TStandinState& S)
{
  // Above the critical pressure the volume decides: with a critical volume of 0.002, a volume of
  // 0.003 gives 5 and exactly 0.002 gives 6. Only Vapour leaves the switch with break, as its code
  // still depends on the temperature.
  switch (S.Phase) {
    case TStandinPhase::Liquid: return 1;
    case TStandinPhase::TwoPhase: return 4;
    case TStandinPhase::Supercritical: return S.V > F.VCrit() ? 5 : 6;
    case TStandinPhase::Vapour: break;
  }
  // Exactly the critical temperature already counts as gas, code 2.
  return S.T >= F.TCrit() ? 2 : 3;
}

template <class Fn>
int16_t AnswerPhase(const char* R, int16_t* Phase, Fn Compute)
{
  // Has its own exit and does not use Put, because the output is an integer code. Compute must
  // fill Phase, and also V and T, since PhaseCode consults them for supercritical and vapour
  // states.
  const TStandinFluid* F = Find(R);
  TStandinState S;
  if (!F || !Phase || !Compute(*F, S))
    return Failed;
  *Phase = PhaseCode(*F, S);
  return Ok;
}

template <class Fn>
int16_t AnswerState(const char* R, double* V, char Kind, Fn Compute)
{
  // Capturing by reference is sound because Answer runs this lambda before it returns, while
  // Compute and Kind still exist.
  return Answer(R, V, [&](const TStandinFluid& F, double& X) {
    TStandinState S;
    if (!Compute(F, S))
      return false;
    switch (Kind) {
      case 'T': X = S.T; break;
      case 'P': X = S.P; break;
      case 'V': X = S.V; break;
      case 'H': X = S.H; break;
      case 'S': X = S.S; break;
      // The letter 'X', the vapour quality, has no case of its own and ends here. A new letter
      // therefore needs a case above, or it would return the quality too.
      default: X = S.X; break;
    }
    return true;
  });
}

// Caloric and transport properties of a single-phase equilibrium state at (T, V); none in the
// two-phase region.
bool AnyPhaseProp(const TStandinFluid& F, double T, double V, TProp Kind, double& Out)
{
  // The state is solved only to learn the phase; the property then comes from T and V directly.
  // The order of the && matters, as S.Phase means something only after StateTV has succeeded. In a
  // two-phase mixture, quantities such as cp have no single-phase meaning, so the answer is a
  // failure.
  TStandinState S;
  return F.StateTV(T, V, S) && S.Phase != TStandinPhase::TwoPhase && Homogeneous(F, T, V, Kind, Out);
}
bool AnyPhaseTransport(const TStandinFluid& F, double T, double V, bool Viscosity, double& Out)
{
  TStandinState S;
  // The same rule as in AnyPhaseProp, so viscosity and conductivity fail for exactly the states
  // for which cp and cv are refused.
  if (!F.StateTV(T, V, S) || S.Phase == TStandinPhase::TwoPhase)
    return false;
  return Viscosity ? F.Viscosity(T, V, Out) : F.Conductivity(T, V, Out);
}

}  // namespace

// StateTV settles the phase first, so two-phase points are answered with values of the equilibrium
// mixture. STANDIN_TV, by contrast, evaluates the given volume directly with no phase decision in
// between.
#define STANDIN_STATE_TV(Name, Kind)                                                                                \
  TAserepResult Name(const char* R, double T, double Vol, double* V)                                                \
  {                                                                                                                 \
    return AnswerState(R, V, Kind, [=](const TStandinFluid& F, TStandinState& S) { return F.StateTV(T, Vol, S); }); \
  }
// Kind here is a letter for AnswerState and not a TProp value.
STANDIN_STATE_TV(p_TP_Tv, 'P')
STANDIN_STATE_TV(h_TP_Tv, 'H')
STANDIN_STATE_TV(s_TP_Tv, 'S')
STANDIN_STATE_TV(x_TP_Tv, 'X')

#define STANDIN_SAT_T(Name, Member, Quality)                                                                          \
  TAserepResult Name(const char* R, double Y, double* V)                                                              \
  {                                                                                                                   \
    return AnswerState(R, V, 'T', [=](const TStandinFluid& F, TStandinState& S) { return F.Member(Y, Quality, S); }); \
  }
STANDIN_SAT_T(T_B_v, StateVX, 0)
STANDIN_SAT_T(T_D_v, StateVX, 1)
STANDIN_SAT_T(T_B_h, StateHX, 0)
STANDIN_SAT_T(T_D_h, StateHX, 1)
TAserepResult T_C_h(const char* R, double H, double* V)
{
  return Answer(R, V, [H](const TStandinFluid& F, double& X) { return F.TemperatureVY(F.VCrit(), 'H', H, X); });
}
// The second macro argument is pasted as the name of a member function, which must take the known
// value, the quality and the state in that order. Here that value is an entropy, and the
// temperature of the saturated state having it is returned.
STANDIN_SAT_T(T_B_s, StateSX, 0)
STANDIN_SAT_T(T_D_s, StateSX, 1)
TAserepResult T_C_s(const char* R, double Sv, double* V)
{
  return Answer(R, V, [Sv](const TStandinFluid& F, double& X) { return F.TemperatureVY(F.VCrit(), 'S', Sv, X); });
}

TAserepResult T_TP_pv(const char* R, double P, double Vol, double* V)
{
  return AnswerState(R, V, 'T', [=](const TStandinFluid& F, TStandinState& S) { return F.StatePV(P, Vol, S); });
}
TAserepResult v_TP_Tp(const char* R, double T, double P, double* V)
{
  // Temperature and pressure together do not fix the share of vapour in a boiling pure fluid.
  // v_TP_Tx, which takes the quality instead of the pressure, is the function for such states.
  return AnswerState(R, V, 'V', [=](const TStandinFluid& F, TStandinState& S) { return F.StateTP(T, P, S); });
}
TAserepResult Tv_TP_ps(const char* R, double P, double Sv, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePS(P, Sv, S); });
}
TAserepResult Tv_TP_hp(const char* R, double H, double P, double* T, double* V)
{
  // The entry point takes enthalpy before pressure, StatePH the other way round. Both are doubles,
  // so the compiler would not notice a mix-up.
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePH(P, H, S); });
}
TAserepResult Tv_TP_hs(const char* R, double H, double Sv, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StateHS(H, Sv, S); });
}
TAserepResult T_TP_vx(const char* R, double Vol, double X, double* V)
{
  // The quality is passed on as the caller gave it; no range is checked at this level.
  return AnswerState(R, V, 'T', [=](const TStandinFluid& F, TStandinState& S) { return F.StateVX(Vol, X, S); });
}
TAserepResult v_TP_Tx(const char* R, double T, double X, double* V)
{
  return AnswerState(R, V, 'V', [=](const TStandinFluid& F, TStandinState& S) { return F.StateTX(T, X, S); });
}
TAserepResult Tv_TP_px(const char* R, double P, double X, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePX(P, X, S); });
}
TAserepResult Tv_TP_hx(const char* R, double H, double X, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StateHX(H, X, S); });
}
TAserepResult Tv_TP_sx(const char* R, double Sv, double X, double* T, double* V)
{
  return AnswerTV(R, T, V, [=](const TStandinFluid& F, TStandinState& S) { return F.StateSX(Sv, X, S); });
}

TAserepResult phase_Tv(const char* R, double T, double Vol, int16_t* Ph)
{
  // Uses the same solver as p_TP_Tv and its companions, so the phase reported here belongs to the
  // state those functions evaluate. The other phase functions pair with their property functions
  // in the same way.
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StateTV(T, Vol, S); });
}
TAserepResult phase_pv(const char* R, double P, double Vol, int16_t* Ph)
{
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePV(P, Vol, S); });
}
TAserepResult phase_Tp(const char* R, double T, double P, int16_t* Ph)
{
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StateTP(T, P, S); });
}
TAserepResult phase_ps(const char* R, double P, double Sv, int16_t* Ph)
{
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePS(P, Sv, S); });
}
TAserepResult phase_hp(const char* R, double H, double P, int16_t* Ph)
{
  // Enthalpy and pressure change places here as in Tv_TP_hp.
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StatePH(P, H, S); });
}
TAserepResult phase_hs(const char* R, double H, double Sv, int16_t* Ph)
{
  return AnswerPhase(R, Ph, [=](const TStandinFluid& F, TStandinState& S) { return F.StateHS(H, Sv, S); });
}

// The same expansion as p_TP_Tv, h_TP_Tv and s_TP_Tv, so both names give identical results,
// two-phase states included. The properties that follow use STANDIN_ANY_PHASE and fail in the
// two-phase region.
STANDIN_STATE_TV(p_Tv, 'P')
STANDIN_STATE_TV(h_Tv, 'H')
STANDIN_STATE_TV(s_Tv, 'S')

#define STANDIN_ANY_PHASE(Name, Kind)                                                                         \
  TAserepResult Name(const char* R, double T, double Vol, double* V)                                          \
  {                                                                                                           \
    return Answer(R, V, [=](const TStandinFluid& F, double& X) { return AnyPhaseProp(F, T, Vol, Kind, X); }); \
  }
STANDIN_ANY_PHASE(cp_Tv, TProp::Cp)
STANDIN_ANY_PHASE(cv_Tv, TProp::Cv)
STANDIN_ANY_PHASE(ka_Tv, TProp::Kappa)
STANDIN_ANY_PHASE(sn_Tv, TProp::Sound)
TAserepResult visc_Tv(const char* R, double T, double Vol, double* V)
{
  // The flag true asks for viscosity; cond_Tv passes false for conductivity.
  return Answer(R, V, [=](const TStandinFluid& F, double& X) { return AnyPhaseTransport(F, T, Vol, true, X); });
}
TAserepResult cond_Tv(const char* R, double T, double Vol, double* V)
{
  return Answer(R, V, [=](const TStandinFluid& F, double& X) { return AnyPhaseTransport(F, T, Vol, false, X); });
}
// Makes no phase check, unlike visc_Tv and cond_Tv: the volume is ignored and only the temperature
// counts.
TAserepResult surf_Tv(const char* R, double T, double, double* V) { return ILK_sigma_L(R, T, V); }
// The remaining functions are second names for the _TP_ versions and keep their argument order, so
// Tv_hp also takes enthalpy before pressure.
TAserepResult T_pv(const char* R, double P, double Vol, double* V) { return T_TP_pv(R, P, Vol, V); }
TAserepResult v_Tp(const char* R, double T, double P, double* V) { return v_TP_Tp(R, T, P, V); }
TAserepResult Tv_ps(const char* R, double P, double Sv, double* T, double* V) { return Tv_TP_ps(R, P, Sv, T, V); }
TAserepResult Tv_hp(const char* R, double H, double P, double* T, double* V) { return Tv_TP_hp(R, H, P, T, V); }
TAserepResult Tv_hs(const char* R, double H, double Sv, double* T, double* V) { return Tv_TP_hs(R, H, Sv, T, V); }

#endif

}  // namespace trellisor
