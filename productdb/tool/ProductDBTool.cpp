#include "ProductDBTool.h"

#include "foundation/ACComponent.h"
#include "foundation/FunctionCodes.h"
#include "productdb/PerformanceDB.h"
#include "productdb/PerformanceDBSQLiteLoader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>
#include <utility>

namespace
{

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// A command line after the command name: the positional arguments and the "--name value" options.
struct TCommandLine
{
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Options;
};

struct TToolStreams
{
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
};

struct TToolCommand
{
  const char* Name;
  // The arguments after the name, as the usage text shows them.
  const char* Arguments;
  int PositionalCount;
  std::vector<std::string> OptionNames;
  int (*Run)(const TCommandLine& Line, const TToolStreams& Streams);
};

// ---- dump ------------------------------------------------------------------------------------------

std::string ClassNameOf(const TACComponent& AComp)
{
  const char* Mangled = typeid(AComp).name();
  int Status = 0;
  std::unique_ptr<char, void (*)(void*)> Demangled(abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status),
                                                   std::free);
  return Status == 0 && Demangled ? std::string(Demangled.get()) : std::string(Mangled);
}

// What the hierarchy takes from the catalogue.
bool Listed(const TACComponent& AComp)
{
  return AComp.InfoCode().ProductStatus() == psActive && !AComp.MultiFunction() &&
         AComp.InfoCode().UserAccessLevels().AllUsersIncluded();
}

struct TClassCount
{
  int Made = 0;
  int Listed = 0;
};

void PrintDump(const std::string& AFile, const TPerformanceDBSQLiteLoader& ALoader, const TPerformanceDB& ACatalogue,
               std::ostream& Out)
{
  Out << "File: " << AFile << "\n";
  Out << "Version: " << ALoader.Version() << "\n";
  Out << "Rows per table:\n";
  for (int I = 0; I < PerformanceDBTableCount; ++I)
  {
    const auto Table = static_cast<TPerformanceDBTable>(I);
    Out << "  " << TableName(Table) << " " << ALoader.RowCount(Table) << "\n";
  }

  // A product counts under each of its codes.
  std::map<int, std::map<std::string, TClassCount>> Classes;
  const TACProductList& Products = ACatalogue.AllComponents();
  for (int I = 0; I < Products.Count(); ++I)
  {
    const TACComponent& Product = Products.Items(I);
    const std::string Name = ClassNameOf(Product);
    for (const int Code : Product.ComponentFunctions())
    {
      TClassCount& Count = Classes[Code][Name];
      ++Count.Made;
      if (Listed(Product))
        ++Count.Listed;
    }
  }
  Out << "Classes per function code:\n";
  for (const auto& [Code, Names] : Classes)
    for (const auto& [Name, Count] : Names)
      Out << "  " << FormatCompFunc(Code) << " " << Name << " made " << Count.Made << " listed " << Count.Listed
          << "\n";

  Out << "Notes:\n";
  for (const std::string& Note : ALoader.Notes())
    Out << "  " << Note << "\n";
}

int RunDump(const TCommandLine& Line, const TToolStreams& Streams)
{
  const std::string& File = Line.Positional[0];
  TPerformanceDBSQLiteLoader Loader;
  const auto Key = Line.Options.find("key");
  if (Key != Line.Options.end())
  {
    std::string Password = Key->second;
    if (Password == "-")
    {
      std::getline(Streams.In, Password);
      if (!Password.empty() && Password.back() == '\r')
        Password.pop_back();
    }
    Loader.SetPasswordSource([Password] { return Password; });
  }

  InstallPerformanceDB(std::make_unique<TPerformanceDB>());
  try
  {
    if (!Loader.LoadPerformanceDB(File))
    {
      Streams.Err << "productdb_tool: there is no file \"" << File << "\"\n";
      return ExitFailed;
    }
    TPerformanceDB& Catalogue = GetPerformanceDB();
    Catalogue.ConnectVOQ();
    Catalogue.ConnectSafety();
    Catalogue.SortOutConnections();
    PrintDump(File, Loader, Catalogue, Streams.Out);
  }
  catch (const std::exception& E)
  {
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  }
  return ExitDone;
}

// ---- the command table -------------------------------------------------------------------------------

const std::vector<TToolCommand>& Commands()
{
  static const std::vector<TToolCommand> List = {
    {"dump", "FILE [--key KEY]", 1, {"key"}, &RunDump},
  };
  return List;
}

void PrintUsage(std::ostream& Err)
{
  Err << "usage:\n";
  for (const TToolCommand& Command : Commands())
    Err << "  productdb_tool " << Command.Name << " " << Command.Arguments << "\n";
}

// The command line of Command from Args[1...]; nullopt, with the reason written, when it does not fit.
std::optional<TCommandLine> ParseCommandLine(const TToolCommand& Command, const std::vector<std::string>& Args,
                                             std::ostream& Err)
{
  TCommandLine Line;
  for (std::size_t I = 1; I < Args.size(); ++I)
  {
    const std::string& Arg = Args[I];
    if (Arg.size() > 2 && Arg.compare(0, 2, "--") == 0)
    {
      const std::string Name = Arg.substr(2);
      bool Known = false;
      for (const std::string& Option : Command.OptionNames)
        Known = Known || Option == Name;
      if (!Known || I + 1 >= Args.size())
      {
        Err << "productdb_tool " << Command.Name << ": " << (Known ? "no value for " : "unknown option ") << Arg
            << "\n";
        return std::nullopt;
      }
      Line.Options[Name] = Args[++I];
    }
    else
      Line.Positional.push_back(Arg);
  }
  if (static_cast<int>(Line.Positional.size()) != Command.PositionalCount)
  {
    Err << "productdb_tool " << Command.Name << ": wrong number of arguments\n";
    return std::nullopt;
  }
  return Line;
}

} // namespace

int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
  if (!Args.empty())
    for (const TToolCommand& Command : Commands())
      if (Args[0] == Command.Name)
      {
        const std::optional<TCommandLine> Line = ParseCommandLine(Command, Args, Err);
        if (!Line)
        {
          PrintUsage(Err);
          return ExitUsage;
        }
        return Command.Run(*Line, TToolStreams{In, Out, Err});
      }
  PrintUsage(Err);
  return ExitUsage;
}
