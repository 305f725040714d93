#pragma once
// The property operations of TRefrigerantEquations, written once. The equation object's public
// operations, the backends' declarations and the wrapper's forwards are all generated from these lists,
// so an operation is added, renamed or moved to another family here and nowhere else.
//
// Entry shapes:
//   OP(Shape, Name, Params, Args)  Shape VAL: a double result; PAIR: a void operation whose last two
//                                  parameters are the outputs, always named T and V.
//   OP(Result, Name, Params, Args) operations implemented once in the equation object (no shape).
//   OP(Name)                       the critical data and limits, each a double read without arguments.
// Params is the parenthesised parameter list with names, Args the parenthesised names.
// Units: K, Pa, m3/kg, J/kg, J/(kg K), quality in kg/kg (see RefrigerantEquations.h).

// Critical point and limits, recorded by the backend when it loads a fluid.
#define REFRIG_LIMITS(OP) \
  OP(PCK)                 \
  OP(TCK)                 \
  OP(VCK)                 \
  OP(DCK)                 \
  OP(TriplePoint)         \
  OP(PMin)                \
  OP(PMax)                \
  OP(TMin)                \
  OP(TMax)                \
  OP(TMin_dew)            \
  OP(TMin_liq)            \
  OP(VMin)                \
  OP(VMax)                \
  OP(MolarMass)

