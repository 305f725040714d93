// Tree building and every export of the hierarchy (the three tree files, the node export of each
// group, the JSON document in both layouts) at 1x, 3x and 10x of a synthetic hierarchy, with the
// time per tree node, so linear growth shows as a flat figure; Complexity() fits the curve.
//
// Beside them the floor of each: the same bytes written plainly, one write and one sync a file; for
// the tree files also the same work by hand (the model walked and the lines appended to plain
// strings). The allocator runs as the program runs it.
//
// The hierarchy is generated here: a deterministic mix of fictional products (plain complete
// products, complete products with a number program, with both programs) in every group. Once the
// catalogue generator exists, this should load its 1x, 3x and 10x catalogues and run the intake.

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/exports/HierarchyExport.h"
#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/exports/JsonExport.h"

#include "foundation/components/FrigontaComponent.h"
#include "platform/FileBytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace trellisor;

namespace {

namespace fs = std::filesystem;

// Complete products per scale unit in each valve function; the other groups are scaled alike.
constexpr int ProductsPerFunction = 400;
// P / ProductsPerFamily gives the family number, so products 0 to 9 share family 0 and 400
// products make 40 families in one valve function.
constexpr int ProductsPerFamily = 10;
// MakeHierarchy uses the index found for each code without checking it, so every code here must
// name a function that the hierarchy's AC group already holds.
constexpr int ValveCodes[] = {100, 300, 402, 1100, 1200};

// One generated hierarchy with the temporary folder its exports are written to. Context is
// declared before Hierarchy because the hierarchy is constructed on a reference to it and must be
// destroyed first.
struct TBenchHierarchy
{
  fs::path Folder;
  std::unique_ptr<THierarchyContext> Context;
  std::unique_ptr<TFunctionHierarchy> Hierarchy;
  int Nodes = 0;

