// Rows from outside handed to the record handler, as the loader hands them over: the input is a
// sequence of rows, each a line of cells separated by tabs, whose first cell picks the handler (its
// value modulo the number of handlers) and whose further cells fill the row's fields in order (texts
// as they are, numbers where they convert, else 0). Whatever a row holds, the handler either files it
// or raises an error with a message; a product row adds one product, or a reducer and its expander;
// an ejector keeps no more motive points than pairs it was given.

#include "FuzzSupport.h"

#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/RecordHandler.h"

#include <memory>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

// The cells of one row, read in order; past the end every cell is empty.
class TCells
{
public:
  // Each further call takes the next cell, so the order in which the methods are called decides
  // which cell goes to which field. Skipping or adding one read shifts all later fields of the
  // row.
  explicit TCells(std::vector<std::string> Cells) : FCells(std::move(Cells)) {}
  // FNext stops at the end of the cells, so reading past the end can go on without limit. The
  // loops that read until an empty text rely on this to come to an end.
  std::string Text() { return FNext < FCells.size() ? FCells[FNext++] : std::string(); }
  // One cell is used up whether or not it converts, so a bad number becomes 0 without shifting the
  // cells after it. An empty or absent cell goes the same way.
  double Real()
  {
    double value = 0;
    return TryStrToFloat(Text(), value) ? value : 0;
  }
  int Integer()
  {
    int value = 0;
    return TryStrToInt(Text(), value) ? value : 0;
  }
  // The braces matter here and in the three methods below: a braced list is evaluated from left to
  // right, so the cells fill the members in order. Between the parentheses of a function call the
  // order of the reads would be left open.
  TStdFields Std() { return TStdFields{Text(), Text(), Text(), Text(), Text()}; }
  TStdFieldsSize Size() { return TStdFieldsSize{Real(), Real(), Real()}; }
  TStdFieldsValveLimits Limits() { return TStdFieldsValveLimits{Real(), Real(), Real(), Real()}; }
  TStdFieldsValveParam Param() { return TStdFieldsValveParam{Real(), Real(), Real(), Real(), Real()}; }
  // Takes exactly N cells. A row with fewer gives zeros for the rest, as Real() does past the end.
  template <std::size_t N>
  std::array<double, N> Reals()
  {
    std::array<double, N> values{};
    for (double& value : values)
      value = Real();
    return values;
  }

private:
  std::vector<std::string> FCells;
  std::size_t FNext = 0;
};

