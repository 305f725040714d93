#include "refrigerant/standin/FluidCore.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace trellisor {

namespace {

constexpr double RGas = 8.314462618;  // J/(mol K)
constexpr double PRef = 101325;       // Pa, pressure of the ideal-gas entropy reference
constexpr double TIIR = 273.15;       // K, temperature of the IIR reference state
constexpr double HIIR = 200000;       // J/kg
constexpr double SIIR = 1000;         // J/(kg K)

bool Finite(double X) { return std::isfinite(X); }

// Brent's method on [A, B] with FA, FB of opposite sign (or zero). Answers false when the
// interval holds no sign change or the iteration does not settle.
bool Brent(const std::function<double(double)>& F, double A, double B, double FA, double FB, double Tol, double& Root)
{
  if (!Finite(FA) || !Finite(FB))
    return false;
  if (FA == 0) {
    Root = A;
    return true;
  }
  if (FB == 0) {
    Root = B;
    return true;
  }
  if ((FA > 0) == (FB > 0))
    return false;
  double C = A, FC = FA, D = B - A, E = D;
  for (int Iter = 0; Iter < 200; ++Iter) {
    if ((FB > 0) == (FC > 0)) {
      C = A;
      FC = FA;
      D = B - A;
      E = D;
    }
    if (std::fabs(FC) < std::fabs(FB)) {
      A = B;
      B = C;
      C = A;
      FA = FB;
      FB = FC;
      FC = FA;
    }
    const double Tol1 = 2 * std::numeric_limits<double>::epsilon() * std::fabs(B) + 0.5 * Tol;
    const double M = 0.5 * (C - B);
    if (std::fabs(M) <= Tol1 || FB == 0) {
      Root = B;
      return true;
    }
    if (std::fabs(E) >= Tol1 && std::fabs(FA) > std::fabs(FB)) {
      double P, Q, R;
      const double S = FB / FA;
      if (A == C) {
        P = 2 * M * S;
        Q = 1 - S;
      } else {
        Q = FA / FC;
        R = FB / FC;
        P = S * (2 * M * Q * (Q - R) - (B - A) * (R - 1));
        Q = (Q - 1) * (R - 1) * (S - 1);
      }
      if (P > 0)
        Q = -Q;
      else
        P = -P;
      if (2 * P < std::min(3 * M * Q - std::fabs(Tol1 * Q), std::fabs(E * Q))) {
        E = D;
        D = P / Q;
      } else {
        D = M;
        E = D;
      }
    } else {
      D = M;
      E = D;
    }
    A = B;
    FA = FB;
    B += std::fabs(D) > Tol1 ? D : (M > 0 ? Tol1 : -Tol1);
    FB = F(B);
    if (!Finite(FB))
      return false;
  }
  return false;
}

// Scans [A, B] in Steps pieces for the first sign change of F and refines it with Brent.
bool ScanAndSolve(const std::function<double(double)>& F, double A, double B, int Steps, double Tol, double& Root)
{
  double X0 = A, F0 = F(A);
  for (int I = 1; I <= Steps; ++I) {
    const double X1 = A + (B - A) * I / Steps;
    const double F1 = F(X1);
    if (Finite(F0) && Finite(F1) && (F0 == 0 || (F0 > 0) != (F1 > 0)))
      if (Brent(F, X0, X1, F0, F1, Tol, Root))
        return true;
    X0 = X1;
    F0 = F1;
  }
  return false;
}

// Constants of one component: its critical point and the data the corresponding-states guesses take,
// molar basis.
struct TComp
{
  double Tc, Pc, Omega, M, VcMolar, TTriple;
};

// --- Helmholtz-energy equations of state ------------------------------------------------------

// Reduced residual Helmholtz energy and its derivatives, each scaled by the powers of delta and tau
// it is taken in: A = ar, D = delta ar_d, DD = delta^2 ar_dd, T = tau ar_t, TT = tau^2 ar_tt,
// DT = delta tau ar_dt. The properties need no other form.
struct TAr
{
  double A = 0, D = 0, DD = 0, T = 0, TT = 0, DT = 0;
  void Add(const TAr& O, double W)
  {
    A += W * O.A;
    D += W * O.D;
    DD += W * O.DD;
    T += W * O.T;
    TT += W * O.TT;
    DT += W * O.DT;
  }
};

// The residual parts of one model, each a range of terms: a pure fluid's, or a blend's components' and
// its pairs' departure functions, all taken at the same reduced density and temperature. Every term but
// the non-analytic ones is a product of a function of tau (its coefficient, tau^t and the tau parts of
// its exponential) and one of delta (delta^d and the delta parts). So an evaluation takes the powers of
// delta once by multiplication and each exp(-g delta^l) the terms share once; the tau factors of the
// last few (model, tau) a thread asked for are kept, since the density solutions, the saturated phases
// and the transport's points ask one temperature at many densities. Within a range the terms are
// grouped by form, so that each form has a loop of its own.
class TTermSet
{
public:
  static constexpr size_t MaxRanges = 8 + 28;  // eight components and their pairs

  // Adds a range of terms; answers its index.
  size_t Add(const std::vector<TStandinEosTerm>& Terms)
  {
    TRange R;
    std::vector<TTerm> Kinds[4];
    for (const TStandinEosTerm& Src : Terms) {
      if (Src.Kind == TStandinEosTerm::TKind::NonAnalytic) {
        FNa.push_back(Src);
        continue;
      }
      TTerm T;
      T.N = Src.N;
      T.T = Src.T;
      T.D = Src.D;
      if (Src.Kind == TStandinEosTerm::TKind::Exp) {
        T.M = Src.M;
        T.G = Src.G;
        T.L = Src.L;
        T.Group = GroupOf(Src.G, Src.L);
      }
      if (Src.Kind == TStandinEosTerm::TKind::Gauss) {
        T.Eta = Src.Eta;
        T.Eps = Src.Epsilon;
        T.Beta = Src.Beta;
        T.Gamma = Src.Gamma;
      }
      if (Src.Kind == TStandinEosTerm::TKind::GaussAssoc) {
        T.Eta = Src.Eta;
        T.Eps = Src.Epsilon;
        T.AssocBeta = Src.Beta;
        T.AssocGamma = Src.Gamma;
        T.AssocB = Src.B;
      }
      T.DInt = IntegerPower(T.D);
      T.DD1 = T.D * (T.D - 1);
      T.TEighths = TauEighths(T.T);
      T.MEighths = TauEighths(T.M);
      const bool Exp = T.G != 0, Own = Exp && T.Group < 0;
      const int Kind = T.DInt < 0 || Own || (Exp && T.Eta != 0) ? KindOther
                       : Exp                                    ? KindExp
                       : T.Eta != 0                             ? KindGauss
                                                                : KindPoly;
      Kinds[Kind].push_back(T);
    }
    R.Begin[0] = FTerms.size();
    for (int K = 0; K < 4; ++K) {
      FTerms.insert(FTerms.end(), Kinds[K].begin(), Kinds[K].end());
      R.Begin[K + 1] = FTerms.size();
    }
    // The range's poly and exp terms merged by their delta part.
    R.SigBegin = FRangeSigs.size();
    FRangeSigOf.resize(FTerms.size(), -1);
    for (size_t K = R.Begin[KindPoly]; K < R.Begin[KindExp + 1]; ++K) {
      const TTerm& T = FTerms[K];
      size_t S = R.SigBegin;
      while (S < FRangeSigs.size() && !(FRangeSigs[S].DInt == T.DInt && FRangeSigs[S].Group == T.Group))
        ++S;
      if (S == FRangeSigs.size())
        FRangeSigs.push_back({T.D, T.DInt, T.Group});
      FRangeSigOf[K] = static_cast<int>(S);
    }
    R.SigEnd = FRangeSigs.size();
    R.NaEnd = FNa.size();
    FRanges.push_back(R);
    FTauExtras.clear();
    for (size_t K = 0; K < FTerms.size(); ++K)
      if (FTerms[K].M != 0 || FTerms[K].AssocB != 0 || FTerms[K].Beta != 0)
        FTauExtras.push_back(K);
    FWeights.clear();
    FSigs.clear();
    FSigOf.clear();
    FGauss.clear();
    FSingles.clear();
    FId = NextId++;
    return FRanges.size() - 1;
  }
  size_t Ranges() const { return FRanges.size(); }
  bool Empty(size_t Range) const
  {
    const TRange& R = FRanges[Range];
    return R.Begin[0] == R.Begin[4] && (Range == 0 ? 0 : FRanges[Range - 1].NaEnd) == R.NaEnd;
  }

  // The weights of the ranges in the sum EvalOverall answers: a pure fluid's one range 1, a blend's
  // components their mole fractions and its pairs x_i x_j F. Terms of equal delta part (exponent and
  // exponential factor) are merged for it: their tau factors are summed once per temperature.
  void SetOverall(const std::vector<double>& RangeWeights)
  {
    FWeights = RangeWeights;
    FSigs.clear();
    FSigOf.assign(FTerms.size(), -1);
    FGauss.clear();
    FSingles.clear();
    for (size_t Range = 0; Range < FRanges.size(); ++Range) {
      const TRange& R = FRanges[Range];
      if (FWeights[Range] == 0)
        continue;
      for (size_t K = R.Begin[KindPoly]; K < R.Begin[KindExp + 1]; ++K) {
        const TTerm& T = FTerms[K];
        size_t S = 0;
        while (S < FSigs.size() && !(FSigs[S].DInt == T.DInt && FSigs[S].Group == T.Group))
          ++S;
        if (S == FSigs.size())
          FSigs.push_back({T.D, T.DInt, T.Group});
        FSigOf[K] = static_cast<int>(S);
      }
      for (size_t K = R.Begin[KindGauss]; K < R.Begin[KindGauss + 1]; ++K)
        FGauss.push_back({K, FWeights[Range]});
      for (size_t K = R.Begin[KindOther]; K < R.Begin[KindOther + 1]; ++K)
        FSingles.push_back({K, FWeights[Range]});
    }
    FId = NextId++;
  }

  // The weighted sum of the ranges (SetOverall) at (Delta, Tau).
  void EvalOverall(double Delta, double Tau, TAr& Out) const
  {
    const double* Tp = FTerms.empty() ? nullptr : TauFactors(Tau, true);
    const double* Merged = Tp + 3 * (FTerms.size() + FRangeSigs.size());
    double Pow[MaxPower + 1], GE[MaxGroups + 1], G1[MaxGroups + 1], G2[MaxGroups + 1];
    DeltaParts(Delta, Pow, GE, G1, G2);
    Out = SigSum(FSigs.data(), FSigs.data() + FSigs.size(), Merged, Pow, GE, G1, G2);
    for (const auto& [K, W] : FGauss) {
      const TTerm& S = FTerms[K];
      const double Dd = Delta - S.Eps;
      Accumulate(Tp + 3 * K, W * Pow[S.DInt] * std::exp(-S.Eta * Dd * Dd), S.D - 2 * S.Eta * Delta * Dd,
                 -S.D - 2 * S.Eta * Delta * Delta, Out);
    }
    for (const auto& [K, W] : FSingles) {
      double Fd, A1, A2;
      DeltaOf(FTerms[K], Delta, Pow, GE, G1, G2, Fd, A1, A2);
      Accumulate(Tp + 3 * K, W * Fd, A1, A2, Out);
    }
    size_t Na = 0;
    TNaShared Shared;
    for (size_t Range = 0; Range < FRanges.size(); ++Range) {
      for (; Na < FRanges[Range].NaEnd; ++Na) {
        if (FWeights[Range] == 0)
          continue;
        if (FWeights[Range] == 1) {
          NonAnalytic(FNa[Na], Delta, Tau, Out, Shared);
          continue;
        }
        TAr Part;
        NonAnalytic(FNa[Na], Delta, Tau, Part, Shared);
        Out.Add(Part, FWeights[Range]);
      }
    }
  }

  // Each range's reduced residual Helmholtz energy and its derivatives at (Delta, Tau), in Out[range].
  void Eval(double Delta, double Tau, TAr* Out) const
  {
    const double* Tp = FTerms.empty() ? nullptr : TauFactors(Tau);
    const double* Merged = Tp + 3 * FTerms.size();
    double Pow[MaxPower + 1], GE[MaxGroups + 1], G1[MaxGroups + 1], G2[MaxGroups + 1];
    DeltaParts(Delta, Pow, GE, G1, G2);
    size_t Na = 0;
    for (size_t Range = 0; Range < FRanges.size(); ++Range) {
      const TRange& R = FRanges[Range];
      TAr& O = Out[Range];
      O =
        SigSum(FRangeSigs.data() + R.SigBegin, FRangeSigs.data() + R.SigEnd, Merged + 3 * R.SigBegin, Pow, GE, G1, G2);
      for (size_t K = R.Begin[KindGauss]; K < R.Begin[KindOther + 1]; ++K) {
        double Fd, A1, A2;
        DeltaOf(FTerms[K], Delta, Pow, GE, G1, G2, Fd, A1, A2);
        Accumulate(Tp + 3 * K, Fd, A1, A2, O);
      }
      TNaShared Shared;
      for (; Na < R.NaEnd; ++Na)
        NonAnalytic(FNa[Na], Delta, Tau, O, Shared);
    }
  }

private:
  static constexpr int MaxPower = 64;  // the largest exponent a fluid file may give
  static constexpr int NoEighths = -1000000;
  static constexpr size_t MaxGroups = 16;
  enum
  {
    KindPoly,
    KindExp,
    KindGauss,
    KindOther
  };
  // One term: n tau^t exp(-tau^m - beta (tau - gamma)^2 + 1 / (beta_a (tau - gamma_a)^2 + b)) in tau,
  // delta^d exp(-g delta^l) exp(-eta (delta - epsilon)^2) in delta, the exponential factor its group's.
  struct TTerm
  {
    double N = 0, T = 0, M = 0, Beta = 0, Gamma = 0, AssocBeta = 0, AssocGamma = 0, AssocB = 0;
    double D = 0, DD1 = 0, Eta = 0, Eps = 0, G = 0, L = 0;
    int DInt = -1, Group = -1;
    int TEighths = NoEighths, MEighths = NoEighths;  // t and m in eighths where they are whole eighths
  };
  struct TGroup
  {
    double G = 0, L = 0;
    int LInt = -1;
  };
  // A range's terms by form (Begin[K] to Begin[K + 1]) and the end of its non-analytic terms.
  struct TRange
  {
    size_t Begin[5] = {};
    size_t NaEnd = 0;
    size_t SigBegin = 0, SigEnd = 0;  // its merged poly and exp terms
  };
  std::vector<TTerm> FTerms;
  std::vector<TRange> FRanges;
  std::vector<TGroup> FGroups;
  std::vector<TStandinEosTerm> FNa;
  std::vector<size_t> FTauExtras;  // the terms with a tau part beyond tau^t
  // Each range's poly and exp terms merged by their delta part, and each term's merged one.
  struct TSig
  {
    double D = 0;
    int DInt = 0, Group = -1;
  };
  std::vector<TSig> FRangeSigs;
  std::vector<int> FRangeSigOf;
  // The weighted sum: the merged delta parts, each poly and exp term's (-1 for the others and for a
  // range of weight 0), and the Gaussian and other terms taken one by one.
  std::vector<double> FWeights;
  std::vector<TSig> FSigs;
  std::vector<int> FSigOf;
  std::vector<std::pair<size_t, double>> FGauss, FSingles;  // with their range's weight
  int FMaxPower = 0, FMaxTauPower = 0;
  bool FAllInteger = true;
  unsigned long long FId = 0;
  static inline std::atomic<unsigned long long> NextId{1};

  // The powers of delta and each group's exp(-g delta^l), g l delta^l and g l (l - 1) delta^l; the entry
  // after the last group stands for no exponential factor.
  void DeltaParts(double Delta, double* Pow, double* GE, double* G1, double* G2) const
  {
    Pow[0] = 1;
    for (int K = 1; K <= FMaxPower; ++K)
      Pow[K] = Pow[K - 1] * Delta;
    const double LnD = FAllInteger ? 0 : std::log(Delta);
    for (size_t K = 0; K < FGroups.size(); ++K) {
      const TGroup& G = FGroups[K];
      const double DL = G.LInt >= 0 ? Pow[G.LInt] : std::exp(G.L * LnD);
      GE[K] = std::exp(-G.G * DL);
      G1[K] = G.G * G.L * DL;
      G2[K] = G.G * G.L * (G.L - 1) * DL;
    }
    GE[MaxGroups] = 1;
    G1[MaxGroups] = G2[MaxGroups] = 0;
  }
  // A term's delta part Fd, A1 = delta d ln Fd / d delta and A2 = delta^2 Fd'' / Fd - A1^2.
  static void DeltaOf(const TTerm& S, double Delta, const double* Pow, const double* GE, const double* G1,
                      const double* G2, double& Fd, double& A1, double& A2)
  {
    Fd = S.DInt >= 0 ? Pow[S.DInt] : std::exp(S.D * std::log(Delta));
    A1 = S.D;
    A2 = -S.D;
    if (S.Group >= 0) {
      Fd *= GE[S.Group];
      A1 -= G1[S.Group];
      A2 -= G2[S.Group];
    } else if (S.G != 0) {
      const double DL = std::exp(S.L * std::log(Delta));
      Fd *= std::exp(-S.G * DL);
      A1 -= S.G * S.L * DL;
      A2 -= S.G * S.L * (S.L - 1) * DL;
    }
    if (S.Eta != 0) {
      const double Dd = Delta - S.Eps;
      Fd *= std::exp(-S.Eta * Dd * Dd);
      A1 -= 2 * S.Eta * Delta * Dd;
      A2 -= 2 * S.Eta * Delta * Delta;
    }
  }
  // The sum of the merged terms First ... Last, their tau factors' sums from Merged on.
  static TAr SigSum(const TSig* First, const TSig* Last, const double* Merged, const double* Pow, const double* GE,
                    const double* G1, const double* G2)
  {
    double A = 0, D = 0, DD = 0, T = 0, TT = 0, DT = 0;
    for (const TSig* G = First; G != Last; ++G, Merged += 3) {
      const int Gr = G->Group < 0 ? static_cast<int>(MaxGroups) : G->Group;
      const double Fd = Pow[G->DInt] * GE[Gr], A1 = G->D - G1[Gr], A2 = -G->D - G2[Gr];
      const double F0 = Merged[0] * Fd, F1 = Merged[1] * Fd, FA1 = F0 * A1;
      A += F0;
      D += FA1;
      DD += FA1 * A1 + F0 * A2;
      T += F1;
      TT += Merged[2] * Fd;
      DT += F1 * A1;
    }
    TAr Out;
    Out.A = A;
    Out.D = D;
    Out.DD = DD;
    Out.T = T;
    Out.TT = TT;
    Out.DT = DT;
    return Out;
  }
  // Adds the term of tau factors P and delta part Fd (A1, A2) to Out.
  static void Accumulate(const double* P, double Fd, double A1, double A2, TAr& Out)
  {
    const double F = P[0] * Fd, FA1 = F * A1;
    Out.A += F;
    Out.D += FA1;
    Out.DD += FA1 * A1 + F * A2;
    Out.T += F * P[1];
    Out.TT += F * P[2];
    Out.DT += FA1 * P[1];
  }

  // A tau exponent in eighths where it is a whole number of them up to MaxPower, else NoEighths.
  int TauEighths(double E)
  {
    const double K = 8 * E;
    if (!(std::fabs(K) <= 8 * MaxPower) || std::round(K) != K)
      return NoEighths;
    FMaxTauPower = std::max(FMaxTauPower, static_cast<int>(std::fabs(E)));
    return static_cast<int>(K);
  }
  // The exponent as an index of the table of powers, or -1 for one that is no small integer.
  int IntegerPower(double E)
  {
    if (std::round(E) == E && E >= 0 && E <= MaxPower) {
      FMaxPower = std::max(FMaxPower, static_cast<int>(E));
      return static_cast<int>(E);
    }
    FAllInteger = false;
    return -1;
  }
  // The group of the exponential factor exp(-G delta^L); beyond the distinct factors a file needs, a
  // term takes its own.
  int GroupOf(double G, double L)
  {
    for (size_t K = 0; K < FGroups.size(); ++K)
      if (FGroups[K].G == G && FGroups[K].L == L)
        return static_cast<int>(K);
    if (FGroups.size() == MaxGroups)
      return -1;
    TGroup Gr;
    Gr.G = G;
    Gr.L = L;
    Gr.LInt = IntegerPower(L);
    FGroups.push_back(Gr);
    return static_cast<int>(FGroups.size() - 1);
  }