  ~TBenchHierarchy()
  {
    // The hierarchy was given a path inside Folder, so it goes before the folder is removed.
    Hierarchy.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
  }
};

// Ten numbers are reserved for each product: product 12, index 2 gives 1000122. Numbers stay
// distinct while Index is below 10, and stay under the program numbers from 2000000 up while
// Product is below 100000.
std::string CodeNumber(int Product, int Index) { return std::to_string(1000000 + Product * 10 + Index); }

// Puts a new component into the hierarchy's list and returns a reference to it there, for the
// caller to add to a function. Serial only feeds the code numbers and must differ between products
// to keep them distinct.
TFrigontaComponent& AddProduct(TFunctionHierarchy& H, const std::string& ID, const std::string& Family, int CodeNumbers,
                               int Serial)
{
  auto Product = TFrigontaComponent::Create();
  Product->SetProductID(ID);
  Product->SetProductFamily(Family);
  for (int I = 0; I < CodeNumbers; ++I)
    Product->SelectedCodeNumbers().AddCodenumber(CodeNumber(Serial, I));
  // Product is empty after the move, so the return value has to come from the list.
  H.SimpleComponents().push_back(std::move(Product));
  return *H.SimpleComponents().back();
}

// Every third product gets a complete part and a number program, every fifth also a specific
// program. Programs repeat in twelve patterns, as coils and bodies repeat across a range.
void AddPrograms(TCompleteProduct& Product, int Serial)
{
  // Serial 7 gets no programs, serial 9 the first four rows, and serial 10 all five. Serial 0
  // passes both tests and also gets all five.
  if (Serial % 3 != 0 && Serial % 5 != 0)
    return;
  // Serials 3 and 15 both have pattern 3 and so share 2000003, 3000003 and 3100003, while the
  // "Complete" row keeps a number of its own.
  const int Pattern = Serial % 12;
  TPartsProgInfoList Rows;
  Rows.AddCodeNum(CodeNumber(Serial, 0), "", "Complete");
  Rows.AddCodeNum(std::to_string(2000000 + Pattern), "1", "Valve body");
  Rows.AddCodeNum(std::to_string(3000000 + Pattern), "2", "Coil");
  Rows.AddCodeNum(std::to_string(3100000 + Pattern), "2", "Coil");
  if (Serial % 5 == 0)
    Rows.AddCodeNum(std::to_string(4000000 + Pattern), "1;2", "Body kit");
  Product.BuildPartsPrograms(Rows);
}

// Adds 100 products per scale unit to each function already in the group; a group without
// functions gets none. Serial is taken by reference so that numbering runs on from group to group
// and code numbers do not repeat.
void AddGroupProducts(TFunctionHierarchy& H, TFunctionGroup& Group, int Scale, const std::string& Prefix, int& Serial)
{
  for (int F = 0; F < Group.Count(); ++F)
    for (int P = 0; P < ProductsPerFunction / 4 * Scale; ++P, ++Serial) {
      // With prefix "Ctrl", function 1 and P = 37, the family is "Ctrl1-3" and the product ID
      // "Ctrl1-3 37".
      const std::string Family = Prefix + std::to_string(F) + "-" + std::to_string(P / ProductsPerFamily);
      Group.Items(F).AddComponent(AddProduct(H, Family + " " + std::to_string(P), Family, 2, Serial), 0);
    }
}

std::unique_ptr<TBenchHierarchy> MakeHierarchy(int Scale)
{
  auto Bench = std::make_unique<TBenchHierarchy>();
  // The process ID keeps concurrent runs apart, and the scale keeps apart the hierarchies that
  // live side by side in one run.
  Bench->Folder =
    fs::temp_directory_path() / ("trellisor-bench-exports-" + std::to_string(::getpid()) + "-" + std::to_string(Scale));
  fs::create_directories(Bench->Folder);
  Bench->Context = std::make_unique<THierarchyContext>();
  // The parts programs are built directly below, so no parts-program database is read.
  Bench->Hierarchy =
    std::make_unique<TFunctionHierarchy>(*Bench->Context, (Bench->Folder / "none.db3").string(), "", "", "");
  TFunctionHierarchy& H = *Bench->Hierarchy;

  int Serial = 0;
  for (const int Code : ValveCodes) {
    TFunction& Function = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(Code));
    for (int P = 0; P < ProductsPerFunction * Scale; ++P, ++Serial) {
      const std::string Family = "Fam" + std::to_string(Code) + "-" + std::to_string(P / ProductsPerFamily);
      TFrigontaComponent& Component = AddProduct(H, Family + " " + std::to_string(P), Family, 3, Serial);
      Function.AddComponent(Component, 0);
      // The product just added is picked up as the last one of the last family. This relies on
      // products of a family arriving one after another and on sorting only after all groups are
      // filled.
      TCompleteProductList& Products = Function.Families().Items(Function.Families().Count() - 1).CompleteProducts();
      AddPrograms(Products.Items(Products.Count() - 1), Serial);
    }
  }
  AddGroupProducts(H, H.CCFunctions(), Scale, "Comp", Serial);
  // AddGroupProducts loops over existing functions, so these must be added before it is called.
  for (const char* Name : {"Case controllers", "Pack controllers", "Thermostats"})
    H.ELFunctions().Add(std::make_unique<TFunction>(H, Name));
  AddGroupProducts(H, H.ELFunctions(), Scale, "Ctrl", Serial);
  for (const char* Name : {"Temperature sensors", "Pressure switches", "Level switches"})
    H.SSFunctions().Add(std::make_unique<TFunction>(H, Name));
  AddGroupProducts(H, H.SSFunctions(), Scale, "Sens", Serial);
  for (TFunctionGroup* Group : {&H.ACFunctions(), &H.CCFunctions(), &H.ELFunctions(), &H.SSFunctions()})
    Group->SortFamilies();

  // The node count comes from a real tree, built with the same options as Switches below. The two
  // must stay equal, or the time per node would be divided by the wrong count.
  THierarchyTree Tree;
  Tree.BuildTree(H, {.IncludeCC = true, .ShowPartsProgram = true});
  Bench->Nodes = Tree.Count();
  return Bench;
}

