#pragma once
// A value made when it is first written: the state of a calculation, the messages and selections of a
// product in use, the texts few entries have. A catalogue holds tens of thousands of products, steps
// and polynomial sets that are never calculated or chosen: they hold one pointer each, and read the
// value as a new one (all zero, empty lists) until then.

#include <memory>

namespace trellisor {

template <class T>
class TMadeOnUse
{
public:
  // The value, or a new one's where none was made.
  const T& Get() const { return FValue ? *FValue : None(); }
  // The value to write, made now if need be.
  T& Use()
  {
    if (!FValue)
      FValue = std::make_unique<T>();
    return *FValue;
  }
  bool Made() const { return FValue != nullptr; }
  // Takes the source's value, or a new one's where the source has none: a value handed out before
  // stays where it is.
  void Assign(const TMadeOnUse& Source)
  {
    if (&Source == this)
      return;
    if (Source.FValue)
      CopyValue(Use(), *Source.FValue);
    else if (FValue)
      CopyValue(*FValue, None());
  }

private:
  static const T& None()
  {
    static const T Value{};
    return Value;
  }
  static void CopyValue(T& Target, const T& Source)
  {
    if constexpr (requires { Target.Assign(Source); })
      Target.Assign(Source);
    else
      Target = Source;
  }

  std::unique_ptr<T> FValue;
};

}  // namespace trellisor