// Files one row of a product kind from 0 to 6 and returns the status of the handler. The default
// branch takes kind 6, so the caller has to keep Kind in range. Errors raised by the handler pass
// through to the caller.
int AddProduct(TPerformanceDB& ACatalogue, int Kind, TCells& Cells)
{
  // The handler lives for this one row only. What a row leaves behind for later rows is in the
  // catalogue, which the caller keeps.
  TRecordHandler handler(ACatalogue);
  switch (Kind) {
    case 0: {
      TValveRow row;
      row.StdFields = Cells.Std();
      row.SizeIn = Cells.Size();
      row.ValveLimits = Cells.Limits();
      row.ValveParam = Cells.Param();
      row.AExp = Cells.Reals<3>();
      row.CdExp = Cells.Reals<3>();
      row.DPDefault = Cells.Real();
      row.MinCapacityPct = Cells.Real();
      // Any integer may arrive here, not just those that stand for a pressure control, so the
      // conversion is tried with values out of range too.
      row.PressureControl = IntToConstantPressureControl(Cells.Integer());
      row.AllowPODisc = Cells.Integer();
      return handler.PerformanceDBAddValve(row);
    }
    case 1: {
      TVOQRow row;
      row.StdFields = Cells.Std();
      row.ValveParam = Cells.Param();
      row.AExp = Cells.Reals<3>();
      row.CdExp = Cells.Reals<3>();
      row.ModuleSize = Cells.Real();
      row.Mesh = Cells.Real();
      row.A_bleed = Cells.Real();
      return handler.PerformanceDBAddVOQ(row);
    }
    case 2: {
      TFilterRow row;
      row.StdFields = Cells.Std();
      row.SizeIn = Cells.Size();
      row.ValveParam = Cells.Param();
      row.CoreWeight = Cells.Real();
      row.NoOfCore = Cells.Integer();
      row.CoreType = Cells.Text();
      return handler.PerformanceDBAddFilter(row);
    }
    case 3: {
      TPipingRow row;
      row.StdFields = Cells.Std();
      row.SizeIn = Cells.Size();
      row.SizeOut = Cells.Size();
      row.Radius = Cells.Real();
      row.Angle = Cells.Real();
      row.Length = Cells.Real();
      return handler.PerformanceDBAddPiping(row);
    }
    case 4: {
      TConnectionRow row;
      row.StdFields = Cells.Std();
      row.SizeIn = Cells.Size();
      row.ConnType = Cells.Text();
      row.ConnMethod = Cells.Text();
      row.ConnectionFamilyIDs = Cells.Text();
      return handler.PerformanceDBAddConnection(row);
    }
    case 5: {
      TEjectorRow row;
      row.StdFields = Cells.Std();
      for (std::string& module : row.EjectorModules.Modules)
        module = Cells.Text();
      row.CodeNumber = Cells.Text();
      row.StdStaticEnvFields = {Cells.Real(), Cells.Real(), Cells.Real(), Cells.Real(),
                                Cells.Real(), Cells.Real(), Cells.Real(), Cells.Real()};
      TStdFieldEjectorMotiveEnv motive;
      // Pressure and temperature are read in pairs, p before t, until both are empty. A pair with
      // one empty half still counts: the cells 75, 25, 130, empty, 120 and "35,5" make three
      // pairs, the second without a temperature. The values stay texts, so converting them is left
      // to the handler.
      for (std::string p = Cells.Text(), t = Cells.Text(); !p.empty() || !t.empty();
           p = Cells.Text(), t = Cells.Text()) {
        motive.P.Add(p);
        motive.T.Add(t);
      }
      const int status = handler.PerformanceDBAddEjector(row, motive);
      // Reached only when the handler raised no error. The ejector is then looked up as the last
      // component of the catalogue, so this relies on new products being appended at the end.
      const TACProductList& all = ACatalogue.AllComponents();
      const auto& ejector = dynamic_cast<const TMultiEjector&>(all.Items(all.Count() - 1));
      // Both lists grow together, so the count of P is the number of pairs given. The ejector may
      // keep fewer points than that, hence no test for equality.
      FUZZ_CHECK(ejector.Envelope().MaxMotivePoints() <= motive.P.Count());
      return status;
    }
    default: {
      TSafetyValveRow row;
      row.StdFields = Cells.Std();
      row.SizeIn = Cells.Size();
      row.ValveLimits = Cells.Limits();
      row.Cd_valveArr = Cells.Reals<6>();
      row.PBackIndependent = Cells.Integer();
      row.SafetyValve = Cells.Text();
      row.ChangeOverValve = Cells.Text();
      return handler.PerformanceDBAddSafetyValveItem(row);
    }
  }
}

