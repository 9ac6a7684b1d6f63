# Qel: `make play` builds and starts the game, `make test` builds and runs every test.
# `make package` writes the Debian package out/qel_<version>_amd64.deb and has lintian judge it.
# `make test SANITIZE=1` runs the whole suite built with ASan, LSan and UBSan (build-sanitize/);
# `make fuzz` fuzzes every reader of outside data (build-fuzz/ with ASan, build-fuzz-fast/ without,
# FUZZ_SECONDS per reader; FUZZ_TARGETS names a few of them instead of all);
# `make soak` plays one game for SOAK_SECONDS and plots the game's resident memory.
BUILD_DIR ?= build
# -noreset: an X server that starts afresh whenever its last client goes turns away the
# clients that connect meanwhile. WAYLAND_DISPLAY goes: GLFW 3.4 would take a developer's
# Wayland desktop over the virtual X display.
XVFB := env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
CMAKE_OPTIONS := -DCMAKE_BUILD_TYPE=Release
TEST_ENVIRONMENT :=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
SOAK_SECONDS ?= 600

ifeq ($(SANITIZE),1)
# The sanitized build takes its generated assets from the plain build (PLAIN_BUILD_DIR), which
# `make build` brings up to date first as far as they need: the generator is not instrumented, so
# a second generator and a second generation would give the same files.
PLAIN_BUILD_DIR := $(BUILD_DIR)
PLAIN_CMAKE_OPTIONS := $(CMAKE_OPTIONS)
BUILD_DIR := build-sanitize
CMAKE_OPTIONS += -DQEL_SANITIZE=ON -DQEL_GENERATED_ASSETS_FROM=$(CURDIR)/$(PLAIN_BUILD_DIR)
# Every finding ends the program that has it, leaks included; the only reports passed over are
# third-party leaks listed, each with its reason, in fuzz/lsan-suppressions. Mesa's
# driver is preloaded so that it stays mapped until the leak check at exit: glfwTerminate
# unloads it, and the check would then find the driver's blocks with nothing left pointing at
# them and report them as leaks of no known module. (A preloaded library before the sanitizer
# runtime is harmless here, hence the link-order check is off.) Mesa 22.3 (Debian 12) has the
# driver's code in swrast_dri.so; in Mesa 25.0 (Debian 13) swrast_dri.so is a small loader and
# the code is in libgallium-<version>.so, which is therefore preloaded where it exists.
MESA_DRIVER := $(firstword $(wildcard /usr/lib/*/libgallium-*.so) $(wildcard /usr/lib/*/dri/swrast_dri.so))
# GLFW 3.4 (Debian 13) loads its Wayland libraries when it starts on Wayland and unloads them in
# glfwTerminate, and Mesa's EGL driver is loaded and unloaded alike: they are kept mapped the same
# way, where they exist (Debian 12's GLFW 3.3 is X11 only, and the list is then Mesa's alone).
WAYLAND_LIBRARIES := $(wildcard $(addprefix /usr/lib/*/,libEGL_mesa.so.0 libxkbcommon.so.0 \
	libwayland-client.so.0 libwayland-cursor.so.0 libwayland-egl.so.1 libdecor-0.so.0))
ifneq ($(shell pkg-config --atleast-version=3.4 glfw3 && echo 3.4),3.4)
WAYLAND_LIBRARIES :=
endif
empty :=
space := $(empty) $(empty)
TEST_ENVIRONMENT := ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan-suppressions:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LD_PRELOAD=$(subst $(space),:,$(strip $(MESA_DRIVER) $(WAYLAND_LIBRARIES)))
endif

.PHONY: play test build package bench deps clean fuzz soak update-po

play: build
	@BUILD_DIR=$(BUILD_DIR) scripts/play

# CTEST_ARGS picks or adds to what ctest runs, e.g. CTEST_ARGS='-R DataFolder'.
test: build
	cd $(BUILD_DIR) && $(TEST_ENVIRONMENT) $(XVFB) ctest --output-on-failure -j 2 $(CTEST_ARGS)

build: deps
ifeq ($(SANITIZE),1)
	test -f $(PLAIN_BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(PLAIN_BUILD_DIR) $(PLAIN_CMAKE_OPTIONS)
	cmake --build $(PLAIN_BUILD_DIR) -j $$(nproc) --target generated_assets
endif
	cmake -S . -B $(BUILD_DIR) $(CMAKE_OPTIONS)
	cmake --build $(BUILD_DIR) -j $$(nproc)

# CPack builds the package in the build tree; the package itself goes to out/.
package: build
	rm -rf $(BUILD_DIR)/package
	cd $(BUILD_DIR) && cpack -B $(CURDIR)/$(BUILD_DIR)/package
	mkdir -p out
	cp $(BUILD_DIR)/package/qel_*_amd64.deb out/
	lintian --fail-on error $(BUILD_DIR)/package/qel_*_amd64.deb

# Every benchmark on one X display; the report goes to the terminal and to out/bench.md.
bench: build
	$(XVFB) bench/report $(BUILD_DIR) out/bench.md

deps:
	@scripts/install-deps

# po/*.po take in the texts the sources marked since (docs/translating.md).
update-po: build
	cmake --build $(BUILD_DIR) --target update-po

# The fuzz targets in a build folder of their own, with the given extra options.
define build_fuzz_targets
	CC=clang CXX=clang++ cmake -S . -B $(1) -DQEL_FUZZ=ON $(2) -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(1) -j $$(nproc) --target fuzz_targets
endef

# Two fuzz builds: with ASan and UBSan, and the fast one with UBSan only (scripts/fuzz says which
# readers run in which).
fuzz: build
	@scripts/install-deps fuzz
	$(call build_fuzz_targets,build-fuzz,)
	$(call build_fuzz_targets,build-fuzz-fast,-DQEL_FUZZ_ADDRESS=OFF)
	$(XVFB) scripts/fuzz build-fuzz build-fuzz-fast $(BUILD_DIR)/run $(FUZZ_SECONDS) $(FUZZ_TARGETS)

soak: build
	@scripts/install-deps soak
	$(XVFB) scripts/soak $(BUILD_DIR)/run $(SOAK_SECONDS) docs/soak

clean:
	rm -rf $(BUILD_DIR)
