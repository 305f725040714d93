/*
 * Builds the tree of groups, functions, families and complete products and supplies the
 * parts-program tables needed to fill it. A component enters through a function, which picks or
 * creates its family by name and passes it on to that family's complete products. Tables come from
 * a map of those already read, from a worker thread reading ahead, or directly from the
 * hierarchy's own connection. Reading ahead must start before the tables are asked for to be of
 * use, and the lookups and tables are released once placing is over. Families hold views of
 * identifiers stored in the hierarchy, so they must not outlive it.
 */
#include "hierarchy/model/FunctionHierarchy.h"

#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/IdentifierRules.h"

#include "foundation/components/FrigontaComponent.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <unordered_map>

namespace trellisor {

namespace {

// Only builds the exception; the caller has to throw it. An index of -1 gives "List index out of
// bounds (-1)".
std::out_of_range IndexError(int Index)
{
  return std::out_of_range("List index out of bounds (" + IntToStr(Index) + ")");
}

// One row of the table that CreateFunctions walks; the row order becomes the order of the
// functions in their group.
struct TFixedFunction
{
  // Serves twice: cast to TACComponentFunction it gives the function its name, and as a plain
  // number it is the single code the function accepts.
  int Code;
  TACComponentSelectionType SelType;
};

// The valve and line-component functions every hierarchy starts with, in tree order.
constexpr TFixedFunction FixedACFunctions[] = {
  {300, stControlValve},        {301, stControlValve},
  {302, stControlValve},        {303, stControlValve},
  {304, stControlValve},        {100, stSolenoidValve},
  {101, stSolenoidValve},       {102, stSolenoidValve},
  {103, stSolenoidValve},       {200, stCheckValve},
  {201, stCheckValve},          {1000, stStopValve},
  {6000, stWaterValve},         {6001, stWaterValve},
  {6002, stWaterValve},         {6003, stWaterValve},
  {400, stExpansionElectronic}, {404, stExpansionElectronic},
  {403, stExpansionElectronic}, {402, stExpansionThermostatic},
  {401, stExpansionManual},     {405, stExpansionFloat},
  {1501, stTCHighPressure},     {1502, stTCGasBypass},
  {1400, stFilterStrainer},     {1200, stFilterDrier},
  {1201, stFilterDrier},        {1202, stFilterDrier},
  {1203, stFilterDrier},        {1300, stBurnOutFilter},
  {1100, stSightGlass},         {4000, stInternalHX},
};

}  // namespace

// Compares the whole text without regard to case, so a longer name that merely contains one of
// these is returned unchanged. Both flow directions, "(A->B)" and "(B->A)", become "YUZ 5 Mini".
std::string FamilyText(const std::string& Text)
{
  if (SameText(Text, "YUZ 5 Mini EEV (A->B)") || SameText(Text, "YUZ 5 Mini EEV (B->A)"))
    return "YUZ 5 Mini";
  if (SameText(Text, "JOQ ext"))
    return "JOQ";
  return Text;
}

// ---- TFunctionHierarchy::TTablesAhead --------------------------------------------------------------

// Parts-program tables read in a given order on a thread of its own, through a connection of its
// own to the same database, each handed over as soon as it is read.
class TFunctionHierarchy::TTablesAhead
{
public:
  // Tables must hold each name once, because FTables keeps a single future per name;
  // ReadPartsProgramTablesAhead removes the repeats.
  TTablesAhead(const std::string& DBFileName, const std::vector<std::string>& Tables)
  {
    std::vector<std::promise<TPartsProgramTable>> Promises(Tables.size());
    for (std::size_t I = 0; I < Tables.size(); ++I)
      FTables.emplace(Tables[I], Promises[I].get_future());
    // The file name and the table list are copied because the constructor's references may end
    // before the thread does. The promises move into the task, which needs mutable to set them.
    FWorker = std::async(std::launch::async, [this, DBFileName, Tables, Promises = std::move(Promises)]() mutable {
      TFDConnectionObjects Connection(DBFileName);
      for (std::size_t I = 0; I < Tables.size() && !FStop; ++I) {
        // A table that fails stores its error in its own promise and the loop goes on, so one bad
        // table does not keep the later ones from being read. Take raises the error on the thread
        // that asks for the table.
        try {
          TPartsProgramTable Table;
          Table.Load(Connection, Tables[I]);
          Promises[I].set_value(std::move(Table));
        } catch (...) {
          Promises[I].set_exception(std::current_exception());
        }
      }
    });
  }
  // The tables not read yet are dropped; the one being read is read to its end.
  ~TTablesAhead()
  {
    // The worker looks at this flag between tables only. The wait is needed because the worker
    // reads the flag through this object.
    FStop = true;
    FWorker.wait();
  }
  // The running task holds this object's address, so it can be neither copied nor moved.
  TTablesAhead(const TTablesAhead&) = delete;
  TTablesAhead& operator=(const TTablesAhead&) = delete;