  // Per term the tau factor, tau d ln f / d tau and tau^2 f'' / f at Tau, followed by the merged ones
  // of the ranges and of the weighted sum: the ones of the ranges (Merged false) or of the weighted
  // sum (Merged true) taken on first demand.
  const double* TauFactors(double Tau, bool Merged = false) const
  {
    struct TEntry
    {
      unsigned long long Id = 0;
      double Tau = 0;
      bool Ranges = false, Merged = false;
      std::vector<double> V;
    };
    // Two entries per slot, the one used last first.
    thread_local TEntry Kept[32];
    TEntry* Slot = Kept + 2 * (FId % 16);
    if (!(Slot[0].Id == FId && Slot[0].Tau == Tau)) {
      std::swap(Slot[0], Slot[1]);
      if (!(Slot[0].Id == FId && Slot[0].Tau == Tau)) {
        Slot[0].Id = FId;
        Slot[0].Tau = Tau;
        Slot[0].Ranges = Slot[0].Merged = false;
        Slot[0].V.resize(3 * (FTerms.size() + FRangeSigs.size() + FSigs.size()));
        TermTauFactors(Tau, Slot[0].V.data());
      }
    }
    TEntry& E = Slot[0];
    if (Merged && !E.Merged) {
      MergeTauFactors(E.V.data());
      E.Merged = true;
    }
    if (!Merged && !E.Ranges) {
      RangeTauFactors(E.V.data());
      E.Ranges = true;
    }
    return E.V.data();
  }

  void TermTauFactors(double Tau, double* Out) const
  {
    const double LnT = std::log(Tau);
    // tau^(k/8): the eighths from square roots, the whole powers by multiplication.
    double Eighths[8], Whole[MaxPower + 1];
    Eighths[0] = 1;
    Eighths[4] = std::sqrt(Tau);
    Eighths[2] = std::sqrt(Eighths[4]);
    Eighths[1] = std::sqrt(Eighths[2]);
    Eighths[3] = Eighths[2] * Eighths[1];
    Eighths[5] = Eighths[4] * Eighths[1];
    Eighths[6] = Eighths[4] * Eighths[2];
    Eighths[7] = Eighths[4] * Eighths[3];
    Whole[0] = 1;
    for (int K = 1; K <= FMaxTauPower; ++K)
      Whole[K] = Whole[K - 1] * Tau;
    auto Power = [&](int Eighth) {
      const int A = Eighth < 0 ? -Eighth : Eighth;
      const double P = Whole[A >> 3] * Eighths[A & 7];
      return Eighth < 0 ? 1 / P : P;
    };
    // n tau^t with B1 = t and B2 = -t for every term, then the other tau parts where a term has them.
    for (size_t K = 0; K < FTerms.size(); ++K) {
      const TTerm& S = FTerms[K];
      double* P = Out + 3 * K;
      P[0] = S.N * (S.TEighths != NoEighths ? Power(S.TEighths) : std::exp(S.T * LnT));
      P[1] = S.T;
      P[2] = -S.T;
    }
    for (size_t K : FTauExtras) {
      const TTerm& S = FTerms[K];
      double* P = Out + 3 * K;
      double Arg = 0;
      if (S.M != 0) {
        const double TM = S.MEighths != NoEighths ? Power(S.MEighths) : std::exp(S.M * LnT);
        Arg -= TM;
        P[1] -= S.M * TM;
        P[2] -= S.M * (S.M - 1) * TM;
      }
      if (S.AssocB != 0) {
        // exp(1 / q) with q = beta (tau - gamma)^2 + b.
        const double Dt = Tau - S.AssocGamma, Q = S.AssocBeta * Dt * Dt + S.AssocB;
        Arg += 1 / Q;
        P[1] -= 2 * S.AssocBeta * Tau * Dt / (Q * Q);
        P[2] +=
          -2 * S.AssocBeta * Tau * Tau / (Q * Q) + 8 * S.AssocBeta * S.AssocBeta * Tau * Tau * Dt * Dt / (Q * Q * Q);
      }
      if (S.Beta != 0) {
        const double Dt = Tau - S.Gamma;
        Arg -= S.Beta * Dt * Dt;
        P[1] -= 2 * S.Beta * Tau * Dt;
        P[2] -= 2 * S.Beta * Tau * Tau;
      }
      P[0] *= std::exp(Arg);
    }
    for (size_t K = 0; K < FTerms.size(); ++K) {
      double* P = Out + 3 * K;
      P[2] += P[1] * P[1];  // B1^2 + B2
    }
  }

  // Each range's merged terms after the terms' P: the coefficient, and it times B1 and B1^2 + B2.
  void RangeTauFactors(double* P) const
  {
    double* Sums = P + 3 * FTerms.size();
    std::fill(Sums, Sums + 3 * FRangeSigs.size(), 0.0);
    for (size_t K = 0; K < FTerms.size(); ++K) {
      if (FRangeSigOf[K] < 0)
        continue;
      const double* T = P + 3 * K;
      double* M = Sums + 3 * FRangeSigOf[K];
      M[0] += T[0];
      M[1] += T[0] * T[1];
      M[2] += T[0] * T[2];
    }
  }

  // The merged tau factors of the weighted sum, after the terms' P: the coefficient, and it times B1
  // and B1^2 + B2.
  void MergeTauFactors(double* P) const
  {
    double* Out = P + 3 * (FTerms.size() + FRangeSigs.size());
    std::fill(Out, Out + 3 * FSigs.size(), 0.0);
    for (size_t Range = 0; Range < FRanges.size(); ++Range) {
      const double W = FWeights[Range];
      for (size_t K = FRanges[Range].Begin[KindPoly]; K < FRanges[Range].Begin[KindExp + 1]; ++K) {
        if (FSigOf[K] < 0)
          continue;
        double* M = Out + 3 * FSigOf[K];
        const double C = W * P[3 * K];
        M[0] += C;
        M[1] += C * P[3 * K + 1];
        M[2] += C * P[3 * K + 2];
      }
    }
  }

  // The non-analytic critical term: n Delta^b delta psi. Terms of equal a, beta, A and B (as the files
  // have them) share Delta and its delta derivatives: the last ones are kept in Shared.
  struct TNaShared
  {
    bool Valid = false;
    double A = 0, Beta = 0, CA = 0, CB = 0;
    double Theta = 0, Dl = 0, LnDl = 0, DlD = 0, DlDD = 0, SqP = 0;
  };
  static void NonAnalytic(const TStandinEosTerm& T, double Delta, double Tau, TAr& Out, TNaShared& Shared)
  {
    double Dm1 = Delta - 1;
    if (std::fabs(Dm1) < 1e-10)
      Dm1 = Dm1 < 0 ? -1e-10 : 1e-10;  // the derivatives are singular at delta = 1
    const double Del = 1 + Dm1;
    const double Sq = Dm1 * Dm1;
    const double A = T.NaA, B = T.B, Beta = T.NaBeta, CA = T.NaCapA, CB = T.NaCapB, C = T.NaC, D = T.NaD;
    if (!Shared.Valid || Shared.A != A || Shared.Beta != Beta || Shared.CA != CA || Shared.CB != CB) {
      // The powers of (delta - 1)^2 from one logarithm.
      const double LnSq = std::log(Sq), SqHalfBeta = std::exp(LnSq / (2 * Beta)), SqA = std::exp(A * LnSq);
      TNaShared& S = Shared;
      S = {true, A, Beta, CA, CB};
      S.Theta = (1 - Tau) + CA * SqHalfBeta;
      S.Dl = S.Theta * S.Theta + CB * SqA;
      S.LnDl = S.Dl > 0 ? std::log(S.Dl) : 0;
      S.SqP = SqHalfBeta / Sq;
      S.DlD = Dm1 * (CA * S.Theta * 2 / Beta * S.SqP + 2 * CB * A * (SqA / Sq));
      S.DlDD =
        S.DlD / Dm1 + Sq * (4 * CB * A * (A - 1) * (SqA / (Sq * Sq)) + 2 * CA * CA / (Beta * Beta) * S.SqP * S.SqP +
                            CA * S.Theta * 4 / Beta * (1 / (2 * Beta) - 1) * (S.SqP / Sq));
    }
    const double Theta = Shared.Theta, Dl = Shared.Dl, DlD = Shared.DlD, DlDD = Shared.DlDD, SqP = Shared.SqP;
    const double Psi = std::exp(-C * Sq - D * (Tau - 1) * (Tau - 1));
    const double PsiD = -2 * C * Dm1 * Psi, PsiDD = (2 * C * Sq - 1) * 2 * C * Psi;
    const double PsiT = -2 * D * (Tau - 1) * Psi, PsiTT = (2 * D * (Tau - 1) * (Tau - 1) - 1) * 2 * D * Psi;
    const double PsiDT = 4 * C * D * Dm1 * (Tau - 1) * Psi;
    if (!(Dl > 0))
      return;
    const double DlB = std::exp(B * Shared.LnDl), DlB1 = DlB / Dl, DlB2 = DlB1 / Dl;
    const double DbD = B * DlB1 * DlD;
    const double DbDD = B * (DlB1 * DlDD + (B - 1) * DlB2 * DlD * DlD);
    const double DbT = -2 * Theta * B * DlB1;
    const double DbTT = 2 * B * DlB1 + 4 * Theta * Theta * B * (B - 1) * DlB2;
    const double DbDT = -CA * B * 2 / Beta * DlB1 * Dm1 * SqP - 2 * Theta * B * (B - 1) * DlB2 * DlD;
    const double N = T.N;
    const double F = N * DlB * Del * Psi;
    const double FD = N * (DlB * (Psi + Del * PsiD) + DbD * Del * Psi);
    const double FDD = N * (DlB * (2 * PsiD + Del * PsiDD) + 2 * DbD * (Psi + Del * PsiD) + DbDD * Del * Psi);
    const double FT = N * Del * (DbT * Psi + DlB * PsiT);
    const double FTT = N * Del * (DbTT * Psi + 2 * DbT * PsiT + DlB * PsiTT);
    const double FDT =
      N * (DlB * (PsiT + Del * PsiDT) + Del * DbD * PsiT + DbT * (Psi + Del * PsiD) + DbDT * Del * Psi);
    Out.A += F;
    Out.D += Del * FD;
    Out.DD += Del * Del * FDD;
    Out.T += Tau * FT;
    Out.TT += Tau * Tau * FTT;
    Out.DT += Del * Tau * FDT;
  }
};

// Ideal-gas heat capacity over R and its two integrals, in T (K).
struct TIdealGas
{
  double C = 0;
  std::vector<std::pair<double, double>> Pow, Pe, Cosh, Sinh;

  double CpR(double T) const
  {
    double Cp = C;
    for (const auto& [V, E] : Pow)
      Cp += V * std::pow(T, E);
    for (const auto& [V, U] : Pe) {
      const double X = U / T, Em = std::expm1(-X);
      Cp += V * X * X * std::exp(-X) / (Em * Em);
    }
    for (const auto& [V, U] : Cosh) {
      const double X = U / T, Ch = std::cosh(X);
      Cp += V * X * X / (Ch * Ch);
    }
    for (const auto& [V, U] : Sinh) {
      const double X = U / T, Sh = std::sinh(X);
      Cp += V * X * X / (Sh * Sh);
    }
    return Cp;
  }
  // Integral of cp/R dT (a primitive).
  double HR(double T) const
  {
    double H = C * T;
    for (const auto& [V, E] : Pow)
      H += E == -1 ? V * std::log(T) : V * std::pow(T, E + 1) / (E + 1);
    for (const auto& [V, U] : Pe)
      H += V * U / std::expm1(U / T);
    for (const auto& [V, U] : Cosh)
      H -= V * U * std::tanh(U / T);
    for (const auto& [V, U] : Sinh)
      H += V * U / std::tanh(U / T);
    return H;
  }
  // Integral of cp/(R T) dT (a primitive).
  double SR(double T) const
  {
    double S = C * std::log(T);
    for (const auto& [V, E] : Pow)
      S += E == 0 ? V * std::log(T) : V * std::pow(T, E) / E;
    for (const auto& [V, U] : Pe) {
      const double X = U / T;
      S += V * (X / std::expm1(X) - std::log(-std::expm1(-X)));
    }
    for (const auto& [V, U] : Cosh) {
      const double X = U / T, Ax = std::fabs(X);
      S += V * (Ax + std::log1p(std::exp(-2 * Ax)) - std::log(2.0) - X * std::tanh(X));
    }
    for (const auto& [V, U] : Sinh) {
      const double X = U / T, Ax = std::fabs(X);
      S += V * (X / std::tanh(X) - (Ax + std::log(-std::expm1(-2 * Ax)) - std::log(2.0)));
    }
    return S;
  }
};

struct TEosComp
{
  double TRed = 0, RhoRed = 0, R = 0;
  TIdealGas Ideal;
};

// One pair of the mixture model, i < j in the component order.
struct TEosPair
{
  size_t I = 0, J = 0;
  bool Lj = false;
  double BetaT = 1, GammaT = 1, BetaV = 1, GammaV = 1, Zeta = 0, Xi = 0, F = 0;
  double TcIJ = 0, VcIJ = 0;  // Kunz-Wagner's combined critical temperature and volume
  int Range = -1;             // the model's range of its departure function; -1 for none (or F 0)
};

// Multi-fluid model of a fixed set of components (one for a pure fluid).
struct TEosModel
{
  std::vector<TEosComp> Comps;
  std::vector<TEosPair> Pairs;
  TTermSet Terms;                   // the components' residual parts (range I for component I), then the departures
  const double* Overall = nullptr;  // the overall composition, whose sum the terms keep merged

  size_t N() const { return Comps.size(); }

  // Reducing temperature (K) and molar density (mol/m3) of the composition X.
  void Reduce(const double* X, double& Tr, double& RhoR) const
  {
    if (N() == 1) {
      Tr = Comps[0].TRed;
      RhoR = Comps[0].RhoRed;
      return;
    }
    double T = 0, V = 0;
    for (size_t I = 0; I < N(); ++I) {
      T += X[I] * X[I] * Comps[I].TRed;
      V += X[I] * X[I] / Comps[I].RhoRed;
    }
    for (const TEosPair& P : Pairs) {
      const double Xi = X[P.I], Xj = X[P.J];
      if (P.Lj) {
        const double Ti = Comps[P.I].TRed, Tj = Comps[P.J].TRed;
        T += Xi * Xj * (Ti + Tj) + (P.BetaT == 1 ? Xi : std::pow(Xi, P.BetaT)) * Xj * P.Zeta;
        V += Xi * Xj * (1 / Comps[P.I].RhoRed + 1 / Comps[P.J].RhoRed + P.Xi);
      } else {
        // As ReduceDerivs has it, to the last bit: the residual parts keep their factors by tau.
        const double S = Xi + Xj;
        if (S <= 0)
          continue;
        const double U = Xi * Xj * S;
        T += 2 * (P.BetaT * P.GammaT * P.TcIJ) * U / (P.BetaT * P.BetaT * Xi + Xj);
        V += 2 * (P.BetaV * P.GammaV * P.VcIJ) * U / (P.BetaV * P.BetaV * Xi + Xj);
      }
    }
    Tr = T;
    RhoR = 1 / V;
  }

  double R(const double* X) const
  {
    double Sum = 0;
    for (size_t I = 0; I < N(); ++I)
      Sum += X[I] * Comps[I].R;
    return Sum;
  }

  // The terms' weights for the overall composition X (kept as Overall, which must stay in place).
  void SetOverall(const double* X)
  {
    std::vector<double> W(X, X + N());
    W.resize(Terms.Ranges(), 0.0);
    for (const TEosPair& P : Pairs)
      if (P.Range >= 0)
        W[static_cast<size_t>(P.Range)] = X[P.I] * X[P.J] * P.F;
    Terms.SetOverall(W);
    Overall = X;
  }

  // A pure fluid's residual part.
  void PureResidual(double Delta, double Tau, TAr& Out) const { Terms.EvalOverall(Delta, Tau, Out); }

  void Residual(const double* X, double Delta, double Tau, TAr& Out) const
  {
    if (N() == 1 || X == Overall) {
      Terms.EvalOverall(Delta, Tau, Out);
      return;
    }
    TAr Parts[TTermSet::MaxRanges];
    Terms.Eval(Delta, Tau, Parts);
    Out = TAr();
    for (size_t I = 0; I < N(); ++I)
      if (X[I] != 0)
        Out.Add(Parts[I], X[I]);
    for (const TEosPair& P : Pairs)
      if (P.Range >= 0)
        Out.Add(Parts[P.Range], X[P.I] * X[P.J] * P.F);
  }

  // The reducing temperature and molar volume with their derivatives in each mole fraction, the
  // fractions taken as independent.
  void ReduceDerivs(const double* X, double& Tr, double& Vr, double* DT, double* DV) const
  {
    Tr = Vr = 0;
    for (size_t I = 0; I < N(); ++I) {
      Tr += X[I] * X[I] * Comps[I].TRed;
      Vr += X[I] * X[I] / Comps[I].RhoRed;
      DT[I] = 2 * X[I] * Comps[I].TRed;
      DV[I] = 2 * X[I] / Comps[I].RhoRed;
    }
    for (const TEosPair& P : Pairs) {
      const double Xi = X[P.I], Xj = X[P.J];
      if (P.Lj) {
        const double Ts = Comps[P.I].TRed + Comps[P.J].TRed, Vs = 1 / Comps[P.I].RhoRed + 1 / Comps[P.J].RhoRed + P.Xi;
        const double Xb = P.BetaT == 1 ? Xi : std::pow(Xi, P.BetaT);
        const double DXb = P.BetaT == 1 ? 1 : (Xi > 0 ? P.BetaT * Xb / Xi : 0);
        Tr += Xi * Xj * Ts + Xb * Xj * P.Zeta;
        DT[P.I] += Xj * Ts + DXb * Xj * P.Zeta;
        DT[P.J] += Xi * Ts + Xb * P.Zeta;
        Vr += Xi * Xj * Vs;
        DV[P.I] += Xj * Vs;
        DV[P.J] += Xi * Vs;
        continue;
      }
      const double S = Xi + Xj;
      if (S <= 0)
        continue;
      const double U = Xi * Xj * S, Ui = Xj * (2 * Xi + Xj), Uj = Xi * (Xi + 2 * Xj);
      auto Add = [&](double Beta, double C, double& Sum, double* D) {
        const double W = Beta * Beta * Xi + Xj;
        Sum += 2 * C * U / W;
        D[P.I] += 2 * C * (Ui * W - U * Beta * Beta) / (W * W);
        D[P.J] += 2 * C * (Uj * W - U) / (W * W);
      };
      Add(P.BetaT, P.BetaT * P.GammaT * P.TcIJ, Tr, DT);
      Add(P.BetaV, P.BetaV * P.GammaV * P.VcIJ, Vr, DV);
    }
  }

  // ln of the fugacity coefficients at (T, molar volume V) for composition X, from the mole-number
  // derivative of n ar at constant T and total volume.
  // Mixture, when given, answers the residual part of the phase there.
  void LnPhi(const double* X, double T, double V, double* Out, TAr* Mixture = nullptr) const
  {
    const size_t Nc = N();
    double Tr, Vr, DT[16], DV[16], DAx[16];
    ReduceDerivs(X, Tr, Vr, DT, DV);
    const double Delta = Vr / V, Tau = Tr / T;
    TAr Sum, Parts[TTermSet::MaxRanges];
    Terms.Eval(Delta, Tau, Parts);
    for (size_t I = 0; I < Nc; ++I) {
      Sum.Add(Parts[I], X[I]);
      DAx[I] = Parts[I].A;
    }
    for (const TEosPair& P : Pairs) {
      if (P.Range < 0)
        continue;
      const TAr& Part = Parts[P.Range];
      Sum.Add(Part, X[P.I] * X[P.J] * P.F);
      DAx[P.I] += X[P.J] * P.F * Part.A;
      DAx[P.J] += X[P.I] * P.F * Part.A;
    }
    double SumX = 0, SumT = 0, SumV = 0;
    for (size_t I = 0; I < Nc; ++I) {
      SumX += X[I] * DAx[I];
      SumT += X[I] * DT[I];
      SumV += X[I] * DV[I];
    }
    const double LnZ = std::log1p(Sum.D);
    for (size_t I = 0; I < Nc; ++I) {
      const double NdAr = Sum.A + Sum.D * (1 + (DV[I] - SumV) / Vr) + Sum.T * (DT[I] - SumT) / Tr + DAx[I] - SumX;
      Out[I] = NdAr - LnZ;
    }
    if (Mixture)
      *Mixture = Sum;
  }
};

}  // namespace

