#pragma once
// The default rule by which a product is chosen for a line of the refrigeration system: the selection
// criterion (size, velocity, pressure drop, capacity, saturated-temperature drop) with the velocity
// and the saturated-temperature drop that go with it, per line and per component function. The
// catalogue keeps a European and an American set.
//
// The table has 21 rows of line types and 30 columns of function codes; several line types share a
// row and several codes a column, and so share one cell.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/FunctionCodes.h"

#include <array>
#include <string>
#include <string_view>

namespace trellisor {

class TDataStorage;

struct TDefaultSelectionSet
{
  TSelectionCriteria SelectionCriteria = scDefault;
  // m/s
  double Velocity = 0;
  // K
  double DTSat = 0;

  bool operator==(const TDefaultSelectionSet&) const = default;
};

// The 21 columns that name the lines of the refrigeration system, in the same order in the default
// selection tables, "Selection_criteria" and "ProductLineRefrig". Two names do not say their line
// type: "TCGascooler" is the receiver inlet line and "LiquidExpValveOut" the line behind the
// expansion valve.
struct TLineColumn
{
  std::string_view Name;
  TLineType LineType;
};
inline constexpr int LineColumnCount = 21;
const std::array<TLineColumn, LineColumnCount>& LineColumns();

inline constexpr int DefaultSelectionRowCount = 21;
inline constexpr int DefaultSelectionColumnCount = 30;

// Row (1 to 21) of a line type; every line type without a row of its own shares row 1.
int DefaultSelectionRow(TLineType ALineType);
// Column (1 to 30) of a function code; every code without a column of its own shares column 1.
int DefaultSelectionColumn(TACComponentFunction AFunctionCode);
// The main function code of each column, column 1 first: also the row order of the default-selection
// tables of the catalogue database.
const std::array<TACComponentFunction, DefaultSelectionColumnCount>& DefaultSelectionColumnCodes();
// The line types of the database's 21 line columns, in column order. Columns 1 to 14 and 21 fall in
// the row of the same number; columns 15 to 20 in rows 20, 15, 16, 17, 18 and 19.
const std::array<TLineType, DefaultSelectionRowCount>& DefaultSelectionSettingsLineTypes();

class TDefaultSelectionValues
{
public:
  TDefaultSelectionValues() = default;
  virtual ~TDefaultSelectionValues() = default;

  // Stored under "Items_" row "_" column "_" followed by "SelCrit" (by member name), "Velocity" and
  // "DTSat". Loading gives a missing criterion the value the cell of the row's settings line type
  // has, and a missing velocity or drop the default of that line type.
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section);

  void Assign(const TDefaultSelectionValues& ASelVals);
  // Whether ASelVals selects as this set does, cell by cell, over the cells that selection uses (the
  // hot-gas bypass line, capacity cells and functions chosen otherwise are left out). Velocities
  // count as equal within 0.01 m/s after rounding to hundredths, drops when they round to the same
  // hundredth. Fills each unset (scDefault) cell of ASelVals it reaches with this set's cell, so it
  // changes its argument; stops at the first differing cell.
  bool IsEqual(TDefaultSelectionValues& ASelVals) const;

  TDefaultSelectionSet GetDefaultSelectionSet(TLineType ALineType, TACComponentFunction AFunctionCode) const;
  void SetDefaultSelectionSet(TLineType ALineType, TACComponentFunction AFunctionCode,
                              const TDefaultSelectionSet& ASet);
  TSelectionCriteria GetDefaultSelectionCriteria(TLineType ALineType, TACComponentFunction AFunctionCode) const;
  void SetDefaultSelectionCriteria(TLineType ALineType, TACComponentFunction AFunctionCode,
                                   TSelectionCriteria ACriteria);
  // The cell's velocity when it is above 0, else the line type's default velocity.
  double GetDefaultVelocity(TLineType ALineType, TACComponentFunction AFunctionCode) const;
  void SetDefaultVelocity(TLineType ALineType, TACComponentFunction AFunctionCode, double AValue);
  // The cell's drop when it is above 0, else the line type's default drop.
  double GetDefaultDTSat(TLineType ALineType, TACComponentFunction AFunctionCode) const;
  void SetDefaultDTSat(TLineType ALineType, TACComponentFunction AFunctionCode, double AValue);

private:
  using TDefaultSelectionArray =
    std::array<std::array<TDefaultSelectionSet, DefaultSelectionColumnCount>, DefaultSelectionRowCount>;

  TDefaultSelectionSet& Cell(TLineType ALineType, TACComponentFunction AFunctionCode);
  const TDefaultSelectionSet& Cell(TLineType ALineType, TACComponentFunction AFunctionCode) const;

  TDefaultSelectionArray FDefaultSelectionArray{};
};

}  // namespace trellisor
