# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything starts here: `make run` opens the program, `make test` runs the
# whole suite. Each installs the missing Debian packages it needs first:
# `make run` those of building and running the program alone.

BUILD_DIR := build
ASAN_DIR  := build-asan
WINDOWS_DIR := build-windows
PROGRAM   := $(BUILD_DIR)/shortest-path
JOBS      := $(shell nproc)
# A test that runs past its own time limit fails; this one is for any test
# that has none.
CTEST     := ctest --no-tests=error --output-on-failure --timeout 600 -j $(JOBS)
# Our builds stop at any warning; a plain cmake build does not, for compilers
# we have not tried. They compile each library's files as one, which halves
# the program's compile time, as most of it goes to Qt's headers; a plain
# build compiles them file by file, as plain_build checks.
PROGRAM_OPTIONS := -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_UNITY_BUILD=ON \
                   -DSHORTEST_PATH_BENCHMARKS=OFF
# Those that test also build the tests.
CMAKE_OPTIONS := $(PROGRAM_OPTIONS) -DBUILD_TESTING=ON
# A release refuses to build without a time stamp to rebuild its bytes with.
RELEASE_OPTIONS := -DCMAKE_BUILD_TYPE=Release -DSHORTEST_PATH_RELEASE=ON

.PHONY: all deps run-deps package-deps icons-deps program build configure run test test-release test-sanitizers bench \
        debian13-deps test-debian13 \
        screenshot screenshot-wayland icons package windows-deps windows test-windows screenshot-windows clean

all: build

run-deps:
	@tools/install-deps.sh run

package-deps:
	@tools/install-deps.sh package

icons-deps:
	@tools/install-deps.sh icons

deps:
	@tools/install-deps.sh test

# The program alone, with the compressed manual page and changelog that an
# install puts beside it, in the build folder the tests and the package
# share: whether that folder also builds the tests stays as the last of them
# left it.
program: run-deps
	cmake -S . -B $(BUILD_DIR) $(PROGRAM_OPTIONS) -DCMAKE_BUILD_TYPE=Release -DSHORTEST_PATH_RELEASE=OFF
	cmake --build $(BUILD_DIR) --target shortest-path compressed_documents

run: program
	@tools/run.sh $(PROGRAM)

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_OPTIONS) -DCMAKE_BUILD_TYPE=Release -DSHORTEST_PATH_RELEASE=OFF

build: configure
	cmake --build $(BUILD_DIR)

test: test-release test-sanitizers

test-release: build
	cd $(BUILD_DIR) && $(CTEST)

test-sanitizers: deps
	cmake -S . -B $(ASAN_DIR) $(CMAKE_OPTIONS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSHORTEST_PATH_SANITIZE=ON
	cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && $(CTEST)

debian13-deps:
	@tools/install-deps.sh debian13

# The README's commands on Debian 13, from any Debian machine: in a clone of
# this repository's last commit, in a fresh root of Debian 13 made from
# Debian's archive and removed again when they end. The root has no display,
# so the program is built rather than opened.
test-debian13: debian13-deps
	tools/in-debian-root.sh trixie 'make program && make test'

# Speed and memory figures of the route calculation and the commands, and
# the program's start-up against a bare Qt window.
bench: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_OPTIONS) -DCMAKE_BUILD_TYPE=Release -DSHORTEST_PATH_BENCHMARKS=ON
	cmake --build $(BUILD_DIR) --target shortest_path_bench shortest_path_startup_bench
	$(BUILD_DIR)/bench/shortest_path_bench --benchmark_repetitions=5 \
	  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
	$(BUILD_DIR)/bench/shortest_path_startup_bench

# The start-up test's picture of the window on X11, shown in the README.
screenshot: configure
	cmake --build $(BUILD_DIR) --target startup_tests
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot.png" \
	  $(BUILD_DIR)/tests/startup_tests --gtest_filter='*StartupTest.*/X11'

# The picture of the window on a Wayland desktop, with the title bar sway
# draws, shown in docs/design.md.
screenshot-wayland: configure
	cmake --build $(BUILD_DIR) --target startup_tests
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot-wayland.png" \
	  $(BUILD_DIR)/tests/startup_tests --gtest_filter='*StartupTest.*/Wayland'

