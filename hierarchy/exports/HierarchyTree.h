#pragma once
// The hierarchy as the numbered tree the window shows and the tree exports write. The node list is
// built here without any window; the window only presents it (a model over Items, Roots and
// Children) and asks for the info lines of the node the user clicks.
//
// Node IDs count from 1 in the order the nodes are added, which is pre-order. Code-number leaves
// are not numbered: every one of them has the ID -1, and the exports tell them apart by that.

#include "platform/StringList.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trellisor {

class TCompleteProduct;
class TFamily;
class TFunction;
class TFunctionGroup;
class TFunctionHierarchy;
class TIDMaker;
class TPart;
class TPartsProgram;

enum TNodeType
{
  ntFunctionGroup,
  ntFunction,
  ntFamily,
  ntCompleteProduct,
  ntPartsProgram,
  ntPart,
  ntProduct  // a code-number leaf
};

// The model object a node shows; nothing for a code-number leaf. Not owned: the objects live as long
// as the hierarchy, which must outlive the tree (or the tree is rebuilt or cleared first).
using TNodeData = std::variant<std::monostate, const TFunctionGroup*, const TFunction*, const TFamily*,
                               const TCompleteProduct*, const TPartsProgram*, const TPart*>;

// One node of the tree. A catalogue's tree has hundreds of thousands of nodes, so a node holds no
// text of its own: its caption is the name the hierarchy holds (or one the tree keeps for it) and its
// children list lives in the tree, which owns every node.
class TNodeHolder
{
public:
  int NodeID() const { return FNodeID; }
  int ParentNodeID() const { return FParentNodeID; }
  TNodeType NodeType() const { return static_cast<TNodeType>(FType); }
  TNodeData Data() const;
  const std::string& Caption() const { return *FCaption; }
  // Index of the parent in the tree's node list; -1 for a group node.
  int Parent() const { return FParent; }
  // Position among the parent's children (among the group nodes for a group node).
  int Row() const { return static_cast<int>(FRow); }
  // Indices of the children in the node list, in the order they were added.
  const std::vector<int>& Children() const;

private:
  friend class THierarchyTree;

  const std::string* FCaption = nullptr;
  // Null for a node without children. Not owned: a list of the tree's.
  std::vector<int>* FChildren = nullptr;
  // What Data gives: the object, of the class FType names (nothing for a code-number leaf). Kept
  // apart, with the type beside the row, so that a node takes five words.
  const void* FObject = nullptr;
  int FNodeID = 0;
  int FParentNodeID = 0;
  int FParent = -1;
  unsigned FRow : 28 = 0;
  unsigned FType : 4 = ntProduct;
};

// The window's check boxes that shape the tree, read when the tree is built.
struct TTreeSwitches
{
  // "Include CC": show the compressor group.
  bool IncludeCC = false;
  // "Show parts program": show a complete product's programs and parts rather than only its code
  // numbers.
  bool ShowPartsProgram = true;
};

// The nodes refer to the hierarchy's names and code-number lists: the hierarchy must stay unchanged
// while the tree shows it (or the tree is rebuilt or cleared first). A tree is moved, never copied,
// as its nodes point into its own lists.
class THierarchyTree
{
public:
  THierarchyTree() = default;
  THierarchyTree(const THierarchyTree&) = delete;
  THierarchyTree& operator=(const THierarchyTree&) = delete;
  THierarchyTree(THierarchyTree&&) = default;
  THierarchyTree& operator=(THierarchyTree&&) = default;

  // Replaces the whole tree by the hierarchy's current state, numbering from 1 again. Serve, when
  // given, is called after every ServeEvery nodes (a few milliseconds of building), so that a window
  // can be served during a long build.
  void BuildTree(const TFunctionHierarchy& Hierarchy, const TTreeSwitches& Switches,
                 const std::function<void()>& Serve = {}, int ServeEvery = 4096);
  void Clear();

  int Count() const { return static_cast<int>(FNodeHolderList.size()); }
  // Raises std::out_of_range for an index outside the list.
  const TNodeHolder& Items(int Index) const { return FNodeHolderList.at(Index); }
  // Every node in index order, for walks over the whole tree.
  const std::deque<TNodeHolder>& Nodes() const { return FNodeHolderList; }
  // The nodes under node Index are the nodes from Index + 1 up to SubtreeEnd(Index) - 1, in
  // pre-order: the tree is built depth first, each node's children added right after it.
  int SubtreeEnd(int Index) const;
  // The group nodes, in order.
  const std::vector<int>& Roots() const { return FRoots; }
  // The ID the next numbered node would get.
  int NodeCount() const { return FNodeCount; }

private:
  // Caption must outlive the tree: a name of the hierarchy or one of FCaptions. ChildCount, when
  // known, sizes the children list once.
  int AddTreeNode(int Parent, const std::string& Caption, TNodeData Data, std::size_t ChildCount = 0);
  // A caption the hierarchy does not hold, kept by the tree.
  const std::string& KeepCaption(std::string Caption);
  // Name shortened by ShortFamilyText: Name itself when nothing changes, else a kept caption.
  const std::string& ShortCaption(const std::string& Name);
  // "Parts program", or with the counter that tells a complete product's two programs apart.
  const std::string& ProgramCaption(int Counter);
  // The children list of node Node, made on first use.
  std::vector<int>& ChildList(int Node);
  void AddACGroupToTree(const TFunctionGroup& Group);
  void AddGroupToTree(const TFunctionGroup& Group);
  void AddCodeNumbers(int Parent, const TStringList& CodeNumbers);
  void AddPartsPrograms(int ProductNode, const TCompleteProduct& Product);

  // Deques, so that what a node points at stays where it is while the tree grows, and a large tree
  // is never copied into a larger block.
  std::deque<TNodeHolder> FNodeHolderList;
  std::deque<std::vector<int>> FChildLists;
  std::deque<std::string> FCaptions;
  std::vector<int> FRoots;
  int FNodeCount = 1;
  // Never moves, so every code-number leaf gets -1.
  int FCNNodeCount = -1;
  bool FShowPartsProgram = true;
  // Set only while BuildTree runs.
  const std::function<void()>* FServe = nullptr;
  int FServeEvery = 4096;
};

// The valve family captions of the tree name a pilot combination by the main valve only.
std::string ShortFamilyText(const std::string& Text);

// The parts programs shown and exported under a complete product: the number program, then the
// specific program, each when it has parts, with the counter that names them: 1 and 2 when both
// have parts, -1 for a program that stands alone.
struct TShownProgram
{
  const TPartsProgram* Program;
  int Counter;
};
std::vector<TShownProgram> ShownPartsPrograms(const TCompleteProduct& Product);

// What the info memo and the node export say of a node: its type name, its identifier and its name.
// Each identifier of more than 40 characters is appended to LongIDs.
struct TNodeIdentity
{
  std::string NodeType;
  std::string ID;
  std::string Name;
};
TNodeIdentity NodeIdentity(const TNodeHolder& Node, TStringList& LongIDs);

// NodeIdentity without copies, for walks over many nodes: the texts are the hierarchy's, the
// tree's or IDs' own, and an identifier IDs made holds until it makes the next one.
struct TNodeIdentityView
{
  std::string_view NodeType;
  std::string_view ID;
  std::string_view Name;
};
TNodeIdentityView NodeIdentityView(const TNodeHolder& Node, TStringList& LongIDs, TIDMaker& IDs);

// The lines the info memo shows for a node: its identity, then a function's category or a complete
// product's family identifier.
TStringList NodeInfoLines(const TNodeHolder& Node, TStringList& LongIDs);

}  // namespace trellisor
