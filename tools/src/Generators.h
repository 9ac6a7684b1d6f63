// Generators: one function per group of asset files, each writing its files below the run
// directory. The asset generator's main walks a table of them.
#pragma once

#include <string>
#include <vector>

namespace qel::assets {

struct GeneratorContext {
    std::string runDir;    // the folder the files go below: the game's run directory (the
                           // icons: the build's folder of desktop files)
    std::string fontPath;  // the display font used for lettering in pictures
    std::string catalogueDir;             // the compiled catalogues (<ll>/LC_MESSAGES/qel.mo)
    std::vector<std::string> languages;   // the languages pictures are lettered in besides English
};

void generateShipModel(const GeneratorContext& context);
void generateShipTextures(const GeneratorContext& context);
void generateMeteorModel(const GeneratorContext& context);
void generateMeteorTextures(const GeneratorContext& context);
void generateEndScreens(const GeneratorContext& context);
void generateTunnelTexture(const GeneratorContext& context);
void generateSkyBox(const GeneratorContext& context);
void generateCatVideo(const GeneratorContext& context);
void generateHeartFont(const GeneratorContext& context);
void generateSounds(const GeneratorContext& context);
void generateIcons(const GeneratorContext& context);

}  // namespace qel::assets
