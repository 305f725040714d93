#pragma once
// The operating envelope of a compressor in the plane of evaporating temperature Te and condensing
// temperature Tc (°C; for a condensing unit the ambient temperature stands for Tc), in two styles one
// object carries both of:
// - rectangles and curves: a hard rectangle (errors), a soft rectangle (warnings), limits on superheat,
//   suction gas temperature and subcooling, an upper Tc limit that moves with the superheat (F and H
//   curves) and a lower K curve;
// - polygons: closed polygons tested with Clipper's point-in-polygon test and outward offset.
// A test reports each broken limit as a numbered entry in a warning or an error list. Entry codes:
//   errors  -2/-3 Te below/above the hard rectangle, -4/-5 Tc below/above it (or above the curve
//           limit), -6 superheat, -7 subcooling, -8 negative superheat, -9 negative subcooling,
//           -40 outside every polygon and its 5 K band;
//   warnings 2/3/4/5 the same bounds of the soft rectangle, 6 above the curve limit or the superheat
//           limit, 11/17 below the K curve, 40 within the 5 K band of a polygon.
// Temperatures in entries are in K, superheat and subcooling in K.

#include "foundation/system/MadeOnUse.h"
#include "foundation/components/SharedText.h"
#include "foundation/components/WarnList.h"
#include "foundation/storage/StoredFields.h"
#include "platform/Error.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TCapacityPolynomials;
class TCompressorCycle;
class TDataStorage;

enum TEnvCoord : int
{
  ecTe,
  ecTc
};
enum TEnvelopeType : int
{
  etSH,
  etRGT
};

// (Te, Tc) in °C.
using TEnvelopeCoordinate = std::array<double, 2>;

struct TLimitRect
{
  double TeMin = 0;
  double TcMin = 0;
  double TeMax = 0;
  double TcMax = 0;

  // The stored fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

// Names an envelope.
struct TLimitLink
{
  std::string Refrigerant;
  std::string Application;
};

// The polygon test could not be carried out (a temperature outside the range of the polygon
// arithmetic, or a failure inside the polygon library).
class ECompressorEnvelopeError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// Ascending Te, then ascending Tc; values within max(1e-12, 1e-12 * smaller magnitude) count as equal.
struct TEnvCoordCompare
{
  static int Compare(const TEnvelopeCoordinate& Left, const TEnvelopeCoordinate& Right);
  bool operator()(const TEnvelopeCoordinate& Left, const TEnvelopeCoordinate& Right) const
  {
    return Compare(Left, Right) < 0;
  }
};

// A curve of points in the order added, or one closed polygon.
class TEnvelopeCurve
{
public:
  TEnvelopeCurve() = default;
  virtual ~TEnvelopeCurve() = default;

  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Clears the curve first; the points are taken as stored, as many as are stored up to the count.
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  static TEnvelopeCoordinate EnvelopeCoord(double Te, double Tc) { return {Te, Tc}; }
  int Add(const TEnvelopeCoordinate& ACoordinate);
  // Appends the point and answers its index, or -1 without adding it: polygon points (NewEnvelope)
  // at or below -273 °C mark empty catalogue columns; curve points with Te equal to Tc are empty rows
  // (both columns read 0).
  int Add(double Te, double Tc, bool NewEnvelope);
  int Count() const { return static_cast<int>(FCoordinates.size()); }
  void Clear() { FCoordinates.clear(); }
  void Sort();
  // Raises std::out_of_range "TEnvelopeCurve: Index <i> out of bounds" outside 0..Count-1.
  const TEnvelopeCoordinate& GetCoordinate(int Index) const;
  // Grows the curve to Index + 1 points when needed (new points at (0, 0)); a negative index raises as
  // GetCoordinate does.
  void SetCoordinate(int Index, const TEnvelopeCoordinate& Value);
  const std::vector<TEnvelopeCoordinate>& Coordinates() const { return FCoordinates; }

