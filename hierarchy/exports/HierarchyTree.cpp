/*
 * Flattens a function hierarchy into one list of nodes in pre-order and derives type, ID and name
 * for single nodes. BuildTree clears the tree and walks the groups; the walkers append through
 * AddTreeNode, a parent before its children, which makes each subtree a contiguous range that
 * SubtreeEnd can bound. Nodes hold pointers to hierarchy objects and captions rather than copies,
 * so the hierarchy must outlive the tree and stay unchanged while it is used. NodeIdentityView
 * goes back from a node to its object through Data.
 */
#include "hierarchy/exports/HierarchyTree.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/IdentifierRules.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace trellisor {

namespace {

// The pilot combination a valve family caption names by its main valve.
constexpr std::string_view PilotCombination = "JOQ + QOZ";

}  // namespace

// ---- TNodeHolder ----------------------------------------------------------------------------------

// The node types follow the alternatives of TNodeData, the code-number leaf (no object) last.
static_assert(std::variant_size_v<TNodeData> == ntProduct + 1);
// Index 0 of TNodeData is the empty state, so an object's alternative sits at its node type plus
// one, and AddTreeNode computes FType from that. These checks pin just the first and last object
// types; the order of those between has to be kept in step by hand.
static_assert(std::is_same_v<std::variant_alternative_t<ntFunctionGroup + 1, TNodeData>, const TFunctionGroup*>);
static_assert(std::is_same_v<std::variant_alternative_t<ntPart + 1, TNodeData>, const TPart*>);

// Five pointers are 40 bytes on a 64-bit platform; a field that makes the holder larger stops the
// build here.
static_assert(sizeof(TNodeHolder) == 5 * sizeof(void*));

// FObject has lost its type, and FType says which cast restores it. The casts are valid because
// AddTreeNode sets both from the same variant. The default branch serves the code-number leaf,
// which has no object.
TNodeData TNodeHolder::Data() const
{
  switch (FType) {
    case ntFunctionGroup: return static_cast<const TFunctionGroup*>(FObject);
    case ntFunction: return static_cast<const TFunction*>(FObject);
    case ntFamily: return static_cast<const TFamily*>(FObject);
    case ntCompleteProduct: return static_cast<const TCompleteProduct*>(FObject);
    case ntPartsProgram: return static_cast<const TPartsProgram*>(FObject);
    case ntPart: return static_cast<const TPart*>(FObject);
    default: return std::monostate();
  }
}

// A leaf owns no list, so all leaves share one static empty vector and the returned reference
// stays valid.
const std::vector<int>& TNodeHolder::Children() const
{
  static const std::vector<int> None;
  return FChildren != nullptr ? *FChildren : None;
}

// ---- THierarchyTree -------------------------------------------------------------------------------

void THierarchyTree::Clear()
{
  FNodeHolderList.clear();
  FChildLists.clear();
  FCaptions.clear();
  FRoots.clear();
  // Numbering starts at 1 because 0 is the parent ID given to root nodes. The code-number counter
  // starts at -1 and stays there.
  FNodeCount = 1;
  FCNNodeCount = -1;
}

// Groups become roots in the order AC, CC when switched on, EL, SS. An exception passes on to the
// caller and leaves the nodes added so far in the tree.
void THierarchyTree::BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches,
                               const std::function<void()>& Serve, int ServeEvery)
{
  Clear();
  FShowPartsProgram = Switches.ShowPartsProgram;
  FServe = Serve ? &Serve : nullptr;
  // At least 1, as AddTreeNode divides by this value.
  FServeEvery = std::max(ServeEvery, 1);
  try {
    AddACGroupToTree(Hierarchy.ACFunctions());
    if (Switches.IncludeCC)
      AddGroupToTree(Hierarchy.CCFunctions());
    AddGroupToTree(Hierarchy.ELFunctions());
    AddGroupToTree(Hierarchy.SSFunctions());
  } catch (...) {
    // FServe points at the caller's function object, which may be gone after this call, so it is
    // reset on both ways out.
    FServe = nullptr;
    throw;
  }
  FServe = nullptr;
}

