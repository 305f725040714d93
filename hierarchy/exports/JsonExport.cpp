#include "hierarchy/exports/JsonExport.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/model/IdentifierRules.h"

#include "platform/FileBytes.h"
#include "platform/StringList.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trellisor {

using nlohmann::ordered_json;

namespace {

// Lines end with CR LF in the file; nlohmann's dump ends them with LF alone.
constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t IndentStep = 4;
constexpr std::size_t FlushSize = std::size_t{1} << 16;

// Whether a byte stands for itself inside a JSON string: printable ASCII other than quote and
// backslash.
constexpr std::array<bool, 256> PlainJSONBytes = [] {
  std::array<bool, 256> Plain{};
  for (int Byte = 0x20; Byte < 0x7F; ++Byte)
    Plain[Byte] = Byte != '"' && Byte != '\\';
  return Plain;
}();

// A line break into the container at Depth: the comma after an item before it when Comma, the line
// end and the indentation, in one piece for the levels the export reaches (a deeper document adds
// the rest blank by blank).
void AppendLineBreak(std::string& Out, bool Comma, std::size_t Depth)
{
  static constexpr std::string_view Breaks = ",\r\n                                                                ";
  constexpr std::size_t Lead = 1 + LineEnd.size();
  const std::size_t Indent = Depth * IndentStep;
  const std::size_t Blanks = std::min(Indent, Breaks.size() - Lead);
  const std::size_t From = Comma ? 0 : 1;
  Out.append(Breaks.data() + From, Lead - From + Blanks);
  if (Indent > Blanks)
    Out.append(Indent - Blanks, ' ');
}

void AppendUnicodeEscape(std::string& Out, unsigned CodeUnit)
{
  static constexpr char Hex[] = "0123456789abcdef";
  const char Escape[] = {
    '\\', 'u', Hex[(CodeUnit >> 12) & 15], Hex[(CodeUnit >> 8) & 15], Hex[(CodeUnit >> 4) & 15], Hex[CodeUnit & 15]};
  Out.append(Escape, sizeof Escape);
}

// Text as the inside of a JSON string the way nlohmann's dump escapes it with ensure_ascii and the
// replace handler: the short escapes for quote, backslash, BS, TAB, LF, FF and CR; "\u" with four
// lower-case hex digits for other control characters, DEL and everything outside ASCII (a surrogate
// pair above U+FFFF); one U+FFFD for each maximal piece of text that is not well-formed UTF-8 (a
// byte that cannot start a character, or the start of a character cut short, after which the byte
// that cut it is read again).
void AppendEscaped(std::string& Out, std::string_view Text)
{
  constexpr unsigned Replacement = 0xFFFD;
  std::size_t I = 0;
  while (I < Text.size()) {
    // A run of bytes that stand for themselves goes at once.
    std::size_t Plain = I;
    while (Plain < Text.size() && PlainJSONBytes[static_cast<unsigned char>(Text[Plain])])
      ++Plain;
    Out.append(Text.data() + I, Plain - I);
    I = Plain;
    if (I == Text.size())
      break;
    const auto Byte = static_cast<unsigned char>(Text[I]);
    if (Byte == '"' || Byte == '\\') {
      Out += '\\';
      Out += static_cast<char>(Byte);
      ++I;
      continue;
    }
    if (Byte < 0x80) {
      switch (Byte) {
        case '\b': Out += "\\b"; break;
        case '\t': Out += "\\t"; break;
        case '\n': Out += "\\n"; break;
        case '\f': Out += "\\f"; break;
        case '\r': Out += "\\r"; break;
        default: AppendUnicodeEscape(Out, Byte);
      }
      ++I;
      continue;
    }
    // The well-formed sequences of the Unicode standard: the lead byte fixes the length and the
    // range of the second byte; later bytes are 80..BF.
    int Length = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    unsigned CodePoint = 0;
    if (Byte >= 0xC2 && Byte <= 0xDF) {
      Length = 2;
      CodePoint = Byte & 0x1Fu;
    } else if (Byte >= 0xE0 && Byte <= 0xEF) {
      Length = 3;
      CodePoint = Byte & 0x0Fu;
      if (Byte == 0xE0)
        Low = 0xA0;  // no overlong forms
      else if (Byte == 0xED)
        High = 0x9F;  // no surrogates
    } else if (Byte >= 0xF0 && Byte <= 0xF4) {
      Length = 4;
      CodePoint = Byte & 0x07u;
      if (Byte == 0xF0)
        Low = 0x90;  // no overlong forms
      else if (Byte == 0xF4)
        High = 0x8F;  // nothing above U+10FFFF
    }
    if (Length == 0) {
      AppendUnicodeEscape(Out, Replacement);
      ++I;
      continue;
    }
    std::size_t Next = I + 1;
    bool WellFormed = true;
    for (int K = 1; K < Length; ++K, ++Next) {
      if (Next >= Text.size()) {
        WellFormed = false;
        break;
      }
      const auto Continuation = static_cast<unsigned char>(Text[Next]);
      if (Continuation < (K == 1 ? Low : 0x80) || Continuation > (K == 1 ? High : 0xBF)) {
        WellFormed = false;
        break;
      }
      CodePoint = (CodePoint << 6) | (Continuation & 0x3Fu);
    }
    I = Next;
    if (!WellFormed)
      AppendUnicodeEscape(Out, Replacement);
    else if (CodePoint <= 0xFFFF)
      AppendUnicodeEscape(Out, CodePoint);
    else {
      AppendUnicodeEscape(Out, 0xD7C0 + (CodePoint >> 10));
      AppendUnicodeEscape(Out, 0xDC00 + (CodePoint & 0x3FFu));
    }
  }
}

// Builds the document in memory, each piece where the file writer would write it. An open
// container is always the last one added to its parent, so the pointers stay valid while it is open.
class TJSONDocumentWriter : public TJSONWriter
{
public:
  void BeginObject() override
  {
    FOpen.push_back(FOpen.empty() ? &FRoot : &FOpen.back()->emplace_back(ordered_json::object()));
  }
  void EndObject() override { FOpen.pop_back(); }
  void BeginArray(std::string_view Key) override
  {
    ordered_json& Array = (*FOpen.back())[std::string(Key)];
    Array = ordered_json::array();
    FOpen.push_back(&Array);
  }
  void EndArray() override { FOpen.pop_back(); }
  void Member(std::string_view Key, std::string_view Value) override
  {
    (*FOpen.back())[std::string(Key)] = std::string(Value);
  }

