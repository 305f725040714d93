#pragma once
// A plain list of 32-bit integers in insertion order: access levels, regions, connection codes and
// connection family IDs.

#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TIntegerList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  int Items(int Index) const
  {
    if (Index < 0 || Index >= Count())
      throw std::out_of_range("Integer list index out of range: " + std::to_string(Index));
    return FItems[static_cast<std::size_t>(Index)];
  }
  int Add(int Value)
  {
    FItems.push_back(Value);
    return Count() - 1;
  }
  void Clear() { FItems.clear(); }
  // Index of the first entry equal to Value, -1 when none.
  int IndexOf(int Value) const
  {
    for (std::size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] == Value)
        return static_cast<int>(i);
    return -1;
  }
  bool Contains(int Value) const { return IndexOf(Value) >= 0; }
  // The numbers in decimal joined by ";", the stored form of code and ID lists.
  std::string DelimitedText() const
  {
    std::string result;
    for (const int value : FItems)
      result += (result.empty() ? "" : ";") + std::to_string(value);
    return result;
  }
  std::vector<int>::const_iterator begin() const { return FItems.begin(); }
  std::vector<int>::const_iterator end() const { return FItems.end(); }
  bool operator==(const TIntegerList& Other) const = default;

private:
  std::vector<int> FItems;
};

}  // namespace trellisor
