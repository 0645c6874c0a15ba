# Slingdash developer entry points. Each target installs missing Debian packages first
# (scripts/install-deps.sh), so they work on a fresh Debian 12 machine.

SHELL := /bin/bash

NPROC := $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD_PARALLEL_LEVEL ?= $(NPROC)
export CMAKE_BUILD_PARALLEL_LEVEL
# Paths under the checkout hash as relative, so clones in other folders share the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
CTEST_JOBS ?= $(CMAKE_BUILD_PARALLEL_LEVEL)

CONTENT_DIR ?= content
BENCH_DIR := build/release/bench
BENCH_ARGS ?=
FORMAT_DIRS := $(wildcard engine game app tests bench tools)
FORMAT_FIND = $(if $(FORMAT_DIRS),find $(FORMAT_DIRS) -type f,true) \( -name '*.h' -o -name '*.cpp' \) -print0

.PHONY: all deps configure build test play sanitize tsan bench web web-test format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake --preset release

build: configure
	cmake --build --preset release

test: build
	ctest --preset release -j $(CTEST_JOBS)

play: build
	build/release/app/slingdash play --content $(CONTENT_DIR) --shots build/screenshots

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j $(CTEST_JOBS)

# The multi-world tests under the thread sanitizer (only what they need is built).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -j $(CTEST_JOBS)

# The browser build (Emscripten, preset web): build/web/page holds the page, its script, wasm and data.
# The libraries' sources come from ../shared/web-sources, or WEB_SOURCES=folder, or the network.
web: deps
	cmake --preset web $(if $(WEB_SOURCES),-DSLINGDASH_WEB_SOURCES=$(abspath $(WEB_SOURCES)))
	cmake --build --preset web

# The page in headless Chromium, driven by touch (scripts/web-test.sh says what it checks).
web-test: web
	bash scripts/web-test.sh

bench: build
	@set -e; found=0; \
	for exe in $(BENCH_DIR)/*; do \
	  if [[ -f "$$exe" && -x "$$exe" ]]; then \
	    found=1; echo "== $$exe"; "$$exe" $(BENCH_ARGS); \
	  fi; \
	done; \
	if [[ $$found -eq 0 ]]; then echo "no bench executables in $(BENCH_DIR)" >&2; exit 1; fi

format: deps
	@$(FORMAT_FIND) | xargs -0 -r clang-format -i

format-check: deps
	@$(FORMAT_FIND) | xargs -0 -r clang-format --dry-run -Werror

clean:
	rm -rf build
