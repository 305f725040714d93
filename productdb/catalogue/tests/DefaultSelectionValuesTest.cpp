/*
 * Checks a table of selection defaults in which a line type picks the row and a function code
 * picks the column, so different pairs can address one cell. The first tests pin that mapping, and
 * the later ones rely on it when they write through one pair and read through another.
 * Single-value getters replace unusable cells with a default for the line type, while the set
 * getter returns what is stored. Comparing two tables is not a pure read: IsEqual also fills unset
 * cells of its argument. Saving and loading use keys built from the same row and column numbers,
 * so a renumbering would break stored data.
 */
#include "productdb/catalogue/DefaultSelectionValues.h"

#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

// Several line types may share a row, and a value outside the listed types, such as 77, lands in
// row 1 rather than failing.
TEST(DefaultSelectionValues, RowsOfLineTypes)
{
  const struct
  {
    TLineType LineType;
    int Row;
  } Cases[] = {
    {ltNone, 1},
    {ltDischargeLine, 1},
    {ltCommonHGDefrostIntInLine, 1},
    {ltCommonHGDefrostIntOutLine, 1},
    {ltHGDefIntDrainInLine, 1},
    {ltIntSinglePhaseLiquidLine, 2},
    {ltLiquidLine, 2},
    {ltSuctionLine, 3},
    {ltLiquidFeedLine, 4},
    {ltWetReturnLine, 5},
    {ltIntHotgasBypassInLine, 6},
    {ltIntHotgasBypassOutLine, 6},
    {ltTCDischargeLine, 7},
    {ltTCGascoolerOutLine, 8},
    {ltTCIntHPValveOutLine, 8},
    {ltTCIntBPValveInLine, 9},
    {ltTCIntBPValveOutLine, 9},
    {ltTCCommonLiquidLine, 10},
    {ltTCIntTwoPhaseLineMT, 11},
    {ltTCSuctionIHXInLine, 12},
    {ltTCIntTwoPhaseLineLT, 13},
    {ltTCIntEvapTotalLine, 14},
    {ltTCEvaporatorOutLineLT, 14},
    {ltCommonHGDefrostLine, 15},
    {ltHGDefrostLine, 16},
    {ltHGDefrostDrainLine, 17},
    {ltIntTwoPhaseLine, 18},
    {ltHGDefIntDrainOutLine, 19},
    {ltTCDischargeLineLT, 20},
    {ltEconomizerLine, 21},
    {static_cast<TLineType>(77), 1},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(DefaultSelectionRow(Case.LineType), Case.Row) << Case.LineType;
}

// Columns do not follow from the hundreds of a code: 200 and 201 give column 2, but 202 gives 1,
// the column for codes without their own. Likewise 2298 and 2299 join 2204 in column 17 while 2297
// drops to 1, and 4100 shares column 9 with 900.
TEST(DefaultSelectionValues, ColumnsOfFunctionCodes)
{
  const struct
  {
    int Code, Column;
  } Cases[] = {
    {0, 1},     {100, 1},   {103, 1},   {4200, 1},  {4300, 1},  {199, 1},   {200, 2},   {201, 2},
    {202, 1},   {304, 3},   {305, 1},   {405, 4},   {506, 5},   {507, 1},   {602, 6},   {700, 7},
    {800, 8},   {900, 9},   {4100, 9},  {1000, 10}, {1100, 11}, {1203, 12}, {1300, 13}, {1400, 14},
    {2007, 15}, {2102, 16}, {2204, 17}, {2298, 17}, {2299, 17}, {2297, 1},  {2503, 18}, {2602, 19},
    {2749, 20}, {2748, 20}, {2705, 1},  {3004, 21}, {3102, 22}, {3249, 23}, {4000, 24}, {5002, 25},
    {5105, 26}, {5200, 27}, {6003, 28}, {1502, 29}, {1603, 30}, {1604, 1},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(DefaultSelectionColumn(static_cast<TACComponentFunction>(Case.Code)), Case.Column) << Case.Code;
  // The column codes lie in their own columns, in order.
  for (int J = 0; J < DefaultSelectionColumnCount; ++J)
    EXPECT_EQ(DefaultSelectionColumn(DefaultSelectionColumnCodes()[J]), J + 1);
}

TEST(DefaultSelectionValues, SettingsLineTypesFallInTheirRows)
{
  // The settings order differs from the row order in one place: row 20 stands at index 14, between
  // rows 14 and 15, which moves rows 15 to 19 to the indexes 15 to 19. Each row occurs once, so no
  // row is left without a settings line type.
  const int Rows[DefaultSelectionRowCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              12, 13, 14, 20, 15, 16, 17, 18, 19, 21};
  for (int I = 0; I < DefaultSelectionRowCount; ++I)
    EXPECT_EQ(DefaultSelectionRow(DefaultSelectionSettingsLineTypes()[I]), Rows[I]) << I;
  // A row is represented by one line type of several, so these two checks pin the chosen type as
  // well, which the row numbers alone would not.
  EXPECT_EQ(DefaultSelectionSettingsLineTypes()[7], ltTCReceiverInLine);
  EXPECT_EQ(DefaultSelectionSettingsLineTypes()[18], ltIntTwoPhaseLine);
}

TEST(DefaultSelectionValues, SharedCellsAndLineTypeFallbacks)
{
  TDefaultSelectionValues Values;
  // Nothing has been set yet, so these are the line type's own defaults, while the criterion stays
  // scDefault.
  EXPECT_EQ(Values.GetDefaultVelocity(ltSuctionLine, 100), 12);
  EXPECT_EQ(Values.GetDefaultVelocity(ltDischargeLine, 100), 15);
  EXPECT_EQ(Values.GetDefaultVelocity(ltLiquidLine, 100), 1);
  EXPECT_EQ(Values.GetDefaultDTSat(ltTCDischargeLine, 100), -1);
  EXPECT_EQ(Values.GetDefaultDTSat(ltSuctionLine, 100), 0.02);
  EXPECT_EQ(Values.GetDefaultSelectionCriteria(ltSuctionLine, 100), scDefault);

  Values.SetDefaultVelocity(ltIntSinglePhaseLiquidLine, 300, 0.8);
  // Both liquid line types map to row 2, and 300 and 301 to the same column, so the value is seen
  // through the other pair. Code 100 lies in column 1 and keeps the default of 1.
  EXPECT_EQ(Values.GetDefaultVelocity(ltLiquidLine, 301), 0.8);
  EXPECT_EQ(Values.GetDefaultVelocity(ltLiquidLine, 100), 1);

  // 4300 has no column of its own and shares the solenoid valves' column.
  Values.SetDefaultSelectionCriteria(ltSuctionLine, 4300, scPressureDrop);
  EXPECT_EQ(Values.GetDefaultSelectionCriteria(ltSuctionLine, 100), scPressureDrop);

  // Zero and negative cells fall back; the set getter gives the cell as stored.
  Values.SetDefaultDTSat(ltSuctionLine, 1000, -0.5);
  EXPECT_EQ(Values.GetDefaultDTSat(ltSuctionLine, 1000), 0.02);
  EXPECT_EQ(Values.GetDefaultSelectionSet(ltSuctionLine, 1000).DTSat, -0.5);
  Values.SetDefaultSelectionSet(ltSuctionLine, 1000, {scSatTempDrop, 9, 0.5});
  EXPECT_EQ(Values.GetDefaultDTSat(ltSuctionLine, 1000), 0.5);
  EXPECT_EQ(Values.GetDefaultVelocity(ltSuctionLine, 1000), 9);
}

// Builds a table with a single cell set, so a comparison of two such tables depends on that cell
// alone.
TDefaultSelectionValues WithCell(TLineType ALineType, TACComponentFunction ACode, TDefaultSelectionSet ASet)
{
  TDefaultSelectionValues Values;
  Values.SetDefaultSelectionSet(ALineType, ACode, ASet);
  return Values;
}

// The two quantities round differently. Velocities may lie one hundredth apart: 10.00 equals
// 10.014, which rounds to 10.01, but not 10.02. Temperature drops must round to the same
// hundredth: 0.504 becomes 0.50 and equals 0.5, while 0.51 does not. Fallbacks apply before
// comparing, so a drop of -3 counts as the suction line's 0.02.
TEST(DefaultSelectionValues, IsEqualComparesToTheHundredth)
{
  const struct
  {
    TDefaultSelectionSet Own, Other;
    bool Equal;
  } Cases[] = {
    {{scVelocity, 10.004, 0}, {scVelocity, 10.01, 0}, true},
    {{scVelocity, 10.00, 0}, {scVelocity, 10.02, 0}, false},
    {{scVelocity, 10.00, 0}, {scVelocity, 10.014, 0}, true},
    // A negative velocity counts as the suction line's 12 m/s.
    {{scVelocity, -1, 0}, {scVelocity, 12.01, 0}, true},
    {{scVelocity, 10, 0}, {scPressureDrop, 10, 0}, false},
    {{scSatTempDrop, 0, 0.5}, {scSatTempDrop, 0, 0.504}, true},
    {{scSatTempDrop, 0, 0.5}, {scSatTempDrop, 0, 0.51}, false},
    {{scSatTempDrop, 0, -3}, {scSatTempDrop, 0, 0.02}, true},
    // Halves go to the even hundredth: 0.125 K is 12 hundredths, not 13.
    {{scSatTempDrop, 0, 0.125}, {scSatTempDrop, 0, 0.12}, true},
    {{scSatTempDrop, 0, 0.125}, {scSatTempDrop, 0, 0.13}, false},
    // Velocities do not matter under another criterion.
    {{scSize, 1, 1}, {scSize, 30, 30}, true},
    // A capacity cell of the other set is not compared.
    {{scVelocity, 1, 0}, {scCapacity, 30, 0}, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Own.Velocity << "/" << Case.Own.DTSat << " vs " << Case.Other.Velocity
                                    << "/" << Case.Other.DTSat);
    const TDefaultSelectionValues Own = WithCell(ltSuctionLine, 100, Case.Own);
    // Not const, because IsEqual may write to its argument.
    TDefaultSelectionValues Other = WithCell(ltSuctionLine, 100, Case.Other);
    EXPECT_EQ(Own.IsEqual(Other), Case.Equal);
  }
}

TEST(DefaultSelectionValues, IsEqualSkipsCellsSelectionDoesNotUse)
{
  // The two cells differ in criterion and neither is unset, so IsEqual can answer true only by
  // leaving the cell out. With an unset cell the filling would hide the difference.
  const TDefaultSelectionSet Velocity{scVelocity, 10, 0};
  const TDefaultSelectionSet Size{scSize, 0, 0};
  const struct
  {
    TLineType LineType;
    TACComponentFunction Code;
    bool Skipped;
  } Cases[] = {
    {ltHotgasBypassLine, 100, true}, {ltSuctionLine, 400, true},     {ltSuctionLine, 1600, true},
    {ltSuctionLine, 6000, true},     {ltDischargeLine, 1200, true},  {ltWetReturnLine, 1200, true},
    {ltSuctionLine, 1200, false},    {ltLiquidFeedLine, 1100, true}, {ltLiquidFeedLine, 1300, true},
    {ltLiquidLine, 1300, false},     {ltSuctionLine, 2000, false},
  };
  // Whether a cell is skipped depends on line and code together: 1200 is skipped for the discharge
  // and wet return lines but compared for the suction line.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.LineType << " " << Case.Code);
    const TDefaultSelectionValues Own = WithCell(Case.LineType, Case.Code, Velocity);
    TDefaultSelectionValues Other = WithCell(Case.LineType, Case.Code, Size);
    EXPECT_EQ(Own.IsEqual(Other), Case.Skipped);
  }
}

TEST(DefaultSelectionValues, IsEqualFillsTheArgumentsUnsetCells)
{
  TDefaultSelectionValues Own;
  Own.SetDefaultSelectionSet(ltSuctionLine, 100, {scVelocity, 8, 0.3});
  Own.SetDefaultSelectionSet(ltLiquidLine, 1000, {scSize, 0, 0});
  Own.SetDefaultSelectionSet(ltHotgasBypassLine, 100, {scSize, 0, 0});
  TDefaultSelectionValues Other;
  // Other has no cell set, so each compared cell is first taken over from Own and then matches.
  // The reads below depend on this call having run.
  EXPECT_TRUE(Own.IsEqual(Other));
  // The parentheses around the braced value are needed, as the macro would otherwise split it at
  // its commas.
  EXPECT_EQ(Other.GetDefaultSelectionSet(ltSuctionLine, 100), (TDefaultSelectionSet{scVelocity, 8, 0.3}));
  EXPECT_EQ(Other.GetDefaultSelectionCriteria(ltLiquidLine, 1000), scSize);
  // The skipped hot-gas bypass line stays unset.
  EXPECT_EQ(Other.GetDefaultSelectionCriteria(ltHotgasBypassLine, 100), scDefault);
}

TEST(DefaultSelectionValues, StorageRoundTripAndDefaults)
{
  TDefaultSelectionValues Values;
  Values.SetDefaultSelectionSet(ltSuctionLine, 100, {scPressureDrop, 7.5, 0.25});
  Values.SetDefaultSelectionSet(ltTCDischargeLineLT, 5200, {scSatTempDrop, 3, 0.75});
  TDataStorage Storage(false, "");
  Values.SaveToStorage(Storage, "Sel");
  // Row 3, column 1; row 20, column 27.
  EXPECT_EQ(Storage.ReadString("Sel", "Items_3_1_SelCrit_str", ""), "scPressureDrop");
  // The line type is in row 20 and code 5200 in column 27, which gives the key its two numbers.
  EXPECT_EQ(Storage.ReadDouble("Sel", "Items_20_27_DTSat", 0), 0.75);

  TDefaultSelectionValues Loaded;
  Loaded.LoadFromStorage(Storage, "Sel");
  EXPECT_EQ(Loaded.GetDefaultSelectionSet(ltSuctionLine, 100), (TDefaultSelectionSet{scPressureDrop, 7.5, 0.25}));
  EXPECT_EQ(Loaded.GetDefaultSelectionSet(ltTCDischargeLineLT, 5200), (TDefaultSelectionSet{scSatTempDrop, 3, 0.75}));

  // Missing keys: the criterion keeps the cell's value, velocity and drop take the line defaults; the
  // criterion may also come from the integer key of older files.
  TDataStorage Sparse(false, "");
  // Only the integer key is written, for row 3 and column 2, the column of code 200. The text key
  // is absent, so loading has to use this one.
  Sparse.WriteInteger("Sel", "Items_3_2_SelCrit", scCapacity);
  TDefaultSelectionValues Partial;
  // Set before loading to show that a missing criterion key leaves the cell as it was instead of
  // resetting it.
  Partial.SetDefaultSelectionCriteria(ltSuctionLine, 100, scSize);
  Partial.LoadFromStorage(Sparse, "Sel");
  EXPECT_EQ(Partial.GetDefaultSelectionCriteria(ltSuctionLine, 100), scSize);
  EXPECT_EQ(Partial.GetDefaultSelectionCriteria(ltSuctionLine, 200), scCapacity);
  // The set getter applies no fallback, so 12 here means that loading wrote the line default into
  // the cell. The -1 below is stored in the same way.
  EXPECT_EQ(Partial.GetDefaultSelectionSet(ltSuctionLine, 100).Velocity, 12);
  EXPECT_EQ(Partial.GetDefaultSelectionSet(ltTCDischargeLine, 100).DTSat, -1);
}

TEST(DefaultSelectionValues, AssignCopiesEveryCell)
{
  TDefaultSelectionValues Source;
  Source.SetDefaultSelectionSet(ltEconomizerLine, 1600, {scSize, 2, 3});
  Source.SetDefaultSelectionSet(ltDischargeLine, 100, {scVelocity, 4, 5});
  TDefaultSelectionValues Target;
  // This cell is unset in Source, so a copy that merged only the set cells would leave it behind.
  // After Assign it must equal an empty set.
  Target.SetDefaultSelectionSet(ltSuctionLine, 100, {scCapacity, 6, 7});
  Target.Assign(Source);
  EXPECT_EQ(Target.GetDefaultSelectionSet(ltEconomizerLine, 1600), (TDefaultSelectionSet{scSize, 2, 3}));
  EXPECT_EQ(Target.GetDefaultSelectionSet(ltDischargeLine, 100), (TDefaultSelectionSet{scVelocity, 4, 5}));
  EXPECT_EQ(Target.GetDefaultSelectionSet(ltSuctionLine, 100), TDefaultSelectionSet{});
}

}  // namespace

}  // namespace trellisor
