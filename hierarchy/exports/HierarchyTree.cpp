#include "hierarchy/exports/HierarchyTree.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/IdentifierRules.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace trellisor {

// ---- TNodeHolder ----------------------------------------------------------------------------------

// The node types follow the alternatives of TNodeData, the code-number leaf (no object) last.
static_assert(std::variant_size_v<TNodeData> == ntProduct + 1);
static_assert(std::is_same_v<std::variant_alternative_t<ntFunctionGroup + 1, TNodeData>, const TFunctionGroup*>);
static_assert(std::is_same_v<std::variant_alternative_t<ntPart + 1, TNodeData>, const TPart*>);

TNodeType TNodeHolder::NodeType() const
{
  return FData.index() == 0 ? ntProduct : static_cast<TNodeType>(FData.index() - 1);
}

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
  FNodeCount = 1;
  FCNNodeCount = -1;
}

void THierarchyTree::BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches,
                               const std::function<void()>& Serve, int ServeEvery)
{
  Clear();
  FShowPartsProgram = Switches.ShowPartsProgram;
  FServe = Serve ? &Serve : nullptr;
  FServeEvery = std::max(ServeEvery, 1);
  try {
    AddACGroupToTree(Hierarchy.ACFunctions());
    if (Switches.IncludeCC)
      AddGroupToTree(Hierarchy.CCFunctions());
    AddGroupToTree(Hierarchy.ELFunctions());
    AddGroupToTree(Hierarchy.SSFunctions());
  } catch (...) {
    FServe = nullptr;
    throw;
  }
  FServe = nullptr;
}

const std::string& THierarchyTree::KeepCaption(std::string Caption)
{
  return FCaptions.emplace_back(std::move(Caption));
}

int THierarchyTree::AddTreeNode(int Parent, const std::string& Caption, TNodeData Data, std::size_t ChildCount)
{
  int& Counter = std::holds_alternative<std::monostate>(Data) ? FCNNodeCount : FNodeCount;
  const int Index = Count();
  if (FServe != nullptr && Index % FServeEvery == FServeEvery - 1)
    (*FServe)();
  std::vector<int>& Siblings = Parent < 0 ? FRoots : ChildList(Parent);
  TNodeHolder& Holder = FNodeHolderList.emplace_back();
  Holder.FCaption = &Caption;
  Holder.FData = Data;
  Holder.FNodeID = Counter;
  Holder.FParentNodeID = Parent < 0 ? 0 : FNodeHolderList[Parent].FNodeID;
  Holder.FParent = Parent;
  Holder.FRow = static_cast<int>(Siblings.size());
  Siblings.push_back(Index);
  if (Counter >= 0)
    ++Counter;
  if (ChildCount > 0)
    ChildList(Index).reserve(ChildCount);
  return Index;
}

std::vector<int>& THierarchyTree::ChildList(int Node)
{
  TNodeHolder& Holder = FNodeHolderList[Node];
  if (Holder.FChildren == nullptr)
    Holder.FChildren = &FChildLists.emplace_back();
  return *Holder.FChildren;
}

void THierarchyTree::AddCodeNumbers(int Parent, const TStringList& CodeNumbers)
{
  for (const std::string& CodeNumber : CodeNumbers)
    AddTreeNode(Parent, CodeNumber, std::monostate());
}

void THierarchyTree::AddPartsPrograms(int ProductNode, const TCompleteProduct& Product)
{
  if (Product.CompletePrg().HasParts())
    AddCodeNumbers(ProductNode, Product.CompletePrg().Parts().Items(0).CodeNums());
  for (const TShownProgram& Shown : ShownPartsPrograms(Product)) {
    const std::string& Caption =
      KeepCaption(Shown.Counter < 0 ? "Parts program" : "Parts program " + std::to_string(Shown.Counter));
    const TPartList& Parts = Shown.Program->Parts();
    const int ProgramNode = AddTreeNode(ProductNode, Caption, Shown.Program, Parts.Count());
    for (int I = 0; I < Parts.Count(); ++I) {
      const TPart& Part = Parts.Items(I);
      const int PartNode = AddTreeNode(ProgramNode, Part.Name(), &Part, Part.CodeNums().Count());
      AddCodeNumbers(PartNode, Part.CodeNums());
    }
  }
}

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
        const std::string& Caption = KeepCaption(ShortFamilyText(Product.DisplayProductID()));
        if (!FShowPartsProgram || (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts())) {
          const int ProductNode = AddTreeNode(FamilyNode, Caption, &Product, Product.AllCodeNumbers().Count());
          AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
        } else
          AddPartsPrograms(AddTreeNode(FamilyNode, Caption, &Product), Product);
      }
    }
  }
}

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
          AddTreeNode(FamilyNode, KeepCaption(Product.DisplayProductID()), &Product, Product.AllCodeNumbers().Count());
        AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
      }
    }
  }
}

const std::string& THierarchyTree::ShortCaption(const std::string& Name)
{
  std::string Short = ShortFamilyText(Name);
  return Short == Name ? Name : KeepCaption(std::move(Short));
}

// ---- free functions -------------------------------------------------------------------------------

std::string ShortFamilyText(const std::string& Text) { return StringReplace(Text, "JOQ + QOZ", "JOQ"); }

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

TNodeIdentity NodeIdentity(const TNodeHolder& Node, TStringList& LongIDs)
{
  struct TVisitor
  {
    TStringList& LongIDs;
    const TNodeHolder& Node;

    TNodeIdentity operator()(std::monostate) const { return {"Product", Node.Caption(), Node.Caption()}; }
    TNodeIdentity operator()(const TFunctionGroup* Group) const
    {
      return {"Function group", MakeFunctionGroupID(Group->GroupID(), LongIDs), Group->GroupName()};
    }
    TNodeIdentity operator()(const TFunction* Function) const
    {
      return {"Function", MakeFunctionID(Function->GetID(), LongIDs), Function->FunctionName()};
    }
    TNodeIdentity operator()(const TFamily* Family) const
    {
      return {"Family", NoteLongID(Family->FamilyID(), LongIDs), Family->FamilyName()};
    }
    TNodeIdentity operator()(const TCompleteProduct* Product) const
    {
      return {"CompleteProduct", NoteLongID(Product->CompleteProductID(), LongIDs), Product->DisplayProductID()};
    }
    TNodeIdentity operator()(const TPartsProgram* Program) const
    {
      return {"PartsProgram", MakePartsProgramID(Program->UniqueID(), LongIDs), Program->ProgramName()};
    }
    TNodeIdentity operator()(const TPart* Part) const
    {
      return {"Part", MakePartID(Part->UniqueID(), LongIDs), Part->Name()};
    }
  };
  return std::visit(TVisitor{LongIDs, Node}, Node.Data());
}

TStringList NodeInfoLines(const TNodeHolder& Node, TStringList& LongIDs)
{
  const TNodeIdentity Identity = NodeIdentity(Node, LongIDs);
  TStringList Lines;
  Lines.Add("Node_type = " + Identity.NodeType);
  Lines.Add("  Node_ID = " + Identity.ID);
  Lines.Add("  Name = " + Identity.Name);
  if (const auto* Function = std::get_if<const TFunction*>(&Node.Data()))
    Lines.Add("  Function_category = " + (*Function)->SelType());
  if (const auto* Product = std::get_if<const TCompleteProduct*>(&Node.Data()))
    Lines.Add("  Family_ID = " + NoteLongID((*Product)->Family().FamilyID(), LongIDs));
  return Lines;
}

}  // namespace trellisor