  // The curve's Tc at Te, extrapolated beyond its ends; -300 for fewer than two points.
  double TcEnvelopeCurve(double Te) const;
  // Whether the point lies below the curve segment that covers it; false for fewer than two points.
  bool PointBelowCurve(const TEnvelopeCoordinate& APoint) const;
  bool PointBelowCurve(double Te, double Tc) const { return PointBelowCurve(EnvelopeCoord(Te, Tc)); }

  // Extremes over the points; 0 for a curve without points.
  double TeMin() const;
  double TcMin() const;
  double TeMax() const;
  double TcMax() const;

  // Identity of a polygon from the catalogue and the superheat or return-gas value it applies at;
  // carried, not stored.
  double EnvelopeValue() const { return FEnvelopeValue; }
  void SetEnvelopeValue(double Value) { FEnvelopeValue = Value; }
  TEnvelopeType EnvelopeType() const { return FEnvelopeType; }
  void SetEnvelopeType(TEnvelopeType Value) { FEnvelopeType = Value; }
  int EnvelopeID() const { return FEnvelopeID; }
  void SetEnvelopeID(int Value) { FEnvelopeID = Value; }

private:
  double Extreme(TEnvCoord Coord, bool Largest) const;

  std::vector<TEnvelopeCoordinate> FCoordinates;
  double FEnvelopeValue = 0;
  TEnvelopeType FEnvelopeType = etSH;
  int FEnvelopeID = 0;
};

// Curves in order. Curves added by reference belong to someone else (the catalogue's polygon list);
// curves the list loads from a storage belong to the list.
class TEnvelopeCurveList
{
public:
  TEnvelopeCurveList() = default;
  TEnvelopeCurveList(const TEnvelopeCurveList&) = delete;
  TEnvelopeCurveList& operator=(const TEnvelopeCurveList&) = delete;
  virtual ~TEnvelopeCurveList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TEnvelopeCurve& Items(int Index) const;
  // Refers to ACurve without owning it.
  int Add(TEnvelopeCurve* ACurve);
  // The list owns ACurve.
  int AddOwned(std::unique_ptr<TEnvelopeCurve> ACurve);
  void Clear();
  // The first curve with that ID, -1 when none.
  int IndexOfID(int ID) const;

  // Extremes over the curves that have points (0 when none has); std::out_of_range on an empty list.
  double TeMin() const;
  double TcMin() const;
  double TeMax() const;
  double TcMax() const;

  // Key + "NumEnv", then each curve under the prefix Key + "Env_" + index.
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Clears the list first; the loaded curves belong to the list. Stops at the first curve not stored.
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

private:
  // Refers: every curve of the list, owned or not, in order.
  std::vector<TEnvelopeCurve*> FItems;
  std::vector<std::unique_ptr<TEnvelopeCurve>> FOwned;
};

// Stored under keys that all take the Key prefix, the curves and the polygon list included, so several
// envelopes can share a section. Loading falls back to the prefix-less curve and polygon keys older
// files hold when the prefixed ones are missing. Not copied: its polygon list may refer to curves of
// the catalogue.
class TCompressorEnvelope : public TSaved<TCompressorEnvelope>
{
public:
  TCompressorEnvelope() = default;
  TCompressorEnvelope(const TCompressorEnvelope&) = delete;
  TCompressorEnvelope& operator=(const TCompressorEnvelope&) = delete;
  virtual ~TCompressorEnvelope() = default;

  // Superheat limit (K) at Te (°C): the smaller of DTshMax and TsucMax - Te as far as they are valid.
  double GetDT_sh_max(double Te) const;
  // The superheat (K) the H curve holds at.
  double GetDT_shH_max(double Te) const;

  // Tests the operating point (°C, K), clearing both lists first. False when the point breaks a hard
  // limit (entries in ErrValue); true otherwise, with the soft limits it breaks in WarnValue. Raises
  // ECompressorEnvelopeError when the polygon test cannot be carried out.
  bool PointInEnvelope(double TeC, double TcC, double DTshK, double DTscK, TWarnList& WarnValue,
                       TWarnList& ErrValue) const;
  // True only where PointInEnvelope gives neither errors nor warnings; raises as it does.
  bool PointInsideEnvelope(double TeC, double TcC, double DTshK, double DTscK) const;

