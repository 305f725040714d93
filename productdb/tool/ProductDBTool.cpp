#include "ProductDBTool.h"

#include "CatalogueGenerator.h"
#include "StagedSet.h"

#include "foundation/components/ACComponent.h"
#include "foundation/components/FunctionCodes.h"
#include "platform/FileBytes.h"
#include "platform/FileSetWriter.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sqlite3.h>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>

namespace trellisor {

namespace {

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
  bool Help = false;
};

struct TToolStreams
{
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  const TToolSystem& System;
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

// Which step of writing a file failed, and why.
std::string StepFailure(const EFWriteError& E)
{
  const std::string Why = std::strerror(E.Errno());
  switch (E.Step()) {
    case TWriteStep::Create: return "it cannot be made (" + Why + ")";
    case TWriteStep::Write: return "writing failed (" + Why + ")";
    case TWriteStep::Sync: return "the sync to the disk failed (" + Why + ")";
    case TWriteStep::Close: return "closing it failed (" + Why + ")";
  }
  return Why;
}

// Why writing failed when the disk or the file system is to blame, in the user's words, from what the
// engine, the file system or a copy raised (also raised over another: the error within is the one that
// tells); nullopt when something else is. A full disk says so however it was reported.
std::optional<std::string> DiskReason(const std::exception& E)
{
  try {
    std::rethrow_if_nested(E);
  } catch (const std::exception& Within) {
    return DiskReason(Within);
  }
  if (const auto* Engine = dynamic_cast<const ESQLiteError*>(&E))
    switch (Engine->ErrorCode()) {
      case SQLITE_FULL: return "the disk is full";
      case SQLITE_IOERR: return "the disk cannot be written";
      case SQLITE_READONLY:
      case SQLITE_CANTOPEN:
      case SQLITE_PERM: return "the file cannot be made or written there";
      default: return std::nullopt;
    }
  if (const auto* Step = dynamic_cast<const EFWriteError*>(&E))
    return Step->Errno() == ENOSPC || Step->Errno() == EDQUOT ? "the disk is full" : StepFailure(*Step);
  if (const auto* System = dynamic_cast<const std::system_error*>(&E)) {
    const int Errno = System->code().value();
    return Errno == ENOSPC || Errno == EDQUOT ? "the disk is full" : System->code().message();
  }
  return std::nullopt;
}

// The disk's reason, or else what E says.
std::string WriteReason(const std::exception& E) { return DiskReason(E).value_or(E.what()); }

// ---- dump ------------------------------------------------------------------------------------------

std::string ClassNameOf(const TACComponent& AComp)
{
  const char* Mangled = typeid(AComp).name();
  int Status = 0;
  std::unique_ptr<char, void (*)(void*)> Demangled(abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), std::free);
  if (Status != 0 || !Demangled)
    return Mangled;
  // The dump names classes as the project writes them, without the namespace every class is in.
  constexpr std::string_view Namespace = "trellisor::";
  const std::string_view Name(Demangled.get());
  return std::string(Name.starts_with(Namespace) ? Name.substr(Namespace.size()) : Name);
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
  for (int I = 0; I < PerformanceDBTableCount; ++I) {
    const auto Table = static_cast<TPerformanceDBTable>(I);
    Out << "  " << TableName(Table) << " " << ALoader.RowCount(Table) << "\n";
  }

