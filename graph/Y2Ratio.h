#pragma once

// The factor that brings the second curve onto the first one's scale when
// "Set Ratio" is ticked: the largest absolute Y-2 value, multiplied by it,
// meets the largest absolute Y-1 value. It is 1 when no Y-1 column is chosen
// or either largest value is 0, so a lone Y-2 curve is drawn as it is. The
// result can be infinite (1e300 against 1e-300); the caller reports that.
namespace graph {

double y2Ratio(double largestY1, double largestY2, bool y1Chosen);

} // namespace graph