// Primitives: every backend supplies them.
#define REFRIG_PRIMITIVES(OP)                                                 \
  OP(VAL, TDewP, (double P), (P))                                             \
  OP(VAL, PDewT, (double T), (T))                                             \
  OP(VAL, VDewT, (double T), (T))                                             \
  OP(VAL, VDewP, (double P), (P))                                             \
  OP(VAL, HDewT, (double T), (T))                                             \
  OP(VAL, HDewP, (double P), (P))                                             \
  OP(VAL, SDewT, (double T), (T))                                             \
  OP(VAL, SDewP, (double P), (P))                                             \
  OP(VAL, TBubP, (double P), (P))                                             \
  OP(VAL, PBubT, (double T), (T))                                             \
  OP(VAL, VBubT, (double T), (T))                                             \
  OP(VAL, VBubP, (double P), (P))                                             \
  OP(VAL, HBubT, (double T), (T))                                             \
  OP(VAL, HBubP, (double P), (P))                                             \
  OP(VAL, SBubT, (double T), (T))                                             \
  OP(VAL, SBubP, (double P), (P))                                             \
  OP(VAL, PvckT, (double T), (T))                                             \
  OP(VAL, HvckT, (double T), (T))                                             \
  OP(VAL, SvckT, (double T), (T))                                             \
  OP(VAL, TPV, (double P, double V), (P, V))                                  \
  OP(VAL, TPH, (double P, double H), (P, H))                                  \
  OP(VAL, TPS, (double P, double S), (P, S))                                  \
  OP(VAL, PTV, (double T, double V), (T, V))                                  \
  OP(VAL, VTP, (double T, double P, unsigned char xLiqGas), (T, P, xLiqGas))  \
  OP(VAL, HTV, (double T, double V), (T, V))                                  \
  OP(VAL, HTP, (double T, double P), (T, P))                                  \
  OP(VAL, STV, (double T, double V), (T, V))                                  \
  OP(VAL, STP, (double T, double P), (T, P))                                  \
  OP(PAIR, TVSP, (double S, double P, double& T, double& V), (S, P, T, V))    \
  OP(PAIR, TVHP, (double H, double P, double& T, double& V), (H, P, T, V))    \
  OP(VAL, PTVLiq, (double T, double V), (T, V))                               \
  OP(VAL, HTVLiq, (double T, double V), (T, V))                               \
  OP(VAL, STVLiq, (double T, double V), (T, V))                               \
  OP(VAL, CpLiqTV, (double T, double V), (T, V))                              \
  OP(VAL, CvLiqTV, (double T, double V), (T, V))                              \
  OP(VAL, SpeedOfSoundLiqTV, (double T, double V), (T, V))                    \
  OP(VAL, MuLiqTV, (double T, double V), (T, V))                              \
  OP(VAL, CondLiqTV, (double T, double V), (T, V))                            \
  OP(VAL, SigmaLiqTV, (double T, double V), (T, V))                           \
  OP(VAL, TPVLiq, (double P, double V), (P, V))                               \
  OP(VAL, VTPLiq, (double T, double P), (T, P))                               \
  OP(PAIR, TVPSLiq, (double P, double S, double& T, double& V), (P, S, T, V)) \
  OP(PAIR, TVHPLiq, (double H, double P, double& T, double& V), (H, P, T, V)) \
  OP(PAIR, TVHSLiq, (double H, double S, double& T, double& V), (H, S, T, V)) \
  OP(VAL, CpDewT, (double T), (T))                                            \
  OP(VAL, CpGasTV, (double T, double V), (T, V))                              \
  OP(VAL, CpGasTP, (double T, double P), (T, P))                              \
  OP(VAL, CpLiqT, (double T), (T))                                            \
  OP(VAL, CvDewT, (double T), (T))                                            \
  OP(VAL, CvGasTV, (double T, double V), (T, V))                              \
  OP(VAL, CvGasTP, (double T, double P), (T, P))                              \
  OP(VAL, CvLiqT, (double T), (T))                                            \
  OP(VAL, SpeedOfSoundTP, (double T, double P), (T, P))                       \
  OP(VAL, SpeedOfSoundTV, (double T, double V), (T, V))                       \
  OP(VAL, SpeedOfSoundDewT, (double T), (T))                                  \
  OP(VAL, SpeedOfSoundLiqT, (double T), (T))                                  \
  OP(VAL, IsentExpTV, (double T, double V), (T, V))                           \
  OP(VAL, IsentExpTP, (double T, double P), (T, P))                           \
  OP(VAL, SpecHeatRatioTV, (double T, double V), (T, V))                      \
  OP(VAL, SpecHeatRatioTP, (double T, double P), (T, P))                      \
  OP(VAL, MuDewT, (double T), (T))                                            \
  OP(VAL, MuGasTV, (double T, double V), (T, V))                              \
  OP(VAL, MuGasTP, (double T, double P), (T, P))                              \
  OP(VAL, MuLiqT, (double T), (T))                                            \
  OP(VAL, CondDewT, (double T), (T))                                          \
  OP(VAL, CondGasTV, (double T, double V), (T, V))                            \
  OP(VAL, CondGasTP, (double T, double P), (T, P))                            \
  OP(VAL, CondLiqT, (double T), (T))                                          \
  OP(VAL, SigmaLiqT, (double T), (T))

// A primitive the wrapper does not offer (its VTP always names the root).
#define REFRIG_UNWRAPPED_PRIMITIVES(OP) OP(VAL, VTP, (double T, double P), (T, P))

// Generic searches of the equation object that a backend with direct lookups or flashes replaces.
#define REFRIG_SEARCHES(OP)                  \
  OP(VAL, TDewV, (double V), (V))            \
  OP(VAL, TDewS, (double S), (S))            \
  OP(VAL, TDewH, (double H), (H))            \
  OP(VAL, TBubV, (double V), (V))            \
  OP(VAL, TBubH, (double H), (H))            \
  OP(VAL, TBubS, (double S), (S))            \
  OP(VAL, PHT, (double H, double T), (H, T)) \
  OP(VAL, THV, (double H, double V), (H, V)) \
  OP(VAL, VTS, (double T, double S), (T, S)) \
  OP(VAL, TVS, (double V, double S), (V, S)) \
  OP(PAIR, TVHS, (double H, double S, double& T, double& V), (H, S, T, V))