// Builds the hierarchy of a scale on first use and hands the same one to every later benchmark.
// Callers fetch it before their timed loop, so generation is not measured, and must leave it as
// they found it. The static map is destroyed at normal exit, which also removes the folders.
TBenchHierarchy& Hierarchy(int Scale)
{
  static std::map<int, std::unique_ptr<TBenchHierarchy>> Made;
  auto& Entry = Made[Scale];
  if (!Entry)
    Entry = MakeHierarchy(Scale);
  return *Entry;
}

// Sets the N that Complexity() fits against to the node count, not the scale argument.
void Report(benchmark::State& State, const TBenchHierarchy& Bench)
{
  State.SetComplexityN(Bench.Nodes);
  State.counters["nodes"] = Bench.Nodes;
  // The flags multiply the nodes by the iterations, divide by the time and invert the result:
  // 20000 nodes in 10 iterations over 2 s are 100000 nodes per second, shown as 10 microseconds
  // per node.
  State.counters["per_node"] =
    benchmark::Counter(Bench.Nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr TTreeSwitches Switches{.IncludeCC = true, .ShowPartsProgram = true};

void BM_BuildTree(benchmark::State& State)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  // One tree object serves all iterations, so every pass after the first rebuilds over the tree
  // left by the previous one.
  THierarchyTree Tree;
  for (auto _ : State) {
    Tree.BuildTree(*Bench.Hierarchy, Switches);
    benchmark::DoNotOptimize(Tree.Count());
  }
  Report(State, Bench);
}

void BM_TreeFiles(benchmark::State& State)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  THierarchyTree Tree;
  // Built ahead of the loop, so that only the writing is timed.
  Tree.BuildTree(*Bench.Hierarchy, Switches);
  for (auto _ : State)
    SaveTreeFiles(Tree, (Bench.Folder / "tree.csv").string());
  Report(State, Bench);
}

void BM_NodeExports(benchmark::State& State)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  THierarchyTree Tree;
  Tree.BuildTree(*Bench.Hierarchy, Switches);
  TStringList LongIDs;
  for (auto _ : State)
    for (const int Root : Tree.Roots()) {
      // Each root overwrites the same file. The list is emptied after each root so that nothing
      // collected for one carries over to the next.
      SaveNodeExport(Tree, Root, LongIDs, (Bench.Folder / "node.csv").string());
      LongIDs.Clear();
    }
  Report(State, Bench);
}

void BM_JSON(benchmark::State& State, bool FamilyInTree)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    SaveHierarchy(*Bench.Hierarchy, (Bench.Folder / "out.json").string(), true, FamilyInTree);
    // This list belongs to the context of the shared hierarchy, so without clearing it entries
    // could pass into later iterations and other benchmarks.
    Bench.Context->LongIDs().Clear();
  }
  Report(State, Bench);
}

// Create-hierarchy's second half as the window runs it: the tree, then every file.
void BM_AllExports(benchmark::State& State)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  THierarchyTree Tree;
  TStringList LongIDs;
  for (auto _ : State) {
    // Unlike in BM_TreeFiles and BM_NodeExports, building the tree is part of the measured time
    // here.
    Tree.BuildTree(*Bench.Hierarchy, Switches);
    SaveTreeFiles(Tree, (Bench.Folder / "tree.csv").string());
    for (const int Root : Tree.Roots())
      SaveNodeExport(Tree, Root, LongIDs, (Bench.Folder / "node.csv").string());
    SaveHierarchy(*Bench.Hierarchy, (Bench.Folder / "tree.json").string(), true, true);
    SaveHierarchy(*Bench.Hierarchy, (Bench.Folder / "beside.json").string(), true, false);
    // Two lists are in play: the local one passed to the node exports and the context's own. Both
    // are emptied once per pass, so each pass starts alike.
    LongIDs.Clear();
    Bench.Context->LongIDs().Clear();
  }
  Report(State, Bench);
}