  // Moves the table into Table once it is read, calling Served (when given) every few milliseconds
  // meanwhile, and raises what its reading raised; false when the table is not read here.
  bool Take(const std::string& Name, const std::function<void()>& Served, TPartsProgramTable& Table)
  {
    const auto Found = FTables.find(Name);
    if (Found == FTables.end())
      return false;
    // The entry is removed before the wait, so each table can be taken once; asking again for the
    // same name answers false and the caller reads it itself.
    std::future<TPartsProgramTable> Ready = std::move(Found->second);
    FTables.erase(Found);
    // Waiting in steps of 10 ms lets Served run on the calling thread. A stored exception makes
    // the future ready too, and get then raises it.
    while (Ready.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
      if (Served)
        Served();
    try {
      Table = Ready.get();
    } catch (const std::future_error&) {
      // The reader ended before it reached this table: the caller reads it itself.
      return false;
    }
    return true;
  }

private:
  std::unordered_map<std::string, std::future<TPartsProgramTable>> FTables;
  std::atomic<bool> FStop = false;
  std::future<void> FWorker;
};

// ---- TFamily --------------------------------------------------------------------------------------

TFamily::TFamily(TFunctionHierarchy& AHierarchy, const std::string& AFamilyName)
  : FHierarchy(&AHierarchy), FFamilyName(AFamilyName), FFamilyID(AHierarchy.KeepIdentifier(AppendFamilyID, AFamilyName))
{}

void TFamily::AddComponent(TFrigontaComponent& Component, TACComponentFunction Code)
{
  FCompleteProducts.AddComponent(*this, Component, Code);
}

// ---- TFamilyList ----------------------------------------------------------------------------------

TFamily& TFamilyList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw IndexError(Index);
  return *FItems[Index];
}

// The keys are views of the names inside the families. FItems holds pointers, so growing or
// sorting it moves no family and the views stay valid.
TFamilyList::TNameIndex& TFamilyList::FirstOfName() const
{
  return MadeIndex(
    FFirstOfName, FItems, [](const TFamily& Family) -> const std::string& { return Family.FamilyName(); }, false);
}

int TFamilyList::IndexOfFamilyName(const std::string& AName) const
{
  const TNameIndex& Index = FirstOfName();
  const auto Found = Index.find(AName);
  return Found != Index.end() ? Found->second : -1;
}

void TFamilyList::ReleaseLookups()
{
  FFirstOfName.reset();
  for (const auto& Family : FItems)
    Family->CompleteProducts().ReleaseLookups();
}

TFamily& TFamilyList::AddFamily(TFunctionHierarchy& AHierarchy, const std::string& AName)
{
  TNameIndex& Index = FirstOfName();
  FItems.push_back(std::make_unique<TFamily>(AHierarchy, AName));
  // The key is taken from the stored family, not from AName, which may be gone after the call. A
  // repeated name leaves the earlier position in place, so lookups keep finding the first family.
  Index.try_emplace(FItems.back()->FamilyName(), Count() - 1);
  return *FItems.back();
}

void TFamilyList::Sort()
{
  // Stable, so names differing only in case keep their order of adding. "B", "a", "A" become "a",
  // "A", "B"; the loop below sets the shared entry of "A" and "a" to 1, then to 0.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return CompareText(A->FamilyName(), B->FamilyName()) < 0; });
  // Every name keeps its entry; from the back, the first family of each name is set last.
  if (FFirstOfName)
    for (int I = Count() - 1; I >= 0; --I)
      FFirstOfName->find(FItems[I]->FamilyName())->second = I;
}

// ---- TFunction ------------------------------------------------------------------------------------

TFunction::TFunction(TFunctionHierarchy& AHierarchy, const std::string& AFunctionName,
                     TACComponentSelectionType ASelType)
  : FHierarchy(&AHierarchy), FSelType(ASelType), FFunctionName(AFunctionName)
{}

// Without a selection type the answer is empty until SetSelTypeString has been called.
std::string TFunction::SelType() const
{
  if (FSelType == stFixedCover)
    return FSelTypeString;
  // The member names start with "st", which the category ID leaves out.
  return "FuncCat_" + NormalizeIDText(SelectionTypeToIdent(FSelType).substr(2));
}

// The family name is also recorded in the list chosen through the context's SetCurrentNames. New
// families are appended, so the list is in name order only after SortFamilies.
void TFunction::AddComponent(TFrigontaComponent& Component, TACComponentFunction Code)
{
  const std::string Name = FamilyText(Component.ProductFamily());
  const int Index = FFamilies.IndexOfFamilyName(Name);
  FHierarchy->Context().CurrentFamilyNames().Add(Name);
  TFamily& Family = Index >= 0 ? FFamilies.Items(Index) : FFamilies.AddFamily(*FHierarchy, Name);
  Family.AddComponent(Component, Code);
}

std::string TFunction::GetID() const
{
  if (FFunctionCodes.Count() == 0)
    return NormalizeIDText(FFunctionName);
  // Only the first code counts, so the order of the codes in the list decides the ID.
  return ValidCompFuncToStr(FFunctionCodes.GetCompFunc(0));
}

// ---- TFunctionGroup -------------------------------------------------------------------------------

TFunctionGroup::TFunctionGroup(const std::string& AGroupName, const std::string& AGroupID)
  : FGroupID(AGroupID), FGroupName(AGroupName)
{}

TFunction& TFunctionGroup::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw IndexError(Index);
  return *FItems[Index];
}