struct TStandinFluid::TImpl
{
  std::vector<TComp> Comps;
  std::vector<double> Z;                          // overall mole fractions
  double M = 0;                                   // kg/mol
  double Tc = 0, Pc = 0, VcMolar = 0, Omega = 0;  // a blend's pseudo-critical constants (Kay's rule)
  // The critical point the fluid reports: a pure fluid's; for a blend the end of its two-phase region,
  // where its bubble and dew lines meet (K, Pa, m3/mol).
  double CritT = 0, CritP = 0, CritV = 0;
  double TLow = 0, THigh = 600, PHigh = 0;
  double TSatMax = 0;     // highest T where bubble and dew points are found
  double H0 = 0, S0 = 0;  // IIR offsets, J/kg and J/(kg K)
  // The limits at TLow and THigh, found on first use.
  std::once_flag LimitsOnce;
  bool HasPLow = false, HasVLow = false, HasVHigh = false;
  double PLow = 0, VLow = 0, VHigh = 0;

  bool Pure() const { return Comps.size() == 1; }
  size_t N() const { return Comps.size(); }

  // Molar properties of one state (Pa, J/mol, J/(mol K)); enthalpy and entropy without the IIR offsets.
  struct TMolar
  {
    double P, DPDT, DPDU, H, S, Cv, Cp;
  };

  // --- the model: generic primitives on the molar volume V (m3/mol) -------------------------------

  TEosModel Model;
  // Saturation curve on the equations, found once when the fluid loads: nodes from the lowest
  // temperature (a pure fluid's from below it) up to close below the critical point, each with what the
  // saturation state knows (bubble and dew pressure, the saturated liquid's and vapour's densities,
  // enthalpies and entropies at the overall composition) and its slope along the curve, so that cubic
  // Hermite interpolation answers a saturation state without solving for it. Molar densities (mol/m3),
  // molar enthalpy and entropy without the IIR offsets.
  enum TSatQuantity
  {
    SatLnPB,
    SatLnPD,
    SatRhoL,
    SatLnRhoV,
    SatHL,
    SatHV,
    SatSL,
    SatSV,
    SatQuantities
  };
  struct TSatNode
  {
    double T = 0;
    double F[SatQuantities] = {}, D[SatQuantities] = {};  // the quantities and their derivatives in T
    // A blend's incipient phases (the vapour at the bubble point, the liquid at the dew point) and the
    // slopes of their logarithms, to start solutions from; while the curve is built, the Jacobians of
    // the bubble and dew point.
    std::vector<double> Y, X, DLnY, DLnX, JB, JD;
  };
  std::vector<TSatNode> Sat;
  // The nodes of the highest bubble and dew pressure: a zeotropic blend's bubble pressure peaks (its
  // cricondenbar) a little below the end of its curve, and a pressure then has two bubble temperatures,
  // of which the temperature searches answer the lower.
  size_t TopB = 0, TopD = 0;
  // A saturation state from the curve: bubble and dew pressure (Pa), the liquid's and vapour's molar
  // densities (mol/m3), enthalpies and entropies.
  struct TSatState
  {
    double PB, PD, RhoL, RhoV, HL, HV, SL, SV;
  };

  double MolarMassOf(const std::vector<double>& W) const
  {
    double Sum = 0;
    for (size_t I = 0; I < N(); ++I)
      Sum += W[I] * Comps[I].M;
    return Sum;
  }

  // Pressure and its density derivative (Pa, Pa m3/mol) at (T, rho) for composition W.
  void EosPressure(double T, double Rho, const double* W, double Tr, double RhoR, double R, double& P, double& DP,
                   TAr* Keep = nullptr) const
  {
    TAr A;
    Model.Residual(W, Rho / RhoR, Tr / T, A);
    P = Rho * R * T * (1 + A.D);
    DP = R * T * (1 + 2 * A.D + A.DD);
    if (Keep)
      *Keep = A;
  }

  // A liquid-like density to start from: each component's saturated liquid (or its critical density
  // above its critical temperature), mixed at ideal molar volumes.
  double LiquidGuess(double T, const double* W) const
  {
    if (Pure() && !Sat.empty() && T >= Sat.front().T && T <= Sat.back().T) {
      double Q[SatQuantities];
      SatCurve(T, SatRhoL, SatRhoL + 1, Q);
      return Q[SatRhoL];
    }
    double V = 0;
    for (size_t I = 0; I < N(); ++I) {
      const double Tr = std::min(T / Comps[I].Tc, 1.0), Rc = 1 / Comps[I].VcMolar;
      const double Rho = Rc * (1 + 1.75 * std::cbrt(1 - Tr) + 0.75 * (1 - Tr));
      V += W[I] / Rho;
    }
    return 1 / V;
  }

  // A state of the overall composition W above the critical temperature (a blend's: the end of its
  // saturation curve), once the curve is built.
  bool AboveCritical(double T, const double* W) const { return W == Z.data() && CritT > 0 && T > CritT; }

  // The saturated liquid's and vapour's molar densities at T with the bubble and dew pressure, from the
  // curve, for the overall composition W; false off the curve or for another composition.
  bool SaturatedOnCurve(double T, const double* W, double& RhoL, double& PB, double& RhoV, double& PD) const
  {
    if (W != Z.data() || !OnCurve(T))
      return false;
    double Q[SatQuantities];
    SatCurve(T, SatLnPB, SatLnRhoV + 1, Q);
    PB = std::exp(Q[SatLnPB]);
    PD = std::exp(Q[SatLnPD]);
    RhoL = Q[SatRhoL];
    RhoV = std::exp(Q[SatLnRhoV]);
    return RhoL > RhoV && RhoV > 0;
  }

  // Molar density of the chosen branch at (T, P): the vapour branch followed up from the ideal gas, the
  // liquid branch down from a dense start, by Newton's method kept inside a bracket. A step onto a
  // mechanically unstable density ends the search: the multiparameter equations have loops there whose
  // roots are no states, so a branch that does not reach P gives no answer.
  // With Near the given start is the root of a state close by on the same branch (a flash's phase at
  // its previous step): Newton's method goes on from it.
  bool EosBranch(double T, double P, const double* W, bool Liquid, double& Rho, double Guess = 0,
                 bool Near = false) const
  {
    double Tr, RhoR;
    Model.Reduce(W, Tr, RhoR);
    const double R = Model.R(W);
    double Lo = 0, Hi = 6 * RhoR, X, Pi, DP;
    bool HasHi = false;
    double RhoL, PB, RhoV, PD;
    bool Started = false;
    if (Near && Guess > 0 && Guess < Hi) {
      X = Guess;
      EosPressure(T, X, W, Tr, RhoR, R, Pi, DP);
      Started = Finite(Pi) && DP > 0;
    }
    if (Started) {
    } else if (Liquid && !(Guess > 0) && SaturatedOnCurve(T, W, RhoL, PB, RhoV, PD)) {
      // From the saturated liquid, a state of the stable liquid branch: the branch rises from it to any
      // pressure above and falls from it to a metastable one below, so Newton's method goes on from it.
      X = std::min(RhoL, Hi);
      EosPressure(T, X, W, Tr, RhoR, R, Pi, DP);
    } else if (Liquid) {
      // From above: the corresponding-states guess of a blend can fall short of the liquid by 10 %. On
      // the way up a Newton step is taken where it goes further than 5 %, up to 25 % (close to the
      // critical point the slope is all but flat and the step would leave every liquid behind).
      X = std::min(Guess > 0             ? 1.01 * Guess
                   : AboveCritical(T, W) ? 1 / CritV
                                         : (Pure() && !Sat.empty() ? 1.02 : 1.25) * LiquidGuess(T, W),
                   Hi);
      for (int Tries = 0;; ++Tries) {
        EosPressure(T, X, W, Tr, RhoR, R, Pi, DP);
        if (!Finite(Pi))
          return false;
        if (Pi > P && DP > 0)
          break;
        if (Tries > 40 || X >= Hi)
          return false;
        X = std::min(DP > 0 ? std::clamp(X + (P - Pi) / DP, X * 1.05, X * 1.25) : X * 1.05, Hi);
      }
      Hi = X;
      HasHi = true;
    } else {
      X = Guess > 0 ? std::min(0.98 * Guess, P / (R * T) * 4) : P / (R * T);
      if (SaturatedOnCurve(T, W, RhoL, PB, RhoV, PD)) {
        // Below the critical point start no denser than the saturated vapour, on the stable branch; below
        // the dew pressure from the compressibility factor that runs from the ideal gas's to the
        // saturated vapour's in proportion to the pressure.
        if (!(Guess > 0) && P < PD)
          X = P / (R * T * (1 + (PD / (RhoV * R * T) - 1) * P / PD));
        X = std::min(X, RhoV);
      } else if (!(Guess > 0) && AboveCritical(T, W)) {
        // Above the critical point the isotherm rises through the critical density: from there where P
        // lies above its pressure, else from the compressibility factor taken linear in the density
        // between the ideal gas's and its value there.
        const double RhoC = 1 / CritV;
        EosPressure(T, RhoC, W, Tr, RhoR, R, Pi, DP);
        if (Finite(Pi) && P >= Pi) {
          X = RhoC;
        } else if (Finite(Pi)) {
          const double A = (Pi / (RhoC * R * T) - 1) / RhoC, B = P / (R * T), Disc = 1 + 4 * A * B;
          X = Disc > 0 ? std::min(2 * B / (1 + std::sqrt(Disc)), RhoC) : RhoC;
        }
      }
      EosPressure(T, X, W, Tr, RhoR, R, Pi, DP);
    }
    // A dense vapour root must be joined to the dilute gas by stable states.
    // A root within a percent of a given start (a neighbouring state's root, as the solutions that march
    // along a curve give) is that root's, and checked already. Above the critical temperature the
    // isotherm has no unstable states (a blend's fixed-composition fluid has none above the end of its
    // two-phase region either).
    auto Connected = [&](double Root) {
      if (Liquid || Root < 0.25 * RhoR || std::fabs(Root / Guess - 1) < 0.01)
        return true;
      if (CritT > 0 && T > 1.001 * CritT)
        return true;
      for (int K = 1; K < 8; ++K) {
        double Pk, DPk;
        EosPressure(T, Root * K / 8, W, Tr, RhoR, R, Pk, DPk);
        if (!(DPk > 0))
          return false;
      }
      return true;
    };
    for (int Iter = 0; Iter < 100; ++Iter) {
      if (!Finite(Pi) || DP <= 0)
        return false;
      const double F = Pi - P;
      // A liquid's pressure is a small difference of terms of order rho R T: judge it on their scale.
      if (std::fabs(F) <= 1e-13 * P + 1e-15 * X * R * T) {
        Rho = X;
        return Connected(X);
      }
      if (F > 0) {
        Hi = X;
        HasHi = true;
      } else {
        Lo = X;
      }
      // A last step this short leaves an error of the order of its square, far below 1e-14.
      if (std::fabs(F / DP) <= 1e-8 * X) {
        Rho = X - F / DP;
        return Connected(Rho);
      }
      double Next = X - F / DP;
      // The liquid is stiff: Newton's first steps from far above can shoot past its whole branch, and
      // from below (the saturated liquid) far beyond any liquid.
      if (Liquid)
        Next = std::max(Next, 0.5 * X);
      if (Liquid && !HasHi && Next >= Hi) {
        if (X >= Hi)
          return false;
        Next = Hi;
      }
      if (!(Next > Lo && (!HasHi || Next < Hi)))
        Next = HasHi ? 0.5 * (Lo + Hi) : 2 * X;
      if (std::fabs(Next - X) <= 1e-14 * X) {
        Rho = Next;
        return Connected(Next);
      }
      X = Next;
      EosPressure(T, X, W, Tr, RhoR, R, Pi, DP);
    }
    return false;
  }

  // g / (R T) up to a function of T alone.
  double EosGibbs(double T, double Rho, const double* W) const
  {
    double Tr, RhoR;
    Model.Reduce(W, Tr, RhoR);
    TAr A;
    Model.Residual(W, Rho / RhoR, Tr / T, A);
    return std::log(Rho / RhoR) + A.A + A.D;
  }

  bool EosVolume(double T, double P, const double* W, TStandinRoot Root, double& V, double Guess = 0,
                 bool Near = false) const
  {
    if (!(T > 0) || !(P > 0))
      return false;
    if (Root == TStandinRoot::Stable && Pure()) {
      // One branch is enough: below the critical point the vapour pressure names it, above it there
      // is only one.
      double PSat;
      const bool Below = T < TSatMax && SatP(T, true, PSat);
      Root = Below && P > PSat ? TStandinRoot::Liquid : TStandinRoot::Vapour;
    }
    double RL = 0, RV = 0;
    const bool HasL = Root != TStandinRoot::Vapour && EosBranch(T, P, W, true, RL, Guess, Near);
    const bool HasV = Root != TStandinRoot::Liquid && EosBranch(T, P, W, false, RV, Guess, Near);
    double Rho;
    if (HasL && HasV && Pure() && T < TSatMax) {
      // Below the critical point the vapour pressure tells the stable phase.
      double PSat;
      Rho = SatP(T, true, PSat) && P < PSat ? RV : RL;
    } else if (HasL && HasV)
      Rho = std::fabs(RL / RV - 1) < 1e-9 || EosGibbs(T, RL, W) <= EosGibbs(T, RV, W) ? RL : RV;
    else if (HasL)
      Rho = RL;
    else if (HasV)
      Rho = RV;
    else if (Root == TStandinRoot::Liquid ? EosBranch(T, P, W, false, Rho) : EosBranch(T, P, W, true, Rho)) {
      // The branch asked for does not reach P: the other one is the only state there.
    } else {
      return false;
    }
    // So dilute a gas that its volume overflows is no state.
    V = 1 / Rho;
    return Finite(V);
  }

  // ln of the fugacity coefficients in a phase of composition W at (T, P), and its molar volume.
  // V may come in as a molar volume to start the density search from.
  bool Phi(double T, double P, const std::vector<double>& W, TStandinRoot Root, std::vector<double>& Out, double& V,
           bool Near = false, TAr* Mixture = nullptr) const
  {
    const double Guess = V > 0 && Finite(V) ? 1 / V : 0;
    if (!EosVolume(T, P, W.data(), Root, V, Guess, Near))
      return false;
    Out.resize(N());
    Model.LnPhi(W.data(), T, V, Out.data(), Mixture);
    return true;
  }

  // Molar properties at (T, V) for composition W; enthalpy and entropy without the IIR offsets.
  bool Props(double T, double V, const std::vector<double>& W, TMolar& Out) const
  {
    if (!(T > 0) || !(V > 0))
      return false;
    double Tr, RhoR;
    Model.Reduce(W.data(), Tr, RhoR);
    TAr A;
    Model.Residual(W.data(), 1 / (V * RhoR), Tr / T, A);
    return PropsOf(T, V, W, A, Out);
  }

  // Each component's ideal-gas enthalpy and entropy parts at T, without the offsets: R times the
  // integrals of cp/R and of cp/(R T).
  void IdealHS(double T, double* H, double* S) const
  {
    for (size_t I = 0; I < N(); ++I) {
      const TEosComp& C = Model.Comps[I];
      H[I] = C.R * C.Ideal.HR(T);
      S[I] = C.R * C.Ideal.SR(T);
    }
  }
  // A phase's molar enthalpy and entropy at (T, V) from its residual part A and the ideal parts.
  void PhaseHS(double T, double V, const std::vector<double>& W, const TAr& A, const double* IH, const double* IS,
               double& H, double& S) const
  {
    const double R = Model.R(W.data());
    double HIg = 0, SIg = 0, Mixing = 0;
    for (size_t I = 0; I < N(); ++I) {
      if (W[I] <= 0)
        continue;
      HIg += W[I] * IH[I];
      SIg += W[I] * IS[I];
      Mixing += W[I] * std::log(W[I]);
    }
    H = HIg + R * T * (A.T + A.D);
    S = SIg - R * std::log(R * T / (V * PRef)) - R * Mixing + R * (A.T - A.A);
  }

  // The same from the residual part A there.
  bool PropsOf(double T, double V, const std::vector<double>& W, const TAr& A, TMolar& Out) const
  {
    const double R = Model.R(W.data());
    double IH[8], IS[8];
    IdealHS(T, IH, IS);
    PhaseHS(T, V, W, A, IH, IS, Out.H, Out.S);
    double Cp0 = 0;
    for (size_t I = 0; I < N(); ++I)
      if (W[I] > 0)
        Cp0 += W[I] * Model.Comps[I].R * Model.Comps[I].Ideal.CpR(T);
    Out.P = R * T / V * (1 + A.D);
    Out.DPDT = R / V * (1 + A.D - A.DT);
    Out.DPDU = -R * T / (V * V) * (1 + 2 * A.D + A.DD);
    Out.Cv = Cp0 - R - R * A.TT;
    const double Stiff = 1 + 2 * A.D + A.DD, Coupling = 1 + A.D - A.DT;
    Out.Cp = Stiff > 0 ? Out.Cv + R * Coupling * Coupling / Stiff : std::numeric_limits<double>::quiet_NaN();
    return Finite(Out.P) && Finite(Out.H) && Finite(Out.S);
  }

  // Ideal-gas isobaric heat capacity of the overall composition, J/(mol K).
  double IdealCp(double T) const
  {
    double Cp = 0;
    for (size_t K = 0; K < N(); ++K)
      Cp += Z[K] * Model.Comps[K].R * Model.Comps[K].Ideal.CpR(T);
    return Cp;
  }

  // --- saturation of a pure fluid on its equation --------------------------------------------------

  // Saturated liquid and vapour reduced densities at T from equal pressure and Gibbs energy (Newton's
  // method in both densities, after Akasaka), from the starting values in DL and DV.
  bool EosSatSolve(double T, double& DL, double& DV) const
  {
    const TEosComp& C = Model.Comps[0];
    const double Tau = C.TRed / T;
    for (int Iter = 0; Iter < 60; ++Iter) {
      TAr L, V;
      Model.PureResidual(DL, Tau, L);
      Model.PureResidual(DV, Tau, V);
      const double JL = DL * (1 + L.D), JV = DV * (1 + V.D);
      const double KL = L.D + L.A + std::log(DL), KV = V.D + V.A + std::log(DV);
      const double JdL = 1 + 2 * L.D + L.DD, JdV = 1 + 2 * V.D + V.DD;                // dJ/ddelta
      const double KdL = (2 * L.D + L.DD + 1) / DL, KdV = (2 * V.D + V.DD + 1) / DV;  // dK/ddelta
      const double Det = JdV * KdL - JdL * KdV;
      if (!Finite(Det) || Det == 0)
        return false;
      const double StepL = ((KV - KL) * JdV - (JV - JL) * KdV) / Det;
      const double StepV = ((KV - KL) * JdL - (JV - JL) * KdL) / Det;
      double NL = DL + StepL, NV = DV + StepV;
      // Keep both densities positive and on their own sides.
      if (!(NL > 0))
        NL = 0.5 * DL;
      if (!(NV > 0))
        NV = 0.5 * DV;
      DL = NL;
      DV = NV;
      // At low temperature the liquid's pressure is a small difference of large terms: its rounding
      // keeps the vapour density moving by some 1e-12 once the solution is found.
      const double Tol = Iter < 8 ? 1e-12 : 1e-10;
      if (std::fabs(StepL) <= Tol * DL && std::fabs(StepV) <= Tol * DV)
        return DL > DV * (1 + 1e-6);
      if (!(DL > DV))
        return false;
    }
    return false;
  }

  void Bracket(double T, const TSatNode*& Lo, const TSatNode*& Hi) const
  {
    const auto It = std::upper_bound(Sat.begin(), Sat.end(), T, [](double X, const TSatNode& S) { return X < S.T; });
    const size_t K = std::clamp<size_t>(static_cast<size_t>(It - Sat.begin()), 1, Sat.size() - 1);
    Lo = &Sat[K - 1];
    Hi = &Sat[K];
  }

