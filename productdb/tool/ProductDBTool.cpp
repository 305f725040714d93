#include "ProductDBTool.h"

#include "CatalogueGenerator.h"

#include "foundation/ACComponent.h"
#include "foundation/FunctionCodes.h"
#include "platform/NumberText.h"
#include "productdb/PerformanceDB.h"
#include "productdb/PerformanceDBSQLiteLoader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>
#include <utility>

#include <unistd.h>

namespace
{

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

std::string SampleDatabaseFolder()
{
#ifdef TRELLISOR_SAMPLE_DB_DIR
  return TRELLISOR_SAMPLE_DB_DIR;
#else
  return "sample";
#endif
}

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

// The --key option: "-" reads the key from the first line of standard input.
void TakeKey(const TCommandLine& Line, const TToolStreams& Streams, TPerformanceDBSQLiteLoader& Loader)
{
  const auto Key = Line.Options.find("key");
  if (Key == Line.Options.end())
    return;
  std::string Password = Key->second;
  if (Password == "-")
  {
    std::getline(Streams.In, Password);
    if (!Password.empty() && Password.back() == '\r')
      Password.pop_back();
  }
  Loader.SetPasswordSource([Password] { return Password; });
}

// Loads File into a fresh catalogue of the process and links it as start-up does; false, with the
// reason written, when there is no such file.
bool LoadLinked(const std::string& File, TPerformanceDBSQLiteLoader& Loader, const TToolStreams& Streams)
{
  InstallPerformanceDB(std::make_unique<TPerformanceDB>());
  if (!Loader.LoadPerformanceDB(File))
  {
    Streams.Err << "productdb_tool: there is no file \"" << File << "\"\n";
    return false;
  }
  TPerformanceDB& Catalogue = GetPerformanceDB();
  Catalogue.ConnectVOQ();
  Catalogue.ConnectSafety();
  Catalogue.SortOutConnections();
  return true;
}

int RunDump(const TCommandLine& Line, const TToolStreams& Streams)
{
  const std::string& File = Line.Positional[0];
  TPerformanceDBSQLiteLoader Loader;
  TakeKey(Line, Streams, Loader);
  try
  {
    if (!LoadLinked(File, Loader, Streams))
      return ExitFailed;
    PrintDump(File, Loader, GetPerformanceDB(), Streams.Out);
  }
  catch (const std::exception& E)
  {
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  }
  return ExitDone;
}

// ---- create ----------------------------------------------------------------------------------------

// A file beside the target that the finished database replaces it by; removed on every other road.
class TTemporaryTarget
{
public:
  explicit TTemporaryTarget(const std::string& ATarget)
      : FTarget(ATarget), FName(ATarget + ".new-" + std::to_string(getpid()))
  {
    std::filesystem::remove(FName);
  }
  ~TTemporaryTarget()
  {
    std::error_code Ignored;
    std::filesystem::remove(FName, Ignored);
  }
  TTemporaryTarget(const TTemporaryTarget&) = delete;
  TTemporaryTarget& operator=(const TTemporaryTarget&) = delete;