// Example: root 0 has children 1 and 4, and node 1 has children 2 and 3. For 3, the last child,
// the search climbs to 1 and finds its sibling 4, so the end is 4. For 4 it climbs past the root
// and the end is Count(), 5. The result is exclusive.
int THierarchyTree::SubtreeEnd(int Index) const
{
  // The subtree ends where the next sibling of the node or of its nearest ancestor that has one
  // begins.
  for (int Node = Index; Node >= 0;) {
    const TNodeHolder& Holder = Items(Node);
    const std::vector<int>& Siblings = Holder.Parent() < 0 ? FRoots : Items(Holder.Parent()).Children();
    if (Holder.Row() + 1 < static_cast<int>(Siblings.size()))
      return Siblings[static_cast<std::size_t>(Holder.Row()) + 1];
    Node = Holder.Parent();
  }
  return Count();
}

// Nodes keep the address of the returned string, so FCaptions must not move its elements as it
// grows.
const std::string& THierarchyTree::KeepCaption(std::string Caption)
{
  return FCaptions.emplace_back(std::move(Caption));
}

// Caption is stored as a pointer, so it must outlive the tree; a temporary string would leave the
// node dangling. Returns the index of the new node, for use as Parent of its children.
int THierarchyTree::AddTreeNode(int Parent, const std::string& Caption, TNodeData Data, std::size_t ChildCount)
{
  // Example: a group, function, family and product get IDs 1 to 4, two code numbers below the
  // product both get -1 with parent ID 4, and the next product gets 5.
  int& Counter = std::holds_alternative<std::monostate>(Data) ? FCNNodeCount : FNodeCount;
  const int Index = Count();
  // With FServeEvery at 100 this fires before nodes 99, 199 and so on are appended. Index is
  // already fixed, so the callback must not add nodes to this tree or clear it.
  if (FServe != nullptr && Index % FServeEvery == FServeEvery - 1)
    (*FServe)();
  // This refers to a child list, not to anything inside a holder, so it survives the growth of
  // FNodeHolderList on the next line.
  std::vector<int>& Siblings = Parent < 0 ? FRoots : ChildList(Parent);
  TNodeHolder& Holder = FNodeHolderList.emplace_back();
  Holder.FCaption = &Caption;
  Holder.FType = Data.index() == 0 ? ntProduct : Data.index() - 1;
  // The parameter is const, so the type to compare with is const std::monostate; without the
  // const, the leaf would not be recognised.
  Holder.FObject = std::visit(
    [](const auto Object) -> const void* {
      if constexpr (std::is_same_v<decltype(Object), const std::monostate>)
        return nullptr;
      else
        return Object;
    },
    Data);
  Holder.FNodeID = Counter;
  Holder.FParentNodeID = Parent < 0 ? 0 : FNodeHolderList[Parent].FNodeID;
  Holder.FParent = Parent;
  Holder.FRow = static_cast<unsigned>(Siblings.size());
  Siblings.push_back(Index);
  if (Counter >= 0)
    ++Counter;
  // ChildCount is a hint for reserve and need not be exact: the AC group passes all its functions
  // and then skips some. Zero avoids creating a list for a leaf.
  if (ChildCount > 0)
    ChildList(Index).reserve(ChildCount);
  return Index;
}

// The list is created on first use. Holders keep its address, so FChildLists must leave its
// elements in place when it grows.
std::vector<int>& THierarchyTree::ChildList(int Node)
{
  TNodeHolder& Holder = FNodeHolderList[Node];
  if (Holder.FChildren == nullptr)
    Holder.FChildren = &FChildLists.emplace_back();
  return *Holder.FChildren;
}

// The loop variable has to stay a reference: AddTreeNode keeps its address, and a copy would be
// gone after each round.
void THierarchyTree::AddCodeNumbers(int Parent, const TStringList& CodeNumbers)
{
  for (const std::string& CodeNumber : CodeNumbers)
    AddTreeNode(Parent, CodeNumber, std::monostate());
}