// Files one row that belongs to no product of its own, with kinds counted from 0 to 8 and the
// default branch taking 8. The caller has already subtracted the product kinds, so a first cell of
// 9 arrives here as 2.
int AddSideRow(TPerformanceDB& ACatalogue, int Kind, TCells& Cells)
{
  TRecordHandler handler(ACatalogue);
  switch (Kind) {
    case 0: {
      const std::string code = Cells.Text();
      TLineCriterias criterias;
      for (std::string& criteria : criterias)
        criteria = Cells.Text();
      return handler.PerformanceDBAddDefaultSelectionCriteria(code, "", criterias);
    }
    case 1: {
      // The code is read into a local first because the call below reads the velocities among its
      // arguments, and C++ does not fix the order in which arguments are evaluated.
      const std::string code = Cells.Text();
      return handler.PerformanceDBAddDefaultSelectionVelocitiesUS(code, "", Cells.Reals<LineColumnCount>());
    }
    case 2: {
      const std::string family = Cells.Text();
      const std::string codes = Cells.Text();
      TBuildInDesign design;
      IntToBuildInDesign(Cells.Integer(), design);
      TStringList refrigerants;
      TIntegerArray usages;
      // Each refrigerant is followed by its usage, so both lists end up equally long. The first
      // empty name ends the loop, and a row that stops after the design number passes two empty
      // lists. A name without a number gets usage 0.
      for (std::string name = Cells.Text(); !name.empty(); name = Cells.Text()) {
        refrigerants.Add(name);
        usages.push_back(Cells.Integer());
      }
      // The line flags, like ciBoth and true in the call, are fixed and take no cell from the row.
      TLineBoolean lines{};
      return handler.PerformanceDBAddCompUsageProductLineRefrig(family, codes, ciBoth, true, design, lines,
                                                                refrigerants, usages);
    }
    case 3: {
      const std::string id = Cells.Text();
      return handler.PerformanceDBAddSVApplications(id, Cells.Integer());
    }
    case 4: {
      const std::string type = Cells.Text();
      const std::string family = Cells.Text();
      const int code = Cells.Integer();
      return handler.PerformanceDBAddProductFamilySorting(type, family, code, Cells.Integer());
    }
    case 5: {
      const std::string code = Cells.Text();
      const int number = Cells.Integer();
      const int modules = Cells.Integer();
      return handler.PerformanceDBAddVOQApplicationCodes(code, number, modules, {true, false, true});
    }
    case 6: {
      const std::string id = Cells.Text();
      const std::string family = Cells.Text();
      const std::string code = Cells.Text();
      const std::string top = Cells.Text();
      const std::string bottom = Cells.Text();
      return handler.PerformanceDBAddVOQModules(id, family, code, top, bottom, {true}, Cells.Text(), "", "");
    }
    case 7: {
      const std::string code = Cells.Text();
      return handler.PerformanceDBAddVOQPredefined(code, Cells.Text(), Cells.Text());
    }
    default: {
      const std::string id = Cells.Text();
      const std::string family = Cells.Text();
      return handler.PerformanceDBAddRefrigerantExceptions(id, family, Cells.Text());
    }
  }
}

// These counts have to match the branches of the two switches, the default included. Products take
// the remainders 0 to 6 and side rows 7 to 15. Changing ProductKinds moves the first cell of each
// side row, and the seeds below would then reach other handlers.
constexpr int ProductKinds = 7;
constexpr int SideKinds = 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  // Each input starts with an empty catalogue, so a result depends on that input alone. The rows
  // of one input share it, so later rows meet what earlier ones have filed, repeated IDs for
  // example.
  TPerformanceDB catalogue;
  TStringList rows;
  rows.SetText(std::string(FuzzText(Data, Size)));
  // Rows after the 64th are ignored, which bounds the work that one input can cause.
  for (int r = 0; r < rows.Count() && r < 64; ++r) {
    const auto cells = CreateDelimitedList('\t', true);
    cells->SetDelimitedText(rows[r]);
    std::vector<std::string> values(cells->begin(), cells->end());
    TCells row(values);
    int kind = 0;
    TryStrToInt(row.Text(), kind);
    // In C++ the remainder takes the sign of the dividend, so 16 is added and the remainder taken
    // again. A first cell of -3 gives -3, then 13, which is side kind 6; 18 gives 2. Taking the
    // remainder before adding also keeps large integers from overflowing.
    kind = ((kind % (ProductKinds + SideKinds)) + ProductKinds + SideKinds) % (ProductKinds + SideKinds);
    // Counted anew for each row, so the difference below belongs to this row alone.
    const int before = catalogue.AllComponents().Count();
    try {
      const int status =
        kind < ProductKinds ? AddProduct(catalogue, kind, row) : AddSideRow(catalogue, kind - ProductKinds, row);
      const int added = catalogue.AllComponents().Count() - before;
      // A product row that raises no error must be reported as taken, and only a reducer with its
      // expander explains a count of two. For side rows the status is left open; they just must
      // not add a component.
      if (kind < ProductKinds)
        FUZZ_CHECK(status == rhTaken && (added == 1 || added == 2));
      else
        FUZZ_CHECK(added == 0);
    } catch (const std::exception& E) {
      // An error is a valid outcome as long as it has a message, and the next row goes on with the
      // same catalogue. Something thrown that is not a std::exception is not caught here and ends
      // the run.
      FUZZ_CHECK(E.what()[0] != '\0');
    }
  }
  return 0;
}

