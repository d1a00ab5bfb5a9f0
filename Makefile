# SPDX-FileCopyrightText: 2026 Daskaro
# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test on a Debian 12 machine.
#   make run    install what is missing, build the program, start Korvalin
#   make test   install what is missing, build with sanitizers and warnings as errors, run every test
#   make bench  build optimised and run the benchmarks
#   make fuzz   build the fuzz targets with clang and run each for FUZZ_SECONDS (default 60)
#   make tsan   build the playback and soak tests with ThreadSanitizer and run them
#   make package  build the Debian package korvalin_<version>_amd64.deb here and check it with lintian

SHELL := /bin/bash
JOBS  ?= $(shell nproc)

# Debian packages, by what needs them. `make run` installs only the first list.
# Building and running the program: compiler, Qt, FluidSynth with a SoundFont,
# FFmpeg, libebur128, ICU, the fonts the pictures are drawn with, and for
# sending to a phone cpp-httplib and libqrencode.
RUN_PACKAGES := cmake make g++ pkg-config \
                qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core libicu-dev \
                libfluidsynth-dev libasound2-dev fluid-soundfont-gm \
                libavcodec-dev libavformat-dev libavfilter-dev libswresample-dev libavutil-dev libebur128-dev \
                libcpp-httplib-dev libqrencode-dev
# The fuzz targets: clang with libFuzzer.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
# The Debian package and its checks.
PACKAGE_PACKAGES := dpkg-dev file lintian
# The tests: GoogleTest, the independent programs they check against (curl
# and zbarimg for the phone's server and QR code, chromium for its page), the song
# sources' readers; `make test` also runs the fuzz targets briefly and packages.
TEST_PACKAGES := libgtest-dev libgmock-dev \
                 python3 python3-mido python3-debian midicsv abcmidi lilypond unrtf \
                 timgm6mb-soundfont ffmpeg fluidsynth mediainfo desktop-file-utils appstream \
                 curl zbar-tools chromium iproute2 \
                 $(FUZZ_PACKAGES) $(PACKAGE_PACKAGES)
BENCH_PACKAGES := libbenchmark-dev

# Paths relative to the checkout, so that ccache hits across checkouts of the project.
export CCACHE_BASEDIR := $(CURDIR)

BUILD_DIR      := build
TEST_BUILD_DIR := build-test
FUZZ_BUILD_DIR := build-fuzz
TSAN_BUILD_DIR := build-tsan
FUZZ_SECONDS   ?= 60
# Seconds per fuzz target in `make test`: a short smoke so that a regression shows.
FUZZ_SMOKE_SECONDS ?= 10

.PHONY: all deps deps-test deps-bench deps-fuzz deps-package build run test bench fuzz tsan package clean

all: build

# Each installs only the packages that are missing, so a warm machine pays
# nothing; while another install holds the package manager, they wait.
INSTALL := tools/install-packages.sh
deps:
	@$(INSTALL) $(RUN_PACKAGES)
deps-test:
	@$(INSTALL) $(RUN_PACKAGES) $(TEST_PACKAGES)
deps-bench:
	@$(INSTALL) $(RUN_PACKAGES) $(BENCH_PACKAGES)
deps-fuzz:
	@$(INSTALL) $(RUN_PACKAGES) $(FUZZ_PACKAGES)
deps-package:
	@$(INSTALL) $(RUN_PACKAGES) $(PACKAGE_PACKAGES)

# What `make run` needs: the program, the command-line tool and the song data
# file; the tests are built by `make test` in their own folder.
PROGRAM_TARGETS := korvalin korvalin-cli korvalin_data

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVALIN_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAM_TARGETS)

run: build
	$(BUILD_DIR)/bin/korvalin

test: deps-test
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALIN_SANITIZE=ON -DKORVALIN_WERROR=ON -DKORVALIN_BUILD_BENCH=OFF
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	KORVALIN_FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD_DIR) JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SMOKE_SECONDS)

bench: deps-bench build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvalin_bench
	$(BUILD_DIR)/bin/korvalin_bench --benchmark_min_time=0.5

fuzz: deps-fuzz
	KORVALIN_FUZZ_BUILD=$(CURDIR)/$(FUZZ_BUILD_DIR) JOBS=$(JOBS) fuzz/run.sh $(FUZZ_SECONDS)

# Where the SoundFont loader, FluidSynth's audio thread and the window meet.
# Not part of `make test`: ThreadSanitizer slows the tests down many times.
# ALSA gets a device that plays nothing, so that FluidSynth's audio thread runs
# without a sound card.
TSAN_TESTS := korvalin_playback_tests korvalin_soak_tests
tsan: deps-test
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
package: deps-package build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target korvalin_install_files
	rm -rf $(BUILD_DIR)/package
	cd $(BUILD_DIR) && cpack -G DEB -B package
	cp $(BUILD_DIR)/package/korvalin_*_amd64.deb .
	lintian --fail-on error $(BUILD_DIR)/package/korvalin_*_amd64.deb

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(FUZZ_BUILD_DIR) $(TSAN_BUILD_DIR)
