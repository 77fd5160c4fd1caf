# The two commands of the README, and the others that developers use.
#   make play   build and start the game
#   make test   all tests, in a release build (g++) and again under ASan+UBSan (clang++)
#   make bench  the benchmarks; JSON results under build/bench/
#   make fuzz   the fuzz targets for a bounded time (clang, libFuzzer)
#   make soak   kills a running sim 1,000 times and runs one for a game day (scripts/soak)
#   make web    the browser build (Emscripten) into build/web/; make web-serve serves it on loopback
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps play test test-release test-asan test-web bench fuzz clean web web-deps web-serve web-bench

all: build/release/build.ninja
	cmake --build build/release -j $(JOBS)

deps:
	@scripts/install-deps

# The configurations are CMakePresets.json's (release, asan, fuzz, wasm), so an IDE or a packager
# configures exactly what these targets do.
build/release/build.ninja: | deps
	cmake --preset release

build/asan/build.ninja: | deps
	cmake --preset asan

build/fuzz/build.ninja: | deps
	cmake --preset fuzz

play: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target popworks
	build/release/app/popworks play

test: deps test-release test-asan test-web

test-release: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && ctest --output-on-failure -j $(JOBS)

# Leaks inside system libraries that no code of ours can free are suppressed: see tests/lsan.supp.
test-asan: build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@mkdir -p build/bench
	@for b in build/release/bench/bench_*; do \
	  name=$$(basename $$b); echo "== $$name"; \
	  $$b --benchmark_out=build/bench/$$name.json --benchmark_out_format=json || exit 1; \
	done

# Kills a running greedy sim again and again and runs one for a game day: see scripts/soak.
soak: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target popworks
	scripts/soak build/release/app/popworks

FUZZ_TARGETS := $(patsubst fuzz/%.cpp,fuzz_%,$(wildcard fuzz/*.cpp))

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); corpus=fuzz/corpus/$${name#fuzz_}; work=build/fuzz/corpus/$${name#fuzz_}; \
	  mkdir -p $$work; echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=5 $$work $$corpus || exit 1; \
	done

# The browser build. Its toolchain and libraries come from scripts/install-web-deps; the page goes
# to build/web/, the compiler's work to build/wasm/. emcc runs parts of itself under Node and
# needs Debian's acorn, which lives under /usr/share/nodejs.
WEB_PORT ?= 8517
export NODE_PATH := /usr/share/nodejs

web-deps: deps
	@JOBS=$(JOBS) scripts/install-web-deps

build/wasm/build.ninja: | web-deps
	emcmake cmake --preset wasm

web: web-deps build/wasm/build.ninja
	cmake --build build/wasm -j $(JOBS) --target popworks_web
	@echo "web: the page is in build/web/ ($$(du -ch build/web/popworks.* | tail -n 1 | cut -f1) before compression)"

web-serve:
	@test -f build/web/index.html || { echo "web-serve: no build/web/index.html; run make web first" >&2; exit 1; }
	scripts/web-serve build/web $(WEB_PORT)

# The browser test (tests/web/): runs when the browser build is there, and says so when it is not.
test-web:
	@scripts/web-test

# The headless peak benchmark built for WebAssembly under Node against the native build.
web-bench: web-deps build/wasm/build.ninja build/release/build.ninja
	cmake --build build/wasm -j $(JOBS) --target bench_production
	cmake --build build/release -j $(JOBS) --target bench_production
	scripts/web-bench
	$(MAKE) --no-print-directory web
	scripts/web-page-figures

clean:
	rm -rf build
