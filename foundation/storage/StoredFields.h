#pragma once
// One description of a class's stored data. A class lists its fields once, in storage order, each with
// its key (appended to the caller's key prefix) and the value a load takes when the key is missing:
//
//   friend class TFieldList;
//   template <class V>
//   static void Fields(V&& Field)
//   {
//     Field("Length", &TPipe::FLength, 0.0);
//     Field("NumFittings", &TFitting::FNumFittings);        // a missing key keeps the value
//     Field(NotStored, &TLineComponent::FCompID);          // copied, not stored
//     Field("", &TZJValve::FRegulating);                    // a block with a list of its own
//   }
//
// A default that depends on the object is a function of it, called when the field's key is missing,
// with the fields listed before it already loaded; a default read elsewhere when the load runs is a
// function without arguments:
//
//     Field("Tmid", &TEvaporatorOpCond::FTMean, &TEvaporatorOpCond::Te);
//     Field("Tamb", &TCondenserOpCond::FTamb, [] { return DefaultOpCond().AmbientTemperature(); });
//
// A field held in another form than it is stored in names its two conversions:
//
//     Field("Applications", Converted(&TCompressorModel::FApplications, CompApplicationsToInt,
//                                     IntToCompApplications), 0);
//
// A field whose storage a plain entry cannot say (a setter whose side effects belong to the load, a
// value computed when first asked for, an item stored only in some cases) keeps its place in the list
// as an entry of the class's own three functions, clearly set apart:
//
//     Field("m_dot_min", TCustomField{SaveMassFlow, LoadMassFlow, CopyMassFlow});
//
// with Save(const T&, TDataStorage&, Section, Id), Load(T&, const TDataStorage&, Section, Id) and
// Copy(T&, const T& Source), Id being the caller's prefix with the entry's key appended.
//
// A field that Save and Load take as it is but a copy passes through another form names the way
// there and back:
//
//     Field("Radius", TCopiedThrough{&TBend::FRadius, MetresToMillimetres, MillimetresToMetres}, 0.0);
//
// TFieldList::Save, Load and Assign walk that list, so a new field is one line; AssignOnly copies the
// entries of a named part of the keys (what a copy from the catalogue takes over). A field is named by
// a pointer to member, or by a function of the object answering a reference (an element of an array
// member). Each class lists only its own fields; its base (TStored below) walks the parent's first.
// Whatever a class does beyond the list (a value checked after a load, a text checked before it) it
// writes in the hooks TStored calls.
//
// Stored forms: double, int and bool as themselves, std::string as a string, an enumeration by name
// (EnumStorage.h), a std::array<double, N> as an array (DataStorage::WriteArray), a TStringList as a
// string list, an object with a list of its own (ListedBlock) or with SaveToStorage and
// LoadFromStorage of its own (SelfStored: a curve, a list of parts, a stored class, whose load runs its
// hooks) under the entry's key as its prefix, a sequence as its count and its elements (CountedList).
// A field whose type has an Assign of its own (a string list, a list of elements, a block of results) is
// copied through it.

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace trellisor {

// In place of the key: a field that Assign copies and the storage leaves out.
struct TNotStored
{
};
inline constexpr TNotStored NotStored{};

// A member stored through ToStored and read back through FromStored.
template <class TMember, class TTo, class TFrom>
struct TConverted
{
  TMember Member;
  TTo ToStored;
  TFrom FromStored;
};

template <class TMember, class TTo, class TFrom>
TConverted<TMember, TTo, TFrom> Converted(TMember Member, TTo ToStored, TFrom FromStored)
{
  return {Member, ToStored, FromStored};
}

// A member stored as it is, that Assign copies through Out and back through In; written as
// TCopiedThrough{member, out, in}. Out takes the source's member, or the source object itself when it
// is a function of it (a getter that shows another value than the member holds).
template <class TMember, class TOut, class TIn>
struct TCopiedThrough
{
  TMember Member;
  TOut Out;
  TIn In;
};
// Spelled out for compilers that do not deduce the arguments of an aggregate (clang before 17).
template <class TMember, class TOut, class TIn>
TCopiedThrough(TMember, TOut, TIn) -> TCopiedThrough<TMember, TOut, TIn>;

// Whether a listed field is one of the forms above.
template <class M, template <class, class, class> class TForm>
inline constexpr bool IsFieldForm = false;
template <template <class, class, class> class TForm, class A, class B, class C>
inline constexpr bool IsFieldForm<TForm<A, B, C>, TForm> = true;
template <class M>
inline constexpr bool IsConvertedField = IsFieldForm<M, TConverted>;
template <class M>
inline constexpr bool IsCopiedThroughField = IsFieldForm<M, TCopiedThrough>;

// The copy of an entry whose class is never copied (a TSaved class): a copy that reached it would not compile.
struct TNotCopied
{
};

// An entry stored, loaded and copied by the class's own functions: TCustomField{Save, Load, Copy}, or
// TCustomField{Save, Load} in a class that is only saved and loaded.
template <class TSave, class TLoad, class TCopy = TNotCopied>
struct TCustomField
{
  static constexpr bool IsCustom = true;
  TSave Save;
  TLoad Load;
  TCopy Copy;
};
template <class TSave, class TLoad, class TCopy>
TCustomField(TSave, TLoad, TCopy) -> TCustomField<TSave, TLoad, TCopy>;
template <class TSave, class TLoad>
TCustomField(TSave, TLoad) -> TCustomField<TSave, TLoad, TNotCopied>;

template <class M>
concept CustomEntry = M::IsCustom;

// A type whose fields are listed (a shared block held as one member).
template <class T>
concept ListedFields = requires
{
  T::Fields([](auto&&...) {});
};

// A type that stores itself under a key prefix (a curve, a list of parts or of elements of several
// classes, a stored class whose load runs its hooks).
template <class T>
concept SelfStored = requires(const T& Stored, T& Loaded, TDataStorage& S, const TDataStorage& Source,
                              const std::string& Text)
{
  Stored.SaveToStorage(S, Text, Text);
  Loaded.LoadFromStorage(Source, Text, Text);
};

// A type whose list is walked in place: a plain block of fields with no storage of its own.
template <class T>
concept ListedBlock = ListedFields<T> && !SelfStored<T>;

// What a load does with an element of a counted list whose values are not all stored (a number of
// type double that is not a number counts as not stored).
enum class TMissingElement
{
  EndsTheList,
  IsSkipped
};

// One value of an element of a counted list: its key and the element's member that holds it.
template <class TMember>
struct TElementValue
{
  const char* Key;
  TMember Member;
};
template <class TMember>
TElementValue(const char*, TMember) -> TElementValue<TMember>;

// A sequence (a list of codes, the points of a polygon) stored as its number of elements under the
// entry's key, then element by element, value v of element i under the caller's prefix + v's key +
// i. A load replaces the sequence by the elements it finds:
//
//   Field("DLLPCnt", CountedList(&TPowerCode::FDLLPList, TMissingElement::EndsTheList, "DLLP_"));
//   Field("NEnvPts", CountedList(&TEnvelope::FPoints, TMissingElement::IsSkipped,
//                                TElementValue{"Penv_", &TPoint2D::x}, TElementValue{"Tenv_", &TPoint2D::y}));
//
// An element that is a single value names only its key.
template <class TMember, class... TValues>
struct TCountedList
{
  TMember Member;
  TMissingElement Missing;
  std::tuple<TValues...> Values;
};

template <class TMember, class... TValues>
TCountedList<TMember, TValues...> CountedList(TMember Member, TMissingElement Missing, TValues... Values)
{
  return {Member, Missing, {Values...}};
}

template <class M>
inline constexpr bool IsCountedListField = false;
template <class TMember, class... TValues>
inline constexpr bool IsCountedListField<TCountedList<TMember, TValues...>> = true;

class TFieldList
{
public:
  template <class T>
  static void Save(const T& Obj, TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    T::Fields([&](auto Name, auto Member, auto&&...) {
      if constexpr (IsNotStored<decltype(Name)>)
        return;
      else if constexpr (CustomEntry<decltype(Member)>)
        Member.Save(Obj, AStorage, Section, Key + Name);
      else if constexpr (IsCountedListField<decltype(Member)>)
        SaveCounted(std::invoke(Member.Member, Obj), Member, AStorage, Section, Key, Name);
      else if constexpr (IsConvertedField<decltype(Member)>)
        Write(std::invoke(Member.ToStored, std::invoke(Member.Member, Obj)), AStorage, Section, Key + Name);
      else
        Write(std::invoke(StoredMember(Member), Obj), AStorage, Section, Key + Name);
    });
  }

  template <class T>
  static void Load(T& Obj, const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    T::Fields([&](auto Name, auto Member, auto&&... Default) {
      if constexpr (IsNotStored<decltype(Name)>) {
        return;
      } else if constexpr (CustomEntry<decltype(Member)>) {
        Member.Load(Obj, AStorage, Section, Key + Name);
      } else if constexpr (IsCountedListField<decltype(Member)>) {
        LoadCounted(std::invoke(Member.Member, Obj), Member, AStorage, Section, Key, Name);
      } else if constexpr (IsConvertedField<decltype(Member)>) {
        auto& Field = std::invoke(Member.Member, Obj);
        auto Stored = std::invoke(Member.ToStored, Field);
        if constexpr (sizeof...(Default) == 0)
          Read(Stored, AStorage, Section, Key + Name, Stored);
        else
          Read(Stored, AStorage, Section, Key + Name, DefaultFor(Obj, Default)...);
        Field = std::invoke(Member.FromStored, Stored);
      } else {
        auto& Field = std::invoke(StoredMember(Member), Obj);
        if constexpr (sizeof...(Default) == 0)
          Read(Field, AStorage, Section, Key + Name, Field);
        else
          Read(Field, AStorage, Section, Key + Name, DefaultFor(Obj, Default)...);
      }
    });
  }

  template <class T>
  static void Assign(T& Obj, const T& Source)
  {
    T::Fields([&](auto, auto Member, auto&&...) { CopyEntry(Obj, Source, Member); });
  }

  // Copies, in list order, the entries whose keys are among Keys (a container of key texts).
  template <class T, class TKeys>
  static void AssignOnly(T& Obj, const T& Source, const TKeys& Keys)
  {
    T::Fields([&](auto Name, auto Member, auto&&...) {
      if constexpr (!IsNotStored<decltype(Name)>) {
        for (const std::string_view key : Keys)
          if (key == std::string_view(Name)) {
            CopyEntry(Obj, Source, Member);
            return;
          }
      }
    });
  }

  // A stored class's load and copy (TStored below): the walk, then what the class does after it.
  template <class T>
  static void LoadStored(T& Obj, const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    Load(Obj, AStorage, Section, Key);
    Obj.AfterLoad();
  }
  template <class T>
  static void BeforeLoad(const T& Obj, const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    Obj.BeforeLoad(AStorage, Section, Key);
  }
  // The load of a class without a parent: the check, the walk and what follows it.
  template <class T>
  static void LoadChecked(T& Obj, const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    BeforeLoad(Obj, AStorage, Section, Key);
    LoadStored(Obj, AStorage, Section, Key);
  }
  template <class T>
  static void AssignStored(T& Obj, const T& Source)
  {
    Assign(Obj, Source);
    Obj.AfterAssign(Source);
  }

  // The value a listed default stands for, for Obj as loaded so far.
  template <class T, class D>
  static decltype(auto) DefaultFor(const T& Obj, const D& Default)
  {
    if constexpr (std::is_invocable_v<const D&, const T&>)
      return std::invoke(Default, Obj);
    else if constexpr (std::is_invocable_v<const D&>)
      return std::invoke(Default);
    else
      return (Default);
  }

private:
  template <class K>
  static constexpr bool IsNotStored = std::is_same_v<K, TNotStored>;

  // The member a field is saved and loaded through.
  template <class M>
  static auto StoredMember(M Member)
  {
    if constexpr (IsCopiedThroughField<M>)
      return Member.Member;
    else
      return Member;
  }

  template <class T, class M>
  static void CopyEntry(T& Obj, const T& Source, const M& Member)
  {
    if constexpr (CustomEntry<M>)
      Member.Copy(Obj, Source);
    else if constexpr (IsConvertedField<M> || IsCountedListField<M>)
      CopyField(std::invoke(Member.Member, Obj), std::invoke(Member.Member, Source));
    else if constexpr (IsCopiedThroughField<M>)
      std::invoke(Member.Member, Obj) = std::invoke(Member.In, CopiedOut(Source, Member));
    else
      CopyField(std::invoke(Member, Obj), std::invoke(Member, Source));
  }

  // Out takes the source's member, or the source itself (a value as its getter shows it).
  template <class T, class M>
  static auto CopiedOut(const T& Source, const M& Member)
  {
    if constexpr (std::is_invocable_v<decltype(Member.Out), const T&>)
      return std::invoke(Member.Out, Source);
    else
      return std::invoke(Member.Out, std::invoke(Member.Member, Source));
  }

  // A type with an Assign of its own copies through it (a string list its lines, a list of elements
  // its elements); any other is assigned.
  template <class F>
  static void CopyField(F& Field, const F& Source)
  {
    if constexpr (requires { Field.Assign(Source); })
      Field.Assign(Source);
    else
      Field = Source;
  }

  // The counted list's element values, each with the item key of element Index.
  template <class L, class F>
  static void ForEachElementValue(const L& List, const std::string& Key, const std::string& Index, F&& Value)
  {
    std::apply(
      [&](const auto&... Values) {
        if constexpr (sizeof...(Values) == 1 && (std::is_convertible_v<decltype(Values), const char*> && ...))
          (Value(
             Key + Values + Index, [](auto& Element) -> auto& { return Element; }),
           ...);
        else
          (Value(Key + Values.Key + Index, Values.Member), ...);
      },
      List.Values);
  }

  template <class TSequence, class L>
  static void SaveCounted(const TSequence& Sequence, const L& List, TDataStorage& S, const std::string& Sec,
                          const std::string& Key, const std::string& Name)
  {
    S.WriteInteger(Sec, Key + Name, static_cast<int>(std::distance(Sequence.begin(), Sequence.end())));
    int I = 0;
    for (const auto& Element : Sequence)
      ForEachElementValue(List, Key, std::to_string(I++),
                          [&](const std::string& Id, auto Value) { Write(std::invoke(Value, Element), S, Sec, Id); });
  }

  template <class TSequence, class L>
  static void LoadCounted(TSequence& Sequence, const L& List, const TDataStorage& S, const std::string& Sec,
                          const std::string& Key, const std::string& Name)
  {
    using TElement = std::remove_cvref_t<decltype(*Sequence.begin())>;
    if constexpr (requires { Sequence.Clear(); })
      Sequence.Clear();
    else
      Sequence.clear();
    const int N = S.ReadListCount(Sec, Key + Name);
    for (int I = 0; I < N; ++I) {
      TElement Element{};
      bool Complete = true;
      ForEachElementValue(List, Key, std::to_string(I), [&](const std::string& Id, auto Value) {
        auto& Field = std::invoke(Value, Element);
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(Field)>>) {
          Field = std::numeric_limits<double>::quiet_NaN();
          Read(Field, S, Sec, Id, Field);
          Complete = Complete && !std::isnan(Field);
        } else if (S.ValueExists(Sec, Id)) {
          Read(Field, S, Sec, Id, Field);
        } else {
          Complete = false;
        }
      });
      if (!Complete) {
        if (List.Missing == TMissingElement::EndsTheList)
          break;
        continue;
      }
      if constexpr (requires { Sequence.Add(Element); })
        Sequence.Add(Element);
      else
        Sequence.push_back(Element);
    }
  }

  static void Write(double Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteDouble(Sec, Id, Value);
  }
  static void Write(int Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteInteger(Sec, Id, Value);
  }
  static void Write(bool Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteBool(Sec, Id, Value);
  }
  static void Write(const std::string& Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteString(Sec, Id, Value);
  }
  static void Write(const TStringList& Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteStringList(Sec, Id, Value);
  }
  template <class E>
  requires std::is_enum_v<E>
  static void Write(E Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    SaveEnumToStorage(Value, S, Sec, Id);
  }
  template <std::size_t N>
  static void Write(const std::array<double, N>& Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    S.WriteArray(Sec, Id, Value);
  }
  template <ListedBlock B>
  static void Write(const B& Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    Save(Value, S, Sec, Id);
  }
  template <SelfStored B>
  static void Write(const B& Value, TDataStorage& S, const std::string& Sec, const std::string& Id)
  {
    Value.SaveToStorage(S, Sec, Id);
  }

  static void Read(double& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id, double Default)
  {
    Value = S.ReadDouble(Sec, Id, Default);
  }
  static void Read(int& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id, int Default)
  {
    Value = S.ReadInteger(Sec, Id, Default);
  }
  static void Read(bool& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id, bool Default)
  {
    Value = S.ReadBool(Sec, Id, Default);
  }
  static void Read(std::string& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id,
                   const std::string& Default)
  {
    Value = S.ReadString(Sec, Id, Default);
  }
  // A missing or empty item leaves the list as it is.
  static void Read(TStringList& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id,
                   const TStringList&)
  {
    S.ReadStringList(Sec, Id, Value);
  }
  template <class E>
  requires std::is_enum_v<E>
  static void Read(E& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id,
                   std::type_identity_t<E> Default)
  {
    LoadEnumFromStorage(Value, S, Sec, Id, Default);
  }
  // Every element takes Default when its item is missing.
  template <std::size_t N>
  static void Read(std::array<double, N>& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id,
                   double Default)
  {
    S.ReadArray(Sec, Id, Value, Default);
  }
  template <ListedBlock B>
  static void Read(B& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id, const B&)
  {
    Load(Value, S, Sec, Id);
  }
  template <SelfStored B>
  static void Read(B& Value, const TDataStorage& S, const std::string& Sec, const std::string& Id, const B&)
  {
    Value.LoadFromStorage(S, Sec, Id);
  }
};