  bool OnCurve(double T) const
  {
    return Sat.size() > 1 && T >= Sat.front().T * (1 - 1e-12) && T <= Sat.back().T * (1 + 1e-12);
  }

  // Cubic Hermite interpolation of the quantities First ... Last - 1 between two nodes.
  static void Hermite(const TSatNode& A, const TSatNode& B, double T, int First, int Last, double* Out)
  {
    const double H = B.T - A.T, S = (T - A.T) / H, S2 = S * S, S3 = S2 * S;
    const double H00 = 2 * S3 - 3 * S2 + 1, H10 = (S3 - 2 * S2 + S) * H, H01 = 3 * S2 - 2 * S3, H11 = (S3 - S2) * H;
    for (int K = First; K < Last; ++K)
      Out[K] = H00 * A.F[K] + H10 * A.D[K] + H01 * B.F[K] + H11 * B.D[K];
  }

  // The quantities First ... Last - 1 of the curve at T (inside the curve).
  void SatCurve(double T, int First, int Last, double* Out) const
  {
    const TSatNode* Lo;
    const TSatNode* Hi;
    T = std::clamp(T, Sat.front().T, Sat.back().T);
    Bracket(T, Lo, Hi);
    Hermite(*Lo, *Hi, T, First, Last, Out);
  }

  // The saturation state at T from the curve, within some 1e-8 of the full solution.
  bool SatFromCurve(double T, TSatState& Out) const
  {
    if (!OnCurve(T))
      return false;
    double Q[SatQuantities];
    SatCurve(T, 0, SatQuantities, Q);
    Out = {std::exp(Q[SatLnPB]),
           std::exp(Q[SatLnPD]),
           Q[SatRhoL],
           std::exp(Q[SatLnRhoV]),
           Q[SatHL],
           Q[SatHV],
           Q[SatSL],
           Q[SatSV]};
    return true;
  }

  // Bubble or dew pressure from the curve.
  bool SatP(double T, bool Bubble, double& P) const
  {
    if (!OnCurve(T))
      return false;
    const int K = Bubble ? SatLnPB : SatLnPD;
    double Q[SatQuantities];
    SatCurve(T, K, K + 1, Q);
    P = std::exp(Q[K]);
    return true;
  }

  // Temperature of the bubble or dew pressure P on the curve (up to its highest pressure): the node
  // interval by ln p, then Newton's method on its cubic, kept inside the interval.
  bool SatT(double P, bool Bubble, double& T) const
  {
    const int Q = Bubble ? SatLnPB : SatLnPD;
    const size_t Top = Bubble ? TopB : TopD;
    if (Sat.size() < 2 || !(P > 0))
      return false;
    const double LnP = std::log(P);
    if (!(LnP >= Sat.front().F[Q]) || !(LnP <= Sat[Top].F[Q]))
      return false;
    const auto End = Sat.begin() + static_cast<std::ptrdiff_t>(Top) + 1;
    const auto It = std::upper_bound(Sat.begin(), End, LnP, [Q](double X, const TSatNode& S) { return X < S.F[Q]; });
    const size_t K = std::clamp<size_t>(static_cast<size_t>(It - Sat.begin()), 1, std::max<size_t>(Top, 1));
    const TSatNode& A = Sat[K - 1];
    const TSatNode& B = Sat[K];
    const double H = B.T - A.T;
    double Lo = 0, Hi = 1;
    double U = (LnP - A.F[Q]) / (B.F[Q] - A.F[Q]);
    for (int Iter = 0; Iter < 50; ++Iter) {
      const double U2 = U * U, U3 = U2 * U;
      const double F = (2 * U3 - 3 * U2 + 1) * A.F[Q] + (U3 - 2 * U2 + U) * H * A.D[Q] + (3 * U2 - 2 * U3) * B.F[Q] +
                       (U3 - U2) * H * B.D[Q] - LnP;
      const double DF =
        (6 * U2 - 6 * U) * (A.F[Q] - B.F[Q]) + (3 * U2 - 4 * U + 1) * H * A.D[Q] + (3 * U2 - 2 * U) * H * B.D[Q];
      if (F > 0)
        Hi = U;
      else
        Lo = U;
      double Next = DF > 0 ? U - F / DF : 0.5 * (Lo + Hi);
      if (!(Next > Lo && Next < Hi))
        Next = 0.5 * (Lo + Hi);
      const bool Done = std::fabs(Next - U) <= 1e-15 || Hi - Lo <= 1e-15;
      U = Next;
      if (Done)
        break;
    }
    T = A.T + U * H;
    return true;
  }

  // Everything a state at (T, molar density Rho) of the overall composition gives with its first
  // derivatives: pressure (Pa), molar enthalpy and entropy without the IIR offsets, each with its
  // derivative in T at constant density and in the density at constant T.
  struct TDerivs
  {
    double P, PT, PRho, H, HT, HRho, S, ST, SRho;
  };
  bool Derivs(double T, double Rho, TDerivs& Out) const
  {
    if (!(T > 0) || !(Rho > 0))
      return false;
    double Tr, RhoR;
    Model.Reduce(Z.data(), Tr, RhoR);
    const double R = Model.R(Z.data());
    TAr A;
    Model.Residual(Z.data(), Rho / RhoR, Tr / T, A);
    double Cp0 = 0, HIg = 0, SIg = 0, Mixing = 0;
    for (size_t I = 0; I < N(); ++I) {
      const TEosComp& C = Model.Comps[I];
      Cp0 += Z[I] * C.R * C.Ideal.CpR(T);
      HIg += Z[I] * C.R * C.Ideal.HR(T);
      SIg += Z[I] * C.R * C.Ideal.SR(T);
      Mixing += Z[I] * std::log(Z[I]);
    }
    Out.P = Rho * R * T * (1 + A.D);
    Out.PT = Rho * R * (1 + A.D - A.DT);
    Out.PRho = R * T * (1 + 2 * A.D + A.DD);
    Out.H = HIg + R * T * (A.T + A.D);
    Out.HT = Cp0 + R * (A.D - A.TT - A.DT);
    Out.HRho = R * T / Rho * (A.DT + A.D + A.DD);
    Out.S = SIg - R * std::log(R * T * Rho / PRef) - R * Mixing + R * (A.T - A.A);
    Out.ST = (Cp0 - R - R * A.TT) / T;
    Out.SRho = -Out.PT / (Rho * Rho);
    return Finite(Out.P) && Finite(Out.H) && Finite(Out.S) && Finite(Out.HT) && Finite(Out.PRho);
  }

  // The saturated liquid (at the bubble pressure PB, which rises by DPB per kelvin along the curve) and
  // vapour (at PD, DPD) of the overall composition at their molar densities: the node's quantities of
  // the two phases and their slopes along the curve. False where they are no saturation state.
  bool SatPhases(double T, double RhoL, double PB, double DPB, double RhoV, double PD, double DPD, TSatNode& Out) const
  {
    TDerivs L, V;
    if (!Derivs(T, RhoL, L) || !Derivs(T, RhoV, V) || !(L.PRho > 0) || !(V.PRho > 0) || !(RhoL > RhoV))
      return false;
    const double DRhoL = (DPB - L.PT) / L.PRho, DRhoV = (DPD - V.PT) / V.PRho;
    Out.T = T;
    Out.F[SatLnPB] = std::log(PB);
    Out.D[SatLnPB] = DPB / PB;
    Out.F[SatLnPD] = std::log(PD);
    Out.D[SatLnPD] = DPD / PD;
    Out.F[SatRhoL] = RhoL;
    Out.D[SatRhoL] = DRhoL;
    Out.F[SatLnRhoV] = std::log(RhoV);
    Out.D[SatLnRhoV] = DRhoV / RhoV;
    Out.F[SatHL] = L.H;
    Out.D[SatHL] = L.HT + L.HRho * DRhoL;
    Out.F[SatHV] = V.H;
    Out.D[SatHV] = V.HT + V.HRho * DRhoV;
    Out.F[SatSL] = L.S;
    Out.D[SatSL] = L.ST + L.SRho * DRhoL;
    Out.F[SatSV] = V.S;
    Out.D[SatSV] = V.ST + V.SRho * DRhoV;
    if (!(PB >= PD * (1 - 1e-9)) || !(V.H > L.H))
      return false;
    for (int K = 0; K < SatQuantities; ++K)
      if (!Finite(Out.F[K]) || !Finite(Out.D[K]))
        return false;
    return true;
  }

  // Node of a pure fluid's curve at T from starting reduced densities; false when the equations do
  // not settle.
  bool PureNode(double T, double DL, double DV, TSatNode& Out) const
  {
    if (!EosSatSolve(T, DL, DV))
      return false;
    const TEosComp& C = Model.Comps[0];
    const double RhoL = DL * C.RhoRed, RhoV = DV * C.RhoRed;
    TAr A;
    Model.PureResidual(DV, C.TRed / T, A);
    // The pressure from the vapour: at low temperature the liquid's is a small difference of large terms.
    const double P = RhoV * C.R * T * (1 + A.D);
    TDerivs L, V;
    if (!Derivs(T, RhoL, L) || !Derivs(T, RhoV, V))
      return false;
    const double Slope = (V.H - L.H) / (T * (1 / RhoV - 1 / RhoL));  // dp/dT, Clausius-Clapeyron
    return SatPhases(T, RhoL, P, Slope, RhoV, P, Slope, Out);
  }

  // Node of the curve at T, started from the node From by its slopes.
  bool CurveNode(double T, const TSatNode& From, TSatNode& Out) const
  {
    const double H = T - From.T;
    if (Pure()) {
      const double RhoRed = Model.Comps[0].RhoRed;
      const double DL = (From.F[SatRhoL] + From.D[SatRhoL] * H) / RhoRed;
      const double DV = std::exp(From.F[SatLnRhoV] + From.D[SatLnRhoV] * H) / RhoRed;
      return DL > DV && PureNode(T, DL, DV, Out);
    }
    Out.Y = From.Y;
    Out.X = From.X;
    Out.JB = From.JB;
    Out.JD = From.JD;
    for (size_t I = 0; I < N(); ++I) {
      Out.Y[I] *= std::exp(From.DLnY[I] * H);
      Out.X[I] *= std::exp(From.DLnX[I] * H);
    }
    double RhoL = From.F[SatRhoL] + From.D[SatRhoL] * H, RhoV = std::exp(From.F[SatLnRhoV] + From.D[SatLnRhoV] * H);
    return MixNode(T, RhoL, RhoV, Out);
  }

  // Node of a blend's curve at T from the starting densities of the saturated liquid and vapour and the
  // incipient phases in Out.
  bool MixNode(double T, double RhoL, double RhoV, TSatNode& Out) const
  {
    double PB, PD, DPB, DPD, DRhoL, DRhoV;
    return MixSatNewton(T, true, Out.Y, RhoL, PB, &DPB, &DRhoL, &Out.DLnY, &Out.JB) &&
           MixSatNewton(T, false, Out.X, RhoV, PD, &DPD, &DRhoV, &Out.DLnX, &Out.JD) &&
           SatPhases(T, RhoL, PB, DPB, RhoV, PD, DPD, Out);
  }

  // Largest deviation of the interpolation between A and B from the node M between them, on the
  // quantities' scales: the pressures and the vapour density relative, the liquid density relative,
  // enthalpy over R Tc, entropy over R.
  double SatInterpolationError(const TSatNode& A, const TSatNode& B, const TSatNode& M) const
  {
    double Q[SatQuantities];
    Hermite(A, B, M.T, 0, SatQuantities, Q);
    const double R = Model.R(Z.data()), HScale = R * Tc;
    const double Scale[SatQuantities] = {1, 1, M.F[SatRhoL], 1, HScale, HScale, R, R};
    double Worst = 0;
    for (int K = 0; K < SatQuantities; ++K)
      Worst = std::max(Worst, std::fabs(Q[K] - M.F[K]) / Scale[K]);
    return Worst;
  }

  // Marches the curve from First towards End (in Direction, +1 or -1). Each step is checked at its
  // middle, which becomes a node too: the step is halved until the interpolation over it stays within
  // the tolerance of the node there, and grows again where the curve is smooth. The march ends at End,
  // where the equations stop settling or the steps fall below MinStep (close to a blend's critical
  // point, whose temperature is not known beforehand), or (pure fluids) where the phases become all
  // but alike. Within a few kelvin of the critical point, where the liquid's and vapour's densities
  // differ by less than 30 % of their sum, the tolerance widens as they approach (their slopes grow
  // without bound there, and a blend's solutions carry the rounding its steep compressibility
  // amplifies), so that the curve reaches close to that point in a finite number of nodes.
  double SatTolerance(const TSatNode& Node) const
  {
    const double RhoL = Node.F[SatRhoL], RhoV = std::exp(Node.F[SatLnRhoV]);
    const double Gap = (RhoL - RhoV) / (RhoL + RhoV);
    return Gap < 0.3 ? 1e-8 * std::pow(0.3 / std::max(Gap, 1e-3), 2) : 1e-8;
  }
  void March(const TSatNode& First, double Direction, double End, double MinStep, std::vector<TSatNode>& Nodes) const
  {
    TSatNode Prev = First, Far, Mid;
    double Step = Direction;
    bool HaveFar = false;  // Far is the end of the step: a rejected step's middle
    // A few hundred nodes make a curve; a file whose equations need far more is cut short rather than
    // loading for ever.
    constexpr size_t MaxNodes = 4000;
    while (Direction * (End - Prev.T) > MinStep && Nodes.size() < MaxNodes) {
      if (!HaveFar) {
        const double T = Direction > 0 ? std::min(Prev.T + Step, End) : std::max(Prev.T + Step, End);
        if (!CurveNode(T, Prev, Far)) {
          Step /= 2;
          if (std::fabs(Step) < MinStep)
            return;
          continue;
        }
      }
      HaveFar = false;
      if (!CurveNode(0.5 * (Prev.T + Far.T), Prev, Mid)) {
        Step = 0.5 * (Far.T - Prev.T);
        if (std::fabs(Step) < MinStep)
          return;
        continue;
      }
      const double Error = SatInterpolationError(Prev, Far, Mid);
      const double Tolerance = SatTolerance(Far);
      if (Error > 4 * Tolerance) {
        // Too coarse: the middle becomes the end of a step half as long.
        if (std::fabs(Far.T - Prev.T) < 2 * MinStep)
          return;
        Far = Mid;
        HaveFar = true;
        Step = Far.T - Prev.T;
        continue;
      }
      const double Grow = Error > 0 ? 0.9 * std::pow(4 * Tolerance / Error, 0.25) : 2.0;
      Step = (Far.T - Prev.T) * std::clamp(Grow, 0.5, 2.0);
      Nodes.push_back(Mid);
      Nodes.push_back(Far);
      Prev = Far;
      if (std::fabs(Step) < MinStep)
        return;
      if (Pure() && Direction > 0 && Far.F[SatRhoL] - std::exp(Far.F[SatLnRhoV]) < 2e-3 * Model.Comps[0].RhoRed)
        return;
    }
  }

  // Builds the saturation curve. A pure fluid: a first node at Tr = 0.7 from densities on a
  // corresponding-states pressure, then marching down to 5 % below the lowest temperature (callers
  // have always had the metastable liquid a little below the triple point, and the equations
  // extrapolate well that far) and up to within a few parts per million of the critical temperature.
  // A blend: from its lowest temperature up until the bubble and dew points stop settling, close to
  // its critical point.
  void BuildSaturation()
  {
    TSatNode First;
    std::vector<TSatNode> Down, Up;
    if (Pure()) {
      const TComp& C = Comps[0];
      const double T0 = std::max(0.7 * C.Tc, TLow + 1);
      const double P0 = C.Pc * std::pow(10.0, 7.0 / 3.0 * (1 + C.Omega) * (1 - C.Tc / T0));
      const double W1[1] = {1};
      double RL, RV;
      const double RhoRed = Model.Comps[0].RhoRed;
      if (!EosBranch(T0, P0, W1, true, RL) || !EosBranch(T0, P0, W1, false, RV) ||
          !PureNode(T0, RL / RhoRed, RV / RhoRed, First))
        return;
      March(First, -1, 0.95 * TLow, 2e-7 * C.Tc, Down);
      March(First, 1, C.Tc * (1 - 2e-6), 2e-7 * C.Tc, Up);
    } else {
      // Successive substitution from the corresponding-states guess, then Newton's method for the
      // slopes.
      double PB, PD, VB, VD;
      if (!MixSatP(TLow, true, PB, &First.Y, 0, nullptr, 2000, &VB) ||
          !MixSatP(TLow, false, PD, &First.X, 0, nullptr, 2000, &VD) || !MixNode(TLow, 1 / VB, 1 / VD, First))
        return;
      March(First, 1, 1.5 * Tc, 2e-6 * Tc, Up);
    }
    Sat.assign(Down.rbegin(), Down.rend());
    Sat.push_back(First);
    Sat.insert(Sat.end(), Up.begin(), Up.end());
    for (TSatNode& Node : Sat) {
      Node.JB = std::vector<double>();
      Node.JD = std::vector<double>();
    }
    for (size_t K = 1; K < Sat.size(); ++K) {
      if (Sat[K].F[SatLnPB] > Sat[TopB].F[SatLnPB])
        TopB = K;
      if (Sat[K].F[SatLnPD] > Sat[TopD].F[SatLnPD])
        TopD = K;
    }
  }

  // The full solution of a pure fluid's saturation state at T, started from the curve: pressure and
  // both molar densities.
  bool EosSat(double T, double& P, double& RhoL, double& RhoV) const
  {
    if (!OnCurve(T))
      return false;
    double Q[SatQuantities];
    SatCurve(T, SatRhoL, SatLnRhoV + 1, Q);
    const TEosComp& C = Model.Comps[0];
    double DL = Q[SatRhoL] / C.RhoRed, DV = std::exp(Q[SatLnRhoV]) / C.RhoRed;
    T = std::clamp(T, Sat.front().T, Sat.back().T);
    if (!EosSatSolve(T, DL, DV))
      return false;
    TAr A;
    Model.PureResidual(DV, C.TRed / T, A);
    RhoL = DL * C.RhoRed;
    RhoV = DV * C.RhoRed;
    P = RhoV * C.R * T * (1 + A.D);
    return true;
  }

  // --- saturation of a blend ---------------------------------------------------------------------

  // Bubble (Bubble = true) or dew pressure of the blend by successive substitution; Other answers the
  // incipient phase's composition. A start (pressure and incipient composition) may be given.
  bool MixSatP(double T, bool Bubble, double& P, std::vector<double>* Other = nullptr, double StartP = 0,
               const std::vector<double>* StartW = nullptr, int MaxIter = 2000, double* VZ = nullptr) const
  {
    if (!(T > 0))
      return false;
    const size_t Nc = N();
    std::vector<double> K(Nc), W(Nc), LnL, LnV;
    double Pi = 0, Sum = 0;
    for (size_t I = 0; I < Nc; ++I) {
      const TComp& C = Comps[I];
      const double PSatI = C.Pc * std::exp(5.373 * (1 + C.Omega) * (1 - C.Tc / T));
      if (Bubble)
        Pi += Z[I] * PSatI;
      else
        Sum += Z[I] / PSatI;
    }
    if (!Bubble)
      Pi = 1 / Sum;
    for (size_t I = 0; I < Nc; ++I) {
      const TComp& C = Comps[I];
      K[I] = C.Pc / Pi * std::exp(5.373 * (1 + C.Omega) * (1 - C.Tc / T));
    }
    if (StartP > 0 && StartW && StartW->size() == Nc) {
      Pi = StartP;
      for (size_t I = 0; I < Nc; ++I)
        K[I] = Bubble ? (*StartW)[I] / Z[I] : Z[I] / (*StartW)[I];
    }
    auto Normalise = [&]() {
      double S = 0;
      for (size_t I = 0; I < Nc; ++I) {
        W[I] = Bubble ? K[I] * Z[I] : Z[I] / K[I];
        S += W[I];
      }
      for (double& X : W)
        X /= S;
      return S;
    };
    Normalise();
    double VL = 0, VV = 0;
    for (int Iter = 0; Iter < MaxIter; ++Iter) {
      const std::vector<double>& Liq = Bubble ? Z : W;
      const std::vector<double>& Vap = Bubble ? W : Z;
      if (!Phi(T, Pi, Liq, TStandinRoot::Liquid, LnL, VL))
        return false;
      if (!Phi(T, Pi, Vap, TStandinRoot::Vapour, LnV, VV))
        return false;
      if (std::fabs(VL / VV - 1) < 1e-6)
        return false;  // collapsed onto one phase
      for (size_t I = 0; I < Nc; ++I)
        K[I] = std::exp(LnL[I] - LnV[I]);
      const std::vector<double> Prev = W;
      const double S = Normalise();
      double Change = 0;
      for (size_t I = 0; I < Nc; ++I)
        Change = std::max(Change, std::fabs(W[I] - Prev[I]));
      Pi = Bubble ? Pi * S : Pi / S;
      if (!Finite(Pi) || Pi <= 0)
        return false;
      // A liquid's fugacities on a multiparameter equation carry the rounding of its density (its
      // pressure is a small difference of large terms): some 1e-10 at low temperature.
      const bool Settled = Iter > 40 && std::fabs(S - 1) < 1e-8 && Change < 1e-8;
      if ((std::fabs(S - 1) < 1e-9 && Change < 1e-9) || Settled) {
        P = Pi;
        if (Other)
          *Other = W;
        if (VZ) {
          // The phase of the overall composition at the pressure found.
          std::vector<double> LnPhi;
          *VZ = Bubble ? VL : VV;
          if (!Phi(T, Pi, Z, Bubble ? TStandinRoot::Liquid : TStandinRoot::Vapour, LnPhi, *VZ))
            return false;
        }
        return true;
      }
    }
    return false;
  }