  const std::string& Refrigerant() const { return FRefrigerant; }
  void SetRefrigerant(const std::string& Value) { FRefrigerant = Value; }
  // The application name, stored under "Application".
  const std::string& EnvelopeName() const { return FEnvelopeName; }
  void SetEnvelopeName(const std::string& Value) { FEnvelopeName = Value; }
  double DTscMax() const { return FDTscMax; }
  void SetDTscMax(double Value) { FDTscMax = Value; }
  double DTshMax() const { return FDTshMax; }
  void SetDTshMax(double Value) { FDTshMax = Value; }
  // °C
  double TsucMax() const { return FTsucMax; }
  void SetTsucMax(double Value) { FTsucMax = Value; }
  bool DTshValid() const { return FDTshValid; }
  void SetDTshValid(bool Value) { FDTshValid = Value; }
  bool TsucValid() const { return FTsucValid; }
  void SetTsucValid(bool Value) { FTsucValid = Value; }
  double DTshTol() const { return FDTshTol; }
  void SetDTshTol(double Value) { FDTshTol = Value; }
  double TcTol() const { return FTcTol; }
  void SetTcTol(double Value) { FTcTol = Value; }
  double DTshFCurve() const { return FDTshFCurve; }
  void SetDTshFCurve(double Value) { FDTshFCurve = Value; }
  double DTshHcurve() const { return FDTshHcurve; }
  void SetDTshHcurve(double Value) { FDTshHcurve = Value; }
  // °C
  double TSucHCurve() const { return FTSucHCurve; }
  void SetTSucHCurve(double Value) { FTSucHCurve = Value; }
  bool DTshHSpecified() const { return FDTshHSpecified; }
  void SetDTshHSpecified(bool Value) { FDTshHSpecified = Value; }
  // The stored rectangles; in the polygon style the polygons' extent (MinMaxLimit) and that extent
  // widened by 5 K on every side (LowHighLimit).
  TLimitRect LowHighLimit() const;
  void SetLowHighLimit(const TLimitRect& Value) { FLowHighLimit = Value; }
  TLimitRect MinMaxLimit() const;
  void SetMinMaxLimit(const TLimitRect& Value) { FMinMaxLimit = Value; }
  TEnvelopeCurve& Kcurve() { return FKcurve; }
  const TEnvelopeCurve& Kcurve() const { return FKcurve; }
  TEnvelopeCurve& Fcurve() { return FFcurve; }
  const TEnvelopeCurve& Fcurve() const { return FFcurve; }
  TEnvelopeCurve& Hcurve() { return FHcurve; }
  const TEnvelopeCurve& Hcurve() const { return FHcurve; }
  TEnvelopeCurveList& NewEnvelopes() { return FNewEnvelopes; }
  const TEnvelopeCurveList& NewEnvelopes() const { return FNewEnvelopes; }
  int DLLR() const { return FDLLR; }
  void SetDLLR(int Value) { FDLLR = Value; }
  int DLLF() const { return FDLLF; }
  void SetDLLF(int Value) { FDLLF = Value; }
  int Mode() const { return FMode; }
  void SetMode(int Value) { FMode = Value; }
  // Fraction of the power input that stays in the refrigerant; 1: no heat lost from the body.
  double HR() const { return FHR; }
  void SetHR(double Value) { FHR = Value; }
  bool UseNewEnvelope() const { return FUseNewEnvelope; }
  void SetUseNewEnvelope(bool Value) { FUseNewEnvelope = Value; }

private:
  enum class TPolygonPosition
  {
    Inside,
    Near,
    Outside
  };
  // With Band, a point outside every polygon but within the 5 K band of one is Near.
  TPolygonPosition PolygonPosition(double TeC, double TcC, bool Band) const;
  // Tc limit (°C) of the F and H curves at the superheat DTshK.
  double CurveTcLimit(double TeC, double DTshK) const;