// Writes starting inputs that between them reach each branch of both switches: the products file
// has kinds 0 to 6, the side rows have 7 to 15.
void WriteFuzzSeeds(const std::string& Folder)
{
  // The fifth of the standard texts, shared by all product seeds. The four before it differ from
  // row to row.
  const std::string info = "0 - \"\" - 0 - \"\" - 0 - 0 - \"\"";
  // The cells must follow the order in which AddProduct reads them. Several rows stop early on
  // purpose of the format: the second valve ends after two of its five parameters, and the rest
  // read as 0. The reducer gives two sizes, 22 and 10, and a length of 40, while the bend has an
  // outlet of zeros, a radius of 33 and an angle of 89.6.
  WriteFuzzFile(Folder + "products", "0\tTarn R 25\tTarn R\t0302\t(2001::32)\t" + info +
                                       "\t32\t1.25\t36\t0\t52\t150\t-60\t0\t9\t0.1\t0.5\t6\n"
                                       "0\tTarn N 15\tTarn N\t0200\t\t" +
                                       info +
                                       "\t22\t0.875\t20\t0\t45\t150\t-50\t0\t4.5\n"
                                       "1\tVOQ-EH 32\tVOQ Module\t0500;0100\t\t" +
                                       info +
                                       "\t0\t25\t0\t0.07\t0.2\t1\t20\t4\t0.7\t0.8\t0.9\t32\n"
                                       "2\tBrim 10\tBrim\t1400\t(3001::10)\t" +
                                       info +
                                       "\t10\t0.375\t8\t0.1\t2.4\t0\t0\t0\t5\t2\tSieve\n"
                                       "3\tCopper reducer 22 x 10\tCopper reducer\t3203\t\t" +
                                       info +
                                       "\t22\t0.875\t20\t10\t0.375\t8\t0\t0\t40\n"
                                       "3\tCopper bend 22\tCopper bend\t3201\t\t" +
                                       info +
                                       "\t22\t0.875\t20\t0\t0\t0\t33\t89.6\n"
                                       "4\tSolder 10\tSolder end\t3001\t(3001::10)\t" +
                                       info +
                                       "\t10\t0.375\t8\tDirect\tSoldering\t1;2\n"
                                       "5\tGust 3\tGust\t4300;4301\t\t" +
                                       info +
                                       "\tGM-H1\tGM-H1\tGM-H2\tDummy\tDummy\tDummy\t7720001"
                                       "\t25\t45\t0.9\t10\t2\t15\t50\t70\t75\t25\t130\t\t120\t35,5\n"
                                       "6\tVento 15 + Swap 32\tVento + Swap\t5200\t\t" +
                                       info +
                                       "\t15\t0.5\t14\t0\t45\t150\t-50"
                                       "\t0.85\t-0.05\t0\t0\t0\t0\t1\t(Vento 15)\t[swap 32]\n");
  // First cells 7 to 15 become side kinds 0 to 8. Some rows are irregular: criteria with blanks or
  // no text, a usage row without refrigerants, the same ID filed twice with different numbers, an
  // unknown type name and a code that is no plain number.
  WriteFuzzFile(Folder + "side-rows", "7\t100\tV\tC\t t \tc\tT\t\tV\tQ\n"
                                      "8\t0300\t12\t0.8\t10\n"
                                      "9\tTarn S\t0100;0403\t7\tR134a\t1\tR744\t0\tR1234ze(E)\t2\n"
                                      "9\tTarn S\t0100\t0\n"
                                      "10\tVento 10\t2\n"
                                      "10\tVento 10\t5\n"
                                      "11\tstNoSuchType\tTarn S\t100\t1\n"
                                      "12\t 9x \t9\t6\n"
                                      "13\tVOQ-SX 32\tVOQ Module\tSX\tS\tS\tVOQ 32;VOQ 40\n"
                                      "14\t7700001\tVOQ-32-4-32DSXFXEHCXXXXX41XX\tVOQ 32-4\n"
                                      "15\tBrim 10\tBrim\tR404A; R744\n");
  // A default-selection code that is no integer.
  WriteFuzzFile(Folder + "fault-code-text", "7\t1x0\tV\n");
}