  // Bubble (Bubble = true) or dew point at T by Newton's method in ln K and ln p, its Jacobian from
  // differences, started from the incipient phase's composition W and the molar density Rho of the bulk
  // phase (the phase at the overall composition: the liquid at the bubble point, the vapour at the dew
  // point), which answer the solution with the pressure P. Where the bulk phase is compressible (a
  // vapour, and any phase near the critical point, where the pressure hardly moves with the density)
  // its ln density takes the place of ln p, so that the density is found to its full precision. DP and
  // DRho, when given, answer the slopes of the pressure and the bulk density along the curve, DLnK
  // those of ln K, from the implicit function theorem; Jac then answers the Jacobian there, and one
  // from a neighbouring point given in it serves the first steps. Given a close start it settles in a
  // few steps also near the critical point, where successive substitution crawls.
  bool MixSatNewton(double T, bool Bubble, std::vector<double>& W, double& Rho, double& P, double* DP = nullptr,
                    double* DRho = nullptr, std::vector<double>* DLnK = nullptr,
                    std::vector<double>* Jac = nullptr) const
  {
    const size_t Nc = N(), Nx = Nc + 1;
    const TStandinRoot ZRoot = Bubble ? TStandinRoot::Liquid : TStandinRoot::Vapour;
    const TStandinRoot WRoot = Bubble ? TStandinRoot::Vapour : TStandinRoot::Liquid;
    std::vector<double> X(Nx), R(Nx), RJ(Nx), Xp(Nx), J(Nx * Nx), Jacobian, Dx(Nx), Wn(Nc), LnBulk(Nc), LnInc;
    double Sum = 0;
    for (size_t I = 0; I < Nc; ++I)
      Sum += W[I];
    for (size_t I = 0; I < Nc; ++I) {
      if (!(W[I] > 0))
        return false;
      X[I] = Bubble ? std::log(W[I] / Sum / Z[I]) : std::log(Z[I] * Sum / W[I]);
    }
    TDerivs Bulk;
    if (!Derivs(T, Rho, Bulk) || !(Bulk.P > 0) || !(Bulk.PRho > 0))
      return false;
    const bool ByDensity = Rho * Bulk.PRho < 10 * Bulk.P;
    X[Nc] = std::log(ByDensity ? Rho : Bulk.P);
    double Tr, RhoR;
    Model.Reduce(Z.data(), Tr, RhoR);
    const double RZ = Model.R(Z.data());
    double VWi = 0, VZi = 1 / Rho;
    // Residuals at temperature Ts: ln K_i - ln(phi_i liquid / phi_i vapour), and ln of the sum of the
    // incipient phase's unnormalised mole fractions. Ps and Rs answer the bulk phase's pressure and
    // density.
    auto Eval = [&](double Ts, const std::vector<double>& Xs, double& Vw, std::vector<double>& Out, double& Ps,
                    double& Rs) {
      if (ByDensity) {
        Rs = std::exp(Xs[Nc]);
        double Slope;
        EosPressure(Ts, Rs, Z.data(), Tr, RhoR, RZ, Ps, Slope);
        if (!(Ps > 0) || !(Slope > 0))
          return false;
        Model.LnPhi(Z.data(), Ts, 1 / Rs, LnBulk.data());
      } else {
        Ps = std::exp(Xs[Nc]);
        double V = VZi;
        if (!Phi(Ts, Ps, Z, ZRoot, LnBulk, V))
          return false;
        Rs = 1 / V;
      }
      double S = 0;
      for (size_t I = 0; I < Nc; ++I) {
        Wn[I] = Z[I] * std::exp(Bubble ? Xs[I] : -Xs[I]);
        S += Wn[I];
      }
      for (double& V : Wn)
        V /= S;
      if (!Phi(Ts, Ps, Wn, WRoot, LnInc, Vw))
        return false;
      for (size_t I = 0; I < Nc; ++I)
        Out[I] = Xs[I] - (Bubble ? LnBulk[I] - LnInc[I] : LnInc[I] - LnBulk[I]);
      Out[Nc] = std::log(S);
      return std::fabs(Rs * Vw - 1) > 1e-6;  // not collapsed onto one phase
    };
    // The Jacobian at X by forward differences of H, or (for the slopes, which the liquid fugacities'
    // rounding would spoil over a short difference) by central differences.
    auto Differences = [&](double H, bool Central) {
      double Pp, Rp;
      for (size_t C = 0; C < Nx; ++C) {
        for (double Sign : {1.0, -1.0}) {
          if (Sign < 0 && !Central)
            break;
          Xp = X;
          Xp[C] += Sign * H;
          double VWp = VWi;
          if (!Eval(T, Xp, VWp, Sign > 0 ? RJ : Dx, Pp, Rp))
            return false;
        }
        for (size_t I = 0; I < Nx; ++I)
          J[I * Nx + C] = (RJ[I] - (Central ? Dx[I] : R[I])) / (Central ? 2 * H : H);
      }
      return true;
    };
    // The neighbour's Jacobian (its last entry tells which variable it was taken in) while its steps
    // shrink fast, then the differences' at each step.
    const double Kind = ByDensity ? 1 : 0;
    bool Chord = Jac && Jac->size() == Nx * Nx + 1 && Jac->back() == Kind;
    double LastLargest = std::numeric_limits<double>::infinity();
    for (int Iter = 0; Iter < 30; ++Iter) {
      if (!Eval(T, X, VWi, R, P, Rho))
        return false;
      VZi = 1 / Rho;
      if (Chord)
        J.assign(Jac->begin(), Jac->end() - 1);
      else if (!Differences(1e-6, false))
        return false;
      for (size_t I = 0; I < Nx; ++I)
        Dx[I] = -R[I];
      if (!SolveLinear(J, Dx))
        return false;
      double Largest = 0;
      for (double D : Dx)
        Largest = std::max(Largest, std::fabs(D));
      if (Chord && Largest > 0.2 * LastLargest) {
        Chord = false;
        continue;
      }
      LastLargest = Largest;
      const double Scale = Largest > 0.2 ? 0.2 / Largest : 1;
      for (size_t I = 0; I < Nx; ++I)
        X[I] += Scale * Dx[I];
      // The liquid's fugacities carry some 1e-10 of rounding, which the differences amplify where the
      // phases are nearly alike.
      if (Largest > (Iter < 6 ? 1e-11 : 1e-9))
        continue;
      if (!Eval(T, X, VWi, R, P, Rho))
        return false;
      VZi = 1 / Rho;
      Sum = 0;
      for (size_t I = 0; I < Nc; ++I) {
        W[I] = Z[I] * std::exp(Bubble ? X[I] : -X[I]);
        Sum += W[I];
      }
      for (double& V : W)
        V /= Sum;
      if (!DP)
        return true;
      // Along the curve dR/dT + J dX/dT = 0, the residuals' temperature derivative by central differences.
      if (!Differences(1e-4, true))
        return false;
      Jacobian = J;
      const double Dt = 1e-5 * T;
      std::vector<double> Up(Nx), Down(Nx);
      double VWu = VWi, VWd = VWi, Pu, Pd, Ru, Rd;
      if (!Eval(T + Dt, X, VWu, Up, Pu, Ru) || !Eval(T - Dt, X, VWd, Down, Pd, Rd) || !Derivs(T, Rho, Bulk))
        return false;
      for (size_t I = 0; I < Nx; ++I)
        Dx[I] = -(Up[I] - Down[I]) / (2 * Dt);
      if (Jac) {
        *Jac = Jacobian;
        Jac->push_back(Kind);
      }
      if (!SolveLinear(Jacobian, Dx))
        return false;
      if (ByDensity) {
        *DRho = Rho * Dx[Nc];
        *DP = Bulk.PT + Bulk.PRho * *DRho;
      } else {
        *DP = P * Dx[Nc];
        *DRho = (*DP - Bulk.PT) / Bulk.PRho;
      }
      if (DLnK)
        DLnK->assign(Dx.begin(), Dx.begin() + Nc);
      if (DLnK && !Bubble)
        for (double& D : *DLnK)
          D = -D;  // the dew point's incipient liquid: ln x = ln z - ln K
      return true;
    }
    return false;
  }

  // Solves A x = B in place (B answers x) by Gaussian elimination with partial pivoting.
  static bool SolveLinear(std::vector<double>& A, std::vector<double>& B)
  {
    const size_t N = B.size();
    for (size_t C = 0; C < N; ++C) {
      size_t Pivot = C;
      for (size_t I = C + 1; I < N; ++I)
        if (std::fabs(A[I * N + C]) > std::fabs(A[Pivot * N + C]))
          Pivot = I;
      if (!(std::fabs(A[Pivot * N + C]) > 0))
        return false;
      if (Pivot != C) {
        for (size_t K = 0; K < N; ++K)
          std::swap(A[C * N + K], A[Pivot * N + K]);
        std::swap(B[C], B[Pivot]);
      }
      for (size_t I = C + 1; I < N; ++I) {
        const double F = A[I * N + C] / A[C * N + C];
        for (size_t K = C; K < N; ++K)
          A[I * N + K] -= F * A[C * N + K];
        B[I] -= F * B[C];
      }
    }
    for (size_t C = N; C-- > 0;) {
      for (size_t K = C + 1; K < N; ++K)
        B[C] -= A[C * N + K] * B[K];
      B[C] /= A[C * N + C];
    }
    for (double X : B)
      if (!Finite(X))
        return false;
    return true;
  }

  // The full solution of a blend's bubble or dew point at T, started from the curve; Rho answers the
  // molar density of the phase at the overall composition.
  bool MixSatSolved(double T, bool Bubble, double& P, double& Rho) const
  {
    if (!OnCurve(T))
      return false;
    std::vector<double> W;
    Incipient(T, Bubble, W);
    double Q[SatQuantities];
    SatCurve(T, SatRhoL, SatLnRhoV + 1, Q);
    Rho = Bubble ? Q[SatRhoL] : std::exp(Q[SatLnRhoV]);
    return MixSatNewton(T, Bubble, W, Rho, P);
  }

  // The incipient phase of a blend's bubble point (its vapour) or dew point (its liquid) at T (on the
  // curve), from the curve's nearest node and the slopes of its logarithms.
  void Incipient(double T, bool Bubble, std::vector<double>& W) const
  {
    const TSatNode* Lo;
    const TSatNode* Hi;
    Bracket(T, Lo, Hi);
    const TSatNode& Near = T - Lo->T < Hi->T - T ? *Lo : *Hi;
    W = Bubble ? Near.Y : Near.X;
    const std::vector<double>& Slopes = Bubble ? Near.DLnY : Near.DLnX;
    for (size_t I = 0; I < N(); ++I)
      W[I] *= std::exp(Slopes[I] * (T - Near.T));
  }

  // --- flash of the blend ---------------------------------------------------------------------

  struct TSplit
  {
    double Beta;
    std::vector<double> X, Y;
  };

  static bool RachfordRice(const std::vector<double>& Zs, const std::vector<double>& K, double& Beta)
  {
    auto F = [&](double B) {
      double S = 0;
      for (size_t I = 0; I < Zs.size(); ++I)
        S += Zs[I] * (K[I] - 1) / (1 + B * (K[I] - 1));
      return S;
    };
    const double F0 = F(0), F1 = F(1);
    if (F0 <= 0) {
      Beta = 0;
      return true;
    }
    if (F1 >= 0) {
      Beta = 1;
      return true;
    }
    return Brent(F, 0, 1, F0, F1, 1e-15, Beta);
  }

  bool Flash(double T, double P, TSplit& Out) const
  {
    const size_t Nc = N();
    std::vector<double> K(Nc), LnL, LnV;
    for (size_t I = 0; I < Nc; ++I) {
      const TComp& C = Comps[I];
      K[I] = C.Pc / P * std::exp(5.373 * (1 + C.Omega) * (1 - C.Tc / T));
    }
    if (OnCurve(T)) {
      // Between the K-values of the incipient phases at the bubble and at the dew point.
      const TSatNode* Node;
      const TSatNode* Above;
      Bracket(T, Node, Above);
      double PB, PD;
      if (SatP(T, true, PB) && SatP(T, false, PD) && PB > PD) {
        const double W = std::clamp(std::log(P / PD) / std::log(PB / PD), 0.0, 1.0);
        for (size_t I = 0; I < Nc; ++I)
          K[I] = std::exp(W * std::log(Node->Y[I] / Z[I]) + (1 - W) * std::log(Z[I] / Node->X[I]));
      }
    }
    Out.X.assign(Nc, 0);
    Out.Y.assign(Nc, 0);
    double VL = 0, VV = 0;
    for (int Iter = 0; Iter < 1000; ++Iter) {
      if (!RachfordRice(Z, K, Out.Beta))
        return false;
      double SX = 0, SY = 0;
      for (size_t I = 0; I < Nc; ++I) {
        Out.X[I] = Z[I] / (1 + Out.Beta * (K[I] - 1));
        Out.Y[I] = K[I] * Out.X[I];
        SX += Out.X[I];
        SY += Out.Y[I];
      }
      for (size_t I = 0; I < Nc; ++I) {
        Out.X[I] /= SX;
        Out.Y[I] /= SY;
      }
      if (!Phi(T, P, Out.X, TStandinRoot::Liquid, LnL, VL))
        return false;
      if (!Phi(T, P, Out.Y, TStandinRoot::Vapour, LnV, VV))
        return false;
      double Change = 0;
      for (size_t I = 0; I < Nc; ++I) {
        const double KNew = std::exp(LnL[I] - LnV[I]);
        Change = std::max(Change, std::fabs(KNew / K[I] - 1));
        K[I] = KNew;
      }
      // The equations of state carry some 1e-10 of rounding in a liquid's fugacities.
      if (Change < 1e-9)
        return true;
    }
    return false;
  }

  // --- states -------------------------------------------------------------------------------

  bool StateOfRoot(double T, double P, TStandinRoot Root, TStandinState& Out) const
  {
    double V;
    if (!EosVolume(T, P, Z.data(), Root, V))
      return false;
    return StateAtV(T, V, Out);
  }

  // State at T and molar volume V of the overall composition.
  bool StateAtV(double T, double V, TStandinState& Out) const
  {
    TMolar Mo;
    if (!Props(T, V, Z, Mo))
      return false;
    Out.T = T;
    Out.P = Mo.P;
    Out.V = V / M;
    Out.H = Mo.H / M + H0;
    Out.S = Mo.S / M + S0;
    return true;
  }

  // Two-phase state of the blend at (T, P) from a flash; mass quality in X.
  bool FlashState(double T, double P, TStandinState& Out) const
  {
    TSplit Sp;
    if (!Flash(T, P, Sp))
      return false;
    double Vol = 0, H = 0, S = 0, MassV = 0;
    for (int Phase = 0; Phase < 2; ++Phase) {
      const std::vector<double>& W = Phase == 0 ? Sp.X : Sp.Y;
      const double Moles = Phase == 0 ? 1 - Sp.Beta : Sp.Beta;
      if (Moles <= 0)
        continue;
      double V;
      if (!EosVolume(T, P, W.data(), Phase == 0 ? TStandinRoot::Liquid : TStandinRoot::Vapour, V))
        return false;
      TMolar Mo;
      if (!Props(T, V, W, Mo))
        return false;
      Vol += Moles * V;
      H += Moles * Mo.H;
      S += Moles * Mo.S;
      if (Phase == 1)
        MassV = Moles * MolarMassOf(W);
    }
    Out.T = T;
    Out.P = P;
    Out.V = Vol / M;
    Out.H = H / M + H0;
    Out.S = S / M + S0;
    Out.X = MassV / M;
    Out.Phase = TStandinPhase::TwoPhase;
    return true;
  }

  // --- a blend's two-phase states from flashes that start where the last one ended ------------------

  // A flash's K-values, vapour mole fraction, phases (mole fractions) and their molar volumes; where the
  // next flash close by starts.
  struct TFlashPoint
  {
    std::vector<double> K, X, Y;
    double Beta = 0, VL = 0, VV = 0;
    TAr AL, AV;  // the phases' residual parts
  };

  // The flash at (T, P) by successive substitution from the K-values and volumes in Pt (each phase's
  // density found on from its last one), until the K-values move by less than Tol (relative; 1e-9 as
  // the full flash). False where the state has no two phases or the phases become one.
  bool FlashFrom(double T, double P, TFlashPoint& Pt, double Tol = 1e-9) const
  {
    const size_t Nc = N();
    std::vector<double> LnL, LnV;
    Pt.X.resize(Nc);
    Pt.Y.resize(Nc);
    for (int Iter = 0; Iter < 200; ++Iter) {
      if (!RachfordRice(Z, Pt.K, Pt.Beta) || !(Pt.Beta > 0 && Pt.Beta < 1))
        return false;
      double SX = 0, SY = 0;
      for (size_t I = 0; I < Nc; ++I) {
        Pt.X[I] = Z[I] / (1 + Pt.Beta * (Pt.K[I] - 1));
        Pt.Y[I] = Pt.K[I] * Pt.X[I];
        SX += Pt.X[I];
        SY += Pt.Y[I];
      }
      for (size_t I = 0; I < Nc; ++I) {
        Pt.X[I] /= SX;
        Pt.Y[I] /= SY;
      }
      if (!Phi(T, P, Pt.X, TStandinRoot::Liquid, LnL, Pt.VL, true, &Pt.AL))
        return false;
      if (!Phi(T, P, Pt.Y, TStandinRoot::Vapour, LnV, Pt.VV, true, &Pt.AV))
        return false;
      if (!(std::fabs(Pt.VL / Pt.VV - 1) > 1e-6))
        return false;  // collapsed onto one phase
      double Change = 0;
      for (size_t I = 0; I < Nc; ++I) {
        const double KNew = std::exp(LnL[I] - LnV[I]);
        Change = std::max(Change, std::fabs(KNew / Pt.K[I] - 1));
        Pt.K[I] = KNew;
      }
      // The full flash's 1e-9: the equations of state carry some 1e-10 of rounding in a liquid's
      // fugacities.
      if (Change < Tol)
        return true;
    }
    return false;
  }

  // The two-phase state of a flash point at (T, P); only Kind ('H', 'S', 'V' or 'X', the mass quality)
  // where only that is wanted.
  bool PointState(double T, double P, const TFlashPoint& Pt, TStandinState& Out, char Kind = 0) const
  {
    const double B = Pt.Beta;
    Out.T = T;
    Out.P = P;
    Out.V = ((1 - B) * Pt.VL + B * Pt.VV) / M;
    Out.X = B * MolarMassOf(Pt.Y) / M;
    Out.Phase = TStandinPhase::TwoPhase;
    if (Kind == 'V' || Kind == 'X')
      return true;
    double IH[8], IS[8], HL, SL, HV, SV;
    IdealHS(T, IH, IS);
    PhaseHS(T, Pt.VL, Pt.X, Pt.AL, IH, IS, HL, SL);
    PhaseHS(T, Pt.VV, Pt.Y, Pt.AV, IH, IS, HV, SV);
    Out.H = ((1 - B) * HL + B * HV) / M + H0;
    Out.S = ((1 - B) * SL + B * SV) / M + S0;
    return Finite(Out.H) && Finite(Out.S);
  }

