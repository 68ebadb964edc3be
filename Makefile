# Everything starts here: `make run` opens the program, `make test` runs the
# whole suite. Both install missing Debian packages first.

BUILD_DIR := build
ASAN_DIR  := build-asan
PROGRAM   := $(BUILD_DIR)/shortest-path
JOBS      := $(shell nproc)
CTEST     := ctest --no-tests=error --output-on-failure -j $(JOBS)

.PHONY: all deps build run test test-release test-sanitizers bench clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

run: build
	@tools/run.sh $(PROGRAM)

test: test-release test-sanitizers

test-release: build
	cd $(BUILD_DIR) && $(CTEST)

$(ASAN_DIR)/build.ninja:
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DSHORTEST_PATH_SANITIZE=ON -DSHORTEST_PATH_BENCHMARKS=OFF

test-sanitizers: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && $(CTEST)

# Speed and memory figures of the route calculation and the commands.
bench: build
	$(BUILD_DIR)/bench/shortest_path_bench

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