// A new object of Source's own class, filled by its Assign: the body of every CreateCopy.
template <class T>
std::unique_ptr<T> CloneOf(const T& Source)
{
  auto Result = std::make_unique<T>();
  Result->Assign(Source);
  return Result;
}

// Save, load, Assign and CreateCopy of a stored class, from its field list:
//
//   class TCheckValve : public TStored<TCheckValve, TBasicValve> { ... };
//
// The class derives from TStored with its own name and its parent's, lists its fields (Fields above)
// and names TFieldList its friend; a class that adds no field lists none. Save and load walk the
// parent's list first, then the class's own; Assign copies the parent's part from any source and the
// class's own fields only from a source of the same class. What a class does beyond the walk it writes
// in AfterLoad() (after the load) and AfterAssign(const T& Source) (after a copy from its own class);
// BeforeLoad(Storage, Section, Key) checks, before anything is loaded, a stored text that can refuse
// the load, so that a refused load leaves the object as it was.
//
// The members are defined once below and made beside each class's list: its source file, after the
// list, says `template class TStored<TCheckValve, TBasicValve>;` and its header declares the same
// `extern`, so no other file needs the list. The root of a family of stored classes derives from
// TStoredRoot<T> instead, which declares the four functions virtual; a class of no family (a value
// held by others) from TStored<T>, whose four are plain functions, from TCopied<T> (Assign and
// CreateCopy only) when another class stores it, or from TSaved<T> (save and load only) when nobody
// copies it.
// What a class without a list or hooks of its own has: an empty list, no hooks.
template <class T>
class TStoredHooks
{
protected:
  template <class V>
  static void Fields(V&&)
  {}
  void BeforeLoad(const TDataStorage&, const std::string&, const std::string&) const {}
  void AfterLoad() {}
  void AfterAssign(const T&) {}

