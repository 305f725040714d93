#pragma once
// The 36 component files of the component data file set: one comma-separated file per component
// kind, its header line, the reader that makes a product of a row and the writer that makes a row of
// a product, and the rule that sends each product of the catalogue to its file when saving.
//
// Readers take the cells left to right and never look at the header; writers put the cells in the
// same order. An empty number cell reads as the column's default, and a value equal to the default is
// written as an empty cell. Limits use 1000 for "no upper limit" and -273.15 for "no lower limit".

#include "platform/Error.h"
#include "productdb/fileset/CSVRow.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

class TACComponent;
class TMultiEjector;

// A product that the writer of its file cannot write (of another class than the file holds).
class EComponentFileError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// The kinds in the order of reading and writing; the ordinal is the file's number.
enum TComponentFileKind : int
{
  cfSolenoid,
  cfCheck,
  cfControl,
  cfStop,
  cfVOQ,
  cfYUZ,
  cfZJValve,
  cfHotgasBypass,
  cfConstantPressure,
  cfExpFloat,
  cfTXV,
  cfFilterStrainer,
  cfFilterDrier,
  cfFilterBurnout,
  cfSightGlass,
  cfDistributor,
  cfSteelConnection,
  cfSteelPipe,
  cfSteelBend,
  cfSteelReducer,
  cfStainlessSteelConnection,
  cfStainlessSteelPipe,
  cfStainlessSteelBend,
  cfStainlessSteelReducer,
  cfCopperConnection,
  cfCopperPipe,
  cfCopperBend,
  cfCopperReducer,
  cfSafetyValve,
  cfSVChangeOver,
  cfSVLossElement,
  cfSVSafetyAndChangeover,
  cfWaterValve,
  cfIHX,
  cfEjector,
  cfMiscComponents
};
inline constexpr int ComponentFileCount = cfMiscComponents + 1;

// The file's name without folder and extension ("Solenoid", ...).
std::string ComponentFileName(TComponentFileKind AKind);
// The header line; for cfEjector followed by ",env_m_P<i>,env_m_T<i>" for i = 1 to EjectorPoints.
std::string ComponentFileHeader(TComponentFileKind AKind, int EjectorPoints = 0);

// The product of one row (the row must have a first cell that is not blank). "Control" and "VOQ"
// rows choose their class from their function codes. The product is stored as the database loader
// makes it: an empty outlet group stores the inlet's sizes, and a regulator's offsets are its DP_min
// and DP_100 too. A row with fewer cells than the file's columns
// raises EStringListError, a bad number or integer EConvertError.
std::unique_ptr<TACComponent> ReadComponentRow(TComponentFileKind AKind, TCSVRowReader& ARow);

// The file that takes the product when the catalogue is saved; -1 when none does. The function codes
// choose the file, but a product goes where a reader makes its class again with all its values: a
// drier of any code to "FilterDrier"; a plain valve that "Control" would read as a direct-operated
// valve, and a float, stop or miscellaneous valve with values its file has no column for, to "VOQ".
int ComponentFileOf(const TACComponent& AComp);

// The motive-envelope points an ejector writes: all its points, less the two closing points when the
// catalogue has closed its envelope (EnvelopeClosed); never below 0.
int WrittenMotivePoints(const TMultiEjector& AEjector, bool EnvelopeClosed);

// Adds the cells of the product's row for the file. A product the file cannot hold raises
// EComponentFileError naming the product and the file. EnvelopeClosed as for WrittenMotivePoints.
void WriteComponentRow(TComponentFileKind AKind, const TACComponent& AComp, TCSVRowWriter& ARow,
                       bool EnvelopeClosed = false);

// The cells of a product's database row, set by the database's column name. What a limit at or
// beyond "no limit" becomes is the database's rule.
class TProductRowBinder
{
public:
  virtual ~TProductRowBinder() = default;
  virtual void Real(std::string_view AColumn, double AValue) = 0;
  virtual void Int(std::string_view AColumn, int AValue) = 0;
  virtual void Text(std::string_view AColumn, const std::string& AValue) = 0;
  virtual void UpperLimit(std::string_view AColumn, double AValue) = 0;
  virtual void LowerLimit(std::string_view AColumn, double AValue) = 0;
};

// Sets the product's values of the file's columns in its database row: the columns the database has
// under its own names and forms (every number as it is but for the limits, a flag as 0 or 1, a
// pressure control by its number); the cells after the Kv group of "Control" and "VOQ" are those of
// the class the product is of. A product the file cannot hold raises EComponentFileError.
void BindComponentRow(TComponentFileKind AKind, const TACComponent& AComp, TProductRowBinder& ARow,
                      bool EnvelopeClosed = false);

}  // namespace trellisor
