// ModelLoader: reads a model file (the game's OBJ models) with Assimp into a GeometryData. The
// importer is the caller's or, by default, one made and dropped for the file.
#pragma once

#include "render/GeometryData.h"

#include <string>

namespace Assimp {
class Importer;
}

namespace qel {

// The first mesh of the file at `path` (relative to the working directory, either separator),
// with all node transforms baked in and scaled to fit within [-0.5, 0.5] on every axis:
// positions, normals, texture coordinates, tangents and bitangents. A mesh without normals or
// texture coordinates gets zero vectors and no tangents; a face naming a vertex the mesh lacks
// is left out. A file that cannot be imported, or whose positions are not all finite (all
// points equal, "nan" in the file), prints a message on standard error, waits for one
// character on standard input and yields an empty record.
GeometryData loadModel(const std::string& path);

// The same import through an importer the caller keeps between files: making one builds every
// format reader Assimp has, which a caller importing many files (the model fuzz target) does
// once this way. The importer holds no scene afterwards.
GeometryData loadModel(const std::string& path, Assimp::Importer& importer);

}  // namespace qel
