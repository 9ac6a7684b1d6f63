# Qel: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD_DIR ?= build
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"

.PHONY: play test build bench deps clean

play: build
	@BUILD_DIR=$(BUILD_DIR) scripts/play

test: build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j 2

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $$(nproc)

# Every benchmark on one X display; the report goes to the terminal and to out/bench.md.
bench: build
	$(XVFB) bench/report $(BUILD_DIR) out/bench.md

deps:
	@scripts/install-deps

clean:
	rm -rf $(BUILD_DIR)
