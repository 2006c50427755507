#include "editor/VelocityCurves.h"

namespace VelocityCurves
{
const int kCurves[kBuiltInCurves][kPoints] = {
    { 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, // [VELOCITY] EASY METAL
    { 30, 40, 50, 60, 70, 80, 90, 100, 100, 100 },        // [VELOCITY] LIGHT ROCK
    { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 },          // [VELOCITY] LINEAR
    { 12, 14, 18, 22, 32, 64, 80, 88, 90, 100 },          // [VELOCITY] PROGRESSIVE
    { 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 },            // [VELOCITY] HEAVY
    { 1, 2, 3, 4, 8, 10, 15, 20, 25, 30 },                // [VELOCITY] FULL RANGE
    { 10, 12, 16, 20, 25, 35, 50, 70, 80, 100 },          // [VELOCITY] ACOUSTIC
};
} // namespace VelocityCurves