# The icon's PNG images, drawn again from its scalable picture after a change.
icons: icons-deps
	for size in 16 24 32 48 64 128 256; do \
	  rsvg-convert --width $$size --height $$size --output "resources/icon/$$size.png" resources/icon.svg || exit 1; \
	done

# A Debian package in $(BUILD_DIR)/, of the program and its documents alone:
# the folder is configured without the tests.
package: package-deps
	cmake -S . -B $(BUILD_DIR) $(PROGRAM_OPTIONS) $(RELEASE_OPTIONS) -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) --target package
	cd $(BUILD_DIR) && sha256sum shortest-path_*.deb

# The Windows program, cross-built: a zip file in $(WINDOWS_DIR)/ with one
# self-contained .exe, an installer (.msi) with the same files, the record of
# what built them and a file of their checksums that sha256sum -c reads. The static
# Qt it links is built once for each user and each version of Debian's Qt
# source (about 35 minutes on two idle cores) and kept in the user's cache.
windows-deps:
	@tools/install-deps.sh windows

# Whoever publishes a release signs both downloads by naming a code-signing
# certificate and its key: make windows SIGN_CERT=cert.pem SIGN_KEY=key.pem,
# and optionally SIGN_PASSWORD_FILE (a file holding the key's password) and
# SIGN_TIMESTAMP_URL (an RFC 3161 time-stamping server). A key in a token or
# HSM is named by its PKCS#11 URI, SIGN_KEY='pkcs11:token=...;object=...',
# with SIGN_PKCS11_MODULE its PKCS#11 module and SIGN_PASSWORD_FILE a file
# holding its PIN. Without them the downloads are unsigned.
sign_path = $(if $(1),$(abspath $(1)))
# A URI is no file: it goes as it is.
sign_key = $(if $(filter pkcs11:%,$(1)),$(1),$(call sign_path,$(1)))

windows: windows-deps
	rm -f $(WINDOWS_DIR)/shortest-path-*-win64.sha256
	qt=$$(tools/build-windows-qt.sh) && \
	cmake -S . -B $(WINDOWS_DIR) $(CMAKE_OPTIONS) $(RELEASE_OPTIONS) \
	  -DCMAKE_TOOLCHAIN_FILE="$$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
	  -DSHORTEST_PATH_HOST_TESTS="$(CURDIR)/$(BUILD_DIR)/tests/windows_program_tests" \
	  -DSHORTEST_PATH_SIGN_CERT="$(call sign_path,$(SIGN_CERT))" \
	  -DSHORTEST_PATH_SIGN_KEY='$(call sign_key,$(SIGN_KEY))' \
	  -DSHORTEST_PATH_SIGN_PKCS11_MODULE="$(call sign_path,$(SIGN_PKCS11_MODULE))" \
	  -DSHORTEST_PATH_SIGN_PASSWORD_FILE="$(call sign_path,$(SIGN_PASSWORD_FILE))" \
	  -DSHORTEST_PATH_SIGN_TIMESTAMP_URL="$(SIGN_TIMESTAMP_URL)"
	cmake --build $(WINDOWS_DIR)
	cd $(WINDOWS_DIR) && \
	version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt) && \
	checksums=shortest-path-$$version-win64.sha256 && \
	cpack && \
	sha256sum shortest-path-$$version-win64.zip shortest-path-$$version-win64.msi \
	  shortest-path-$$version-win64-build-record.txt > $$checksums.unfinished && \
	mv $$checksums.unfinished $$checksums && \
	cat $$checksums

# The test suites built for Windows, run under Wine, and the .exe itself
# checked from Linux: what it imports, and its window under Wine on Xvfb.
# The tests that show windows start X servers of their own, whatever display
# the terminal has.
test-windows: windows configure
	cmake --build $(BUILD_DIR) --target windows_program_tests
	cd $(WINDOWS_DIR) && $(CTEST)

# The picture of the window under Wine, shown in docs/windows.md.
screenshot-windows: windows configure
	cmake --build $(BUILD_DIR) --target windows_program_tests
	SHORTEST_PATH_WINDOWS_PROGRAM="$(CURDIR)/$(WINDOWS_DIR)/shipped/shortest-path.exe" \
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot-windows.png" \
	  $(BUILD_DIR)/tests/windows_program_tests --gtest_filter='WindowsExecutable.ShowsTheStartupWindow*'

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(WINDOWS_DIR)
