/*
 * Flattens a function hierarchy into one list of nodes linked by index, and derives type, ID and
 * name from a node for display and export. BuildTree clears the list and walks the groups; each
 * node goes through AddTreeNode, a parent before its children, because a child reads its parent's
 * entry. Nodes keep pointers to the hierarchy's objects, not copies, so the hierarchy must stay
 * alive and in place while node data is read. NodeIdentity resolves those pointers by their type.
 */
#include "hierarchy/HierarchyTree.h"

#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/IdentifierRules.h"

#include "platform/TextCase.h"

#include <utility>

// ---- THierarchyTree -------------------------------------------------------------------------------

void THierarchyTree::Clear()
{
  FNodeHolderList.clear();
  FRoots.clear();
  // Numbering starts at 1 because 0 is the parent ID of a root.
  FNodeCount = 1;
  FCNNodeCount = -1;
}

void THierarchyTree::BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches)
{
  Clear();
  // Must be set before the AC group is added, which reads it.
  FShowPartsProgram = Switches.ShowPartsProgram;
  AddACGroupToTree(Hierarchy.ACFunctions());
  if (Switches.IncludeCC)
    AddGroupToTree(Hierarchy.CCFunctions());
  AddGroupToTree(Hierarchy.ELFunctions());
  AddGroupToTree(Hierarchy.SSFunctions());
}

// Parent is an index into the list, or negative for a root; the IDs are separate numbers. With one
// group, function, family and product added in turn, these get IDs 1 to 4, and every code number
// below the product gets ID -1 with parent ID 4.
int THierarchyTree::AddTreeNode(int Parent, std::string Caption, TNodeData Data, TNodeType NodeType)
{
  int& Counter = NodeType == ntProduct ? FCNNodeCount : FNodeCount;
  TNodeHolder Holder;
  Holder.FNodeID = Counter;
  Holder.FParentNodeID = Parent < 0 ? 0 : FNodeHolderList[Parent].FNodeID;
  Holder.FData = Data;
  Holder.FNodeType = NodeType;
  Holder.FCaption = std::move(Caption);
  Holder.FParent = Parent;
  // Only the positive counter advances. The one for ntProduct stays at -1, so all code-number
  // nodes share that ID.
  if (Counter >= 0)
    ++Counter;

  // The new node's index is the list size before it is appended.
  const int Index = Count();
  // This reference may point into an element of FNodeHolderList, so it must be used before the
  // push_back below, which can reallocate the list and leave it dangling.
  std::vector<int>& Siblings = Parent < 0 ? FRoots : FNodeHolderList[Parent].FChildren;
  Holder.FRow = static_cast<int>(Siblings.size());
  Siblings.push_back(Index);
  FNodeHolderList.push_back(std::move(Holder));
  return Index;
}

void THierarchyTree::AddCodeNumbers(int Parent, const TStringList& CodeNumbers)
{
  for (const std::string& CodeNumber : CodeNumbers)
    AddTreeNode(Parent, CodeNumber, std::monostate(), ntProduct);
}

void THierarchyTree::AddPartsPrograms(int ProductNode, const TCompleteProduct& Product)
{
  // The code numbers of the first part of the complete program stand directly under the product,
  // ahead of the program nodes.
  if (Product.CompletePrg().HasParts())
    AddCodeNumbers(ProductNode, Product.CompletePrg().Parts().Items(0).CodeNums());
  for (const TShownProgram& Shown : ShownPartsPrograms(Product)) {
    const std::string Caption = Shown.Counter < 0 ? "Parts program" : "Parts program " + std::to_string(Shown.Counter);
    const int ProgramNode = AddTreeNode(ProductNode, Caption, Shown.Program, ntPartsProgram);
    const TPartList& Parts = Shown.Program->Parts();
    for (int I = 0; I < Parts.Count(); ++I) {
      const TPart& Part = Parts.Items(I);
      const int PartNode = AddTreeNode(ProgramNode, Part.Name(), &Part, ntPart);
      AddCodeNumbers(PartNode, Part.CodeNums());
    }
  }
}