  friend class TFieldList;
  const T& Self() const { return static_cast<const T&>(*this); }
  T& Self() { return static_cast<T&>(*this); }
};

template <class T>
class TStoredRoot : public TStoredHooks<T>
{
public:
  using TStoredRootClass = T;

  virtual ~TStoredRoot() = default;
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  virtual void Assign(const T& ASource);
  // A new object of this object's own class, filled by Assign.
  virtual std::unique_ptr<T> CreateCopy() const;

protected:
  TStoredRoot() = default;
  using TStoredHooks<T>::Self;
};

template <class T, class TParent = void>
class TStored : public TParent, public TStoredHooks<T>
{
public:
  using TRoot = typename TParent::TStoredRootClass;
  using TParent::TParent;

  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const override;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) override;
  void Assign(const TRoot& ASource) override;
  std::unique_ptr<TRoot> CreateCopy() const override;

protected:
  TStored() = default;
  // The class's own, not the parent's.
  using TStoredHooks<T>::Fields;
  using TStoredHooks<T>::BeforeLoad;
  using TStoredHooks<T>::AfterLoad;
  using TStoredHooks<T>::AfterAssign;
  using TStoredHooks<T>::Self;

  friend class TFieldList;
};

// Assign and CreateCopy of a class that others store (or none does): a value of no family.
template <class T>
class TCopied : public TStoredHooks<T>
{
public:
  void Assign(const T& ASource);
  std::unique_ptr<T> CreateCopy() const;

protected:
  using TStoredHooks<T>::Self;
};