  std::string FRefrigerant;
  std::string FEnvelopeName;
  double FDTscMax = 0;
  double FDTshMax = 0;
  double FTsucMax = 0;
  bool FDTshValid = true;
  bool FTsucValid = true;
  double FDTshTol = 0;
  double FTcTol = 0;
  double FDTshFCurve = 0;
  double FDTshHcurve = 0;
  double FTSucHCurve = 0;
  bool FDTshHSpecified = true;
  TLimitRect FLowHighLimit;
  TLimitRect FMinMaxLimit;
  TEnvelopeCurve FKcurve;
  TEnvelopeCurve FFcurve;
  TEnvelopeCurve FHcurve;
  TEnvelopeCurveList FNewEnvelopes;
  int FDLLR = -2;
  int FDLLF = -2;
  int FMode = -2;
  double FHR = 0;
  bool FUseNewEnvelope = false;

  friend class TFieldList;
  // The stored fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TSaved<TCompressorEnvelope>;

// Owns its envelopes.
class TCompressorEnvelopeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TCompressorEnvelope& Items(int Index) const;
  int Add(std::unique_ptr<TCompressorEnvelope> AEnvelope);
  void Clear() { FItems.clear(); }
  // The first envelope whose Refrigerant + "," + EnvelopeName equals ALink, letter case ignored; -1
  // when none.
  int IndexOfEnvelope(const std::string& ALink) const;
  // The first envelope of that application and refrigerant, letter case ignored; -1 when none.
  int IndexOfEnvelope(const TLimitLink& ALink) const;

private:
  std::vector<std::unique_ptr<TCompressorEnvelope>> FItems;
};

// A polynomial set with the envelope valid for it, and the result of the last envelope test.
class TCoeffLimit : public TCopied<TCoeffLimit>
{
public:
  TCoeffLimit() = default;
  TCoeffLimit(const TCoeffLimit&) = delete;
  TCoeffLimit& operator=(const TCoeffLimit&) = delete;
  virtual ~TCoeffLimit() = default;

  // Tests the cycle's operating point against the envelope with the total superheat and subcooling of
  // its operating conditions (a total of exactly the smallest temperature difference, the floor the
  // conditions raise every total to, counts as 0). Clears both lists first; false without an envelope.
  bool PointInCompressorEnvelope(TCompressorCycle& ACycle);
  // The same with the ambient temperature in place of Tc.
  bool PointInCondUnitEnvelope(TCompressorCycle& ACycle);

  // Neither is owned: both belong to the catalogue.
  TCapacityPolynomials* Coeff() const { return FCoeff; }
  void SetCoeff(TCapacityPolynomials* Value) { FCoeff = Value; }
  TCompressorEnvelope* Limit() const { return FLimit; }
  void SetLimit(TCompressorEnvelope* Value) { FLimit = Value; }
  // The messages of the last envelope test; empty before the first.
  const TWarnList& WarnValue() const { return FMessages.Get().Warnings; }
  TWarnList& WarnValue() { return FMessages.Use().Warnings; }
  const TWarnList& ErrValue() const { return FMessages.Get().Errors; }
  TWarnList& ErrValue() { return FMessages.Use().Errors; }
  const std::string& RatingCondition() const { return FRatingCondition.Str(); }
  void SetRatingCondition(const std::string& Value) { FRatingCondition = TSharedText(Value); }
  // False without a polynomial set.
  bool ASERCOMCertified() const;

private:
  bool PointInEnvelope(TCompressorCycle& ACycle, bool CondUnit);

  TCapacityPolynomials* FCoeff = nullptr;
  TCompressorEnvelope* FLimit = nullptr;
  struct TMessages
  {
    TWarnList Warnings;
    TWarnList Errors;
  };
  TMadeOnUse<TMessages> FMessages;
  // The steps of a catalogue name a few rating conditions between them (SharedText.h).
  TSharedText FRatingCondition;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  // Copies both references, both lists and the rating condition.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCoeffLimit>;

}  // namespace trellisor