// The code numbers directly below the product come from the first part of CompletePrg; the others
// hang below their parts. With both programs filled, the product's children are those code
// numbers, then "Parts program 1" and "Parts program 2".
void THierarchyTree::AddPartsPrograms(int ProductNode, const TCompleteProduct& Product)
{
  if (Product.CompletePrg().HasParts())
    AddCodeNumbers(ProductNode, Product.CompletePrg().Parts().Items(0).CodeNums());
  for (const TShownProgram& Shown : ShownPartsPrograms(Product)) {
    const std::string& Caption = ProgramCaption(Shown.Counter);
    const TPartList& Parts = Shown.Program->Parts();
    const int ProgramNode = AddTreeNode(ProductNode, Caption, Shown.Program, Parts.Count());
    for (int I = 0; I < Parts.Count(); ++I) {
      const TPart& Part = Parts.Items(I);
      const int PartNode = AddTreeNode(ProgramNode, Part.Name(), &Part, Part.CodeNums().Count());
      AddCodeNumbers(PartNode, Part.CodeNums());
    }
  }
}

// Differs from AddGroupToTree in three ways: functions without families are skipped, captions
// naming the pilot combination are shortened, and parts programs can be shown.
void THierarchyTree::AddACGroupToTree(const TFunctionGroup& Group)
{
  const int GroupNode = AddTreeNode(-1, Group.GroupName(), &Group, Group.Count());
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    const TFamilyList& Families = Function.Families();
    if (Families.Count() == 0)
      continue;
    const int FunctionNode = AddTreeNode(GroupNode, Function.FunctionName(), &Function, Families.Count());
    for (int A = 0; A < Families.Count(); ++A) {
      const TFamily& Family = Families.Items(A);
      const TCompleteProductList& Products = Family.CompleteProducts();
      const int FamilyNode = AddTreeNode(FunctionNode, ShortCaption(Family.FamilyName()), &Family, Products.Count());
      for (int P = 0; P < Products.Count(); ++P) {
        const TCompleteProduct& Product = Products.Items(P);
        const std::string& Caption = ShortCaption(Product.DisplayProductID());
        // Without the switch, or when neither program has parts, the product lists all its code
        // numbers directly.
        if (!FShowPartsProgram || (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts())) {
          const int ProductNode = AddTreeNode(FamilyNode, Caption, &Product, Product.AllCodeNumbers().Count());
          AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
        } else
          AddPartsPrograms(AddTreeNode(FamilyNode, Caption, &Product), Product);
      }
    }
  }
}

// Keeps functions without families as childless nodes, uses full names and ignores
// FShowPartsProgram.
void THierarchyTree::AddGroupToTree(const TFunctionGroup& Group)
{
  const int GroupNode = AddTreeNode(-1, Group.GroupName(), &Group, Group.Count());
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    const TFamilyList& Families = Function.Families();
    const int FunctionNode = AddTreeNode(GroupNode, Function.FunctionName(), &Function, Families.Count());
    for (int A = 0; A < Families.Count(); ++A) {
      const TFamily& Family = Families.Items(A);
      const TCompleteProductList& Products = Family.CompleteProducts();
      const int FamilyNode = AddTreeNode(FunctionNode, Family.FamilyName(), &Family, Products.Count());
      for (int P = 0; P < Products.Count(); ++P) {
        const TCompleteProduct& Product = Products.Items(P);
        const int ProductNode =
          AddTreeNode(FamilyNode, Product.DisplayProductID(), &Product, Product.AllCodeNumbers().Count());
        AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
      }
    }
  }
}

// Returns Name itself when there is nothing to shorten, so Name must live as long as the tree.
// Otherwise "X JOQ + QOZ Y" becomes "X JOQ Y", kept in FCaptions.
const std::string& THierarchyTree::ShortCaption(const std::string& Name)
{
  return Name.find(PilotCombination) == std::string::npos ? Name : KeepCaption(ShortFamilyText(Name));
}

// The array index equals the counter, so 2 gives "Parts program 2", and a negative counter takes
// the unnumbered entry. The array is static because nodes keep the address of the caption.
const std::string& THierarchyTree::ProgramCaption(int Counter)
{
  // A complete product shows at most two programs.
  static const std::string Captions[] = {"Parts program", "Parts program 1", "Parts program 2"};
  if (Counter < 0)
    return Captions[0];
  if (Counter < static_cast<int>(std::size(Captions)))
    return Captions[Counter];
  return KeepCaption("Parts program " + std::to_string(Counter));
}

// ---- free functions -------------------------------------------------------------------------------