template <class T>
class TStored<T, void> : public TCopied<T>
{
public:
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

protected:
  using TStoredHooks<T>::Self;
};

// Save and load only, of a value of no family that nobody copies (one that refers to data it does
// not own).
template <class T>
class TSaved : public TStoredHooks<T>
{
public:
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

protected:
  using TStoredHooks<T>::Self;
};

template <class T>
void TCopied<T>::Assign(const T& ASource)
{
  if (&ASource != &Self())
    TFieldList::AssignStored(Self(), ASource);
}

template <class T>
std::unique_ptr<T> TCopied<T>::CreateCopy() const
{
  return CloneOf(Self());
}

template <class T>
void TStored<T, void>::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFieldList::Save(Self(), AStorage, Section, Key);
}

template <class T>
void TStored<T, void>::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TFieldList::LoadChecked(Self(), AStorage, Section, Key);
}

template <class T>
void TSaved<T>::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFieldList::Save(Self(), AStorage, Section, Key);
}

template <class T>
void TSaved<T>::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TFieldList::LoadChecked(Self(), AStorage, Section, Key);
}

template <class T>
void TStoredRoot<T>::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFieldList::Save(Self(), AStorage, Section, Key);
}

template <class T>
void TStoredRoot<T>::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TFieldList::LoadChecked(Self(), AStorage, Section, Key);
}

