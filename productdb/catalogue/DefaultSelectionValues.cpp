/*
 * Finds the selection defaults for a line type and function code in one table of 21 rows and 30
 * columns, and saves, loads and compares that table. DefaultSelectionRow and
 * DefaultSelectionColumn turn any input into a row and a column, Cell turns those into an element,
 * and the getters and setters all go through Cell. Storage walks the table by number instead, so
 * the numbering is part of the stored format. A velocity or drop that is not above 0 counts as
 * unset in its getter, which then answers the default of the line type. IsEqual may write to the
 * set it is given.
 */
#include "productdb/catalogue/DefaultSelectionValues.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/components/LineTypeDefaults.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"

#include <cmath>

namespace trellisor {

namespace {

// A line type outside the enumeration takes the defaults of ltNone rather than reading past the tables.
std::size_t DefaultsIndex(TLineType ALineType)
{
  // The range test is made on a signed number, so a negative ordinal is caught before the
  // conversion to an unsigned index could turn it into a huge one.
  const int Ordinal = static_cast<int>(ALineType);
  return Ordinal >= 0 && Ordinal < LineTypeCount ? static_cast<std::size_t>(Ordinal) : std::size_t(ltNone);
}

double LineDefaultVelocity(TLineType ALineType) { return DefaultVelocities[DefaultsIndex(ALineType)]; }

double LineDefaultDTSat(TLineType ALineType) { return DefaultDTSats[DefaultsIndex(ALineType)]; }

bool InRange(int ACode, int AFirst, int ALast) { return ACode >= AFirst && ACode <= ALast; }

// Whole hundredths, halves rounded to even (nearbyint in the default rounding mode).
double Hundredths(double AValue) { return std::nearbyint(AValue * 100); }

// The cells that selection never takes from these defaults.
bool SkippedInComparison(TLineType L, int C, TSelectionCriteria AOtherCriteria)
{
  // AOtherCriteria comes from the set compared against, not from the set that compares. A cell
  // that is scCapacity only in the latter is therefore still compared, and differs unless the
  // other cell is unset.
  if (L == ltHotgasBypassLine || AOtherCriteria == scCapacity)
    return true;
  // Exact codes are enough because IsEqual passes only the main code of each column. A code such
  // as 401 would fall to the default branch although it shares the column of 400.
  switch (C) {
    case 400:
    case 500:
    case 600:
    case 700:
    case 800:
    case 900:
    case 1600:
    case 4000:
    case 5000:
    case 5100:
    case 5200:
    case 6000: return true;
    case 1200: return L == ltDischargeLine || L == ltWetReturnLine;
    case 1100:
    case 1300: return L == ltDischargeLine || L == ltLiquidFeedLine || L == ltWetReturnLine;
    default: return false;
  }
}

std::string CellKey(int ARow, int AColumn, const char* AName)
{
  // Row 2, column 15 and "DTSat" give "Items_2_15_DTSat". Both numbers count from 1, and
  // renumbering a row or column would make stored values load into other cells.
  return "Items_" + IntToStr(ARow) + "_" + IntToStr(AColumn) + "_" + AName;
}

}  // namespace

int DefaultSelectionRow(TLineType ALineType)
{
  // ltDischargeLine has no case and reaches row 1 through the default branch, as does ltNone. A
  // line type added to the enumeration without a case here shares that cell too.
  switch (ALineType) {
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidLine: return 2;
    case ltSuctionLine: return 3;
    case ltLiquidFeedLine: return 4;
    case ltWetReturnLine: return 5;
    case ltIntHotgasBypassInLine:
    case ltHotgasBypassLine:
    case ltIntHotgasBypassOutLine: return 6;
    case ltTCDischargeLine: return 7;
    case ltTCGascoolerOutLine:
    case ltTCIntHPValveInLine:
    case ltTCReceiverInLine:
    case ltTCIntHPValveOutLine: return 8;
    case ltTCIntBPValveInLine:
    case ltTCBypassLine:
    case ltTCIntBPValveOutLine: return 9;
    case ltTCCommonLiquidLine: return 10;
    case ltTCLiquidLineMT:
    case ltTCIntTwoPhaseLineMT: return 11;
    case ltTCSuctionLineMT:
    case ltTCSuctionIHXInLine: return 12;
    case ltTCIntLiquidIHXInLineLT:
    case ltTCIntLiquidIHXOutLineLT:
    case ltTCLiquidLineLT:
    case ltTCIntTwoPhaseLineLT: return 13;
    case ltTCEvaporatorOutLineLT:
    case ltTCSuctionLineLT:
    case ltTCIntEvapTotalLine: return 14;
    case ltCommonHGDefrostLine: return 15;
    case ltHGDefrostLine: return 16;
    case ltHGDefrostDrainLine: return 17;
    case ltIntTwoPhaseLine: return 18;
    case ltHGDefIntDrainOutLine: return 19;
    case ltTCDischargeLineLT: return 20;
    case ltEconomizerLine: return 21;
    default: return 1;
  }
}

int DefaultSelectionColumn(TACComponentFunction AFunctionCode)
{
  const int C = AFunctionCode;
  struct TRange
  {
    int First, Last, Column;
  };
  // The ranges include both ends and do not overlap, so their order does not affect the result. A
  // column may have two ranges: 2204 and 2299 both give column 17, and 4100 shares column 9 with
  // 900. A code in a gap, such as 2030, ends in column 1 together with 100.
  static constexpr TRange Ranges[] = {
    {200, 201, 2},    {300, 304, 3},    {400, 405, 4},    {500, 506, 5},    {600, 602, 6},    {700, 700, 7},
    {800, 800, 8},    {900, 900, 9},    {4100, 4100, 9},  {1000, 1000, 10}, {1100, 1100, 11}, {1200, 1203, 12},
    {1300, 1300, 13}, {1400, 1400, 14}, {2000, 2007, 15}, {2100, 2102, 16}, {2200, 2204, 17}, {2298, 2299, 17},
    {2500, 2503, 18}, {2600, 2602, 19}, {2700, 2704, 20}, {2748, 2749, 20}, {3000, 3004, 21}, {3100, 3102, 22},
    {3200, 3204, 23}, {3248, 3249, 23}, {4000, 4000, 24}, {5000, 5002, 25}, {5100, 5105, 26}, {5200, 5200, 27},
    {6000, 6003, 28}, {1500, 1502, 29}, {1600, 1603, 30},
  };
  for (const TRange& Range : Ranges)
    if (InRange(C, Range.First, Range.Last))
      return Range.Column;
  return 1;
}

const std::array<TACComponentFunction, DefaultSelectionColumnCount>& DefaultSelectionColumnCodes()
{
  // The entry at position N must be a code that DefaultSelectionColumn maps to column N, because
  // LoadFromStorage pairs the two by position. That is why 1500 and 1600 stand last, as columns 29
  // and 30.
  static const std::array<TACComponentFunction, DefaultSelectionColumnCount> Codes = {
    100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400, 2000,
    2100, 2200, 2500, 2600, 2700, 3000, 3100, 3200, 4000, 5000, 5100, 5200, 6000, 1500, 1600};
  return Codes;
}

const std::array<TLineType, DefaultSelectionRowCount>& DefaultSelectionSettingsLineTypes()
{
  static const std::array<TLineType, DefaultSelectionRowCount> LineTypes = [] {
    std::array<TLineType, DefaultSelectionRowCount> Result{};
    // One bound serves both arrays only because DefaultSelectionRowCount and LineColumnCount are
    // equal. If one of them changes, this loop has to change with it.
    for (int I = 0; I < DefaultSelectionRowCount; ++I)
      Result[static_cast<std::size_t>(I)] = LineColumns()[static_cast<std::size_t>(I)].LineType;
    return Result;
  }();
  return LineTypes;
}

const std::array<TLineColumn, LineColumnCount>& LineColumns()
{
  static const std::array<TLineColumn, LineColumnCount> Columns = {{
    {"Discharge", ltDischargeLine},
    {"Liquid", ltLiquidLine},
    {"Suction", ltSuctionLine},
    {"LiquidFeed", ltLiquidFeedLine},
    {"WetReturn", ltWetReturnLine},
    {"HotgasBypass", ltHotgasBypassLine},
    {"TCDischarge", ltTCDischargeLine},
    {"TCGascooler", ltTCReceiverInLine},
    {"TCBypass", ltTCBypassLine},
    {"TCCommonLiquid", ltTCCommonLiquidLine},
    {"TCLiquidMT", ltTCLiquidLineMT},
    {"TCSuctionMT", ltTCSuctionLineMT},
    {"TCLiquidLT", ltTCLiquidLineLT},
    {"TCSuctionLT", ltTCSuctionLineLT},
    {"TCDischargeLT", ltTCDischargeLineLT},
    {"CommonHotGasDefrost", ltCommonHGDefrostLine},
    {"HotGasDefrost", ltHGDefrostLine},
    {"HotGasDefrostDrain", ltHGDefrostDrainLine},
    {"LiquidExpValveOut", ltIntTwoPhaseLine},
    {"HGDefDrainValveOut", ltHGDefIntDrainOutLine},
    {"Economizer", ltEconomizerLine},
  }};
  return Columns;
}

// ---- TDefaultSelectionValues ------------------------------------------------------------------------

TDefaultSelectionSet& TDefaultSelectionValues::Cell(TLineType ALineType, TACComponentFunction AFunctionCode)
{
  // Rows and columns count from 1 and the array from 0. ltSuctionLine with code 2298 gives row 3
  // and column 17, hence element [2][16]. Both functions answer within the table for any input, so
  // no further bounds check is needed.
  return FDefaultSelectionArray[static_cast<std::size_t>(DefaultSelectionRow(ALineType) - 1)]
                               [static_cast<std::size_t>(DefaultSelectionColumn(AFunctionCode) - 1)];
}

const TDefaultSelectionSet& TDefaultSelectionValues::Cell(TLineType ALineType, TACComponentFunction AFunctionCode) const
{
  // Casting const away holds only as long as the other overload does nothing but locate the
  // element. It must not start to write.
  return const_cast<TDefaultSelectionValues*>(this)->Cell(ALineType, AFunctionCode);
}

void TDefaultSelectionValues::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
{
  // Writes the numbers as they are held, not the line defaults the getters would answer, so an
  // unset 0 is stored as 0 and still follows the line default after loading.
  for (int I = 1; I <= DefaultSelectionRowCount; ++I)
    for (int J = 1; J <= DefaultSelectionColumnCount; ++J) {
      const TDefaultSelectionSet& Set =
        FDefaultSelectionArray[static_cast<std::size_t>(I - 1)][static_cast<std::size_t>(J - 1)];
      SaveEnumToStorage(Set.SelectionCriteria, AStorage, Section, CellKey(I, J, "SelCrit"));
      AStorage.WriteDouble(Section, CellKey(I, J, "Velocity"), Set.Velocity);
      AStorage.WriteDouble(Section, CellKey(I, J, "DTSat"), Set.DTSat);
    }
}

void TDefaultSelectionValues::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
{
  for (int I = 1; I <= DefaultSelectionRowCount; ++I) {
    const TLineType L = DefaultSelectionSettingsLineTypes()[static_cast<std::size_t>(I - 1)];
    for (int J = 1; J <= DefaultSelectionColumnCount; ++J) {
      const TACComponentFunction C = DefaultSelectionColumnCodes()[static_cast<std::size_t>(J - 1)];
      // Read before the cell is overwritten. In rows 1 to 14 and 21 this is the very cell being
      // loaded, so a missing criterion leaves it as it was, whereas a missing velocity or drop is
      // reset to the line default.
      const TSelectionCriteria Fallback = GetDefaultSelectionCriteria(L, C);
      TDefaultSelectionSet& Set =
        FDefaultSelectionArray[static_cast<std::size_t>(I - 1)][static_cast<std::size_t>(J - 1)];
      LoadEnumFromStorage(Set.SelectionCriteria, AStorage, Section, CellKey(I, J, "SelCrit"), Fallback);
      Set.Velocity = AStorage.ReadDouble(Section, CellKey(I, J, "Velocity"), LineDefaultVelocity(L));
      Set.DTSat = AStorage.ReadDouble(Section, CellKey(I, J, "DTSat"), LineDefaultDTSat(L));
    }
  }
}

void TDefaultSelectionValues::Assign(const TDefaultSelectionValues& ASelVals)
{
  FDefaultSelectionArray = ASelVals.FDefaultSelectionArray;
}

bool TDefaultSelectionValues::IsEqual(TDefaultSelectionValues& ASelVals) const
{
  // The 21 line types fall in 21 different rows and the 30 codes in 30 different columns, so the
  // loops reach each cell once.
  for (const TLineType L : DefaultSelectionSettingsLineTypes())
    for (const TACComponentFunction C : DefaultSelectionColumnCodes()) {
      TDefaultSelectionSet& Other = ASelVals.Cell(L, C);
      // Tested before the fill below, so a skipped cell that is unset in ASelVals stays unset.
      if (SkippedInComparison(L, C, Other.SelectionCriteria))
        continue;
      const TDefaultSelectionSet& Own = Cell(L, C);
      // After the copy the criteria agree. The reverse case is not filled: a cell unset only in
      // this set counts as a difference.
      if (Other.SelectionCriteria == scDefault)
        Other = Own;
      if (Own.SelectionCriteria != Other.SelectionCriteria)
        return false;
      // Under any criterion other than these two, the velocity and the drop are not compared.
      if (Own.SelectionCriteria == scVelocity) {
        // Only a value below 0 is replaced by the line default here; 0 is compared as 0.
        const double V1 = Own.Velocity < 0 ? LineDefaultVelocity(L) : Own.Velocity;
        const double V2 = Other.Velocity < 0 ? LineDefaultVelocity(L) : Other.Velocity;
        // Both sides are whole numbers after rounding, so the limit is exact: 1.00 and 1.01 give
        // 100 and 101 and pass, 1.00 and 1.02 give 100 and 102 and differ.
        if (GreaterOrNaN(std::fabs(Hundredths(V1) - Hundredths(V2)), 1))
          return false;
      } else if (Own.SelectionCriteria == scSatTempDrop) {
        const double D1 = Own.DTSat < 0 ? LineDefaultDTSat(L) : Own.DTSat;
        const double D2 = Other.DTSat < 0 ? LineDefaultDTSat(L) : Other.DTSat;
        // No tolerance beyond the rounding: 0.796 and 0.804 both give 80 and are equal, 0.80 and
        // 0.81 are not.
        if (Hundredths(D1) != Hundredths(D2))
          return false;
      }
    }
  return true;
}

TDefaultSelectionSet TDefaultSelectionValues::GetDefaultSelectionSet(TLineType ALineType,
                                                                     TACComponentFunction AFunctionCode) const
{
  return Cell(ALineType, AFunctionCode);
}

// Writes the shared cell: setting ltLiquidLine with 401 also changes what
// ltIntSinglePhaseLiquidLine with 405 answers, since both pairs lead to row 2, column 4.
void TDefaultSelectionValues::SetDefaultSelectionSet(TLineType ALineType, TACComponentFunction AFunctionCode,
                                                     const TDefaultSelectionSet& ASet)
{
  Cell(ALineType, AFunctionCode) = ASet;
}

TSelectionCriteria TDefaultSelectionValues::GetDefaultSelectionCriteria(TLineType ALineType,
                                                                        TACComponentFunction AFunctionCode) const
{
  // Answers scDefault for an unset cell; no other criterion is put in its place.
  return Cell(ALineType, AFunctionCode).SelectionCriteria;
}

void TDefaultSelectionValues::SetDefaultSelectionCriteria(TLineType ALineType, TACComponentFunction AFunctionCode,
                                                          TSelectionCriteria ACriteria)
{
  // The velocity and drop of the cell stay, so they apply again if the criterion is switched back.
  Cell(ALineType, AFunctionCode).SelectionCriteria = ACriteria;
}

double TDefaultSelectionValues::GetDefaultVelocity(TLineType ALineType, TACComponentFunction AFunctionCode) const
{
  const double Value = Cell(ALineType, AFunctionCode).Velocity;
  // The fallback depends on the line type asked for, not on the row, so two line types sharing an
  // unset cell can get different velocities.
  return Value > 0 ? Value : LineDefaultVelocity(ALineType);
}

void TDefaultSelectionValues::SetDefaultVelocity(TLineType ALineType, TACComponentFunction AFunctionCode, double AValue)
{
  // Stored unchecked. A value of 0 or below makes GetDefaultVelocity return to the line default.
  Cell(ALineType, AFunctionCode).Velocity = AValue;
}

double TDefaultSelectionValues::GetDefaultDTSat(TLineType ALineType, TACComponentFunction AFunctionCode) const
{
  const double Value = Cell(ALineType, AFunctionCode).DTSat;
  // Falls back by the line type asked for, as GetDefaultVelocity does.
  return Value > 0 ? Value : LineDefaultDTSat(ALineType);
}

void TDefaultSelectionValues::SetDefaultDTSat(TLineType ALineType, TACComponentFunction AFunctionCode, double AValue)
{
  Cell(ALineType, AFunctionCode).DTSat = AValue;
}

}  // namespace trellisor