std::string ShortFamilyText(const std::string& Text) { return StringReplace(Text, PilotCombination, "JOQ"); }

// With both programs filled the counters are 1 for NumberPrg and 2 for SpecificPrg; a single one
// gets -1, meaning no number is shown. The result points into Product and is empty when neither
// has parts.
std::vector<TShownProgram> ShownPartsPrograms(const TCompleteProduct& Product)
{
  const bool Both = Product.NumberPrg().HasParts() && Product.SpecificPrg().HasParts();
  int Counter = Both ? 1 : -1;
  std::vector<TShownProgram> Result;
  for (const TPartsProgram* Program : {&Product.NumberPrg(), &Product.SpecificPrg()}) {
    if (!Program->HasParts())
      continue;
    Result.push_back({Program, Counter});
    ++Counter;
  }
  return Result;
}

// The result holds views, so the strings behind them must still exist when it is read. Names come
// from the objects and not from the captions, so a family shortened in the tree appears here with
// its full name.
TNodeIdentityView NodeIdentityView(const TNodeHolder& Node, TStringList& LongIDs, TIDMaker& IDs)
{
  struct TVisitor
  {
    TStringList& LongIDs;
    TIDMaker& IDs;
    const TNodeHolder& Node;

    // A code-number leaf has no object, so its caption serves as both ID and name and LongIDs is
    // not touched.
    TNodeIdentityView operator()(std::monostate) const { return {"Product", Node.Caption(), Node.Caption()}; }
    TNodeIdentityView operator()(const TFunctionGroup* Group) const
    {
      return {"Function group", IDs.FunctionGroupID(Group->GroupID(), LongIDs), Group->GroupName()};
    }
    TNodeIdentityView operator()(const TFunction* Function) const
    {
      return {"Function", IDs.FunctionID(Function->GetID(), LongIDs), Function->FunctionName()};
    }
    // Families and complete products bring their own ID, which is merely noted; the IDs of the
    // other object types are made through IDs.
    TNodeIdentityView operator()(const TFamily* Family) const
    {
      return {"Family", NoteLongID(Family->FamilyID(), LongIDs), Family->FamilyName()};
    }
    TNodeIdentityView operator()(const TCompleteProduct* Product) const
    {
      return {"CompleteProduct", NoteLongID(Product->CompleteProductID(), LongIDs), Product->DisplayProductID()};
    }
    TNodeIdentityView operator()(const TPartsProgram* Program) const
    {
      return {"PartsProgram", IDs.PartsProgramID(Program->UniqueID(), LongIDs), Program->ProgramName()};
    }
    TNodeIdentityView operator()(const TPart* Part) const
    {
      return {"Part", IDs.PartID(Part->UniqueID(), LongIDs), Part->Name()};
    }
  };
  return std::visit(TVisitor{LongIDs, IDs, Node}, Node.Data());
}

// The views are copied into strings because IDs ends with this function.
TNodeIdentity NodeIdentity(const TNodeHolder& Node, TStringList& LongIDs)
{
  TIDMaker IDs;
  const TNodeIdentityView Identity = NodeIdentityView(Node, LongIDs, IDs);
  return {std::string(Identity.NodeType), std::string(Identity.ID), std::string(Identity.Name)};
}

TStringList NodeInfoLines(const TNodeHolder& Node, TStringList& LongIDs)
{
  const TNodeIdentity Identity = NodeIdentity(Node, LongIDs);
  TStringList Lines;
  Lines.Add("Node_type = " + Identity.NodeType);
  Lines.Add("  Node_ID = " + Identity.ID);
  Lines.Add("  Name = " + Identity.Name);
  // Kept in a named variable because std::get_if takes an address and returns a pointer into it.
  // Functions and complete products get a fourth line; other nodes have three.
  const TNodeData Data = Node.Data();
  if (const auto* Function = std::get_if<const TFunction*>(&Data))
    Lines.Add("  Function_category = " + (*Function)->SelType());
  if (const auto* Product = std::get_if<const TCompleteProduct*>(&Data))
    Lines.Add(std::string("  Family_ID = ").append(NoteLongID((*Product)->Family().FamilyID(), LongIDs)));
  return Lines;
}

}  // namespace trellisor