template <class T>
void TStoredRoot<T>::Assign(const T& ASource)
{
  if (&ASource != &Self())
    TFieldList::AssignStored(Self(), ASource);
}

template <class T>
std::unique_ptr<T> TStoredRoot<T>::CreateCopy() const
{
  return CloneOf(Self());
}

template <class T, class TParent>
void TStored<T, TParent>::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                        const std::string& Key) const
{
  TParent::SaveToStorage(AStorage, Section, Key);
  TFieldList::Save(Self(), AStorage, Section, Key);
}

template <class T, class TParent>
void TStored<T, TParent>::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                          const std::string& Key)
{
  TFieldList::BeforeLoad(Self(), AStorage, Section, Key);
  TParent::LoadFromStorage(AStorage, Section, Key);
  TFieldList::LoadStored(Self(), AStorage, Section, Key);
}

template <class T, class TParent>
void TStored<T, TParent>::Assign(const TRoot& ASource)
{
  if (&ASource == this)
    return;
  TParent::Assign(ASource);
  if (const auto* source = dynamic_cast<const T*>(&ASource))
    TFieldList::AssignStored(Self(), *source);
}

template <class T, class TParent>
std::unique_ptr<typename TParent::TStoredRootClass> TStored<T, TParent>::CreateCopy() const
{
  return CloneOf(Self());
}

}  // namespace trellisor
