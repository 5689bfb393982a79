// The thousand drawing calls that stand for a busy screen: bars, rectangles,
// lines and text, in windows within windows that clip them, the same
// thousand every time: the workload of workload_bench.cpp, drawn as calls
// for the plain timer that also runs in the browser's engine.
#pragma once

// Draws them once; graphics mode must be on.
void drawMixedPrimitives();