  const std::string& Name() const { return FName; }
  void Replace() { std::filesystem::rename(FName, FTarget); }

private:
  std::string FTarget;
  std::string FName;
};

// Fills a fresh catalogue of the process from the file set in Folder and links it as start-up does;
// false, with the reason written, when the folder holds no component file.
bool LoadFileSet(const std::string& Folder, const TToolStreams& Streams)
{
  InstallPerformanceDB(std::make_unique<TPerformanceDB>());
  TPerformanceDB& Catalogue = GetPerformanceDB();
  if (!Catalogue.LoadDatabaseFromCSV(Folder))
  {
    Streams.Err << "productdb_tool: there is no component file in \"" << Folder << "\"\n";
    return false;
  }
  Catalogue.ConnectVOQ();
  Catalogue.ConnectSafety();
  Catalogue.SortOutConnections();
  return true;
}

int RunCreate(const TCommandLine& Line, const TToolStreams& Streams)
{
  const auto FromDB = Line.Options.find("from-db");
  const auto FromCSV = Line.Options.find("from-csv");
  const auto Out = Line.Options.find("out");
  if ((FromDB == Line.Options.end()) == (FromCSV == Line.Options.end()) || Out == Line.Options.end())
  {
    Streams.Err << "productdb_tool create: one of --from-db and --from-csv, and --out are needed\n";
    return ExitUsage;
  }
  TPerformanceDBSQLiteLoader Loader;
  TakeKey(Line, Streams, Loader);
  try
  {
    const bool Loaded = FromDB != Line.Options.end() ? LoadLinked(FromDB->second, Loader, Streams)
                                                     : LoadFileSet(FromCSV->second, Streams);
    if (!Loaded)
      return ExitFailed;
    for (const std::string& Message : GetPerformanceDB().FileSetMessages())
      Streams.Out << "  " << Message << "\n";
    GetPerformanceDB().PrepareEjectorData(false);
    // The old file stays until the new one is complete.
    TTemporaryTarget Target(Out->second);
    TPerformanceDBSQLiteLoader Creator;
    Creator.CreatePerformanceDB(Target.Name());
    Target.Replace();
    Streams.Out << "Written: " << Out->second << "\n";
    for (const std::string& Note : Creator.Notes())
      Streams.Out << "  " << Note << "\n";
  }
  catch (const std::exception& E)
  {
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  }
  return ExitDone;
}

// ---- generate --------------------------------------------------------------------------------------

int RunGenerate(const TCommandLine& Line, const TToolStreams& Streams)
{
  const auto ScaleText = Line.Options.find("scale");
  const auto Out = Line.Options.find("out");
  if (ScaleText == Line.Options.end() || Out == Line.Options.end())
  {
    Streams.Err << "productdb_tool generate: --scale and --out are needed\n";
    return ExitUsage;
  }
  int Scale = 0;
  int Seed = 1;
  const auto SeedText = Line.Options.find("seed");
  if (!TryStrToInt(ScaleText->second, Scale) || Scale < 1 ||
      (SeedText != Line.Options.end() && !TryStrToInt(SeedText->second, Seed)))
  {
    Streams.Err << "productdb_tool generate: the scale is a whole number from 1 and the seed a whole number\n";
    return ExitUsage;
  }
  const auto From = Line.Options.find("from");
  const std::filesystem::path Source = From != Line.Options.end() ? From->second : SampleDatabaseFolder();
  const std::filesystem::path Target = Out->second;
  try
  {
    if (!std::filesystem::exists(Source / PerformanceDBFileName))
    {
      Streams.Err << "productdb_tool: there is no file \"" << (Source / PerformanceDBFileName).string() << "\"\n";
      return ExitFailed;
    }
    std::filesystem::create_directories(Target);
    std::vector<std::filesystem::path> Databases;
    for (const auto& Entry : std::filesystem::directory_iterator(Source))
      if (Entry.is_regular_file() && Entry.path().extension() == ".db3")
        Databases.push_back(Entry.path().filename());
    std::sort(Databases.begin(), Databases.end());
    for (const std::filesystem::path& Name : Databases)
    {
      // Scaled beside the target and renamed into place only when complete.
      const std::filesystem::path Made = Target / (Name.string() + ".new-" + std::to_string(getpid()));
      std::filesystem::copy_file(Source / Name, Made, std::filesystem::copy_options::overwrite_existing);
      bool Scaled = false;
      try
      {
        Scaled = ScaleCatalogueDatabase(Made.string(), Name.string(), Scale, static_cast<std::uint32_t>(Seed));
        std::filesystem::rename(Made, Target / Name);
      }
      catch (...)
      {
        std::error_code Ignored;
        std::filesystem::remove(Made, Ignored);
        throw;
      }
      Streams.Out << (Scaled ? "Scaled: " : "Copied: ") << (Target / Name).string() << "\n";
    }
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
    {"create", "--from-db FILE | --from-csv FOLDER --out FILE [--key KEY]", 0, {"from-db", "from-csv", "out", "key"},
     &RunCreate},
    {"generate", "--scale N --out FOLDER [--from FOLDER] [--seed S]", 0, {"scale", "out", "from", "seed"},
     &RunGenerate},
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
