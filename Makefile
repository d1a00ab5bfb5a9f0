# Set-up, build and test on a Debian 12 machine.
#   make run    install what is missing, build the program, start Korvalin
#   make test   install what is missing, build with sanitizers and warnings as errors, run every test
#   make bench  build optimised and run the benchmarks
#   make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS (default 60)
#   make tsan   build the playback and soak tests with ThreadSanitizer and run them
#   make package  build the Debian package korvalin_<version>_amd64.deb here and check it with lintian

SHELL := /bin/bash
JOBS  ?= $(shell nproc)

# Debian packages the build, the tests and the benchmarks need.
PACKAGES := cmake make g++ pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev \
            python3 python3-mido midicsv abcmidi lilypond \
            qt6-base-dev qt6-translations-l10n libgl-dev unrtf fonts-dejavu-core \
            libfluidsynth-dev libasound2-dev fluid-soundfont-gm timgm6mb-soundfont \
            libavcodec-dev libavformat-dev libavfilter-dev libswresample-dev libavutil-dev libebur128-dev \
            ffmpeg fluidsynth mediainfo \
            clang-14 libclang-rt-14-dev \
            desktop-file-utils appstream dpkg-dev file lintian

# Paths relative to the checkout, so that ccache hits across checkouts of the project.
export CCACHE_BASEDIR := $(CURDIR)

BUILD_DIR      := build
TEST_BUILD_DIR := build-test
FUZZ_BUILD_DIR := build-fuzz
TSAN_BUILD_DIR := build-tsan
FUZZ_SECONDS   ?= 60
# Seconds per fuzz target in `make test`: a short smoke so that a regression shows.
FUZZ_SMOKE_SECONDS ?= 10

.PHONY: all deps build run test bench fuzz tsan package clean

all: build

# Installs only the packages that are missing, so a warm machine pays nothing.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  SUDO=; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# What `make run` needs: the program, the command-line tool and the song data
# file; the tests are built by `make test` in their own folder.
PROGRAM_TARGETS := korvalin korvalin-cli korvalin_data

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVALIN_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAM_TARGETS)

run: build
	$(BUILD_DIR)/bin/korvalin

test: deps
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALIN_SANITIZE=ON -DKORVALIN_WERROR=ON -DKORVALIN_BUILD_BENCH=OFF
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	KORVALIN_FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD_DIR) JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SMOKE_SECONDS)

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvalin_bench
	$(BUILD_DIR)/bin/korvalin_bench --benchmark_min_time=0.5

fuzz: deps
	KORVALIN_FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD_DIR) JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SECONDS)

# Where the SoundFont loader, FluidSynth's audio thread and the window meet.
# Not part of `make test`: ThreadSanitizer slows the tests down many times.
# ALSA gets a device that plays nothing, so that FluidSynth's audio thread runs
# without a sound card.
TSAN_TESTS := korvalin_playback_tests korvalin_soak_tests
tsan: deps
	cmake -S . -B $(TSAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALIN_TSAN=ON -DKORVALIN_BUILD_BENCH=OFF
	cmake --build $(TSAN_BUILD_DIR) -j $(JOBS) --target $(TSAN_TESTS)
	for t in $(TSAN_TESTS); do \
	  echo "== $$t"; \
	  QT_QPA_PLATFORM=offscreen ALSA_CONFIG_PATH=$(CURDIR)/tests/playback/alsa-null.conf \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
	    $(TSAN_BUILD_DIR)/bin/$$t || exit 1; \
	done

# The package is built from the optimised build; lintian fails the target on errors
# and shows its warnings.
package: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvalin_install_files
	rm -rf $(BUILD_DIR)/package
	cd $(BUILD_DIR) && cpack -G DEB -B package
	cp $(BUILD_DIR)/package/korvalin_*_amd64.deb .
	lintian --fail-on error $(BUILD_DIR)/package/korvalin_*_amd64.deb

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(FUZZ_BUILD_DIR) $(TSAN_BUILD_DIR)
