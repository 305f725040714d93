#include "foundation/components/SharedText.h"

namespace trellisor {

namespace {

const std::string& TextOf(const std::string& AText) { return AText; }

// Families, makers, function-code and connection texts of one load: a few thousand slots hold the
// texts that recur while the products of a table arrive.
using TRecentTexts = TRecentlyMade<std::string, 4096, TextOf>;

}  // namespace

TSharedText::TSharedText(std::string_view AText)
{
  if (!AText.empty())
    FText = TRecentTexts::Find(AText, [](std::string_view AMade) { return TShared<std::string>::Make(AMade); });
}

const TSharedText& TSharedTextPool::Of(std::string_view AText)
{
  if (const auto Found = FTexts.find(AText); Found != FTexts.end())
    return Found->second;
  TSharedText Made(AText);
  const std::string_view Key = Made.Str();
  return FTexts.emplace(Key, std::move(Made)).first->second;
}

const std::string& TSharedText::Str() const
{
  static const std::string Empty;
  return FText ? *FText.Get() : Empty;
}

}  // namespace trellisor
