// qel-assetgen: builds the game's asset files into a run directory.
//   qel-assetgen <generator|all> <output folder> [<catalogue folder> <language>...]
// The build runs one generator per group of files; `all` runs every one (used to check that
// two generations give the same bytes). Pictures with lettering are made in English and in each
// language given, translated from the catalogues in the folder.
#include "Generators.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using qel::assets::GeneratorContext;

struct Generator {
    const char* name;
    void (*run)(const GeneratorContext&);
};

constexpr Generator kGenerators[] = {
    {"ship-model", qel::assets::generateShipModel},
    {"ship-textures", qel::assets::generateShipTextures},
    {"meteor-model", qel::assets::generateMeteorModel},
    {"meteor-textures", qel::assets::generateMeteorTextures},
    {"end-screens", qel::assets::generateEndScreens},
    {"tunnel", qel::assets::generateTunnelTexture},
    {"skybox", qel::assets::generateSkyBox},
    {"video", qel::assets::generateCatVideo},
    {"hearts-font", qel::assets::generateHeartFont},
    {"sounds", qel::assets::generateSounds},
    {"icons", qel::assets::generateIcons},
};

int usage()
{
    std::fprintf(stderr,
                 "usage: qel-assetgen <generator|all> <run directory> [<catalogue folder> <language>...]\ngenerators:");
    for (const Generator& g : kGenerators) {
        std::fprintf(stderr, " %s", g.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return usage();
    }
    GeneratorContext context{argv[2], QEL_DISPLAY_FONT, argc > 3 ? argv[3] : "", {}};
    context.languages.assign(argv + std::min(argc, 4), argv + argc);
    bool found = false;
    for (const Generator& g : kGenerators) {
        if (std::strcmp(argv[1], "all") == 0 || std::strcmp(argv[1], g.name) == 0) {
            g.run(context);
            found = true;
        }
    }
    return found ? 0 : usage();
}