// ---- the floor: the same output by hand -----------------------------------------------------------

struct THandWriter
{
  // One string for each tree file: code number and node, node and parent, node and caption.
  std::string CodeNumRelations, NodeRelations, Nodes;
  // IDs start at 1, which leaves 0 free as the parent of the group nodes.
  int Next = 1;

  // Appends one row to each node string and returns the new ID for use as the parent of the
  // children. A first call with parent 0 and caption "A" adds "1;0" and "1;A" and returns 1.
  int Node(int Parent, const std::string& Caption)
  {
    const int ID = Next++;
    NodeRelations += std::to_string(ID) + ";" + std::to_string(Parent) + "\r\n";
    Nodes += std::to_string(ID) + ";" + Caption + "\r\n";
    return ID;
  }
  void CodeNumbers(int Parent, const TStringList& List)
  {
    for (const std::string& CodeNumber : List)
      CodeNumRelations += CodeNumber + ";" + std::to_string(Parent) + "\r\n";
  }
};

void WritePlain(const fs::path& File, const std::string& Bytes)
{
  std::FILE* F = std::fopen(File.c_str(), "wb");
  std::fwrite(Bytes.data(), 1, Bytes.size(), F);
  // fsync covers only what the kernel has received, so the stdio buffer must be flushed first.
  std::fflush(F);
  ::fsync(::fileno(F));
  std::fclose(F);
}

void BM_TreeFilesByHand(benchmark::State& State)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  const TFunctionHierarchy& H = *Bench.Hierarchy;
  for (auto _ : State) {
    // A new writer per pass restarts the IDs at 1 and the strings empty. The walk is depth first:
    // a group gets 1, its first function 2, that function's first family 3 and the first product
    // 4.
    THandWriter W;
    for (const TFunctionGroup* Group : {&H.ACFunctions(), &H.CCFunctions(), &H.ELFunctions(), &H.SSFunctions()}) {
      const int GroupID = W.Node(0, Group->GroupName());
      for (int F = 0; F < Group->Count(); ++F) {
        const TFunction& Function = Group->Items(F);
        const int FunctionID = W.Node(GroupID, Function.FunctionName());
        for (int A = 0; A < Function.Families().Count(); ++A) {
          const TFamily& Family = Function.Families().Items(A);
          const int FamilyID = W.Node(FunctionID, Family.FamilyName());
          for (int P = 0; P < Family.CompleteProducts().Count(); ++P) {
            const TCompleteProduct& Product = Family.CompleteProducts().Items(P);
            const int ProductID = W.Node(FamilyID, Product.DisplayProductID());
            // Without a number or specific program, the product's whole code number list hangs on
            // the product node and no nodes are made below it.
            if (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts()) {
              W.CodeNumbers(ProductID, Product.AllCodeNumbers());
              continue;
            }
            // The complete program gets no node of its own; the code numbers of its first part go
            // straight to the product.
            if (Product.CompletePrg().HasParts())
              W.CodeNumbers(ProductID, Product.CompletePrg().Parts().Items(0).CodeNums());
            for (const TPartsProgram* Program : {&Product.NumberPrg(), &Product.SpecificPrg()}) {
              if (!Program->HasParts())
                continue;
              const int ProgramID = W.Node(ProductID, Program->ProgramName());
              // The inner call runs first, creating the part's node, and its ID becomes the parent
              // of the part's code numbers.
              for (int I = 0; I < Program->Parts().Count(); ++I)
                W.CodeNumbers(W.Node(ProgramID, Program->Parts().Items(I).Name()),
                              Program->Parts().Items(I).CodeNums());
            }
          }
        }
      }
    }
    WritePlain(Bench.Folder / "hand_CodeNumRelations.csv", W.CodeNumRelations);
    WritePlain(Bench.Folder / "hand_NodeRelations.csv", W.NodeRelations);
    WritePlain(Bench.Folder / "hand_Nodes.csv", W.Nodes);
  }
  Report(State, Bench);
}

