#pragma once
// How much content one file and one scene may hold, and the ranges of the numbers that place and
// colour things. Each is far above what real content uses (a file of a few hundred kilobytes,
// 18 levels of nesting, a few hundred objects, positions within a few hundred units); they
// stop a broken or hostile file from exhausting the stack, the memory or the float range.

#include <cstddef>

namespace tl::content_limits {

// ---- one file --------------------------------------------------------------------------------
constexpr std::size_t kFileBytes = 16u << 20;
constexpr int kNesting = 128;             // levels of lists and objects in one file
constexpr std::size_t kValues = 1000000;  // values of every kind in one file

// ---- what a scene builds ---------------------------------------------------------------------
constexpr int kObjectDepth = 64;            // objects nested in one tree, includes counted
constexpr int kIncludeDepth = 16;           // files including files
constexpr std::size_t kObjects = 50000;     // objects one load builds, includes counted
constexpr std::size_t kModelParts = 10000;  // primitives of one model
// Painting a sprite measures each shape at the pixels around it (a polygon at each corner): the
// sum for one sprite, some twenty-five times the costliest sprite we draw.
constexpr double kSpritePaintWork = 1e7;

// ---- numbers ---------------------------------------------------------------------------------
constexpr float kPosition = 1e5f;  // units from the parent
constexpr float kScale = 1e4f;
constexpr float kDegrees = 1e5f;
constexpr float kTextSize = 1000;  // reference pixels

}  // namespace tl::content_limits