// Takes ownership. The returned reference survives later additions, because the vector moves
// pointers and not the functions.
TFunction& TFunctionGroup::Add(std::unique_ptr<TFunction> AFunction)
{
  FItems.push_back(std::move(AFunction));
  return *FItems.back();
}

int TFunctionGroup::IndexOfFunction(int Code) const
{
  for (int I = 0; I < Count(); ++I)
    if (FItems[I]->FunctionCodes().IndexOf(Code) >= 0)
      return I;
  return -1;
}

void TFunctionGroup::SortFamilies()
{
  for (const auto& Function : FItems)
    Function->SortFamilies();
}

// ---- TFunctionHierarchy ---------------------------------------------------------------------------

TFunctionHierarchy::TFunctionHierarchy(THierarchyContext& AContext, const std::string& ACDataDBFileName,
                                       const std::string& AELProductsDBFile, const std::string& ASSProductsDBFile,
                                       const std::string& ASSDataDBFile)
  : FContext(&AContext),
    FACFunctions(std::make_unique<TFunctionGroup>("Valves and line components", "ValvesAndLineComp")),
    FCCFunctions(std::make_unique<TFunctionGroup>("Compressors and condensing units", "CompAndCU")),
    FELFunctions(std::make_unique<TFunctionGroup>("Electronic controls", "ElectronicControls")),
    FSSFunctions(std::make_unique<TFunctionGroup>("Sensors and switches", "SensorsAndSwitches")),
    FELProductsDBFile(AELProductsDBFile), FSSProductsDBFile(ASSProductsDBFile), FSSDataDBFile(ASSDataDBFile),
    FACDataConnection(std::make_unique<TFDConnectionObjects>(ACDataDBFileName))
{
  // Raises when the context already has a hierarchy. This stands outside the try block, so the
  // failure leaves the other hierarchy attached.
  FContext->AttachHierarchy(*this);
  try {
    CreateFunctions();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the context must be released
    // here.
    FContext->DetachHierarchy(*this);
    throw;
  }
}

TFunctionHierarchy::~TFunctionHierarchy()
{
  // Ends the worker first, waiting for the table it is reading. The registries are then emptied
  // before the products they point to are freed, and the identifier blocks, freed as members after
  // this body, outlast the families that view them.
  FTablesAhead.reset();
  FContext->DetachHierarchy(*this);
  FACFunctions.reset();
  FCCFunctions.reset();
  FELFunctions.reset();
  FSSFunctions.reset();
  FProductsWithIssues.clear();
  FSimpleComponents.clear();
  FACDataConnection.reset();
}

TFunction& TFunctionHierarchy::AddACFunction(const std::string& Name, TACComponentSelectionType SelType,
                                             const std::vector<int>& Codes)
{
  auto Function = std::make_unique<TFunction>(*this, Name, SelType);
  // The first heading stored for a category stays: code 300 names the control valve category, and
  // 301 to 304 find it already there.
  if (SelType <= LastSelectionType)
    FContext->CategoryNames().TryAdd(Function->SelType(), FContext->SelectedFamilies().GetItems(SelType).Header());
  Function->FunctionCodes().AddArray(Codes);
  return FACFunctions->Add(std::move(Function));
}