  // A flash's start between the saturated states Bub and Dew (of one pressure or one temperature), a
  // fraction F of the way from the bubble point: the K-values interpolated between the incipient
  // phases' in their logarithms, the liquid's and vapour's volumes the saturated ones. Answers the
  // logarithms of the K-values at both ends.
  void StartBetween(const TStandinState& Bub, const TStandinState& Dew, double F, TFlashPoint& Pt,
                    std::vector<double>& LnKB, std::vector<double>& LnKD) const
  {
    std::vector<double> YB, XD;
    Incipient(Bub.T, true, YB);
    Incipient(Dew.T, false, XD);
    const size_t Nc = N();
    LnKB.resize(Nc);
    LnKD.resize(Nc);
    Pt.K.resize(Nc);
    for (size_t I = 0; I < Nc; ++I) {
      LnKB[I] = std::log(YB[I] / Z[I]);
      LnKD[I] = std::log(Z[I] / XD[I]);
      Pt.K[I] = std::exp((1 - F) * LnKB[I] + F * LnKD[I]);
    }
    Pt.VL = Bub.V * M;
    Pt.VV = Dew.V * M;
  }

  // The blend's two-phase state at (T, P) between its bubble and dew points there: a flash from the
  // K-values interpolated in ln p between the saturated states at T.
  bool FlashNear(double T, double P, TStandinState& Out) const
  {
    TStandinState Bub, Dew;
    if (!SatStates(T, &Bub, &Dew) || !(Bub.P > Dew.P))
      return false;
    TFlashPoint Pt;
    std::vector<double> LnKB, LnKD;
    StartBetween(Bub, Dew, std::clamp(std::log(Bub.P / P) / std::log(Bub.P / Dew.P), 0.0, 1.0), Pt, LnKB, LnKD);
    return FlashFrom(T, P, Pt) && PointState(T, P, Pt, Out);
  }

  // The blend's two-phase state where property Kind ('H', 'S', 'V' or 'X', the mass quality) equals
  // Value, at the pressure Fixed (ByT: the temperature between the saturated states Bub's and Dew's is
  // sought) or at the temperature Fixed, theirs (the pressure between theirs). A secant search along the isobar or
  // isotherm from the quality-weighted interpolation between the two ends; each step a flash that
  // starts from the last one's phases, its K-values moved along with the step (at first along the
  // line between the ends, then along the last step's). Each flash is converged as the full solution's.
  bool TwoPhaseAlong(bool ByT, double Fixed, const TStandinState& Bub, const TStandinState& Dew, char Kind,
                     double Value, TStandinState& Out) const
  {
    const size_t Nc = N();
    const double GB = Pick(Bub, Kind), GD = Pick(Dew, Kind);
    const double UB = ByT ? Bub.T : std::log(Bub.P), UD = ByT ? Dew.T : std::log(Dew.P);
    if (!(GD > GB) || !(UD != UB))
      return false;
    const double F = std::clamp((Value - GB) / (GD - GB), 0.0, 1.0);
    TFlashPoint Pt;
    std::vector<double> LnKB, LnKD, LnK(Nc), LastLnK(Nc);
    StartBetween(Bub, Dew, F, Pt, LnKB, LnKD);
    double U = UB + F * (UD - UB), Below = UB, Above = UD, LastU = 0, LastG = 0;
    bool HasLast = false;
    const double Tol = ByT ? 1e-9 : 1e-12;  // K, or in ln p
    // A flash far from the answer needs its K-values only as closely as its step is found: to a
    // thousandth of the remaining share of the way between the ends; the answer's flash to the full
    // solution's 1e-9.
    double FlashTol = 1e-4;
    for (int Iter = 0; Iter < 60; ++Iter) {
      const double T = ByT ? U : Fixed, P = ByT ? Fixed : std::exp(U);
      TStandinState St;
      if (!FlashFrom(T, P, Pt, FlashTol) || !PointState(T, P, Pt, St, Kind))
        return false;
      const double G = Pick(St, Kind), R = G - Value;
      (R < 0 ? Below : Above) = U;
      const double Slope = HasLast && U != LastU ? (G - LastG) / (U - LastU) : (GD - GB) / (UD - UB);
      double Next = U - R / Slope;
      if (!(Next > std::min(Below, Above) && Next < std::max(Below, Above)))
        Next = 0.5 * (Below + Above);
      const bool Full = FlashTol <= 1e-9;
      FlashTol = std::clamp(1e-3 * std::fabs(R / (GD - GB)), 1e-9, 1e-4);
      if (Full && (R == 0 || std::fabs(Next - U) <= Tol)) {
        if (Kind == 'V' || Kind == 'X')
          return PointState(T, P, Pt, Out);
        Out = St;
        return true;
      }
      for (size_t I = 0; I < Nc; ++I) {
        LnK[I] = std::log(Pt.K[I]);
        const double D = HasLast ? (LnK[I] - LastLnK[I]) / (U - LastU) : (LnKD[I] - LnKB[I]) / (UD - UB);
        Pt.K[I] = std::exp(LnK[I] + D * (Next - U));
      }
      LastLnK = LnK;
      LastU = U;
      LastG = G;
      HasLast = true;
      U = Next;
    }
    return false;
  }

  // Saturated liquid at its bubble point and saturated vapour at its dew point, from the stored curve.
  bool SatStates(double T, TStandinState* Bub, TStandinState* Dew) const
  {
    TSatState St;
    if (!SatFromCurve(T, St))
      return false;
    if (Bub)
      *Bub = SaturatedOf(T, St.PB, St.RhoL, St.HL, St.SL, 0);
    if (Dew)
      *Dew = SaturatedOf(T, St.PD, St.RhoV, St.HV, St.SV, 1);
    return true;
  }
  bool BubbleState(double T, TStandinState& Out) const { return SatStates(T, &Out, nullptr); }
  bool DewState(double T, TStandinState& Out) const { return SatStates(T, nullptr, &Out); }

  // A saturated state of molar density Rho, molar enthalpy H and entropy S.
  TStandinState SaturatedOf(double T, double P, double Rho, double H, double S, double X) const
  {
    TStandinState Out;
    Out.T = T;
    Out.P = P;
    Out.V = 1 / (Rho * M);
    Out.H = H / M + H0;
    Out.S = S / M + S0;
    Out.X = X;
    Out.Phase = TStandinPhase::TwoPhase;
    return Out;
  }

  // The same by the full phase-equilibrium solution, without the stored curve's answers.
  bool SolvedSatStates(double T, TStandinState& Bub, TStandinState& Dew) const
  {
    double PB, PD, RhoL, RhoV;
    if (Pure()) {
      if (!EosSat(T, PB, RhoL, RhoV) || !StateAtV(T, 1 / RhoL, Bub) || !StateAtV(T, 1 / RhoV, Dew))
        return false;
      Bub.P = Dew.P = PB;
    } else if (!MixSatSolved(T, true, PB, RhoL) || !MixSatSolved(T, false, PD, RhoV) || !StateAtV(T, 1 / RhoL, Bub) ||
               !StateAtV(T, 1 / RhoV, Dew)) {
      return false;
    } else {
      Bub.P = PB;
      Dew.P = PD;
    }
    Bub.X = 0;
    Dew.X = 1;
    Bub.Phase = Dew.Phase = TStandinPhase::TwoPhase;
    return true;
  }

  static double Pick(const TStandinState& S, char Kind)
  {
    switch (Kind) {
      case 'T': return S.T;
      case 'P': return S.P;
      case 'V': return S.V;
      case 'H': return S.H;
      case 'S': return S.S;
      default: return S.X;
    }
  }

  void ClassifySingle(TStandinState& S) const
  {
    const double VcMass = CritV / M;
    if (S.T >= CritT) {
      S.Phase = S.P >= CritP ? TStandinPhase::Supercritical : TStandinPhase::Vapour;
      S.X = S.V > VcMass ? 1 : 0;
    } else if (S.P >= CritP) {
      S.Phase = TStandinPhase::Liquid;
      S.X = 0;
    }
  }

  // Two-phase state at T with mass quality X.
  bool TwoPhaseTX(double T, double X, TStandinState& Out) const
  {
    TStandinState Bub, Dew;
    if (X <= 0)
      return BubbleState(T, Out);
    if (X >= 1)
      return DewState(T, Out);
    if (!SatStates(T, &Bub, &Dew))
      return false;
    if (Pure()) {
      Out = Bub;
      Out.V = Bub.V + X * (Dew.V - Bub.V);
      Out.H = Bub.H + X * (Dew.H - Bub.H);
      Out.S = Bub.S + X * (Dew.S - Bub.S);
      Out.X = X;
      return true;
    }
    if (TwoPhaseAlong(false, T, Bub, Dew, 'X', X, Out))
      return true;
    auto F = [&](double LnP) {
      TStandinState S;
      return FlashState(T, std::exp(LnP), S) ? S.X - X : std::numeric_limits<double>::quiet_NaN();
    };
    double LnP;
    if (!Brent(F, std::log(Dew.P), std::log(Bub.P), 1 - X, -X, 1e-13, LnP))
      return false;
    return FlashState(T, std::exp(LnP), Out);
  }

  bool TwoPhasePX(double P, double X, TStandinState& Out) const
  {
    double TB, TD;
    if (!SatT(P, true, TB) || !SatT(P, false, TD))
      return false;
    if (Pure() || X <= 0)
      return TwoPhaseTX(TB, Pure() ? X : 0, Out);
    if (X >= 1)
      return TwoPhaseTX(TD, 1, Out);
    TStandinState Bub, Dew;
    if (BubbleState(TB, Bub) && DewState(TD, Dew) && TwoPhaseAlong(true, P, Bub, Dew, 'X', X, Out))
      return true;
    auto F = [&](double T) {
      TStandinState S;
      return FlashState(T, P, S) ? S.X - X : std::numeric_limits<double>::quiet_NaN();
    };
    double T;
    if (!Brent(F, TB, TD, -X, 1 - X, 1e-10, T))
      return false;
    return FlashState(T, P, Out);
  }

  // Single-phase state at P on the chosen root whose property Kind ('V', 'H' or 'S') equals Value,
  // within [TA, TB]: by Newton's method in temperature and density from Start (a saturated state at P
  // at the end of the interval) where one is given, else (or when that does not settle on the root)
  // by a scan of the interval.
  bool SingleT(double P, char Kind, double Value, TStandinRoot Root, double TA, double TB, TStandinState& Out,
               const TStandinState* Start = nullptr) const
  {
    if (Start && Kind != 'V' && NewtonPY(P, Kind, Value, Root, TA, TB, *Start, Out))
      return true;
    auto F = [&](double T) {
      TStandinState S;
      return StateOfRoot(T, P, Root, S) ? Pick(S, Kind) - Value : std::numeric_limits<double>::quiet_NaN();
    };
    const double Scale = std::max(std::fabs(Value), Kind == 'V' ? 1e-9 : 1.0);
    double T;
    if (!ScanAndSolve(F, TA, TB, 16, 1e-9, T)) {
      // A value at the saturated end of the interval (the saturated state's own, as the curve has it).
      if (!Start || !StateOfRoot(Start->T, P, Root, Out) || !(std::fabs(Pick(Out, Kind) - Value) <= 1e-9 * Scale))
        return false;
      return true;
    }
    if (!StateOfRoot(T, P, Root, Out))
      return false;
    return std::fabs(Pick(Out, Kind) - Value) <= 1e-6 * Scale;
  }

  // Newton's method in T and molar density for p(T, rho) = P and H or S (Kind) = Value, from the
  // saturated state Start. Kept inside [TA, TB] (to within the curve's rounding at the saturated end)
  // and to the chosen root: below the top of the saturation curve a vapour no denser than the
  // saturated vapour at its temperature, a liquid no lighter than the saturated liquid.
  bool NewtonPY(double P, char Kind, double Value, TStandinRoot Root, double TA, double TB, const TStandinState& Start,
                TStandinState& Out) const
  {
    const double Target = Kind == 'H' ? (Value - H0) * M : (Value - S0) * M;  // molar, without the offsets
    double T = Start.T, Rho = 1 / (Start.V * M);
    const double Lo = TA * (1 - 1e-9), Hi = TB * (1 + 1e-9);
    TDerivs D;
    for (int Iter = 0; Iter < 50; ++Iter) {
      if (!Derivs(T, Rho, D) || !(D.PRho > 0))
        return false;
      const double Y = Kind == 'H' ? D.H : D.S, YT = Kind == 'H' ? D.HT : D.ST, YRho = Kind == 'H' ? D.HRho : D.SRho;
      const double F1 = D.P - P, F2 = Y - Target, Det = D.PT * YRho - D.PRho * YT;
      if (!Finite(Det) || Det == 0)
        return false;
      const double DT = (-F1 * YRho + F2 * D.PRho) / Det, DRho = (-F2 * D.PT + F1 * YT) / Det;
      double NT = T + DT, NRho = Rho + DRho;
      if (NT < Lo)
        NT = 0.5 * (T + std::max(Lo, 0.5 * T));
      if (NT > Hi)
        NT = 0.5 * (T + Hi);
      NRho = std::clamp(NRho, 0.2 * Rho, 5 * Rho);
      const bool Done = std::fabs(NT - T) <= 1e-12 * T && std::fabs(NRho - Rho) <= 1e-12 * Rho;
      T = NT;
      Rho = NRho;
      if (!Done)
        continue;
      if (!Derivs(T, Rho, D) || !(D.PRho > 0) || !(T >= Lo && T <= Hi))
        return false;
      if (!(std::fabs(D.P - P) <= 1e-9 * P) ||
          !(std::fabs((Kind == 'H' ? D.H : D.S) - Target) <=
            1e-9 * std::max(std::fabs(Target), Model.R(Z.data()) * (Kind == 'H' ? Tc : 1))))
        return false;
      double Q[SatQuantities];
      if (Root != TStandinRoot::Stable && OnCurve(T)) {
        SatCurve(T, SatRhoL, SatLnRhoV + 1, Q);
        if (Root == TStandinRoot::Vapour && !(Rho <= std::exp(Q[SatLnRhoV]) * (1 + 1e-6)))
          return false;
        if (Root == TStandinRoot::Liquid && !(Rho >= Q[SatRhoL] * (1 - 1e-6)))
          return false;
      }
      return StateAtV(T, 1 / Rho, Out);
    }
    return false;
  }

  // The single-phase state at P on the chosen root where property Kind equals Value: a vapour from its
  // dew point up, a liquid from its bubble point down; above the saturation curve, or for the stable
  // root, over the whole range of the equations.
  bool SinglePY(double P, char Kind, double Value, TStandinRoot Root, TStandinState& Out) const
  {
    double TSat, PLowest;
    TStandinState Saturated;
    if (Root == TStandinRoot::Vapour && P < CritP && SatT(P, false, TSat) && DewState(TSat, Saturated))
      return SingleT(P, Kind, Value, Root, TSat, TBracketHigh(), Out, &Saturated);
    if (Root == TStandinRoot::Liquid && P < CritP && SatT(P, true, TSat) && BubbleState(TSat, Saturated))
      return SingleT(P, Kind, Value, Root, TBracketLow(), TSat, Out, &Saturated);
    if (Root == TStandinRoot::Vapour && !Sat.empty() && SatP(Sat.front().T, false, PLowest) && P < PLowest) {
      // Below the curve's lowest pressure: from the ideal gas at the curve's lowest temperature.
      Saturated.T = Sat.front().T;
      Saturated.V = Model.R(Z.data()) * Saturated.T / (P * M);
      return SingleT(P, Kind, Value, Root, TBracketLow(), TBracketHigh(), Out, &Saturated);
    }
    return SingleT(P, Kind, Value, Root, TBracketLow(), TBracketHigh(), Out);
  }

  // Searches in T start here. The equations are not made for states far below their lowest temperature
  // (some of their terms grow without bound at high tau), so they start close to it.
  double TBracketLow() const { return 0.94 * TLow; }
  double TBracketHigh() const { return 2 * THigh; }

  // Equilibrium state at P where property Kind ('V', 'H' or 'S') equals Value.
  bool StatePY(double P, char Kind, double Value, TStandinState& Out) const
  {
    if (!(P > 0) || !Finite(Value))
      return false;
    double TB, TD;
    if (P < CritP && SatT(P, true, TB) && SatT(P, false, TD)) {
      TStandinState Bub, Dew;
      if (!BubbleState(TB, Bub) || !DewState(TD, Dew))
        return false;
      const double YB = Pick(Bub, Kind), YD = Pick(Dew, Kind);
      if (Value <= YB) {
        if (!SingleT(P, Kind, Value, TStandinRoot::Liquid, TBracketLow(), TB, Out, &Bub))
          return false;
        Out.Phase = TStandinPhase::Liquid;
        Out.X = 0;
        return true;
      }
      if (Value >= YD) {
        if (!SingleT(P, Kind, Value, TStandinRoot::Vapour, TD, TBracketHigh(), Out, &Dew))
          return false;
        Out.Phase = TStandinPhase::Vapour;
        Out.X = 1;
        return true;
      }
      if (Pure())
        return TwoPhaseTX(TB, (Value - YB) / (YD - YB), Out);
      if (TwoPhaseAlong(true, P, Bub, Dew, Kind, Value, Out))
        return true;
      auto F = [&](double T) {
        TStandinState S;
        return FlashState(T, P, S) ? Pick(S, Kind) - Value : std::numeric_limits<double>::quiet_NaN();
      };
      double T;
      if (!Brent(F, TB, TD, YB - Value, YD - Value, 1e-10, T))
        return false;
      return FlashState(T, P, Out);
    }
    // Below the saturation curve's lowest pressure the gas is the stable phase.
    double PLowest;
    const bool Gas = !Sat.empty() && SatP(Sat.front().T, false, PLowest) && P < PLowest;
    if (!(Gas ? SinglePY(P, Kind, Value, TStandinRoot::Vapour, Out)
              : SingleT(P, Kind, Value, TStandinRoot::Stable, TBracketLow(), TBracketHigh(), Out)))
      return false;
    Out.Phase = TStandinPhase::Vapour;
    ClassifySingle(Out);
    if (Out.Phase == TStandinPhase::Vapour)
      Out.X = 1;
    return true;
  }

  // Outer search on ln P for a second property given with the first (H with S, or Y with X).
  bool SolveOnLnP(const std::function<bool(double, TStandinState&)>& StateAtP, char Kind, double Value,
                  TStandinState& Out) const
  {
    auto F = [&](double LnP) {
      TStandinState S;
      return StateAtP(std::exp(LnP), S) ? Pick(S, Kind) - Value : std::numeric_limits<double>::quiet_NaN();
    };
    double LnP;
    if (!ScanAndSolve(F, std::log(10.0), std::log(PHigh), 48, 1e-12, LnP))
      return false;
    return StateAtP(std::exp(LnP), Out);
  }
};

namespace {

void Require(bool Ok, const std::string& What)
{
  if (!Ok)
    throw std::runtime_error(What);
}

}  // namespace

namespace {

std::atomic<unsigned long long> NextSerial{1};

}  // namespace

