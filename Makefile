# Set-up commands of Tavlo. Each installs missing Debian packages first (scripts/install-deps.sh).
#   make run    release build, then start Tavlo (extra arguments: make run ARGS="--data-dir /tmp/t")
#   make test   the sources' format checked (scripts/check-format.sh), then the test build
#               (AddressSanitizer, UndefinedBehaviorSanitizer), every suite through ctest, the
#               journeys JOURNEY_ROUNDS rounds a layout (default 4)
#   make format rewrites the C++ sources in the format of .clang-format
#   make journeys   the same test build, the journeys alone at 20 rounds a layout
#   make journeys-loaded   the same journeys beside two busy loops on their two cores, three runs
#   make bench  release build of the benchmarks, then run them
#   make tsan   ThreadSanitizer build, the concurrency and service suites
#   make install    release build installed below PREFIX (default /usr/local), staged below DESTDIR
#   make uninstall  removes exactly what make install installed
#   make package    release build packed as build/tavlo_<version>_<arch>.deb
# The sanitizer builds optimise for debugging (-Og) and keep line tables only (-g1): sanitizer
# reports keep their files, lines and inlined frames, and the build costs less than half.

# JOBS caps the jobs of every build and test run the targets start (default: the cores). Builds are
# also bounded by memory: the build configures Ninja job pools that let only as many compiles and
# links run at once as the memory free at configure time holds (cmake/TavloJobPools.cmake), so the
# default never runs the machine out of memory; JOBS can only lower that. `make test` runs two
# suites for each job, as many as the memory available holds (scripts/test-jobs.sh): most suites
# wait on a display, a child process or the disk for much of their time.

SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_GENERATE := cmake -G Ninja -Wno-dev -S .

.PHONY: deps format run test journeys journeys-loaded bench tsan install uninstall package clean

deps:
	@bash scripts/install-deps.sh

format: deps
	bash scripts/check-format.sh --fix

ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
CONFIGURE_RELEASE := $(CMAKE_GENERATE) -B build/release -DCMAKE_BUILD_TYPE=Release -DTAVLO_BUILD_TESTS=OFF
# What an installation holds: the three programs, and the icon, manual pages and documentation.
INSTALLED_TARGETS := tavlo-app tavlo tavlo-defaults tavlo-desktop-files

run: deps
	$(CONFIGURE_RELEASE)
	cmake --build build/release --parallel $(JOBS) --target tavlo-app tavlo
	./build/release/bin/tavlo-app $(ARGS)

install: deps
	$(CONFIGURE_RELEASE)
	cmake --build build/release --parallel $(JOBS) --target $(INSTALLED_TARGETS)
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" --strip

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/TavloUninstall.cmake

package: deps
	$(CONFIGURE_RELEASE)
	cmake --build build/release --parallel $(JOBS) --target $(INSTALLED_TARGETS)
	cpack --config build/release/CPackConfig.cmake -B build

# The journeys repeat a person's steps until timing faults show; the pass over every suite runs a
# few rounds of each, enough for every target and both ways of bringing it forward.
JOURNEY_ROUNDS ?= 4
CONFIGURE_TEST := $(CMAKE_GENERATE) -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
  -DTAVLO_SANITIZE="address;undefined" -DTAVLO_WERROR=ON -DTAVLO_SHARED_MODULES=ON

test: deps
	bash scripts/check-format.sh
	$(CONFIGURE_TEST)
	cmake --build build/test --parallel $(JOBS)
	cd build/test && TAVLO_JOURNEY_ROUNDS=$(JOURNEY_ROUNDS) ctest --output-on-failure --no-tests=error -j $$(../../scripts/test-jobs.sh $(JOBS))

journeys: deps
	$(CONFIGURE_TEST)
	cmake --build build/test --parallel $(JOBS)
	cd build/test && TAVLO_JOURNEY_ROUNDS=20 ctest --output-on-failure --no-tests=error -L Journey

# A user's desktop is a loaded machine: the journeys run pinned to LOADED_CORES with two busy loops
# on the same cores, three runs in a row. Not part of `make test`: three runs take about an hour.
LOADED_CORES ?= 0,1
journeys-loaded: deps
	$(CONFIGURE_TEST)
	cmake --build build/test --parallel $(JOBS)
	scripts/journeys-loaded.sh build/test $(LOADED_CORES) 3

bench: deps
	$(CMAKE_GENERATE) -B build/release -DCMAKE_BUILD_TYPE=Release -DTAVLO_BUILD_BENCHMARKS=ON -DTAVLO_BUILD_TESTS=OFF
	cmake --build build/release --parallel $(JOBS)
	@for program in build/release/bench/*; do \
	  if [ -x "$$program" ] && [ -f "$$program" ]; then echo "== $$program"; "$$program" || exit 1; fi; done

tsan: deps
	$(CMAKE_GENERATE) -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" -DTAVLO_SANITIZE=thread -DTAVLO_SHARED_MODULES=ON
	cmake --build build/tsan --parallel $(JOBS)
	cd build/tsan && ctest --output-on-failure --no-tests=error -L tsan -j $(JOBS)

clean:
	rm -rf build
