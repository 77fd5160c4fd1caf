# The two commands of the README, and the others that developers use.
#   make play   build and start the game
#   make test   all tests, in a release build (g++) and again under ASan+UBSan (clang++)
#   make bench  the benchmarks; JSON results under build/bench/
#   make fuzz   the fuzz targets for a bounded time (clang, libFuzzer)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps play test test-release test-asan bench fuzz clean

all: build/release/build.ninja
	cmake --build build/release -j $(JOBS)

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DPW_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc

build/asan/build.ninja: | deps
	cmake -S . -B build/asan -G Ninja -DPW_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPW_SANITIZE=ON

build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz -G Ninja -DPW_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DPW_SANITIZE=ON -DPW_FUZZ=ON -DPW_RENDER=OFF

play: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target popworks
	build/release/app/popworks play

test: deps test-release test-asan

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

FUZZ_TARGETS := $(patsubst fuzz/%.cpp,fuzz_%,$(wildcard fuzz/*.cpp))

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); corpus=fuzz/corpus/$${name#fuzz_}; work=build/fuzz/corpus/$${name#fuzz_}; \
	  mkdir -p $$work; echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=5 $$work $$corpus || exit 1; \
	done

clean:
	rm -rf build