TFunction& TFunctionHierarchy::AddCCFunction(const std::string& Name, int CCType)
{
  auto Function = std::make_unique<TFunction>(*this, Name);
  Function->SetCCType(CCType);
  return FCCFunctions->Add(std::move(Function));
}

void TFunctionHierarchy::CreateFunctions()
{
  for (const TFixedFunction& F : FixedACFunctions)
    AddACFunction(CompFuncToStr(static_cast<TACComponentFunction>(F.Code)), F.SelType, {F.Code});
  // These two get no codes, so IndexOfFunction cannot find them and their ID comes from their
  // name.
  AddCCFunction("Compressors", 100);
  AddCCFunction("Condensing units", 200);
}

void TFunctionHierarchy::ReleasePlacingLookups()
{
  // Calling an empty std::function raises an exception, hence the check.
  const auto Serve = [this] {
    if (FPlacingServed)
      FPlacingServed();
  };
  ForgetPartsProgramTables();
  FACDataConnection->ReleaseMemory();
  Serve();
  for (TFunctionGroup* Group : {FACFunctions.get(), FCCFunctions.get(), FELFunctions.get(), FSSFunctions.get()})
    for (int I = 0; I < Group->Count(); ++I) {
      Group->Items(I).Families().ReleaseLookups();
      Serve();
    }
  FContext->AllPartsPrograms().ReleaseLookups(Serve);
}

// The reference stays valid while further tables are added, since map entries do not move, but
// ends with ForgetPartsProgramTables. A failed read stores nothing, so the next call tries again.
const TPartsProgramTable& TFunctionHierarchy::PartsProgramTable(const std::string& Table)
{
  if (const auto Found = FPartsProgramTables.find(Table); Found != FPartsProgramTables.end())
    return Found->second;
  TPartsProgramTable Read;
  if (!FTablesAhead || !FTablesAhead->Take(Table, FPlacingServed, Read))
    Read.Load(*FACDataConnection, Table, FPlacingServed);
  return FPartsProgramTables.emplace(Table, std::move(Read)).first->second;
}

void TFunctionHierarchy::ReadPartsProgramTablesAhead(const std::vector<std::string>& Tables)
{
  // An earlier reading is stopped first. With B already read, a request for A, B, A starts a
  // thread for A alone.
  FTablesAhead.reset();
  std::vector<std::string> Unread;
  for (const std::string& Table : Tables)
    if (!FPartsProgramTables.contains(Table) && std::find(Unread.begin(), Unread.end(), Table) == Unread.end())
      Unread.push_back(Table);
  if (!Unread.empty())
    FTablesAhead = std::make_unique<TTablesAhead>(FACDataConnection->DatabaseFileName(), Unread);
}

void TFunctionHierarchy::ForgetPartsProgramTables()
{
  FTablesAhead.reset();
  FPartsProgramTables.clear();
}

// All calls share one scratch text and one write position, so they must not overlap. The view has
// no closing zero; use its length.
std::string_view TFunctionHierarchy::KeepIdentifier(void (*Append)(std::string&, std::string_view),
                                                    std::string_view Text)
{
  constexpr std::size_t BlockSize = std::size_t{1} << 16;
  FIdentifierScratch.clear();
  Append(FIdentifierScratch, Text);
  const std::size_t Size = FIdentifierScratch.size();
  // An identifier is never split. If 10 characters are free and 24 are needed, the 10 are given up
  // and a new block of 65536 leaves 65512. One longer than a block gets a block of exactly its
  // size.
  if (Size > FIdentifierBlockFree) {
    FIdentifierBlockFree = std::max(Size, BlockSize);
    FIdentifierBlocks.push_back(std::make_unique_for_overwrite<char[]>(FIdentifierBlockFree));
    FIdentifierNext = FIdentifierBlocks.back().get();
  }
  char* const Kept = FIdentifierNext;
  FIdentifierNext += Size;
  FIdentifierBlockFree -= Size;
  std::copy_n(FIdentifierScratch.data(), Size, Kept);
  return {Kept, Size};
}

void TFunctionHierarchy::ReportPartsProgramTable(const std::string& Table)
{
  // The set is not emptied with the tables, so a table read again later is not reported twice.
  if (FReportedTables.insert(Table).second)
    FContext->Notify(Table);
}

}  // namespace trellisor
