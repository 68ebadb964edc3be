# SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything starts here: `make run` opens the program, `make test` runs the
# whole suite. Each installs the missing Debian packages it needs first:
# `make run` those of building and running the program alone.
#
# Each target builds in a folder of its own, configured by the CMake preset
# of its purpose in CMakePresets.json, which IDEs open alike: no target
# changes what another's folder holds, whichever ran before it. Our presets
# stop at any warning; a plain cmake build does not, for compilers we have
# not tried. They compile each library's files as one, which halves the
# program's compile time, as most of it goes to Qt's headers; a plain build
# compiles them file by file, as plain_build checks.
PROGRAM_DIR := build
TESTS_DIR   := build-tests
ASAN_DIR    := build-asan
BENCH_DIR   := build-bench
PACKAGE_DIR := build-package
WINDOWS_DIR := build-windows
WEB_DIR     := build-web
WEB_TESTS_DIR := build-web-tests
JOBS        := $(shell nproc)
# The test presets give every test without a time limit of its own one of
# 600 seconds, and fail a run that finds no test.
CTEST       := ctest -j $(JOBS) --preset

.PHONY: all deps run-deps package-deps icons-deps root-deps program build configure run \
        test test-release test-sanitizers test-unit-alone test-debian13 bench bench-native bench-web \
        screenshot screenshot-wayland icons package windows-deps windows test-windows screenshot-windows \
        web web-test-deps test-web screenshot-web clean

# `make` alone builds the program, as `make program` does.
all: program

run-deps:
	@tools/install-deps.sh run

package-deps:
	@tools/install-deps.sh package

icons-deps:
	@tools/install-deps.sh icons

deps:
	@tools/install-deps.sh test

root-deps:
	@tools/install-deps.sh root

# The program alone, with the compressed manual page and changelog that an
# install puts beside it.
program: run-deps
	cmake --preset program
	cmake --build --preset program

run: program
	@tools/run.sh $(PROGRAM_DIR)/shortest-path

configure: deps
	cmake --preset tests

build: configure
	cmake --build --preset tests

test: test-release test-sanitizers

test-release: build
	$(CTEST) tests

test-sanitizers: deps
	cmake --preset sanitizers
	cmake --build --preset sanitizers
	$(CTEST) sanitizers

# The unit tests as a distribution's package build has them: in a fresh root
# of Debian 12 with only Qt, GoogleTest, CMake, Ninja and a compiler.
test-unit-alone: root-deps
	tools/in-debian-root.sh bookworm tests/suite/UnitTestsAlone.sh

# The README's commands on Debian 13, from any Debian machine: in a clone of
# this repository's last commit, in a fresh root of Debian 13 made from
# Debian's archive and removed again when they end. The root has no display,
# so the program is built rather than opened.
test-debian13: root-deps
	tools/in-debian-root.sh trixie 'make program && make test'

# Speed and memory figures of the route calculation and the commands, and
# the program's start-up against a bare Qt window; then the browser build's
# bytes to download and its time to the start-up report (bench-web).
bench: bench-native bench-web

bench-native: deps
	cmake --preset bench
	cmake --build --preset bench
	$(BENCH_DIR)/bench/shortest_path_bench --benchmark_repetitions=5 \
	  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
	$(BENCH_DIR)/bench/shortest_path_startup_bench

bench-web: web web-test-deps
	cmake --preset web-tests
	cmake --build --preset web-tests --target browser_driver
	node $(WEB_TESTS_DIR)/tests/browsers/driver/bench.mjs $(WEB_DIR)/site /usr/bin/chromium /usr/bin/firefox-esr

# The start-up test's picture of the window on X11, shown in the README.
screenshot: configure
	cmake --build --preset tests --target startup_tests
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot.png" \
	  $(TESTS_DIR)/tests/startup_tests --gtest_filter='*StartupTest.*/X11'

# The picture of the window on a Wayland desktop, with the title bar sway
# draws, shown in docs/design.md.
screenshot-wayland: configure
	cmake --build --preset tests --target startup_tests
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot-wayland.png" \
	  $(TESTS_DIR)/tests/startup_tests --gtest_filter='*StartupTest.*/Wayland'

# The icon's PNG images, drawn again from its scalable picture after a change.
icons: icons-deps
	cmake -P cmake/DrawIcons.cmake

