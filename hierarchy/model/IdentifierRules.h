#pragma once
// How display texts become the identifiers the product-information system keys its records by. The
// rules must give the same identifier from run to run, so they are pure text functions; the only
// state is the list of over-long identifiers the caller passes in.
//
// Texts are UTF-8; characters are counted as Windows-1252 characters (one per accented letter).

#include "platform/StringList.h"

#include <string>
#include <string_view>

namespace trellisor {

// Identifiers longer than this are recorded in the long-ID list.
inline constexpr int MaxIDLength = 40;
// Only this many characters of a text make its identifier body.
inline constexpr int MaxIDTextLength = 256;

// The identifier body of Text: word characters (0-9, A-Z, _, a-z) in camel case, with twelve long
// words abbreviated. May be empty.
std::string NormalizeIDText(const std::string& Text);
// NormalizeIDText of Text, appended to Out.
void AppendNormalizedIDText(std::string& Out, std::string_view Text);
// "X.Parts program 1" gives "X_1", "X.Parts program 2" gives "X_2", "X.Parts program" gives "X".
std::string StripPartsProgramSuffix(const std::string& Text);
// The same into Out, with Scratch for the steps between.
void StripPartsProgramSuffix(std::string_view Text, std::string& Out, std::string& Scratch);

// ID itself, appended to LongIDs when it has more than MaxIDLength characters: for an identifier
// made once and kept, every time it is used, as the functions below note the ones they make.
std::string_view NoteLongID(std::string_view ID, TStringList& LongIDs);

// Prefix + NormalizeIDText(Text) for a family and a complete product, appended to Out; the hierarchy
// makes these once and keeps them (see NoteLongID).
void AppendFamilyID(std::string& Out, std::string_view Text);
void AppendCompleteProductID(std::string& Out, std::string_view Text);

// The other identifiers, Prefix + NormalizeIDText(Text), made into buffers of the maker's own, kept
// from one identifier to the next: a walk that makes one per node allocates nothing per node. A
// result holds until the next call. Each identifier of more than MaxIDLength characters is appended
// to LongIDs every time it is made.
class TIDMaker
{
public:
  std::string_view FunctionGroupID(std::string_view Text, TStringList& LongIDs);
  std::string_view FunctionID(std::string_view Text, TStringList& LongIDs);
  // Strips the parts-program suffix first.
  std::string_view PartsProgramID(std::string_view Text, TStringList& LongIDs);
  std::string_view PartID(std::string_view Text, TStringList& LongIDs);

private:
  std::string_view Make(std::string_view Prefix, std::string_view Text, TStringList& LongIDs);

  std::string FID;
  std::string FStripped;
  std::string FScratch;
};

}  // namespace trellisor