// The critical isochore from the pressure: generic searches a backend may replace.
#define REFRIG_ISOCHORE_SEARCHES(OP) \
  OP(VAL, TvckP, (double P), (P))    \
  OP(VAL, HvckP, (double P), (P))    \
  OP(VAL, SvckP, (double P), (P))

// Two-phase states by quality: the backend's own flashes where it has them for the current fluid
// (SupportsTwoPhaseDetails), otherwise the generic algorithms.
#define REFRIG_QUALITY_FLASHES(OP)           \
  OP(VAL, TPX, (double P, double X), (P, X)) \
  OP(VAL, VPX, (double P, double X), (P, X)) \
  OP(VAL, HPX, (double P, double X), (P, X)) \
  OP(VAL, SPX, (double P, double X), (P, X)) \
  OP(VAL, XTP, (double T, double P), (T, P)) \
  OP(VAL, XPV, (double P, double V), (P, V)) \
  OP(VAL, XPH, (double P, double H), (P, H)) \
  OP(VAL, XPS, (double P, double S), (P, S)) \
  OP(VAL, PTX, (double T, double X), (T, X)) \
  OP(VAL, PVX, (double V, double X), (V, X)) \
  OP(VAL, PHX, (double H, double X), (H, X)) \
  OP(VAL, PSX, (double S, double X), (S, X)) \
  OP(VAL, XTV, (double T, double V), (T, V)) \
  OP(VAL, XHS, (double H, double S), (H, S))

// The same dispatch; no backend of ASEREP's kind has entry points for them.
#define REFRIG_QUALITY_SEARCHES(OP)          \
  OP(VAL, XTH, (double T, double H), (T, H)) \
  OP(VAL, XTS, (double T, double S), (T, S)) \
  OP(VAL, XVH, (double V, double H), (V, H)) \
  OP(VAL, XVS, (double V, double S), (V, S))

// States restricted to the two-phase region: the backend's own where it answers the mixture states
// itself (see FOwnMixtureStates), otherwise through the quality.
#define REFRIG_TWO_PHASE_REGION(OP)                                           \
  OP(VAL, PTV_TP, (double T, double V), (T, V))                               \
  OP(VAL, HTV_TP, (double T, double V), (T, V))                               \
  OP(VAL, STV_TP, (double T, double V), (T, V))                               \
  OP(VAL, TPV_TP, (double P, double V), (P, V))                               \
  OP(VAL, VTP_TP, (double T, double P), (T, P))                               \
  OP(PAIR, TVPS_TP, (double P, double S, double& T, double& V), (P, S, T, V)) \
  OP(PAIR, TVHP_TP, (double H, double P, double& T, double& V), (H, P, T, V)) \
  OP(PAIR, TVHS_TP, (double H, double S, double& T, double& V), (H, S, T, V))