  ordered_json& Root() { return FRoot; }

private:
  ordered_json FRoot = ordered_json::object();
  std::vector<ordered_json*> FOpen;
};

void WriteCodeNumbers(TJSONWriter& Out, const TStringList& CodeNumbers)
{
  Out.BeginArray("Products");
  for (const std::string& CodeNumber : CodeNumbers) {
    Out.BeginObject();
    Out.Member("CodeNumber", CodeNumber);
    Out.EndObject();
  }
  Out.EndArray();
}

}  // namespace

// ---- the file writer ------------------------------------------------------------------------------

TJSONFileWriter::TJSONFileWriter(const std::string& FileName, std::function<void()> Served)
  : FFile(FileName), FServed(std::move(Served))
{
  FBuffer.reserve(FlushSize + 4096);
}

void TJSONFileWriter::NextItem()
{
  if (FFilled.empty())
    return;
  AppendLineBreak(FBuffer, FFilled.back(), FFilled.size());
  FFilled.back() = true;
}

void TJSONFileWriter::Open(char Bracket)
{
  FBuffer += Bracket;
  FFilled.push_back(false);
}

void TJSONFileWriter::Close(char Bracket)
{
  const bool Filled = FFilled.back();
  FFilled.pop_back();
  if (Filled)
    AppendLineBreak(FBuffer, false, FFilled.size());
  FBuffer += Bracket;
  if (FFilled.empty())
    FBuffer += LineEnd;
  FlushIfFull();
}

void TJSONFileWriter::AppendString(std::string_view Text)
{
  FBuffer += '"';
  AppendEscaped(FBuffer, Text);
  FBuffer += '"';
}

