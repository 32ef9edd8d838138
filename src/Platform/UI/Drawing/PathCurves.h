// Curves the path type draws as cubics: quadratic curves, raised to the cubic that traces the same
// curve exactly, and tangent arcs in the manner of PostScript's `arct`: from the current point a
// line towards `corner`, then a circular arc of `radius` tangent to that line and to the line from
// `corner` to `towards`, ending on the second line. Both continue from the path's current point:
// the last point drawn, or the start of the subpath a close ended. On an empty path they start one
// at the origin. An arc whose lines run straight on or straight back, or whose radius is 0, is a
// line to `corner`.
#pragma once

#include "Platform/UI/Drawing/Path.h"

namespace tavlo::ui {

void addQuadCurve(Path& path, Point control, Point end);
void addTangentArc(Path& path, Point corner, Point towards, double radius);

} // namespace tavlo::ui
