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
//     Field(NotStored, &TLineComponent::FP_sat);           // copied, not stored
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
// member). Each class lists only its own fields; its overrides call the parent's first. Whatever a
// class does beyond the list (a value checked after a load, an old key read as a fallback) stays
// written out in the override, after the walk.
//
// Stored forms: double, int and bool as themselves, std::string as a string, an enumeration by name
// (EnumStorage.h), a std::array<double, N> as an array (DataStorage::WriteArray), a TStringList as a
// string list, an object with a list of its own (ListedFields) or with SaveToStorage and
// LoadFromStorage of its own (SelfStored: a curve, a list of parts) under the entry's key as its prefix.
// A field whose type has an Assign of its own (a string list, a list of elements, a block of results) is
// copied through it.

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace trellisor {

// In place of the key: a field that Assign copies and the storage leaves out.
struct TNotStored {};
inline constexpr TNotStored NotStored{};

// A member stored through ToStored and read back through FromStored.
template <class TMember, class TTo, class TFrom>
struct TConverted {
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
// TCopiedThrough{member, out, in}.
template <class TMember, class TOut, class TIn>
struct TCopiedThrough {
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

// An entry stored, loaded and copied by the class's own functions: TCustomField{Save, Load, Copy}.
template <class TSave, class TLoad, class TCopy>
struct TCustomField
{
  static constexpr bool IsCustom = true;
  TSave Save;
  TLoad Load;
  TCopy Copy;
};
template <class TSave, class TLoad, class TCopy>
TCustomField(TSave, TLoad, TCopy) -> TCustomField<TSave, TLoad, TCopy>;

template <class M>
concept CustomEntry = M::IsCustom;

// A type whose fields are listed (a shared block held as one member).
template <class T>
concept ListedFields = requires { T::Fields([](auto&&...) {}); };

// A type that stores itself under a key prefix (a curve, a list of parts or of elements of several
// classes).
template <class T>
concept SelfStored = !ListedFields<T> && requires(const T& Stored, T& Loaded, TDataStorage& S,
                                                  const TDataStorage& Source, const std::string& Text)
{
  Stored.SaveToStorage(S, Text, Text);
  Loaded.LoadFromStorage(Source, Text, Text);
};

class TFieldList {
public:
  template <class T>
  static void Save(const T& Obj, TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    T::Fields([&](auto Name, auto Member, auto&&...) {
      if constexpr (IsNotStored<decltype(Name)>)
        return;
      else if constexpr (CustomEntry<decltype(Member)>)
        Member.Save(Obj, AStorage, Section, Key + Name);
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
    else if constexpr (IsConvertedField<M>)
      CopyField(std::invoke(Member.Member, Obj), std::invoke(Member.Member, Source));
    else if constexpr (IsCopiedThroughField<M>)
      std::invoke(Member.Member, Obj) = std::invoke(Member.In, std::invoke(Member.Out, std::invoke(Member.Member, Source)));
    else
      CopyField(std::invoke(Member, Obj), std::invoke(Member, Source));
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
  template <ListedFields B>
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
  template <ListedFields B>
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

}  // namespace trellisor