# A Debian package in $(PACKAGE_DIR)/, of the program and its documents alone.
package: package-deps
	cmake --preset package
	cmake --build --preset package
	cd $(PACKAGE_DIR) && sha256sum shortest-path_*.deb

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
	SHORTEST_PATH_WINDOWS_QT="$$qt" cmake --preset windows \
	  -DSHORTEST_PATH_SIGN_CERT="$(call sign_path,$(SIGN_CERT))" \
	  -DSHORTEST_PATH_SIGN_KEY='$(call sign_key,$(SIGN_KEY))' \
	  -DSHORTEST_PATH_SIGN_PKCS11_MODULE="$(call sign_path,$(SIGN_PKCS11_MODULE))" \
	  -DSHORTEST_PATH_SIGN_PASSWORD_FILE="$(call sign_path,$(SIGN_PASSWORD_FILE))" \
	  -DSHORTEST_PATH_SIGN_TIMESTAMP_URL="$(SIGN_TIMESTAMP_URL)"
	cmake --build --preset windows
	cd $(WINDOWS_DIR) && \
	version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt) && \
	checksums=shortest-path-$$version-win64.sha256 && \
	cpack && \
	sha256sum shortest-path-$$version-win64.zip shortest-path-$$version-win64.msi \
	  shortest-path-$$version-win64-build-record.txt > $$checksums.unfinished && \
	mv $$checksums.unfinished $$checksums && \
	cat $$checksums

# The test suites built for Windows, run under Wine, and the .exe itself
# checked from Linux by the tests' build: what it imports, and its window
# under Wine on Xvfb. The tests that show windows start X servers of their
# own, whatever display the terminal has.
test-windows: windows configure
	cmake --build --preset tests --target windows_program_tests
	$(CTEST) windows

# The picture of the window under Wine, shown in docs/windows.md.
screenshot-windows: windows configure
	cmake --build --preset tests --target windows_program_tests
	SHORTEST_PATH_WINDOWS_PROGRAM="$(CURDIR)/$(WINDOWS_DIR)/shipped/shortest-path.exe" \
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot-windows.png" \
	  $(TESTS_DIR)/tests/windows_program_tests --gtest_filter='WindowsExecutable.ShowsTheStartupWindow*'

# The program in the browser: in $(WEB_DIR)/site/, a folder of static files
# that any web host serves as it is, with compressed copies of its large
# files, the record of what built them and their checksums. The Qt for
# WebAssembly it links is built once for each user and each version of
# Debian's Qt source and emscripten, and kept in the user's cache. It needs
# Debian 13's Qt and emscripten: on Debian 12 it builds in a fresh root of
# Debian 13 that works in this working tree and the user's cache. Each run
# configures afresh, so that a Qt built by a newer recipe takes the old one's
# place; what did not change is not compiled again. WEB_DIR names another
# folder to build in, as the test that the folder rebuilds bit for bit does.
ifeq ($(shell . /etc/os-release && echo "$$VERSION_CODENAME"),bookworm)
web: root-deps
	tools/in-debian-root.sh --work-tree trixie 'make web WEB_DIR=$(WEB_DIR)'
else
web:
	@tools/install-deps.sh web
	qt=$$(tools/build-web-qt.sh) && \
	SHORTEST_PATH_WEB_QT="$$qt" cmake --preset web -B $(WEB_DIR) --fresh
	EMSDK=/usr/share/emscripten cmake --build $(WEB_DIR)
	cd $(WEB_DIR)/site && cat SHA256SUMS
endif

# The page of $(WEB_DIR)/site/ in Chromium and Firefox, headless, served on
# 127.0.0.1 as a static host serves it: the start-up window at each common
# device pixel ratio, the desktops' sessions, what a screen reader is told,
# the requests it makes and the page once the program ends.
web-test-deps:
	@tools/install-deps.sh web-test

test-web: web web-test-deps
	cmake --preset web-tests
	cmake --build --preset web-tests
	$(CTEST) web

# The picture of the page in Chromium, shown in docs/web.md.
screenshot-web: web web-test-deps
	cmake --preset web-tests
	cmake --build --preset web-tests
	SHORTEST_PATH_SCREENSHOT="$(CURDIR)/docs/screenshot-web.png" \
	  $(WEB_TESTS_DIR)/tests/browser_tests --gtest_filter='*ShowsTheStartupWindowAndReport/ChromiumAt1_0'

# Every build folder; the Qts for Windows and the browser and the Debian roots' packages stay
# in ${XDG_CACHE_HOME:-~/.cache}/shortest-path for the next build.
clean:
	rm -rf $(PROGRAM_DIR) $(TESTS_DIR) $(ASAN_DIR) $(BENCH_DIR) $(PACKAGE_DIR) $(WINDOWS_DIR) $(WEB_DIR) \
	  $(WEB_TESTS_DIR)
