/*
 * Answers the heading under which products of a function code are listed. CompFuncToHeaderText
 * looks in a table of headings first, then falls back to the function-code name, and gives an
 * empty text for a code without a heading. Texts marked for translation pass through
 * TranslateText, which calls the function held in CurrentTranslator; the others are returned as
 * they stand. SetTranslator exchanges that function for the whole process, with gettext as the
 * initial one.
 */
#include "productdb/catalogue/HeaderTexts.h"

#include <libintl.h>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace trellisor {

namespace {

// One heading for one code. The rows need no order, but a second row for a code would never be
// found, as the search stops at the first.
struct THeaderRow
{
  int Code;
  // Also the message identifier when Translated is set, so changing the spelling loses its
  // translation until the message catalogue follows. It views a string literal, which outlives any
  // use.
  std::string_view Text;
  // When false the translator is not called, so the text is the same in every language.
  bool Translated;
};

// Headings that differ from the function-code name. The unusual spellings ("4WayValve",
// "WaterValveTempCtrl") are what the product-information system has always received.
constexpr THeaderRow HeaderRows[] = {
  {100, "Solenoid valves", true},
  {200, "Check valves", true},
  {300, "Control and regulating valves", true},
  {400, "Expansion valves", true},
  {401, "Manual expansion valves", true},
  {402, "Thermostatic expansion valves", true},
  {405, "Float expansion valves", true},
  {500, "VOQ valve station", true},
  {506, "VOQ fixed cover", false},
  {600, "Hot-gas bypass valves", false},
  {601, "HotgasBypassAdjustable", false},
  {602, "HotgasBypassPreAdjusted", false},
  {700, "4WayValve", false},
  {800, "InjectionValve", false},
  {1000, "Stop and shut off valves", true},
  {1100, "Sight glasses", true},
  {1200, "Filter driers", true},
  {1300, "Burnout filters", true},
  {1400, "Filters and strainers", true},
  {1500, "Transcritical valves", false},
  {1501, "High pressure valves", true},
  {1502, "Gas bypass valves", true},
  {2000, "Steel connectors", true},
  {2001, "DIN-EN Butt weld", true},
  {2002, "ANSI Butt weld", true},
  {2003, "ANSI Socket weld", true},
  {2030, "BSPP steel inside", true},
  {2031, "BSPP steel outside", true},
  {2032, "BSPT steel inside", true},
  {2033, "BSPT steel outside", true},
  {2050, "Steel Metric coarse internal", false},
  {2051, "Steel Metric coarse external", false},
  {2052, "Steel Metric fine internal", false},
  {2053, "Steel Metric fine external", false},
  {2060, "Steel flange", true},
  {2100, "Steel pipes", true},
  {2200, "Steel fittings", true},
  {2201, "Steel bends, DIN-EN", true},
  {2202, "Steel bends, ANSI", true},
  {2203, "Steel reducers, DIN-EN", true},
  {2204, "Steel reducers, ANSI", true},
  {2298, "Steel expanders, DIN-EN", true},
  {2299, "Steel expanders, ANSI", true},
  {2500, "Stainless steel connectors", true},
  {2501, "DIN-EN SS butt weld", true},
  {2502, "ANSI SS butt weld", true},
  {2503, "ANSI SS socket weld", true},
  {2600, "Stainless steel pipes", true},
  {2700, "Stainless steel fittings", true},
  {2701, "Stainless steel bends, DIN-EN", false},
  {2702, "Stainless steel bends, ANSI", false},
  {2703, "Stainless steel reducers, DIN-EN", false},
  {2704, "Stainless steel reducers, ANSI", false},
  {2748, "Stainless steel expanders, DIN-EN", false},
  {2749, "Stainless steel expanders, ANSI", false},
  {3000, "Copper connectors", true},
  {3001, "DIN-EN soldering ODF", true},
  {3002, "ANSI soldering ODF", true},
  {3003, "DIN-EN soldering ODM", true},
  {3004, "ANSI soldering ODM", true},
  {3100, "Copper pipes", true},
  {3200, "Copper fittings", true},
  {3201, "Copper bends, DIN-EN", false},
  {3202, "Copper bends, ANSI", false},
  {3203, "Copper reducers, DIN-EN", false},
  {3204, "Copper reducers, ANSI", false},
  {3248, "Copper expanders, DIN-EN", false},
  {3249, "Copper expanders, ANSI", false},
  {4000, "Internal heat exchangers", true},
  {4200, "Misc components", true},
  {4300, "Multi ejectors", true},
  {4301, "High pressure multi ejectors", false},
  {4302, "Low pressure multi ejectors", false},
  {4303, "Liquid multi ejectors", false},
  {5000, "Safety relief valves", true},
  {6000, "Water valves", true},
  {6001, "WaterValveTempCtrl", false},
  {6002, "WaterValvePresCtrlDirect", false},
  {6003, "WaterValvePresCtrlServo", false},
  {6402, "Gas detector, industrial", false},
  {6403, "Gas detector, food retail", false},
};

// Codes whose heading is the function-code name, shown in the user's language.
constexpr int TranslatedNameCodes[] = {900,  1600, 1601, 1602, 1603, 2004, 2005, 2006, 2007, 2020, 2021, 2022,
                                       2023, 2024, 2025, 2040, 2041, 3010, 3011, 3012, 3020, 3021, 3022, 3023,
                                       3024, 3025, 3030, 3031, 3032, 3033, 3040, 3041, 3060, 3901, 4100, 4203};

// Codes of the name table that have no heading.
constexpr int CodesWithoutHeader[] = {5200, 6125};

// The built-in translator, looking up the "trellisor" text domain in the current locale.
std::string CatalogueTranslation(std::string_view MsgId)
{
  // An empty message identifier would answer the catalogue's header entry.
  if (MsgId.empty())
    return std::string();
  // A string_view need not end in a zero byte, which dgettext requires, hence the copy.
  const std::string Id(MsgId);
  // Without a translation dgettext returns the pointer it was given, which points into Id. The
  // conversion to std::string copies the text before Id is destroyed.
  return dgettext("trellisor", Id.c_str());
}

// Atomic so that one thread may exchange the translator while others translate. It never holds
// null, which lets TranslateText call it unchecked.
std::atomic<TTranslator> CurrentTranslator{&CatalogueTranslation};

template <class Range>
bool Contains(const Range& Codes, int Code)
{
  return std::find(std::begin(Codes), std::end(Codes), Code) != std::end(Codes);
}

}  // namespace