void TJSONFileWriter::FlushIfFull()
{
  if (FBuffer.size() < FlushSize)
    return;
  FFile.Write(FBuffer);
  FBuffer.clear();
  if (FServed)
    FServed();
}

void TJSONFileWriter::BeginObject()
{
  NextItem();
  Open('{');
}

void TJSONFileWriter::EndObject() { Close('}'); }

void TJSONFileWriter::BeginArray(std::string_view Key)
{
  NextItem();
  AppendString(Key);
  FBuffer += ": ";
  Open('[');
}

void TJSONFileWriter::EndArray() { Close(']'); }

void TJSONFileWriter::Member(std::string_view Key, std::string_view Value)
{
  NextItem();
  AppendString(Key);
  FBuffer += ": ";
  AppendString(Value);
  FlushIfFull();
}

void TJSONFileWriter::Commit()
{
  FFile.Write(FBuffer);
  FBuffer.clear();
  FFile.Commit();
}

// ---- the walk ---------------------------------------------------------------------------------------

THierarchyJSON::THierarchyJSON(const TFunctionHierarchy& Hierarchy, TStringList& LongIDs, bool FamilyInTree)
  : FHierarchy(Hierarchy), FLongIDs(LongIDs), FFamilyInTree(FamilyInTree)
{}

void THierarchyJSON::Write(TJSONWriter& Out, bool IncludeCC)
{
  FFamilies.clear();
  Out.BeginObject();
  Out.BeginArray("FunctionGroups");
  Write(Out, FHierarchy.ACFunctions());
  if (IncludeCC)
    Write(Out, FHierarchy.CCFunctions());
  Write(Out, FHierarchy.ELFunctions());
  Write(Out, FHierarchy.SSFunctions());
  Out.EndArray();

  if (!FFamilyInTree) {
    Out.BeginArray("Families");
    // Their identifiers were recorded as the walk met them.
    for (const TFamily* Family : FFamilies) {
      Out.BeginObject();
      Out.Member("ID", Family->FamilyID());
      Out.Member("Name", Family->FamilyName());
      Out.EndObject();
    }
    Out.EndArray();
    FFamilies.clear();
  }
  Out.BeginArray("FunctionCategories");
  for (const auto& [ID, Name] : FHierarchy.Context().CategoryNames()) {
    Out.BeginObject();
    Out.Member("ID", ID);
    Out.Member("Name", Name);
    Out.EndObject();
  }
  Out.EndArray();
  Out.EndObject();
}

ordered_json THierarchyJSON::Document(bool IncludeCC)
{
  TJSONDocumentWriter Out;
  Write(Out, IncludeCC);
  return std::move(Out.Root());
}

void THierarchyJSON::Write(TJSONWriter& Out, const TFunctionGroup& Group)
{
  Out.BeginObject();
  Out.Member("ID", FIDs.FunctionGroupID(Group.GroupID(), FLongIDs));
  Out.Member("Name", Group.GroupName());
  Out.BeginArray("Functions");
  for (int I = 0; I < Group.Count(); ++I)
    if (Group.Items(I).Families().Count() > 0)
      Write(Out, Group.Items(I));
  Out.EndArray();
  Out.EndObject();
}

void THierarchyJSON::Write(TJSONWriter& Out, const TFunction& Function)
{
  Out.BeginObject();
  Out.Member("ID", FIDs.FunctionID(Function.GetID(), FLongIDs));
  Out.Member("Name", Function.FunctionName());
  if (Function.FunctionCodes().Count() > 0)
    Out.Member("FunctionCode", Function.FunctionCodes().FuncToString(0));
  Out.Member("FunctionCategory", Function.SelType());

  const TFamilyList& Families = Function.Families();
  if (FFamilyInTree) {
    Out.BeginArray("Families");
    for (int I = 0; I < Families.Count(); ++I) {
      const TFamily& Family = Families.Items(I);
      Out.BeginObject();
      WriteSimple(Out, Family);
      Out.BeginArray("CompleteProducts");
      for (int P = 0; P < Family.CompleteProducts().Count(); ++P)
        Write(Out, Family.CompleteProducts().Items(P));
      Out.EndArray();
      Out.EndObject();
    }
    Out.EndArray();
  } else {
    Out.BeginArray("CompleteProducts");
    for (int I = 0; I < Families.Count(); ++I) {
      const TFamily& Family = Families.Items(I);
      NoteLongID(Family.FamilyID(), FLongIDs);
      FFamilies.push_back(&Family);
      for (int P = 0; P < Family.CompleteProducts().Count(); ++P)
        Write(Out, Family.CompleteProducts().Items(P));
    }
    Out.EndArray();
  }
  Out.EndObject();
}