TStandinFluid::TStandinFluid(TStandinFluidData AData)
  : FData(std::move(AData)), FImpl(std::make_unique<TImpl>()), FSerial(NextSerial++)
{
  TImpl& I = *FImpl;
  const size_t Nc = FData.Components.size();
  Require(Nc > 0 && Nc <= 8, FData.Name + ": needs one to eight components");
  Require(FData.MassFractions.size() == Nc, FData.Name + ": one mass fraction per component");
  double MassSum = 0;
  for (double W : FData.MassFractions) {
    Require(W > 0, FData.Name + ": mass fractions must be positive");
    MassSum += W;
  }
  double MoleSum = 0;
  for (size_t K = 0; K < Nc; ++K) {
    const TStandinComponent& Src = FData.Components[K];
    Require(Src.Tc > 0 && Src.Pc > 0 && Src.RhoC > 0 && Src.MolarMass > 0, Src.Name + ": incomplete critical data");
    Require(Src.Eos.Present(), Src.Name + ": no equation of state (eos_, cp0_ and ar_ lines)");
    TComp C{};
    C.Tc = Src.Tc;
    C.Pc = Src.Pc;
    C.Omega = Src.Acentric;
    C.M = Src.MolarMass;
    C.VcMolar = Src.MolarMass / Src.RhoC;
    C.TTriple = Src.TTriple;
    I.Comps.push_back(C);
    I.Z.push_back(FData.MassFractions[K] / MassSum / C.M);
    MoleSum += I.Z.back();
  }
  for (double& X : I.Z)
    X /= MoleSum;

  for (const TStandinComponent& Src : FData.Components) {
    const TStandinEos& E = Src.Eos;
    Require(E.RhoRed > 0 && E.R > 0 && !E.Terms.empty(), Src.Name + ": incomplete equation of state");
    TEosComp C;
    C.TRed = E.TRed;
    C.RhoRed = E.RhoRed;
    C.R = E.R;
    C.Ideal.C = E.Cp0Const;
    C.Ideal.Pow = E.Cp0Power;
    C.Ideal.Pe = E.Cp0PlanckEinstein;
    C.Ideal.Cosh = E.Cp0Cosh;
    C.Ideal.Sinh = E.Cp0Sinh;
    Require(C.Ideal.CpR(300) > 1, Src.Name + ": ideal-gas heat capacity below R");
    I.Model.Terms.Add(E.Terms);
    I.Model.Comps.push_back(std::move(C));
  }
  // Every pair of a blend on the mixture model. A pair the pair file lacks keeps the unit reducing
  // parameters (beta and gamma 1: Kunz-Wagner's combining rules on the critical temperatures and
  // volumes) and no departure function, the model's estimate for an unmeasured pair.
  for (size_t A = 0; A < Nc; ++A)
    for (size_t B = A + 1; B < Nc; ++B) {
      TEosPair P;
      P.I = A;
      P.J = B;
      const TEosComp& Ci = I.Model.Comps[A];
      const TEosComp& Cj = I.Model.Comps[B];
      P.TcIJ = std::sqrt(Ci.TRed * Cj.TRed);
      P.VcIJ = std::pow(std::cbrt(1 / Ci.RhoRed) + std::cbrt(1 / Cj.RhoRed), 3) / 8;
      for (const TStandinMixturePair& Src : FData.Pairs) {
        const bool Forward = Src.A == FData.Components[A].Designation && Src.B == FData.Components[B].Designation;
        const bool Backward = Src.B == FData.Components[A].Designation && Src.A == FData.Components[B].Designation;
        if (!Forward && !Backward)
          continue;
        P.Lj = Src.LemmonJacobsen;
        P.F = Src.F;
        P.Range = P.F != 0 && !Src.Departure.empty() ? static_cast<int>(I.Model.Terms.Add(Src.Departure)) : -1;
        if (Forward) {
          P.BetaT = Src.BetaT;
          P.GammaT = Src.GammaT;
          P.BetaV = Src.BetaV;
          P.GammaV = Src.GammaV;
          P.Zeta = Src.Zeta;
          P.Xi = Src.Xi;
        } else if (P.Lj) {
          Require(Src.BetaT == 1, FData.Name + ": a Lemmon-Jacobsen exponent must follow its pair's order");
          P.Zeta = Src.Zeta;
          P.Xi = Src.Xi;
        } else {
          // The reducing functions with i and j exchanged: beta becomes 1/beta, gamma stays.
          P.BetaT = 1 / Src.BetaT;
          P.GammaT = Src.GammaT;
          P.BetaV = 1 / Src.BetaV;
          P.GammaV = Src.GammaV;
        }
      }
      I.Model.Pairs.push_back(std::move(P));
    }
  I.Model.SetOverall(I.Z.data());

  // Pseudo-critical constants of a blend (Kay's rule on mole fractions).
  for (size_t K = 0; K < Nc; ++K) {
    const TComp& C = I.Comps[K];
    I.M += I.Z[K] * C.M;
    I.Tc += I.Z[K] * C.Tc;
    I.Pc += I.Z[K] * C.Pc;
    I.VcMolar += I.Z[K] * C.VcMolar;
    I.Omega += I.Z[K] * C.Omega;
    I.TLow = std::max({I.TLow, C.TTriple > 0 ? C.TTriple : 0.4 * C.Tc, FData.Components[K].Eos.TMin});
  }
  I.PHigh = 5 * I.Pc;
  I.THigh = 600;

  I.BuildSaturation();
  Require(I.Sat.size() > 2, FData.Name + (I.Pure() ? ": no saturation curve on the equation of state"
                                                   : ": no saturation at the lowest temperature"));
  I.TSatMax = I.Sat.back().T;
  if (I.Pure()) {
    I.CritT = I.Tc;
    I.CritP = I.Pc;
    I.CritV = I.VcMolar;
  } else {
    const TImpl::TSatNode& End = I.Sat.back();
    I.CritT = End.T;
    I.CritP = 0.5 * (std::exp(End.F[TImpl::SatLnPB]) + std::exp(End.F[TImpl::SatLnPD]));
    I.CritV = 2 / (End.F[TImpl::SatRhoL] + std::exp(End.F[TImpl::SatLnRhoV]));
  }

  TStandinState Ref;
  if (TIIR < I.TSatMax && I.BubbleState(TIIR, Ref)) {
    I.H0 = HIIR - Ref.H;
    I.S0 = SIIR - Ref.S;
  }

  // Transport where every component's file names its correlations.
  const bool WithTransport = std::all_of(FData.Components.begin(), FData.Components.end(),
                                         [](const TStandinComponent& C) { return !C.Transport.Rows.empty(); });
  if (WithTransport) {
    try {
      FTransport = I.Pure() ? MakePureTransport(FData.Components[0], FData.Name)
                            : MakeBlendTransport(FData.Components, FData.MassFractions, FData.Name);
    } catch (const TStandinMissingReference&) {
      // The fluid a corresponding-states model maps onto is not in the folder: no transport, rather
      // than a fluid that cannot load.
    }
  }
}

TStandinFluid::~TStandinFluid() = default;

bool TStandinFluid::IsBlend() const { return !FImpl->Pure(); }
double TStandinFluid::MolarMass() const { return FImpl->M; }
double TStandinFluid::TCrit() const { return FImpl->CritT; }
double TStandinFluid::PCrit() const { return FImpl->CritP; }
double TStandinFluid::VCrit() const { return FImpl->CritV / FImpl->M; }
double TStandinFluid::TTriple() const { return FImpl->Pure() ? FImpl->Comps[0].TTriple : -1; }
double TStandinFluid::TLow() const { return FImpl->TLow; }
double TStandinFluid::THigh() const { return FImpl->THigh; }
double TStandinFluid::PHigh() const { return FImpl->PHigh; }

void TStandinFluid::FindLimits() const
{
  TImpl& I = *FImpl;
  std::call_once(I.LimitsOnce, [this, &I] {
    TStandinState Liquid;
    I.HasPLow = DewP(I.TLow, I.PLow);
    I.HasVLow = StateTX(I.TLow, 0, Liquid);
    I.VLow = Liquid.V;
    I.HasVHigh = I.HasPLow && VolumeTP(I.THigh, I.PLow, TStandinRoot::Vapour, I.VHigh);
  });
}

bool TStandinFluid::LowestPressure(double& P) const
{
  FindLimits();
  P = FImpl->PLow;
  return FImpl->HasPLow;
}

bool TStandinFluid::LowestVolume(double& V) const
{
  FindLimits();
  V = FImpl->VLow;
  return FImpl->HasVLow;
}

bool TStandinFluid::HighestVolume(double& V) const
{
  FindLimits();
  V = FImpl->VHigh;
  return FImpl->HasVHigh;
}

bool TStandinFluid::SaturationSolved(double T, TStandinState& Bubble, TStandinState& Dew) const
{
  return FImpl->SolvedSatStates(T, Bubble, Dew);
}

bool TStandinFluid::FlashSolved(double T, double P, TStandinState& Out) const
{
  return !FImpl->Pure() && T > 0 && P > 0 && FImpl->FlashState(T, P, Out);
}

bool TStandinFluid::BubbleP(double T, double& P) const { return FImpl->SatP(T, true, P); }
bool TStandinFluid::DewP(double T, double& P) const { return FImpl->SatP(T, false, P); }
bool TStandinFluid::BubbleT(double P, double& T) const { return FImpl->SatT(P, true, T); }
bool TStandinFluid::DewT(double P, double& T) const { return FImpl->SatT(P, false, T); }

bool TStandinFluid::VolumeTP(double T, double P, TStandinRoot Root, double& V) const
{
  double Vm;
  if (!FImpl->EosVolume(T, P, FImpl->Z.data(), Root, Vm))
    return false;
  V = Vm / FImpl->M;
  return Finite(V) && V > 0;
}

bool TStandinFluid::PropsTV(double T, double V, TStandinProps& Out) const
{
  const TImpl& I = *FImpl;
  const double VReal = V * I.M;
  TImpl::TMolar Mo;
  if (!(V > 0) || !I.Props(T, VReal, I.Z, Mo))
    return false;
  Out.P = Mo.P;
  Out.H = Mo.H / I.M + I.H0;
  Out.S = Mo.S / I.M + I.S0;
  Out.Cp = Mo.Cp / I.M;
  Out.Cv = Mo.Cv / I.M;
  const double Gamma = Mo.Cp / Mo.Cv;
  const double W2 = -VReal * VReal / I.M * Mo.DPDU * Gamma;
  Out.SoundSpeed = W2 > 0 ? std::sqrt(W2) : std::numeric_limits<double>::quiet_NaN();
  Out.Kappa = -VReal / Mo.P * Gamma * Mo.DPDU;
  if (!(Out.Cp > 0) || !(Mo.P > 0)) {
    // Inside the spinodal, or at negative pressure: no caloric answer beyond P, H and S.
    Out.Cp = Out.Cv = Out.SoundSpeed = Out.Kappa = std::numeric_limits<double>::quiet_NaN();
  }
  return true;
}

bool TStandinFluid::PressureTV(double T, double V, double& P) const
{
  const TImpl& I = *FImpl;
  if (!(T > 0) || !(V > 0))
    return false;
  const double VReal = V * I.M;
  double Tr, RhoR;
  I.Model.Reduce(I.Z.data(), Tr, RhoR);
  TAr A;
  I.Model.Residual(I.Z.data(), 1 / (VReal * RhoR), Tr / T, A);
  P = I.Model.R(I.Z.data()) * T / VReal * (1 + A.D);
  return Finite(P);
}

bool TStandinFluid::TemperatureVY(double V, char Kind, double Value, double& T) const
{
  // At fixed volume P, H and S all rise with T, so the search has one answer.
  const TImpl& I = *FImpl;
  auto F = [&](double X) {
    TStandinState S;
    if (!I.StateAtV(X, V * I.M, S))
      return std::numeric_limits<double>::quiet_NaN();
    return TImpl::Pick(S, Kind) - Value;
  };
  if (!(V > 0) || !Finite(Value))
    return false;
  // Downward from the hot end: inside the spinodal at low temperature a multiparameter equation's
  // properties can cross the value again, and those crossings are no states.
  return ScanAndSolve(F, I.TBracketHigh(), I.TBracketLow(), 24, 1e-10, T);
}

bool TStandinFluid::SinglePhasePY(double P, char Kind, double Value, TStandinRoot Root, double& T, double& V) const
{
  TStandinState S;
  if (!(P > 0) || !Finite(Value) || !FImpl->SinglePY(P, Kind, Value, Root, S))
    return false;
  T = S.T;
  V = S.V;
  return true;
}

bool TStandinFluid::SinglePhaseHS(double H, double S, TStandinRoot Root, double& T, double& V) const
{
  const TImpl& I = *FImpl;
  auto AtP = [&](double P, TStandinState& Out) { return I.SinglePY(P, 'H', H, Root, Out); };
  TStandinState Out;
  if (!I.SolveOnLnP(AtP, 'S', S, Out))
    return false;
  T = Out.T;
  V = Out.V;
  return true;
}

// --- transport --------------------------------------------------------------------------------

bool TStandinFluid::EosPoint(double T, double RhoMolar, TStandinEosPoint& Out, bool HeatCapacities) const
{
  const TImpl& I = *FImpl;
  if (!(T > 0) || !(RhoMolar > 0))
    return false;
  // A conductivity takes the points its viscosity has just taken (the state, and for the critical
  // terms the same density at a reference temperature): the last few are kept, one set per thread.
  struct TKept
  {
    unsigned long long Fluid;
    double T, Rho;
    bool Full;
    TStandinEosPoint P;
  };
  thread_local TKept Kept[4] = {};
  thread_local unsigned Next = 0;
  for (const TKept& K : Kept)
    if (K.Fluid == FSerial && K.T == T && K.Rho == RhoMolar && (K.Full || !HeatCapacities)) {
      Out = K.P;
      return true;
    }
  double Tr, RhoR;
  I.Model.Reduce(I.Z.data(), Tr, RhoR);
  TAr A;
  I.Model.Residual(I.Z.data(), RhoMolar / RhoR, Tr / T, A);
  const double R = I.Model.R(I.Z.data());
  Out.Ar = A.A;
  Out.D = A.D;
  Out.DD = A.DD;
  Out.Tau = A.T;
  Out.TT = A.TT;
  Out.DT = A.DT;
  Out.R = R;
  Out.TRed = Tr;
  Out.RhoRed = RhoR;
  const double Stiff = 1 + 2 * A.D + A.DD, Coupling = 1 + A.D - A.DT;
  Out.DPDRho = R * T * Stiff;
  Out.Cp0 = Out.Cv = Out.Cp = std::numeric_limits<double>::quiet_NaN();
  if (HeatCapacities) {
    Out.Cp0 = I.IdealCp(T);
    Out.Cv = Out.Cp0 - R - R * A.TT;
    Out.Cp = Stiff > 0 ? Out.Cv + R * Coupling * Coupling / Stiff : std::numeric_limits<double>::quiet_NaN();
  }
  if (!Finite(Out.Ar) || !Finite(Out.D) || (HeatCapacities && !Finite(Out.Cv)))
    return false;
  Kept[Next++ % 4] = {FSerial, T, RhoMolar, HeatCapacities, Out};
  return true;
}

void TStandinFluid::IdealGas(size_t K, double T, double& Cp0, double& R) const
{
  // A pure fluid's overall sums have the one term 1 R cp/R, which these equal bit for bit.
  const TEosComp& C = FImpl->Model.Comps[K];
  R = C.R;
  Cp0 = C.R * C.Ideal.CpR(T);
}

bool TStandinFluid::Viscosity(double T, double V, double& Mu) const
{
  return FTransport && V > 0 && FTransport->Viscosity(*this, T, 1 / V, Mu);
}

bool TStandinFluid::Conductivity(double T, double V, double& Lambda) const
{
  return FTransport && V > 0 && FTransport->Conductivity(*this, T, 1 / V, Lambda);
}

bool TStandinFluid::LiquidViscosity(double T, double& Mu) const
{
  TStandinState S;
  return FTransport && FImpl->BubbleState(T, S) && Viscosity(T, S.V, Mu);
}

bool TStandinFluid::LiquidConductivity(double T, double& Lambda) const
{
  TStandinState S;
  return FTransport && FImpl->BubbleState(T, S) && Conductivity(T, S.V, Lambda);
}

bool TStandinFluid::SurfaceTension(double T, double& Sigma) const
{
  return FTransport && FTransport->SurfaceTension(*this, T, Sigma);
}

// --- equilibrium states -----------------------------------------------------------------------

bool TStandinFluid::StateTP(double T, double P, TStandinState& Out) const
{
  const TImpl& I = *FImpl;
  if (!(T > 0) || !(P > 0))
    return false;
  double PB, PD;
  if (T < I.TSatMax && I.SatP(T, true, PB) && I.SatP(T, false, PD)) {
    if (P >= PB) {
      if (!I.StateOfRoot(T, P, TStandinRoot::Liquid, Out))
        return false;
      Out.Phase = TStandinPhase::Liquid;
      Out.X = 0;
      return true;
    }
    if (P <= PD) {
      if (!I.StateOfRoot(T, P, TStandinRoot::Vapour, Out))
        return false;
      Out.Phase = TStandinPhase::Vapour;
      Out.X = 1;
      return true;
    }
    return I.FlashNear(T, P, Out) || I.FlashState(T, P, Out);
  }
  if (!I.StateOfRoot(T, P, TStandinRoot::Stable, Out))
    return false;
  Out.Phase = TStandinPhase::Vapour;
  Out.X = 1;
  I.ClassifySingle(Out);
  return true;
}

bool TStandinFluid::StateTV(double T, double V, TStandinState& Out) const
{
  const TImpl& I = *FImpl;
  if (!(T > 0) || !(V > 0))
    return false;
  TStandinState Bub, Dew;
  if (T < I.TSatMax && I.BubbleState(T, Bub) && I.DewState(T, Dew) && V > Bub.V && V < Dew.V) {
    if (I.Pure())
      return I.TwoPhaseTX(T, (V - Bub.V) / (Dew.V - Bub.V), Out);
    if (I.TwoPhaseAlong(false, T, Bub, Dew, 'V', V, Out))
      return true;
    auto F = [&](double LnP) {
      TStandinState S;
      return I.FlashState(T, std::exp(LnP), S) ? S.V - V : std::numeric_limits<double>::quiet_NaN();
    };
    double LnP;
    if (!Brent(F, std::log(Dew.P), std::log(Bub.P), Dew.V - V, Bub.V - V, 1e-13, LnP))
      return false;
    return I.FlashState(T, std::exp(LnP), Out);
  }
  if (!I.StateAtV(T, V * I.M, Out) || !(Out.P > 0))
    return false;
  const bool Saturable = T < I.TSatMax && Bub.V > 0;
  Out.Phase = Saturable && V <= Bub.V ? TStandinPhase::Liquid : TStandinPhase::Vapour;
  Out.X = Out.Phase == TStandinPhase::Liquid ? 0 : 1;
  if (!Saturable)
    I.ClassifySingle(Out);
  return true;
}

bool TStandinFluid::StatePV(double P, double V, TStandinState& Out) const { return FImpl->StatePY(P, 'V', V, Out); }
bool TStandinFluid::StatePH(double P, double H, TStandinState& Out) const { return FImpl->StatePY(P, 'H', H, Out); }
bool TStandinFluid::StatePS(double P, double S, TStandinState& Out) const { return FImpl->StatePY(P, 'S', S, Out); }

bool TStandinFluid::StateHS(double H, double S, TStandinState& Out) const
{
  const TImpl& I = *FImpl;
  auto AtP = [&](double P, TStandinState& St) { return I.StatePY(P, 'H', H, St); };
  return I.SolveOnLnP(AtP, 'S', S, Out);
}

bool TStandinFluid::StateTX(double T, double X, TStandinState& Out) const
{
  if (!(X >= 0 && X <= 1) || !(T <= FImpl->TSatMax))
    return false;
  return FImpl->TwoPhaseTX(T, X, Out);
}

bool TStandinFluid::StatePX(double P, double X, TStandinState& Out) const
{
  if (!(X >= 0 && X <= 1))
    return false;
  return FImpl->TwoPhasePX(P, X, Out);
}

namespace {

bool StateAlongQuality(const TStandinFluid& F, double TA, double TB, double X, char Kind, double Value,
                       TStandinState& Out)
{
  auto G = [&](double T) {
    TStandinState S;
    if (!F.StateTX(T, X, S))
      return std::numeric_limits<double>::quiet_NaN();
    switch (Kind) {
      case 'V': return S.V - Value;
      case 'H': return S.H - Value;
      default: return S.S - Value;
    }
  };
  double T;
  if (!ScanAndSolve(G, TA, TB, 40, 1e-10, T))
    return false;
  return F.StateTX(T, X, Out);
}

}  // namespace

bool TStandinFluid::StateVX(double V, double X, TStandinState& Out) const
{
  return StateAlongQuality(*this, FImpl->TLow, FImpl->TSatMax * 0.9999, X, 'V', V, Out);
}
bool TStandinFluid::StateHX(double H, double X, TStandinState& Out) const
{
  return StateAlongQuality(*this, FImpl->TLow, FImpl->TSatMax * 0.9999, X, 'H', H, Out);
}
bool TStandinFluid::StateSX(double S, double X, TStandinState& Out) const
{
  return StateAlongQuality(*this, FImpl->TLow, FImpl->TSatMax * 0.9999, X, 'S', S, Out);
}