// The floor of each export: the same bytes written plainly, one write and one sync a file, as the
// exports sync theirs. The bytes are those the export wrote, read back once per scale.
enum TExportKind
{
  ekTreeFiles,
  ekNodeExports,
  ekJSONFamiliesInTree,
  ekJSONFamiliesBeside,
  ekAll
};

// Runs the chosen exports once into a folder of their own and returns the content of each file.
// ekAll passes every test below and so collects the files of all kinds.
std::vector<std::string> ExportedBytes(TBenchHierarchy& Bench, TExportKind Kind)
{
  const fs::path Out = Bench.Folder / ("floor" + std::to_string(Kind));
  fs::create_directories(Out);
  std::vector<std::string> Files;
  THierarchyTree Tree;
  Tree.BuildTree(*Bench.Hierarchy, Switches);
  if (Kind == ekTreeFiles || Kind == ekAll) {
    SaveTreeFiles(Tree, (Out / "tree.csv").string());
    // The export writes several files from one base name, so their actual names are asked for
    // here.
    for (const std::string& Name : TreeExportFileNames((Out / "tree.csv").string()))
      Files.push_back(Name);
  }
  if (Kind == ekNodeExports || Kind == ekAll) {
    TStringList LongIDs;
    for (const int Root : Tree.Roots()) {
      // Each root needs its own file here, because all of them are read back after the last
      // export.
      Files.push_back((Out / ("node" + std::to_string(Root) + ".csv")).string());
      SaveNodeExport(Tree, Root, LongIDs, Files.back());
      LongIDs.Clear();
    }
  }
  // Both layouts are tried in turn; a single JSON kind matches one of them, ekAll both.
  for (const bool FamiliesInTree : {true, false})
    if (Kind == ekAll || Kind == (FamiliesInTree ? ekJSONFamiliesInTree : ekJSONFamiliesBeside)) {
      Files.push_back((Out / (FamiliesInTree ? "tree.json" : "beside.json")).string());
      SaveHierarchy(*Bench.Hierarchy, Files.back(), true, FamiliesInTree);
      Bench.Context->LongIDs().Clear();
    }
  std::vector<std::string> Bytes;
  for (const std::string& File : Files)
    Bytes.push_back(ReadFileBytes(File));
  // The contents are in memory by now, so the files can go before any timing starts.
  fs::remove_all(Out);
  return Bytes;
}

void BM_PlainWrite(benchmark::State& State, TExportKind Kind)
{
  TBenchHierarchy& Bench = Hierarchy(static_cast<int>(State.range(0)));
  // Exporting and reading back happen before the loop; the loop only writes, one file per entry.
  const std::vector<std::string> Bytes = ExportedBytes(Bench, Kind);
  for (auto _ : State)
    for (std::size_t I = 0; I < Bytes.size(); ++I)
      WritePlain(Bench.Folder / ("plain" + std::to_string(I)), Bytes[I]);
  Report(State, Bench);
}

}  // namespace

// The arguments are scales, read through State.range(0).
BENCHMARK(BM_BuildTree)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TreeFiles)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TreeFilesByHand)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_NodeExports)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_JSON, families_in_tree, true)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_JSON, families_beside, false)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
// The floor for BM_TreeFiles; the captured kind decides which bytes are written.
BENCHMARK_CAPTURE(BM_PlainWrite, tree_files, ekTreeFiles)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_PlainWrite, node_exports, ekNodeExports)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_PlainWrite, json_families_in_tree, ekJSONFamiliesInTree)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_PlainWrite, json_families_beside, ekJSONFamiliesBeside)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
// Runs for at least 4 seconds, as does its floor below, so both figures rest on a similar
// measuring time.
BENCHMARK(BM_AllExports)->Arg(1)->Arg(3)->Arg(10)->MinTime(4)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_PlainWrite, all, ekAll)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->MinTime(4)
  ->Unit(benchmark::kMillisecond)
  ->Complexity(benchmark::oN);