  // A product counts under each of its codes.
  std::map<int, std::map<std::string, TClassCount>> Classes;
  const TACProductList& Products = ACatalogue.AllComponents();
  for (int I = 0; I < Products.Count(); ++I) {
    const TACComponent& Product = Products.Items(I);
    const std::string Name = ClassNameOf(Product);
    for (const int Code : Product.ComponentFunctions()) {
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
  if (Password == "-") {
    std::getline(Streams.In, Password);
    if (!Password.empty() && Password.back() == '\r')
      Password.pop_back();
  }
  Loader.SetPasswordSource([Password] { return Password; });
}

// Loads File into the fresh Catalogue and links it as start-up does; false, with the reason written,
// when there is no such file.
bool LoadLinked(const std::string& File, TPerformanceDBSQLiteLoader& Loader, TPerformanceDB& Catalogue,
                const TToolStreams& Streams)
{
  if (!Loader.LoadPerformanceDB(Catalogue, File)) {
    Streams.Err << "productdb_tool: there is no file \"" << File << "\"\n";
    return false;
  }
  Catalogue.Link();
  return true;
}

int RunDump(const TCommandLine& Line, const TToolStreams& Streams)
{
  const std::string& File = Line.Positional[0];
  TPerformanceDBSQLiteLoader Loader;
  TakeKey(Line, Streams, Loader);
  TPerformanceDB Catalogue;
  try {
    if (!LoadLinked(File, Loader, Catalogue, Streams))
      return ExitFailed;
    PrintDump(File, Loader, Catalogue, Streams.Out);
  } catch (const std::exception& E) {
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  }
  return ExitDone;
}

// ---- create ----------------------------------------------------------------------------------------

// Fills the fresh Catalogue from the file set in Folder and links it as start-up does; false, with the
// reason written, when the folder holds no component file.
bool LoadFileSet(const std::string& Folder, TPerformanceDB& Catalogue, const TToolStreams& Streams)
{
  if (!Catalogue.LoadDatabaseFromCSV(Folder)) {
    Streams.Err << "productdb_tool: there is no component file in \"" << Folder << "\"\n";
    return false;
  }
  Catalogue.Link();
  return true;
}

// Why create must not replace what Target names, said after its name; nullopt for nothing there or a
// database: an empty file, one that starts as a plain database, or Source, which the load has just
// read as one (an enciphered database starts with anything).
std::optional<std::string> NoDatabaseToReplace(const std::filesystem::path& Target, const std::string& Source)
{
  std::error_code Error;
  const std::filesystem::file_status Status = std::filesystem::status(Target, Error);
  if (!std::filesystem::exists(Status))
    return std::nullopt;
  if (std::filesystem::is_directory(Status))
    return " is a folder: --out names the database file to write";
  if (!std::filesystem::is_regular_file(Status))
    return " is no file: --out names the database file to write";
  if (std::filesystem::file_size(Target, Error) == 0 || PlainDatabaseHeader(Target.string()) ||
      (!Source.empty() && std::filesystem::equivalent(Target, Source, Error)))
    return std::nullopt;
  return " is no database, and create replaces nothing else";
}

int RunCreate(const TCommandLine& Line, const TToolStreams& Streams)
{
  const auto FromDB = Line.Options.find("from-db");
  const auto FromCSV = Line.Options.find("from-csv");
  const auto Out = Line.Options.find("out");
  if ((FromDB == Line.Options.end()) == (FromCSV == Line.Options.end()) || Out == Line.Options.end()) {
    Streams.Err << "productdb_tool create: one of --from-db and --from-csv, and --out are needed\n";
    return ExitUsage;
  }
  // Never replaced: what the tool did not make and is no database.
  const std::string Source = FromDB != Line.Options.end() ? FromDB->second : std::string();
  if (const std::optional<std::string> Refusal = NoDatabaseToReplace(Out->second, Source)) {
    Streams.Err << "productdb_tool: " << Quoted(Out->second) << *Refusal << "; nothing was written\n";
    return ExitFailed;
  }
  TPerformanceDBSQLiteLoader Loader;
  TakeKey(Line, Streams, Loader);
  TPerformanceDB Catalogue;
  try {
    const bool Loaded = FromDB != Line.Options.end() ? LoadLinked(FromDB->second, Loader, Catalogue, Streams)
                                                     : LoadFileSet(FromCSV->second, Catalogue, Streams);
    if (!Loaded)
      return ExitFailed;
    for (const std::string& Message : Catalogue.FileSetMessages())
      Streams.Out << "  " << Message << "\n";
    Catalogue.PrepareEjectorData(false);
  } catch (const std::exception& E) {
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  }

  // Written aside; the old file stays until the new one is complete. Messages name the user's file,
  // never the one made aside.
  const std::filesystem::path Target = Out->second;
  const std::filesystem::path Folder = Target.has_parent_path() ? Target.parent_path() : ".";
  const std::string Name = Target.filename().string();
  const std::string Unchanged = std::filesystem::exists(Target) ? "; the file is left as it was" : "";
  const auto Failed = [&](const std::string& Reason) {
    Streams.Err << "productdb_tool: " << Quoted(Target.string()) << " cannot be written: " << Reason << Unchanged
                << "\n";
    return ExitFailed;
  };
  if (!std::filesystem::is_directory(Folder)) {
    Streams.Err << "productdb_tool: there is no folder " << Quoted(Folder.string()) << "\n";
    return ExitFailed;
  }
  TPerformanceDBSQLiteLoader Creator;
  try {
    TStagedSet Set(Folder);
    const std::string Made = Set.Staged(Name).string();
    try {
      Creator.CreatePerformanceDB(Catalogue, Made);
    } catch (const std::exception& E) {
      if (const std::optional<std::string> Reason = DiskReason(E))
        return Failed(*Reason);
      // What the catalogue itself cannot be written as.
      Streams.Err << "productdb_tool: " << StringReplace(E.what(), Quoted(Made), Quoted(Target.string()), rfReplaceAll)
                  << Unchanged << "\n";
      return ExitFailed;
    }
    Set.PutInPlace({Name});
  } catch (const ETargetBusy& E) {
    Streams.Err << "productdb_tool: " << E.what() << "; nothing was written\n";
    return ExitFailed;
  } catch (const EFileSetError& E) {
    // It says what --out holds now.
    Streams.Err << "productdb_tool: " << E.what() << "\n";
    return ExitFailed;
  } catch (const EFWriteError& E) {
    return Failed(WriteReason(E));
  } catch (const std::filesystem::filesystem_error& E) {
    return Failed(WriteReason(E));
  }
  Streams.Out << "Written: " << Out->second << "\n";
  for (const std::string& Note : Creator.Notes())
    Streams.Out << "  " << Note << "\n";
  return ExitDone;
}

// ---- generate --------------------------------------------------------------------------------------

// The room a generated set may take: each database as large as the generator expects it at the scale,
// and the engine's journal of the largest one, which stands beside it while it grows.
double EstimatedBytes(const std::filesystem::path& Source, const std::vector<std::filesystem::path>& Databases,
                      int Scale)
{
  double Bytes = 0;
  double Largest = 0;
  for (const std::filesystem::path& Name : Databases) {
    const auto Size = static_cast<double>(std::filesystem::file_size(Source / Name));
    Bytes += ScaledDatabaseBytes((Source / Name).string(), Size, Name.string(), Scale);
    Largest = std::max(Largest, Size);
  }
  return Bytes + Largest;
}

// A size for a message: megabytes, rounded up, or gigabytes from 10 GB.
std::string SizeText(double Bytes)
{
  if (Bytes >= 1e10)
    return FloatToStrF(Bytes / 1e9, ffFixed, 15, 1) + " GB";
  return IntToStr(static_cast<int>(std::ceil(Bytes / 1e6))) + " MB";
}

// From this scale on a set takes long enough to make (seconds and more) that each database is announced
// as it is begun, on the error stream, which the results on the output stream do not mix with.
constexpr int GenerateProgressScale = 100;

int RunGenerate(const TCommandLine& Line, const TToolStreams& Streams)
{
  const auto ScaleText = Line.Options.find("scale");
  const auto Out = Line.Options.find("out");
  if (ScaleText == Line.Options.end() || Out == Line.Options.end()) {
    Streams.Err << "productdb_tool generate: --scale and --out are needed\n";
    return ExitUsage;
  }
  int Scale = 0;
  int Seed = 1;
  const auto SeedText = Line.Options.find("seed");
  if (!TryStrToInt(ScaleText->second, Scale) || Scale < 1 ||
      (SeedText != Line.Options.end() && !TryStrToInt(SeedText->second, Seed))) {
    Streams.Err << "productdb_tool generate: the scale is a whole number from 1 and the seed a whole number\n";
    return ExitUsage;
  }
  const auto From = Line.Options.find("from");
  const std::filesystem::path Source = From != Line.Options.end() ? From->second : SampleDatabaseFolder();
  const std::filesystem::path Target = Out->second;
  const auto Failed = [&](const std::string& Message) {
    Streams.Err << "productdb_tool: " << Message << "\n";
    return ExitFailed;
  };
  if (!std::filesystem::exists(Source / PerformanceDBFileName))
    return Failed("there is no file " + Quoted((Source / PerformanceDBFileName).string()));

  std::vector<std::filesystem::path> Databases;
  double Needed = 0;
  std::uintmax_t Free = 0;
  try {
    for (const auto& Entry : std::filesystem::directory_iterator(Source))
      if (Entry.is_regular_file() && Entry.path().extension() == ".db3")
        Databases.push_back(Entry.path().filename());
    Needed = EstimatedBytes(Source, Databases, Scale);
  } catch (const std::filesystem::filesystem_error& E) {
    return Failed("the folder " + Quoted(Source.string()) + " cannot be read: " + E.code().message());
  }
  try {
    Free = Streams.System.FreeSpace(Target.string());
  } catch (const std::filesystem::filesystem_error& E) {
    return Failed("the free space for " + Quoted(Target.string()) + " cannot be found: " + E.code().message());
  }
  if (Needed > static_cast<double>(Free))
    return Failed("scale " + IntToStr(Scale) + " needs about " + SizeText(Needed) + " in " + Quoted(Target.string()) +
                  ", and " + SizeText(static_cast<double>(Free)) + " are free: nothing was written");
  std::sort(Databases.begin(), Databases.end());

  // Every message names the user's files, never the hidden folder the set is made in.
  const std::string Unchanged = "; " + Quoted(Target.string()) + " is left as it was";
  std::optional<TStagedSet> Set;
  try {
    Set.emplace(Target);
  } catch (const ETargetBusy& E) {
    return Failed(std::string(E.what()) + "; nothing was written");
  } catch (const std::filesystem::filesystem_error& E) {
    return Failed("the folder " + Quoted(Target.string()) + " cannot be made: " + WriteReason(E));
  }
  std::vector<std::string> Names;
  std::vector<bool> Scaled;
  for (const std::filesystem::path& Name : Databases) {
    const std::string Original = (Source / Name).string();
    const std::string Made = (Target / Name).string();
    if (Scale >= GenerateProgressScale)
      Streams.Err << "productdb_tool generate: making " << Quoted(Made) << " (" << Names.size() + 1 << " of "
                  << Databases.size() << ")" << std::endl;
    try {
      CopyWholeFile((Source / Name).string(), Set->Staged(Name.string()).string());
      Scaled.push_back(ScaleCatalogueDatabase(
        Set->Staged(Name.string()).string(), Name.string(), Scale, static_cast<std::uint32_t>(Seed),
        Scale >= GenerateProgressScale ? GenerateProgress(Streams.Err, Made) : TScalingProgress()));
      Names.push_back(Name.string());
    } catch (const EFWriteError& E) {
      return Failed(Quoted(Made) + " cannot be written: " + WriteReason(E) + Unchanged);
    } catch (const EFOpenError& E) {
      const std::string Problem = ReadAccessProblem(Original);
      return Failed(Quoted(Original) + " cannot be read: " + (Problem.empty() ? E.what() : Problem) + Unchanged);
    } catch (const ESQLiteError& E) {
      // The staged file is a byte-for-byte copy of the user's database: what the engine cannot read
      // in it is a fault of the user's file, so the message names that file.
      if (E.ErrorCode() == SQLITE_NOTADB || E.ErrorCode() == SQLITE_CORRUPT)
        return Failed(Quoted(Original) + " is damaged, or enciphered: generate reads databases without a password" +
                      Unchanged);
      if (const std::optional<std::string> Reason = DiskReason(E))
        return Failed(Quoted(Made) + " cannot be written: " + *Reason + Unchanged);
      return Failed(Quoted(Original) + " cannot be scaled: " + E.what() + Unchanged);
    } catch (const ECatalogueGeneratorError& E) {
      return Failed(Quoted(Original) + ": " + E.what() + Unchanged);
    } catch (const std::exception& E) {
      return Failed(Quoted(Made) + " cannot be made: " + E.what() + Unchanged);
    }
  }
  try {
    Set->PutInPlace(Names);
  } catch (const EFWriteError& E) {
    const std::filesystem::path Made = Target / std::filesystem::path(E.FileName()).filename();
    return Failed(Quoted(Made.string()) + " cannot be written: " + WriteReason(E) + Unchanged);
  } catch (const EFileSetError& E) {
    // It says what the folder holds now.
    return Failed(E.what());
  } catch (const std::filesystem::filesystem_error& E) {
    return Failed("the databases in " + Quoted(Target.string()) + " cannot be replaced: " + WriteReason(E) + Unchanged);
  }
  for (std::size_t I = 0; I < Names.size(); ++I)
    Streams.Out << (Scaled[I] ? "Scaled: " : "Copied: ") << (Target / Names[I]).string() << "\n";
  return ExitDone;
}

// ---- the command table -------------------------------------------------------------------------------

const std::vector<TToolCommand>& Commands()
{
  static const std::vector<TToolCommand> List = {
    {"dump", "FILE [--key KEY]", 1, {"key"}, &RunDump},
    {"create",
     "--from-db FILE | --from-csv FOLDER --out FILE [--key KEY]",
     0,
     {"from-db", "from-csv", "out", "key"},
     &RunCreate},
    {"generate",
     "--scale N --out FOLDER [--from FOLDER] [--seed S]",
     0,
     {"scale", "out", "from", "seed"},
     &RunGenerate},
  };
  return List;
}

void PrintUsage(std::ostream& Stream)
{
  Stream << "usage:\n";
  for (const TToolCommand& Command : Commands())
    Stream << "  productdb_tool " << Command.Name << " " << Command.Arguments << "\n";
}

bool AsksForHelp(const std::string& Arg) { return Arg == "--help" || Arg == "-h"; }

// The command line of Command from Args[1...]; nullopt, with the reason written, when it does not fit.
std::optional<TCommandLine> ParseCommandLine(const TToolCommand& Command, const std::vector<std::string>& Args,
                                             std::ostream& Err)
{
  TCommandLine Line;
  for (std::size_t I = 1; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    if (AsksForHelp(Arg))
      Line.Help = true;
    else if (Arg.size() > 2 && Arg.compare(0, 2, "--") == 0) {
      const std::string Name = Arg.substr(2);
      bool Known = false;
      for (const std::string& Option : Command.OptionNames)
        Known = Known || Option == Name;
      if (!Known || I + 1 >= Args.size()) {
        Err << "productdb_tool " << Command.Name << ": " << (Known ? "no value for " : "unknown option ") << Arg
            << "\n";
        return std::nullopt;
      }
      Line.Options[Name] = Args[++I];
    } else
      Line.Positional.push_back(Arg);
  }
  if (!Line.Help && static_cast<int>(Line.Positional.size()) != Command.PositionalCount) {
    Err << "productdb_tool " << Command.Name << ": wrong number of arguments\n";
    return std::nullopt;
  }
  return Line;
}

}  // namespace

std::function<void(std::int64_t Made, std::int64_t ToMake)> GenerateProgress(std::ostream& Err, const std::string& Made)
{
  return [&Err, Made, Told = 0](std::int64_t Done, std::int64_t ToMake) mutable {
    if (ToMake < GenerateProgressRows)
      return;
    const int Tenths = static_cast<int>(std::min<std::int64_t>(Done * 10 / ToMake, 9));
    for (; Told < Tenths; ++Told)
      Err << "productdb_tool generate: " << Quoted(Made) << " " << (Told + 1) * 10 << " % made" << std::endl;
  };
}

int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err)
{
  const TToolSystem System{[](const std::string& Path) { return FreeSpace(Path); }};
  return RunProductDBTool(Args, In, Out, Err, System);
}

int RunProductDBTool(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err,
                     const TToolSystem& System)
{
  if (!Args.empty() && AsksForHelp(Args[0])) {
    PrintUsage(Out);
    return ExitDone;
  }
  if (!Args.empty())
    for (const TToolCommand& Command : Commands())
      if (Args[0] == Command.Name) {
        const std::optional<TCommandLine> Line = ParseCommandLine(Command, Args, Err);
        if (!Line) {
          PrintUsage(Err);
          return ExitUsage;
        }
        if (Line->Help) {
          PrintUsage(Out);
          return ExitDone;
        }
        return Command.Run(*Line, TToolStreams{In, Out, Err, System});
      }
  PrintUsage(Err);
  return ExitUsage;
}

}  // namespace trellisor
