#pragma once
// The refrigerants a product must not be used with, per product and family, as the catalogue reads
// them; each component receives its own list when it is added to the catalogue.

#include "platform/StringList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TACComponent;

class TRefrigerantException
{
public:
  TRefrigerantException();

  std::string ProductID;
  std::string ProductFamily;
  // The designations not allowed: sorted, letter case ignored, each once; ";"-delimited.
  TStringList Exceptions;
};

class TRefrigerantExceptionList
{
public:
  // Appends an entry with the ";"-separated designations of ARNumberList, each trimmed of blanks;
  // answers its position. A product may have several entries; the first one counts.
  int AddValue(const std::string& AProductID, const std::string& AProductFamily, const std::string& ARNumberList);
  // Gives the component the designations of the first entry of its product ID and family (letter
  // case ignored), replacing its own; a component without entry keeps what it has.
  void CopyExceptionsToComponent(TACComponent& AComponent) const;
  // False exactly when the first entry of the product lists ARNumber (letter case ignored); a
  // product without entry allows every refrigerant.
  bool RefrigerantAllowed(const std::string& AProductID, const std::string& AProductFamily,
                          const std::string& ARNumber) const;

  int Count() const { return static_cast<int>(FItems.size()); }
  const TRefrigerantException& operator[](int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  void Clear()
  {
    FItems.clear();
    FFirstEntries.clear();
    FSeen.fill(0);
  }

private:
  // Product ID and family, compared without regard to letter case.
  using TKey = std::pair<std::string_view, std::string_view>;
  struct TKeyHash
  {
    std::size_t operator()(const TKey& AKey) const;
  };
  struct TKeyEqual
  {
    bool operator()(const TKey& A, const TKey& B) const;
  };

  // The first entry of the product, null when there is none.
  const TRefrigerantException* Find(const std::string& AProductID, const std::string& AProductFamily) const;

  std::vector<std::unique_ptr<TRefrigerantException>> FItems;
  // The first entry of each product, so that a component added to the catalogue finds its entry
  // without a search through all of them. The keys view the entries' own ID and family, which no
  // one changes once the entry is listed.
  std::unordered_map<TKey, const TRefrigerantException*, TKeyHash, TKeyEqual> FFirstEntries;
  // One bit per hash of the entries' keys (TKeyHash, folded to SeenBits bits): most products have
  // no entry, and the bits, a few kilobytes that stay in cache, tell so without the table.
  static constexpr std::size_t SeenBits = 1 << 16;
  std::array<std::uint64_t, SeenBits / 64> FSeen{};
};

}  // namespace trellisor