void THierarchyTree::AddACGroupToTree(const TFunctionGroup& Group)
{
  const int GroupNode = AddTreeNode(-1, Group.GroupName(), &Group, ntFunctionGroup);
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    const TFamilyList& Families = Function.Families();
    // A function without families gets no node here, whereas AddGroupToTree keeps it as an empty
    // node.
    if (Families.Count() == 0)
      continue;
    const int FunctionNode = AddTreeNode(GroupNode, Function.FunctionName(), &Function, ntFunction);
    for (int A = 0; A < Families.Count(); ++A) {
      const TFamily& Family = Families.Items(A);
      const int FamilyNode = AddTreeNode(FunctionNode, ShortFamilyText(Family.FamilyName()), &Family, ntFamily);
      const TCompleteProductList& Products = Family.CompleteProducts();
      for (int P = 0; P < Products.Count(); ++P) {
        const TCompleteProduct& Product = Products.Items(P);
        const int ProductNode =
            AddTreeNode(FamilyNode, ShortFamilyText(Product.DisplayProductID()), &Product, ntCompleteProduct);
        // Programs are shown only when the switch is on and at least one of the number and
        // specific programs has parts. Otherwise all code numbers of the product are listed flat
        // beneath it.
        if (!FShowPartsProgram || (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts()))
          AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
        else
          AddPartsPrograms(ProductNode, Product);
      }
    }
  }
}

// Differs from the AC walk: functions without families are kept, family and product texts are not
// shortened, and parts programs are not shown whatever the switch says.
void THierarchyTree::AddGroupToTree(const TFunctionGroup& Group)
{
  const int GroupNode = AddTreeNode(-1, Group.GroupName(), &Group, ntFunctionGroup);
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    const int FunctionNode = AddTreeNode(GroupNode, Function.FunctionName(), &Function, ntFunction);
    const TFamilyList& Families = Function.Families();
    for (int A = 0; A < Families.Count(); ++A) {
      const TFamily& Family = Families.Items(A);
      const int FamilyNode = AddTreeNode(FunctionNode, Family.FamilyName(), &Family, ntFamily);
      const TCompleteProductList& Products = Family.CompleteProducts();
      for (int P = 0; P < Products.Count(); ++P) {
        const TCompleteProduct& Product = Products.Items(P);
        const int ProductNode = AddTreeNode(FamilyNode, Product.DisplayProductID(), &Product, ntCompleteProduct);
        AddCodeNumbers(ProductNode, Product.AllCodeNumbers());
      }
    }
  }
}

// ---- free functions -------------------------------------------------------------------------------

std::string ShortFamilyText(const std::string& Text)
{
  return StringReplace(Text, "JOQ + QOZ", "JOQ");
}

std::vector<TShownProgram> ShownPartsPrograms(const TCompleteProduct& Product)
{
  const bool Both = Product.NumberPrg().HasParts() && Product.SpecificPrg().HasParts();
  // With both programs present they get 1 and 2. A single one gets -1, which AddPartsPrograms
  // shows as "Parts program" without a number; the increment to 0 is then never used.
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

// May append to LongIDs, once per call, so asking twice for the same node with a long ID records
// it twice.
TNodeIdentity NodeIdentity(const TNodeHolder& Node, TStringList& LongIDs)
{
  struct TVisitor
  {
    TStringList& LongIDs;
    const TNodeHolder& Node;

    // A code number has no object behind it, so its caption serves as both ID and name, with no
    // prefix, normalizing or length check.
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
      return {"Family", MakeFamilyID(Family->FamilyName(), LongIDs), Family->FamilyName()};
    }
    TNodeIdentity operator()(const TCompleteProduct* Product) const
    {
      return {"CompleteProduct", MakeCompleteProductID(Product->GetID(), LongIDs), Product->DisplayProductID()};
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
  // std::visit needs a call operator for every alternative of the node data, so adding an
  // alternative without one does not compile.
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
  // This builds a second identifier, so one call can add both a product ID and a family ID to
  // LongIDs.
  if (const auto* Product = std::get_if<const TCompleteProduct*>(&Node.Data()))
    Lines.Add("  Family_ID = " + MakeFamilyID((*Product)->Family().FamilyName(), LongIDs));
  return Lines;
}