// Operations implemented once in the equation object, offered by the wrapper.
#define REFRIG_GENERIC(OP)                                                                             \
  OP(double, TBubTDew, (double TDew), (TDew))                                                          \
  OP(double, TBubTMiddle, (double TMiddle), (TMiddle))                                                 \
  OP(double, TDewTBub, (double TBub), (TBub))                                                          \
  OP(double, TDewTMiddle, (double TMiddle), (TMiddle))                                                 \
  OP(double, TMiddleTBub, (double TBub), (TBub))                                                       \
  OP(double, TMiddleTDew, (double TDew), (TDew))                                                       \
  OP(double, TMiddleP, (double P), (P))                                                                \
  OP(double, PTMiddle, (double TMiddle), (TMiddle))                                                    \
  OP(double, TPXDB, (double P, double X, double TDew, double TBub), (P, X, TDew, TBub))                \
  OP(double, PTXDB, (double T, double X, double PDew, double PBub), (T, X, PDew, PBub))                \
  OP(double, VPXDB, (double P, double X, double VDew, double VBub), (P, X, VDew, VBub))                \
  OP(double, HPXDB, (double P, double X, double HDew, double HBub), (P, X, HDew, HBub))                \
  OP(double, SPXDB, (double P, double X, double SDew, double SBub), (P, X, SDew, SBub))                \
  OP(double, XPHDB, (double P, double H, double HDew, double HBub), (P, H, HDew, HBub))                \
  OP(double, XPVDB, (double P, double V, double VDew, double VBub), (P, V, VDew, VBub))                \
  OP(double, RhoPH, (double P, double H), (P, H))                                                      \
  OP(bool, EvapTDewTMeanHEvapIn, (double TMean, double HEvapIn, double& TDew), (TMean, HEvapIn, TDew)) \
  OP(bool, EvapTMeanTDewHEvapIn, (double TDew, double HEvapIn, double& TMean), (TDew, HEvapIn, TMean)) \
  OP(bool, EvapTMeanPeHEvapIn, (double Pe, double HEvapIn, double& TMean), (Pe, HEvapIn, TMean))       \
  OP(TRefrigPhase, PhaseTP, (double T, double P), (T, P))                                              \
  OP(TRefrigPhase, PhaseTV, (double T, double V), (T, V))                                              \
  OP(TRefrigPhase, PhaseTH, (double T, double H), (T, H))                                              \
  OP(TRefrigPhase, PhaseTS, (double T, double S), (T, S))                                              \
  OP(TRefrigPhase, PhasePV, (double P, double V), (P, V))                                              \
  OP(TRefrigPhase, PhasePH, (double P, double H), (P, H))                                              \
  OP(TRefrigPhase, PhasePS, (double P, double S), (P, S))                                              \
  OP(TRefrigPhase, PhaseVH, (double V, double H), (V, H))                                              \
  OP(TRefrigPhase, PhaseVS, (double V, double S), (V, S))                                              \
  OP(TRefrigPhase, PhaseHS, (double H, double S), (H, S))

// Library and fluid queries the wrapper offers, each after installing its designation.
#define REFRIG_QUERIES(OP)                  \
  OP(std::string, ReferenceStr, (), ())     \
  OP(bool, ASEREPVersion4OrLater, (), ())   \
  OP(bool, ASEREPVersion5OrLater, (), ())   \
  OP(bool, SupportsTwoPhaseDetails, (), ()) \
  OP(bool, SupportsLiquid, (), ())          \
  OP(bool, HasGlide, (), ())

// Every shaped operation the wrapper offers, family by family.
#define REFRIG_OFFERED_SHAPED(OP) \
  REFRIG_PRIMITIVES(OP)           \
  REFRIG_SEARCHES(OP)             \
  REFRIG_ISOCHORE_SEARCHES(OP)    \
  REFRIG_QUALITY_FLASHES(OP)      \
  REFRIG_QUALITY_SEARCHES(OP)     \
  REFRIG_TWO_PHASE_REGION(OP)

#define REFRIG_RESULT_VAL double
#define REFRIG_RESULT_PAIR void

// The declarations the lists make in a class: the public operations, the backends' primitives and
// their overrides of the generic searches and flashes.
#define REFRIG_DECLARE_LIMIT(Name) double Name() const;
#define REFRIG_DECLARE_SHAPED(Shape, Name, Params, Args) REFRIG_RESULT_##Shape Name Params;
#define REFRIG_DECLARE_TYPED(Result, Name, Params, Args) Result Name Params;
#define REFRIG_DECLARE_PRIMITIVE(Shape, Name, Params, Args) virtual REFRIG_RESULT_##Shape Calc##Name Params = 0;
#define REFRIG_DECLARE_REPLACEABLE(Shape, Name, Params, Args) virtual REFRIG_RESULT_##Shape Calc##Name Params;
#define REFRIG_OVERRIDE(Shape, Name, Params, Args) REFRIG_RESULT_##Shape Calc##Name Params override;
#define REFRIG_DECLARE_GENERIC(Shape, Name, Params, Args) REFRIG_RESULT_##Shape Generic##Name Params;

namespace trellisor {}  // namespace trellisor