// --- fluid files ------------------------------------------------------------------------------

namespace {

std::vector<std::string> Words(const std::string& Line)
{
  std::vector<std::string> Out;
  std::istringstream In(Line);
  std::string W;
  while (In >> W)
    Out.push_back(W);
  return Out;
}

double Number(const std::string& Text, const std::string& Where)
{
  double V = 0;
  const char* End = Text.data() + Text.size();
  const auto R = std::from_chars(Text.data(), End, V);
  if (R.ec != std::errc() || R.ptr != End)
    throw std::runtime_error(Where + ": not a number: " + Text);
  return V;
}

std::string RestAfterKey(const std::string& Line, const std::string& Key)
{
  const size_t Pos = Line.find(Key);
  std::string Rest = Line.substr(Pos + Key.size());
  const size_t First = Rest.find_first_not_of(" \t");
  if (First == std::string::npos)
    return std::string();
  Rest = Rest.substr(First);
  const size_t Last = Rest.find_last_not_of(" \t\r");
  return Rest.substr(0, Last + 1);
}

// A number that must be finite and above zero.
double Positive(const std::string& Text, const std::string& Where)
{
  const double V = Number(Text, Where);
  if (!(V > 0) || !std::isfinite(V))
    throw std::runtime_error(Where + ": must be positive: " + Text);
  return V;
}

// Exponents of delta and of the exponential parts: finite, not negative and not absurd, so that no
// file can make a term evaluate to nonsense or take long.
double Exponent(const std::string& Text, const std::string& Where)
{
  const double V = Number(Text, Where);
  if (!(V >= 0 && V <= 64))
    throw std::runtime_error(Where + ": exponent out of range: " + Text);
  return V;
}

double FiniteNumber(const std::string& Text, const std::string& Where)
{
  const double V = Number(Text, Where);
  if (!std::isfinite(V))
    throw std::runtime_error(Where + ": not finite: " + Text);
  return V;
}

constexpr size_t MaxTerms = 200;

// One residual or departure term from the words of its line, the values starting at First; Form is
// the key without its prefix ("poly", "exp", "gexp", "exptau", "gauss", "gaob", "nonanalytic").
TStandinEosTerm ReadTerm(const std::string& Form, const std::vector<std::string>& W, size_t First,
                         const std::string& Where)
{
  using TKind = TStandinEosTerm::TKind;
  auto Need = [&](size_t Count) {
    if (W.size() != First + Count)
      throw std::runtime_error(Where + ": expected " + std::to_string(Count) + " values");
  };
  auto V = [&](size_t K) { return FiniteNumber(W[First + K], Where); };
  auto E = [&](size_t K) { return Exponent(W[First + K], Where); };
  TStandinEosTerm T;
  if (Form == "poly") {
    Need(3);
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
  } else if (Form == "exp") {
    Need(4);
    T.Kind = TKind::Exp;
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
    T.L = E(3);
    T.G = 1;
  } else if (Form == "gexp") {
    Need(5);
    T.Kind = TKind::Exp;
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
    T.L = E(3);
    T.G = V(4);
  } else if (Form == "exptau") {
    Need(5);
    T.Kind = TKind::Exp;
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
    T.L = E(3);
    T.G = 1;
    T.M = E(4);
  } else if (Form == "gauss") {
    Need(7);
    T.Kind = TKind::Gauss;
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
    T.Eta = V(3);
    T.Epsilon = V(4);
    T.Beta = V(5);
    T.Gamma = V(6);
  } else if (Form == "gaob") {
    Need(8);
    T.Kind = TKind::GaussAssoc;
    T.N = V(0);
    T.D = E(1);
    T.T = V(2);
    T.Eta = V(3);
    T.Epsilon = V(4);
    T.Beta = V(5);
    T.Gamma = V(6);
    T.B = V(7);
    if (!(T.B > 0) || T.Beta < 0)
      throw std::runtime_error(Where + ": the associating term needs b > 0 and beta >= 0");
  } else if (Form == "nonanalytic") {
    Need(8);
    T.Kind = TKind::NonAnalytic;
    T.N = V(0);
    T.NaA = E(1);
    T.B = E(2);
    T.NaBeta = Positive(W[First + 3], Where);
    T.NaCapA = V(4);
    T.NaCapB = V(5);
    T.NaC = V(6);
    T.NaD = V(7);
    if (!(T.B > 0) || T.NaA < 1 || 1 / T.NaBeta > 64)
      throw std::runtime_error(Where + ": exponent out of range");
  } else {
    throw std::runtime_error(Where + ": unknown term form");
  }
  return T;
}

using TRawFile = TStandinFileContent;

// The file of a fluid; the library this stands in for ran on a file system that ignores letter
// case, so a name differing only in case still finds its file.
std::string FluidFilePath(const std::string& Folder, const std::string& Name)
{
  const std::string Exact = Folder + Name + ".ref";
  std::error_code Ec;
  if (std::filesystem::exists(Exact, Ec))
    return Exact;
  auto Lower = [](std::string S) {
    for (char& C : S)
      if (C >= 'A' && C <= 'Z')
        C = static_cast<char>(C - 'A' + 'a');
    return S;
  };
  const std::string Wanted = Lower(Name + ".ref");
  for (std::filesystem::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec))
    if (Lower(It->path().filename().string()) == Wanted)
      return It->path().string();
  return Exact;
}

}  // namespace

bool IsPlainFluidName(const std::string& Name)
{
  return !Name.empty() && Name.find('/') == std::string::npos && Name != "." && Name != "..";
}

namespace {

// One transport line: numbers, or text for the keys that name a source, a model or a fluid.
void ReadTransportLine(TStandinTransportData& Out, const std::string& Key, const std::string& Line,
                       const std::vector<std::string>& W, const std::string& Where)
{
  if (IsTransportTextKey(Key)) {
    Out.Texts[Key] = RestAfterKey(Line, Key);
    return;
  }
  std::vector<double>& Row = Out.Rows[Key].emplace_back();
  if (Out.Rows[Key].size() > MaxTerms)
    throw std::runtime_error(Where + ": too many lines");
  for (size_t K = 1; K < W.size(); ++K)
    Row.push_back(FiniteNumber(W[K], Where));
}

TStandinFileContent ReadContent(const std::string& Path, bool WithReferences);

// The file of the fluid a transport model maps onto, in the folder of Path: by its name with Path's
// extension, else the file of that folder and extension whose fluid_name is Name; empty when there is
// none (the fluid then has no transport).
std::string ReferencePath(const std::string& Path, const std::string& Name)
{
  const std::filesystem::path Dir = std::filesystem::path(Path).parent_path();
  const std::string Ext = std::filesystem::path(Path).extension().string();
  const std::filesystem::path Direct = Dir / (Name + Ext);
  std::error_code Ec;
  if (std::filesystem::exists(Direct, Ec))
    return Direct.string();
  for (std::filesystem::directory_iterator It(Dir, Ec), End; !Ec && It != End; It.increment(Ec)) {
    if (It->path().extension().string() != Ext)
      continue;
    std::ifstream In(It->path());
    std::string Line;
    while (std::getline(In, Line)) {
      const std::vector<std::string> W = Words(Line);
      if (W.size() == 2 && W[0] == "fluid_name" && W[1] == Name)
        return It->path().string();
    }
  }
  return {};
}

}  // namespace

TStandinFileContent ReadStandinFileContent(const std::string& Path) { return ReadContent(Path, true); }

namespace {

TStandinFileContent ReadContent(const std::string& Path, bool WithReferences)
{
  std::ifstream In(Path);
  if (!In)
    throw std::runtime_error("fluid file not found: " + Path);
  TRawFile Raw;
  Raw.Pure.Name = std::filesystem::path(Path).stem().string();
  std::string Line;
  while (std::getline(In, Line)) {
    const std::vector<std::string> W = Words(Line);
    if (W.empty() || W[0][0] == '#')
      continue;
    const std::string& Key = W[0];
    const std::string Where = Path + " (" + Key + ")";
    auto Need = [&](size_t Count) {
      if (W.size() != Count + 1)
        throw std::runtime_error(Where + ": expected " + std::to_string(Count) + " values");
    };
    if (Key == "Tc") {
      Need(1);
      Raw.Pure.Tc = Number(W[1], Where);
    } else if (Key == "Pc") {
      Need(1);
      Raw.Pure.Pc = Number(W[1], Where);
    } else if (Key == "rhoc") {
      Need(1);
      Raw.Pure.RhoC = Number(W[1], Where);
    } else if (Key == "M") {
      Need(1);
      Raw.Pure.MolarMass = Number(W[1], Where);
    } else if (Key == "acentric") {
      Need(1);
      Raw.Pure.Acentric = Number(W[1], Where);
    } else if (Key == "Ttriple") {
      Need(1);
      Raw.Pure.TTriple = Number(W[1], Where);
    } else if (Key == "Tnbp") {
      Need(1);
      Raw.Pure.TNbp = Number(W[1], Where);
    }
    // A tabulated ideal-gas heat capacity: the equation of state has its own, so the table is only
    // checked.
    else if (Key == "cp0") {
      Need(2);
      Number(W[1], Where);
      Number(W[2], Where);
    } else if (Key == "component") {
      Need(2);
      Raw.Parts.emplace_back(W[1], Number(W[2], Where));
    } else if (Key == "eos_source" || Key == "fluid_name") {
      Raw.Texts[Key] = RestAfterKey(Line, Key);
      if (Key == "eos_source")
        Raw.Pure.Eos.Source = Raw.Texts[Key];
    } else if (Key == "eos_Tred") {
      Need(1);
      Raw.Pure.Eos.TRed = Positive(W[1], Where);
    } else if (Key == "eos_rhored") {
      Need(1);
      Raw.Pure.Eos.RhoRed = Positive(W[1], Where);
    } else if (Key == "eos_R") {
      Need(1);
      Raw.Pure.Eos.R = Positive(W[1], Where);
    } else if (Key == "eos_Tmin") {
      Need(1);
      Raw.Pure.Eos.TMin = Number(W[1], Where);
    } else if (Key == "eos_Tmax") {
      Need(1);
      Raw.Pure.Eos.TMax = Number(W[1], Where);
    } else if (Key == "eos_pmax") {
      Need(1);
      Raw.Pure.Eos.PMax = Number(W[1], Where);
    } else if (Key == "cp0_const") {
      Need(1);
      Raw.Pure.Eos.Cp0Const += Number(W[1], Where);
    } else if (Key == "cp0_power" || Key == "cp0_pe" || Key == "cp0_cosh" || Key == "cp0_sinh") {
      Need(2);
      TStandinEos& E = Raw.Pure.Eos;
      auto& List = Key == "cp0_power"  ? E.Cp0Power
                   : Key == "cp0_pe"   ? E.Cp0PlanckEinstein
                   : Key == "cp0_cosh" ? E.Cp0Cosh
                                       : E.Cp0Sinh;
      const double A = Number(W[1], Where), B = Key == "cp0_power" ? Number(W[2], Where) : Positive(W[2], Where);
      if (List.size() >= MaxTerms)
        throw std::runtime_error(Where + ": too many terms");
      List.emplace_back(A, B);
    } else if (Key.rfind("ar_", 0) == 0) {
      if (Raw.Pure.Eos.Terms.size() >= MaxTerms)
        throw std::runtime_error(Where + ": too many terms");
      Raw.Pure.Eos.Terms.push_back(ReadTerm(Key.substr(3), W, 1, Where));
    } else if (Key.rfind("cp0_", 0) == 0 || Key.rfind("eos_", 0) == 0) {
      throw std::runtime_error(Where + ": unknown key");
    }
    // Interaction constants of the former cubic equation: files written for it still load, and the
    // mixture model takes its pair parameters from the pair file.
    else if (Key == "kij") {
      Need(3);
      Number(W[3], Where);
    } else if (IsTransportKey(Key))
      ReadTransportLine(Raw.Pure.Transport, Key, Line, W, Where);
    else
      Raw.Texts[Key] = RestAfterKey(Line, Key);
  }
  const auto Designation = Raw.Texts.find("fluid_name");
  Raw.Pure.Designation =
    Designation != Raw.Texts.end() && !Designation->second.empty() ? Designation->second : Raw.Pure.Name;
  // A reference fluid is read with the file, without references of its own.
  if (WithReferences)
    for (const std::string& Name : TransportReferenceNames(Raw.Pure.Transport)) {
      if (!IsPlainFluidName(Name))
        throw std::runtime_error(Path + ": reference fluid " + Name + " outside the folder");
      const std::string RefPath = ReferencePath(Path, Name);
      if (RefPath.empty())
        continue;
      TStandinFileContent Ref = ReadContent(RefPath, false);
      // Only a pure fluid on its equation of state can be mapped onto.
      if (!Ref.Parts.empty() || !Ref.Pure.Eos.Present())
        continue;
      Raw.Pure.Transport.References[Name] = std::make_shared<TStandinComponent>(std::move(Ref.Pure));
    }
  return Raw;
}

}  // namespace

void RequireEquationOfState(const TStandinComponent& Pure, const std::string& Path)
{
  if (!Pure.Eos.Present())
    throw std::runtime_error(Path + ": no equation of state (eos_, cp0_ and ar_ lines)");
}

std::vector<TStandinMixturePair> ReadStandinMixturePairs(const std::string& Path)
{
  std::ifstream In(Path);
  if (!In)
    return {};
  std::vector<TStandinMixturePair> Pairs;
  std::map<std::string, std::vector<TStandinEosTerm>> Departures;
  std::vector<std::pair<std::string, std::string>> Sources;  // "A B" -> text
  std::vector<std::string> DepartureNames;
  std::string Line;
  size_t Count = 0;
  while (std::getline(In, Line)) {
    const std::vector<std::string> W = Words(Line);
    if (W.empty() || W[0][0] == '#')
      continue;
    const std::string& Key = W[0];
    const std::string Where = Path + " (" + Key + ")";
    if (++Count > 20 * MaxTerms)
      throw std::runtime_error(Where + ": too many lines");
    if (Key == "pair_source") {
      if (W.size() < 3)
        throw std::runtime_error(Where + ": expected two names and a text");
      Sources.emplace_back(W[1] + "\t" + W[2], Line);
    } else if (Key == "pair_kw" || Key == "pair_lj") {
      const bool Lj = Key == "pair_lj";
      const size_t Values = Lj ? 4 : 5;
      if (W.size() != 3 + Values && W.size() != 4 + Values)
        throw std::runtime_error(Where + ": expected two names, " + std::to_string(Values) +
                                 " values and a departure name");
      TStandinMixturePair P;
      P.A = W[1];
      P.B = W[2];
      if (P.A == P.B)
        throw std::runtime_error(Where + ": a pair of one component");
      P.LemmonJacobsen = Lj;
      if (Lj) {
        P.Zeta = FiniteNumber(W[3], Where);
        P.Xi = FiniteNumber(W[4], Where);
        P.BetaT = Positive(W[5], Where);
        P.F = FiniteNumber(W[6], Where);
      } else {
        P.BetaT = Positive(W[3], Where);
        P.GammaT = Positive(W[4], Where);
        P.BetaV = Positive(W[5], Where);
        P.GammaV = Positive(W[6], Where);
        P.F = FiniteNumber(W[7], Where);
      }
      Pairs.push_back(P);
      DepartureNames.push_back(W.size() == 4 + Values ? W.back() : std::string());
    } else if (Key.rfind("departure_", 0) == 0) {
      if (W.size() < 2)
        throw std::runtime_error(Where + ": expected a name");
      auto& Terms = Departures[W[1]];
      if (Terms.size() >= MaxTerms)
        throw std::runtime_error(Where + ": too many terms");
      Terms.push_back(ReadTerm(Key.substr(10), W, 2, Where));
    } else {
      throw std::runtime_error(Where + ": unknown key");
    }
  }
  for (size_t I = 0; I < Pairs.size(); ++I) {
    if (!DepartureNames[I].empty()) {
      const auto It = Departures.find(DepartureNames[I]);
      if (It == Departures.end())
        throw std::runtime_error(Path + ": unknown departure function " + DepartureNames[I]);
      Pairs[I].Departure = It->second;
    }
    for (const auto& [Names, Text] : Sources)
      if (Names == Pairs[I].A + "\t" + Pairs[I].B || Names == Pairs[I].B + "\t" + Pairs[I].A)
        Pairs[I].Source = Text;
  }
  return Pairs;
}

std::vector<TStandinMixturePair> PairsAmong(const std::vector<TStandinMixturePair>& Pairs,
                                            const std::vector<TStandinComponent>& Components)
{
  auto Has = [&](const std::string& Name) {
    for (const TStandinComponent& C : Components)
      if (C.Designation == Name)
        return true;
    return false;
  };
  std::vector<TStandinMixturePair> Out;
  for (const TStandinMixturePair& P : Pairs)
    if (Has(P.A) && Has(P.B))
      Out.push_back(P);
  return Out;
}

namespace {

TRawFile ReadRaw(const std::string& Folder, const std::string& Name)
{
  const std::string Path = FluidFilePath(Folder, Name);
  TRawFile Raw = ReadStandinFileContent(Path);
  Raw.Pure.Name = Name;
  if (Raw.Parts.empty())
    RequireEquationOfState(Raw.Pure, Path);
  return Raw;
}

}  // namespace

TStandinFluidData ReadStandinFluidFile(const std::string& Folder, const std::string& Name)
{
  TRawFile Raw = ReadRaw(Folder, Name);
  TStandinFluidData Data;
  Data.Name = Name;
  Data.Texts = Raw.Texts;
  if (Raw.Parts.empty()) {
    Data.Components.push_back(Raw.Pure);
    Data.MassFractions.push_back(1);
    return Data;
  }
  double Sum = 0;
  for (const auto& [Part, Share] : Raw.Parts) {
    if (!IsPlainFluidName(Part))
      throw std::runtime_error(Name + ": component " + Part + " is outside the fluid folder");
    TRawFile Comp = ReadRaw(Folder, Part);
    if (!Comp.Parts.empty())
      throw std::runtime_error(Name + ": component " + Part + " is itself a blend");
    Data.Components.push_back(Comp.Pure);
    Data.MassFractions.push_back(Share);
    Sum += Share;
  }
  for (double& W : Data.MassFractions)
    W /= Sum;
  Data.Pairs = PairsAmong(ReadStandinMixturePairs(Folder + StandinMixturePairsFile), Data.Components);
  return Data;
}

void TStandinFluidCache::SetFolder(const std::string& AFolder)
{
  std::lock_guard<std::mutex> Guard(FLock);
  FFolder = AFolder;
  if (!FFolder.empty() && FFolder.back() != '/')
    FFolder += '/';
  FFluids.clear();
  FGeneration = NewGeneration();
}

unsigned TStandinFluidCache::NewGeneration()
{
  static std::atomic<unsigned> Last{0};
  return ++Last;
}

const TStandinFluid* TStandinFluidCache::FindAgain(const char* Name)
{
  struct TLast
  {
    const TStandinFluidCache* Cache = nullptr;
    unsigned Generation = 0;
    std::string Name;
    const TStandinFluid* Fluid = nullptr;
  };
  thread_local TLast Last;
  const unsigned Generation = FGeneration.load();
  if (Last.Cache == this && Last.Generation == Generation && Last.Name == Name)
    return Last.Fluid;
  const TStandinFluid* Fluid = Find(Name);
  Last = {this, Generation, Name, Fluid};
  return Fluid;
}

const TStandinFluid* TStandinFluidCache::Find(const std::string& Name)
{
  std::lock_guard<std::mutex> Guard(FLock);
  auto It = FFluids.find(Name);
  if (It != FFluids.end())
    return It->second.get();
  std::unique_ptr<TStandinFluid> Fluid;
  if (IsPlainFluidName(Name)) {
    try {
      Fluid = std::make_unique<TStandinFluid>(ReadStandinFluidFile(FFolder, Name));
    } catch (const std::exception&) {
      Fluid.reset();
    }
  }
  const TStandinFluid* Result = Fluid.get();
  FFluids[Name] = std::move(Fluid);
  return Result;
}

}  // namespace trellisor
