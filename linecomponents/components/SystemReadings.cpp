/*
 * Looks up cycle state points by line type in a constant table, after a range check that keeps the
 * index inside it.
 */
#include "linecomponents/components/SystemReadings.h"

#include <iterator>

namespace trellisor {

TLineTypePoints LineTypeCyclePoints(TLineType LineType)
{
  // The enumerator's value is the row index: value 4 gives {7, 8, 9}.
  static constexpr TLineTypePoints Points[] = {
    {2, 4, 3},    {2, 4, 3},    {6, 4, 3},    {6, 4, 3},    {7, 8, 9},    {11, 12, 13}, {16, 8, 9},   {1, 8, 9},
    {2, 4, 3},    {2, 4, 3},    {18, 8, 9},   {3, 5, 4},    {7, 5, 4},    {8, 5, 4},    {8, 5, 4},    {9, 10, 11},
    {11, 10, 11}, {11, 10, 11}, {28, 14, 15}, {12, 10, 11}, {12, 10, 11}, {13, 14, 15}, {17, 14, 15}, {29, 14, 15},
    {12, 10, 11}, {18, 10, 11}, {12, 10, 11}, {19, 20, 21}, {22, 20, 21}, {24, 20, 21}, {25, 14, 15}, {26, 14, 15},
    {30, 4, 3},   {30, 4, 3},   {31, 33, 32}, {31, 33, 32}, {39, 37, 35}, {39, 37, 35}, {40, 38, 36}, {1, 8, 9}};
  // Catches a missing or extra row, but not rows in the wrong order.
  static_assert(std::size(Points) == ltEconomizerLine + 1);
  if (LineType < ltNone || LineType > ltEconomizerLine)
    return {2, 4, 3};
  return Points[LineType];
}

}  // namespace trellisor
