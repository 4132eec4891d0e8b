/*
 * Computes the Y-2 factor, falling back to 1 when it is undefined.
 */
#include "graph/Y2Ratio.h"

namespace graph {

double y2Ratio(double largestY1, double largestY2, bool y1Chosen) {
    if (!y1Chosen || largestY1 == 0 || largestY2 == 0)
        return 1;
    return largestY1 / largestY2;
}

} // namespace graph
