# The two set-up commands of the README, and a few helpers.
#   make play   install dependencies, build, start the game
#   make test   install dependencies, build, run every test and the headless smoke run
JOBS ?= $(shell nproc)
ARGS ?=
# The configure preset of the debug build (build/debug); CI takes debug-ci.
DEBUG_PRESET ?= debug
# A build folder whose content the release build copies instead of making its own (CI:
# build/debug, built just before). Empty: the release build makes everything it needs.
CONTENT_FROM ?=

.PHONY: play test deps build-release build-debug asan bench fuzz crash-trials deb format clean

deps:
	scripts/install-deps

build-release: deps
	cmake --preset release -DCORVELLAN_CONTENT_FROM="$(CONTENT_FROM)" >/dev/null
	cmake --build --preset release -j $(JOBS) --target corvellan

play: build-release
	scripts/play $(ARGS)

build-debug: deps
	cmake --preset $(DEBUG_PRESET) >/dev/null
	cmake --build --preset debug -j $(JOBS)

test: build-debug
	ctest --preset debug -j $(JOBS)
	scripts/smoke build/debug
	scripts/bench-smoke build/debug
	scripts/crash-trials --short build/debug
	scripts/install-check build/debug

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release -DCORVELLAN_BENCH=ON -DCORVELLAN_CONTENT_FROM="$(CONTENT_FROM)" >/dev/null
	cmake --build --preset release -j $(JOBS)
	for b in build/release/bench/bench_*; do $$b; done

# libFuzzer targets built with clang-14, 20 s each (fuzz/README.md for long sessions).
fuzz: deps
	FUZZ_PARALLEL=$(JOBS) scripts/fuzz-smoke 20

# 1,000 kill -9 trials per mode against the store and the scene cache writer.
crash-trials: build-debug
	scripts/crash-trials build/debug

# A Debian package of the release build: build/release/corvellan_<version>_<arch>.deb
deb: deps
	cmake --preset release -DCORVELLAN_CONTENT_FROM="$(CONTENT_FROM)" >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
