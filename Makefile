# Quick start: `make run` opens pinword, `make test` runs every test.
# Both install any missing Debian package first (and the browser tests'
# axe-core from npm, by its lock file). `make web` builds the web page and
# site/ and prints where they are.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# More CMake settings, e.g. CMAKE_ARGS='-DPINWORD_PAGE_URL=https://example.org/pinword/'.
CMAKE_ARGS ?=

SANITIZE_DIR ?= build-sanitize
# Any sanitizer report stops the test that made it, and so fails the run.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: all deps configure build run web test-tools test test-sanitize bench bench-web bench-lighthouse clean

all: build

deps:
	@bash scripts/install-deps.sh

# CMake runs again whenever the settings differ from those it last ran with,
# from a fresh cache, so that `make BUILD_TYPE=Debug test` after a first
# build is a Debug build and a setting left out is its default again.
# $(1): the build folder; $(2): the settings.
define configure_with
	@if [ ! -f $(1)/build.ninja ] || [ "$$(cat $(1)/make-settings 2>/dev/null)" != '$(2)' ]; then \
		cmake --fresh -S . -B $(1) -G Ninja $(2) && echo '$(2)' > $(1)/make-settings; \
	fi
endef

# The web page's QR code library comes as source from Debian's source package.
SETTINGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPINWORD_BUILD_WEB=ON $(CMAKE_ARGS)
configure: deps
	@bash scripts/fetch-qrcodegen.sh $(BUILD_DIR)/qrcodegen
	$(call configure_with,$(BUILD_DIR),$(SETTINGS))

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@bash scripts/run.sh $(BUILD_DIR)

web: build
	@realpath $(BUILD_DIR)/web/pinword.html $(BUILD_DIR)/web/site

# axe-core for the browser tests, pinned by its lock file; it never ships in the page.
AXE = tests/web/axe/node_modules/axe-core/axe.min.js
$(AXE): tests/web/axe/package-lock.json
	@npm ci --prefix tests/web/axe --no-audit --no-fund --silent
	@touch $@
test-tools: deps $(AXE)

test: build test-tools
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j 2

# What the sanitizer run skips is not built: the web page (its tests need the
# browser) and the benchmarks. The decoder fuzz test runs here, under both
# sanitizers, and not in the main build.
SANITIZE_SETTINGS = -DCMAKE_BUILD_TYPE=Sanitize -DPINWORD_BUILD_WEB=OFF \
	-DPINWORD_BUILD_BENCHMARKS=OFF $(CMAKE_ARGS)
test-sanitize: deps
	$(call configure_with,$(SANITIZE_DIR),$(SANITIZE_SETTINGS))
	@cmake --build $(SANITIZE_DIR)
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j 2

bench: build
	@$(BUILD_DIR)/bench/compose_bench

bench-web: build
	@/usr/bin/python3 bench/web_startup.py $(BUILD_DIR)/web/pinword.html

# Lighthouse 12.2.3 (13 needs a newer Node) against site/ served from 127.0.0.1.
LIGHTHOUSE = bench/lighthouse/node_modules/.bin/lighthouse
$(LIGHTHOUSE): bench/lighthouse/package-lock.json
	@npm ci --prefix bench/lighthouse --no-audit --no-fund --silent
	@touch $@
bench-lighthouse: build $(LIGHTHOUSE)
	@/usr/bin/python3 bench/lighthouse.py $(BUILD_DIR)/web/site

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
