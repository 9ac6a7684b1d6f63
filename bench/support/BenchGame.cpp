#include "support/BenchGame.h"

#include "records/RecordsFolder.h"
#include "support/BenchWindow.h"

#include <cstdio>
#include <cstdlib>

namespace qel::bench {

namespace {

void requireNoError(const std::string& error)
{
    if (!error.empty()) {
        std::fprintf(stderr, "benchmark: %s\n", error.c_str());
        std::exit(1);
    }
}

}  // namespace

BenchGame::BenchGame()
{
    requireNoError(physics_.createCore());
    requireNoError(physics_.createScene(contactReport_));
    settings_ = runDirectorySettings();
    window_ = openBenchWindow(settings_);
    game_ = std::make_unique<Game>(window_, settings_, physics_, contactReport_, recordsFolder());
}

BenchGame::~BenchGame()
{
    game_.reset();
    physics_.release();
    closeBenchWindow();
}

}  // namespace qel::bench
