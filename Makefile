# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything starts here: `make run` opens the program, `make test` runs the
# whole suite. Both install missing Debian packages first.

BUILD_DIR := build
ASAN_DIR  := build-asan
PROGRAM   := $(BUILD_DIR)/shortest-path
JOBS      := $(shell nproc)
CTEST     := ctest --no-tests=error --output-on-failure -j $(JOBS)

.PHONY: all deps build run test test-release test-sanitizers bench screenshot package clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR)

run: build
	@tools/run.sh $(PROGRAM)

test: test-release test-sanitizers

test-release: build
	cd $(BUILD_DIR) && $(CTEST)

test-sanitizers: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSHORTEST_PATH_SANITIZE=ON -DSHORTEST_PATH_BENCHMARKS=OFF
	cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && $(CTEST)

# Speed and memory figures of the route calculation and the commands.
bench: build
	$(BUILD_DIR)/bench/shortest_path_bench

# The end-to-end test's picture of the window, shown in the README.
screenshot: build
	mkdir -p docs
	SHORTEST_PATH_SCREENSHOT=$(CURDIR)/docs/screenshot.png $(BUILD_DIR)/tests/end_to_end_tests

# A Debian package in $(BUILD_DIR)/.
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