// The pointer is loaded once, so a call already under way finishes with the old function when
// SetTranslator exchanges it. A replaced translator must therefore remain callable until such
// calls end.
std::string TranslateText(std::string_view MsgId) { return CurrentTranslator.load()(MsgId); }

TTranslator SetTranslator(TTranslator ATranslator)
{
  // Returns the translator that was in force, so a caller can put it back later. Null brings back
  // the built-in one, which is also what the first exchange returns.
  return CurrentTranslator.exchange(ATranslator != nullptr ? ATranslator : &CatalogueTranslation);
}

// The order of the lookups matters: a row in HeaderRows wins over the function-code name, and
// unknown codes are rejected before a name is asked for.
std::string CompFuncToHeaderText(TACComponentFunction Code)
{
  const auto Row =
    std::find_if(std::begin(HeaderRows), std::end(HeaderRows), [Code](const THeaderRow& R) { return R.Code == Code; });
  // Code 100 sends "Solenoid valves" through the translator, while 700 answers "4WayValve" in any
  // language.
  if (Row != std::end(HeaderRows))
    return Row->Translated ? TranslateText(Row->Text) : std::string(Row->Text);
  // Code 0 is in the name table although no product carries it.
  if ((Code != 0 && ValidCompFunc(Code) == 0) || Contains(CodesWithoutHeader, Code))
    return std::string();
  // Reached by code 0 and by valid codes that have neither a row nor an entry in
  // CodesWithoutHeader.
  const std::string Name = CompFuncToStr(Code);
  // The name of 900 is translated because the code is in TranslatedNameCodes. A code in none of
  // the lists shows its name unchanged.
  return Contains(TranslatedNameCodes, Code) ? TranslateText(Name) : Name;
}

}  // namespace trellisor
