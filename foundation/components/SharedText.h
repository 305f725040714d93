#pragma once
// Values that many catalogue products hold alike, kept once: a family name, the maker, a function-code
// or connection text, a parsed info code. A catalogue of a hundred thousand products names a few
// hundred families, one maker, a few dozen function-code and info-code texts; each held as its own
// string cost every product over 200 bytes.
//
// TShared<T> is an immutable value shared by its holders through a reference count, 8 bytes a
// holder; a holder changes by taking another value. The count is atomic: the compressor catalogue
// loads on a worker thread, and its products are handed over to the main thread.
//
// TSharedText is such a text. Made from a text, it shares the value made lately on the same thread
// for the same text (TRecentlyMade), so a load that gives a thousand products one family name keeps
// one copy of it, without a table that lives as long as the program or a lock. A loader that meets
// more texts than that remembers keeps its own pool (TSharedTextPool) while it reads.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace trellisor {

template <class T>
class TShared
{
public:
  TShared() = default;
  // A value of its own, held by this holder alone.
  template <class... TArgs>
  static TShared Make(TArgs&&... AArgs)
  {
    TShared Made;
    Made.FBody = new TBody{{1}, T(std::forward<TArgs>(AArgs)...)};
    return Made;
  }
  TShared(const TShared& AOther) noexcept : FBody(AOther.FBody)
  {
    if (FBody != nullptr)
      FBody->Refs.fetch_add(1, std::memory_order_relaxed);
  }
  TShared(TShared&& AOther) noexcept : FBody(std::exchange(AOther.FBody, nullptr)) {}
  TShared& operator=(TShared AOther) noexcept
  {
    std::swap(FBody, AOther.FBody);
    return *this;
  }
  ~TShared()
  {
    if (FBody != nullptr && FBody->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete FBody;
  }

  // Null for a holder without value.
  const T* Get() const { return FBody != nullptr ? &FBody->Value : nullptr; }
  explicit operator bool() const { return FBody != nullptr; }
  // Whether both hold the one value (not only equal ones).
  bool SharesWith(const TShared& AOther) const { return FBody == AOther.FBody; }

private:
  struct TBody
  {
    std::atomic<std::uint32_t> Refs;
    const T Value;
  };
  TBody* FBody = nullptr;
};

// The values made lately on this thread, by the text each was made from: asked for a text again, it
// shares the value made for it. Bounded and without a lock: one slot per hash of the text, a later
// text of the same slot takes the slot over. KeyOf(value) gives back the text a value was made from.
template <class T, std::size_t Slots, auto KeyOf>
class TRecentlyMade
{
  static_assert((Slots & (Slots - 1)) == 0, "the slots are found by masking the hash");

public:
  // The value made for AText, made by AMake(AText) when the slot holds another text.
  template <class TMake>
  static TShared<T> Find(std::string_view AText, TMake&& AMake)
  {
    thread_local std::array<TShared<T>, Slots> Made;
    TShared<T>& Slot = Made[std::hash<std::string_view>()(AText) & (Slots - 1)];
    if (!Slot || std::string_view(KeyOf(*Slot.Get())) != AText)
      Slot = std::invoke(std::forward<TMake>(AMake), AText);
    return Slot;
  }
};

class TSharedText
{
public:
  TSharedText() = default;
  // Shares an equal text made lately on this thread; the empty text holds nothing.
  explicit TSharedText(std::string_view AText);

  const std::string& Str() const;
  bool empty() const { return !FText; }
  bool SharesWith(const TSharedText& AOther) const { return FText.SharesWith(AOther.FText); }
  friend bool operator==(const TSharedText& ALeft, const TSharedText& ARight)
  {
    return ALeft.FText.SharesWith(ARight.FText) || ALeft.Str() == ARight.Str();
  }

private:
  TShared<std::string> FText;
};

// Every text met, kept once, however many: the families of a catalogue load, which its products,
// its usage records and its index share. Lives as long as the load.
class TSharedTextPool
{
public:
  const TSharedText& Of(std::string_view AText);

private:
  // Keyed by a view of the value's own text, which the value keeps: a lookup compares the hash and
  // the text without going through the value.
  std::unordered_map<std::string_view, TSharedText> FTexts;
};

}  // namespace trellisor