void THierarchyJSON::WriteSimple(TJSONWriter& Out, const TFamily& Family)
{
  Out.Member("ID", NoteLongID(Family.FamilyID(), FLongIDs));
  Out.Member("Name", Family.FamilyName());
}

void THierarchyJSON::Write(TJSONWriter& Out, const TCompleteProduct& Product)
{
  Out.BeginObject();
  Out.Member("ID", NoteLongID(Product.CompleteProductID(), FLongIDs));
  Out.Member("Name", Product.DisplayProductID());
  // Not a made identifier: it only points at the family listed beside the tree.
  if (!FFamilyInTree)
    Out.Member("FamilyID", Product.Family().FamilyID());

  if (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts()) {
    WriteCodeNumbers(Out, Product.AllCodeNumbers());
    Out.EndObject();
    return;
  }
  if (Product.CompletePrg().HasParts())
    WriteCodeNumbers(Out, Product.CompletePrg().Parts().Items(0).CodeNums());
  Out.BeginArray("PartsPrograms");
  for (const TShownProgram& Shown : ShownPartsPrograms(Product)) {
    const TPartsProgram& Program = *Shown.Program;
    Out.BeginObject();
    Out.Member("ID", FIDs.PartsProgramID(Program.UniqueID(), FLongIDs));
    if (Shown.Counter < 0)
      Out.Member("Name", Program.UniqueID());
    else {
      FName.assign(Program.UniqueID());
      FName += ' ';
      FName += std::to_string(Shown.Counter);
      Out.Member("Name", FName);
    }
    Out.BeginArray("Parts");
    for (int I = 0; I < Program.Parts().Count(); ++I)
      Write(Out, Program.Parts().Items(I));
    Out.EndArray();
    Out.EndObject();
  }
  Out.EndArray();
  Out.EndObject();
}

void THierarchyJSON::Write(TJSONWriter& Out, const TPart& Part)
{
  Out.BeginObject();
  Out.Member("ID", FIDs.PartID(Part.UniqueID(), FLongIDs));
  Out.Member("Name", Part.UniqueID());
  WriteCodeNumbers(Out, Part.CodeNums());
  Out.EndObject();
}

// ---- the document in memory ---------------------------------------------------------------------------

std::string FormatHierarchyDocument(const ordered_json& Document)
{
  // Escaping everything outside ASCII keeps each character through the Windows-1252 file; text that
  // is not valid UTF-8 is written as U+FFFD rather than failing the export.
  std::string Text = Document.dump(4, ' ', true, ordered_json::error_handler_t::replace);
  // CR before every LF and a final CR LF, expanded in place from the back.
  const std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
  std::size_t From = Text.size();
  Text.resize(Text.size() + Breaks + 2);
  std::size_t To = Text.size();
  Text[--To] = '\n';
  Text[--To] = '\r';
  while (From > 0) {
    const char C = Text[--From];
    Text[--To] = C;
    if (C == '\n')
      Text[--To] = '\r';
  }
  return Text;
}

void SaveHierarchy(const TFunctionHierarchy& Hierarchy, const std::string& FileName, bool IncludeCC, bool FamilyInTree)
{
  TJSONFileWriter Out(FileName);
  THierarchyJSON(Hierarchy, Hierarchy.Context().LongIDs(), FamilyInTree).Write(Out, IncludeCC);
  Out.Commit();
}

}  // namespace trellisor
